#pragma once

#include "framework/tween_manager.hpp"
#include "platform/easing.hpp"
#include "platform/node.hpp"
#include "platform/numeric.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tamblor::framework {

class Delay;

/// A transition that animates a display object, its target, when a state shows or hides it or a rollover button
/// changes look. One effect serves many objects: each `init` rebuilds its definitions from the present target,
/// and the tweens already running on earlier targets go on. Times are seconds; NaN means unset.
class Effect : public platform::EventDispatcher {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view SENS_CLOCK = "clock";
    static constexpr std::string_view SENS_UNCLOCK = "unclock";

    /// The easings that the effect sheet and the state tree can name, in the order a complaint lists them.
    static constexpr std::array<std::pair<std::string_view, platform::Easing>, 10> EASINGS{{
        {"easenone", &platform::easing::linear},
        {"regular.in", &platform::easing::regularIn},
        {"regular.out", &platform::easing::regularOut},
        {"regular.inout", &platform::easing::regularInOut},
        {"back.in", &platform::easing::backIn},
        {"back.out", &platform::easing::backOut},
        {"back.inout", &platform::easing::backInOut},
        {"elastic.in", &platform::easing::elasticIn},
        {"elastic.out", &platform::easing::elasticOut},
        {"elastic.inout", &platform::easing::elasticInOut},
    }};

    Effect();
    ~Effect() override;

    /// The easing that the effect sheet names: "easenone", or "regular", "back" or "elastic" followed by ".in",
    /// ".out" or ".inout". Throws for any other name.
    [[nodiscard]] static platform::Easing easingByName(std::string_view name);

    /// A search path from the target to the object to animate. Set it before `target`.
    [[nodiscard]] const std::string& subpath() const { return _subpath; }
    virtual void setSubpath(std::string_view path) { _subpath = path; }

    /// The target's child to animate, counted from the top: 0 is the front-most; -1 for the target itself.
    /// Set it before `target`.
    [[nodiscard]] int subindex() const { return _subindex; }
    virtual void setSubindex(int index) { _subindex = index; }

    virtual void setAmountpx_end(double amount) { _amountpxEnd = amount; }
    virtual void setAmountpx_start(double amount) { _amountpxStart = amount; }
    virtual void setAmountpercent_end(double amount) { _amountpercentEnd = amount; }
    virtual void setAmountpercent_start(double amount) { _amountpercentStart = amount; }
    virtual void setAmountRotation(double degrees) { _amountRotation = degrees; }

    /// "clock" or "unclock". Throws for any other, and keeps the previous one.
    virtual void setSensRotation(std::string_view sens);

    /// A word of the eight directions, or a number of degrees given as a number. Throws for any other text.
    virtual void setDirection(const platform::Value& direction);

    /// "horizontal" or "vertical". Throws for any other.
    virtual void setSide(std::string_view side);

    /// Replace every definition's offset, duration and easing.
    virtual void setDelay(double seconds) { _delay = seconds; }
    virtual void setTime(double seconds) { _time = seconds; }
    virtual void setEffect(platform::Easing easing) { _effect = easing; }
    [[nodiscard]] double delay() const { return _delay; }
    [[nodiscard]] double time() const { return _time; }
    [[nodiscard]] platform::Easing effect() const { return _effect; }

    /// Resolves the object to animate at once: through `subpath`, else `subindex`, else the target itself.
    /// Throws when that object is missing, and keeps the previous one.
    virtual void setTarget(const platform::NodePtr& target);

    /// The object that `play` and `rewind` animate; null before any target.
    [[nodiscard]] platform::Node* realTarget() const { return _realTarget.get(); }

    /// Rebuilds the definitions from the real target's present geometry and the settings.
    virtual void init() {}

    /// Runs every definition from its start to its end (`rewind`: the other way). Each tween starts on a timer
    /// after its offset, so nothing moves inside the call but the start values. With `straight` the end values
    /// are written at once instead. With `hideOnFinish` the real target of this call is hidden once the longest
    /// definition has ended.
    virtual void play(bool showOnStart = false, bool hideOnFinish = false, bool straight = false);
    virtual void rewind(bool showOnStart = false, bool hideOnFinish = false, bool straight = false);

    /// Stops every tween and every waiting timer that this effect started, on every target, hides included.
    /// Properties keep the values that they reached.
    virtual void stopEffect();

    [[nodiscard]] virtual bool isSubtarget() const;

    /// Timers started by `play` and `rewind` that have not fired yet.
    [[nodiscard]] int waitingTimers() const;

protected:
    struct Definition {
        std::string property;
        double start;
        double end;
        double duration; ///< Seconds; NaN for the effect's `time`.
        double offset;   ///< Seconds.
        platform::Easing easing;
        bool useThis; ///< Animates a property of the effect itself.
    };

    void reset() { _definitions.clear(); }

    /// A set `delay`, `time` or `effect` replaces the offset, the duration or the easing given.
    void addDef(std::string_view property, double start, double end, double duration, double offset,
                platform::Easing easing = nullptr, bool useThis = false);

    [[nodiscard]] const std::vector<Definition>& definitions() const { return _definitions; }

    /// Settings as subclasses read them.
    [[nodiscard]] double amountpxStart() const { return _amountpxStart; }
    [[nodiscard]] double amountpxEnd() const { return _amountpxEnd; }
    [[nodiscard]] double amountpercentStart() const { return _amountpercentStart; }
    [[nodiscard]] double amountpercentEnd() const { return _amountpercentEnd; }
    [[nodiscard]] double amountRotation() const { return _amountRotation; }
    [[nodiscard]] const std::string& sensRotation() const { return _sensRotation; }

    /// The word, or nothing for a direction in degrees or none.
    [[nodiscard]] const std::optional<std::string>& directionWord() const { return _directionWord; }
    [[nodiscard]] double directionDegrees() const { return _directionDegrees; }

    /// Setting defaults that subclasses keep once they have applied them.
    void keepAmountpx(double start, double end) {
        _amountpxStart = start;
        _amountpxEnd = end;
    }
    void keepDirectionWord(std::string_view word) { _directionWord = std::string(word); }
    void keepRotation(double degrees, std::string_view sens) {
        _amountRotation = degrees;
        _sensRotation = sens;
    }

private:
    void run(bool forward, bool showOnStart, bool hideOnFinish, bool straight);
    void startTimer(double seconds, platform::Handler handler);
    [[nodiscard]] double offsetOf(const Definition& definition) const;
    [[nodiscard]] double durationOf(const Definition& definition) const;

    std::string _subpath;
    int _subindex = -1;
    double _time = platform::UNSET;
    double _delay = platform::UNSET;
    platform::Easing _effect = nullptr;
    std::optional<std::string> _directionWord;
    double _directionDegrees = platform::UNSET;
    std::optional<std::string> _side;
    double _amountpercentStart = platform::UNSET;
    double _amountpercentEnd = platform::UNSET;
    double _amountpxStart = platform::UNSET;
    double _amountpxEnd = platform::UNSET;
    double _amountRotation = platform::UNSET;
    std::string _sensRotation;
    platform::Weak<platform::Node> _target;
    platform::Weak<platform::Node> _realTarget;
    TweenManager _tweens;
    std::vector<Definition> _definitions;
    std::vector<std::unique_ptr<Delay>> _timers;
};

using EffectPtr = std::shared_ptr<Effect>;

} // namespace tamblor::framework
