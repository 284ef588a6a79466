#pragma once

#include "platform/tween.hpp"

namespace tamblor::framework {

/// An owner's set of property tweens. It sends `Event::COMPLETE` when a tween finishes and no other plays or waits.
/// It keeps no target alive, and destroying it stops its tweens.
class TweenManager final : public platform::EventDispatcher {
public:
    TweenManager();
    ~TweenManager() override;

    /// Animates a reflected property. When it starts, it replaces this manager's other tweens of that property;
    /// until then the property keeps its value. A tween of "alpha" shows its object when it starts, and hides it
    /// when it ends at exactly 0. Throws for a negative time, before anything is written.
    /// @param begin, finish  `platform::UNSET` for the property's present value
    /// @param effect         null for the quadratic ease-out
    void tween(platform::Object& target, std::string_view property, double begin, double finish, double seconds,
               double delaySeconds = 0, platform::Easing effect = nullptr);

    /// Stops and forgets everything. Properties stay where they are, and nothing is sent.
    void reset();

    /// Lets the running tweens end without "complete", and drops the waiting ones. Use the manager no more.
    void destroy();

    /// Halts or resumes the newest tween.
    void pause(bool paused);

    /// Whether a tween plays or waits to start.
    [[nodiscard]] bool isPlaying() const;

    /// Listens to the newest tween. Does nothing when there is none.
    void addTweenListener(platform::Handler handler, std::string_view type = platform::Tween::FINISH);

private:
    struct Item;

    void start(Item& item);
    void onFinish(Item& item);

    std::vector<std::shared_ptr<Item>> _items; ///< Oldest first. A finished one stays until it is replaced.
    bool _destroyed = false;
};

} // namespace tamblor::framework
