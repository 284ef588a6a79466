#pragma once

#include "platform/easing.hpp"
#include "platform/event_dispatcher.hpp"

namespace tamblor::platform {

/// Moves one numeric property along an easing curve. It follows the clock and writes once per frame.
/// It does not keep its target alive, and stops in silence when the target or the tween is destroyed.
class Tween final : public EventDispatcher {
public:
    /// Sent after the exact end value is written, when the tween no longer plays. `Event::CHANGE` follows each write.
    static constexpr std::string_view FINISH = "finish";

    /// Writes `begin` and starts playing. A duration of 0 ends on the next frame.
    Tween(Object& target, std::string_view property, Easing easing, double begin, double finish, double seconds);

    /// Halts without "finish".
    void stop();

    /// Plays on from the time that had elapsed at `stop`.
    void resume();

    [[nodiscard]] bool isPlaying() const { return _playing; }

    /// Null once the target is destroyed.
    [[nodiscard]] Object* target() const { return _target.get(); }
    [[nodiscard]] const std::string& property() const { return _property; }
    [[nodiscard]] double finish() const { return _finish; }

private:
    void onFrame();

    Weak<Object> _target;
    std::string _property;
    Easing _easing;
    double _begin;
    double _finish;
    double _seconds;
    double _elapsedMs = 0; ///< At the last write.
    double _originMs = 0;  ///< The clock's time at which `_elapsedMs` would have been 0.
    bool _playing = false;
};

} // namespace tamblor::platform
