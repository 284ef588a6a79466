/*
 * Keeps a list of property changes and runs them as delayed tweens, forwards or backwards.
 * setTarget settles which node is moved, either the given one or a descendant chosen by path or
 * index, and addDef adds the changes with their timing. Both play and rewind go through run, which
 * writes the first values at once and starts one timer for each change; when it fires, the tween
 * begins. The timers and tweens belong to the effect, so stopEffect can end both. NaN marks a time
 * or delay that has not been set.
 */
#include "framework/effects/effect.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/delay.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/class_builder.hpp"
#include "platform/container.hpp"
#include "platform/error.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tamblor::framework {
namespace {

constexpr std::array DIRECTIONS{"left", "right", "top", "bottom", "topleft", "topright", "bottomleft", "bottomright"};

/// The effect sheet names its easing; code hands a function over directly.
void setEasingValue(Effect& effect, const platform::Value& value) {
    // A null easing means no override, so addDef then uses the easing passed to it.
    if (value.isNothing()) {
        effect.setEffect(nullptr);
        return;
    }
    effect.setEffect(Effect::easingByName(value.toText()));
}

/// Layout elements move through "super_x" and "super_y", which leave their margins alone.
std::string propertyFor(const platform::Object& object, const std::string& property) {
    if (dynamic_cast<const LayoutSprite*>(&object) != nullptr) {
        if (property == "x") {
            return "super_x";
        }
        if (property == "y") {
            return "super_y";
        }
    }
    return property;
}

} // namespace

const platform::ClassInfo& Effect::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<Effect, platform::Object>("framework.effects.Effect")
            .property("subpath", &Effect::subpath, [](Effect& e, std::string path) { e.setSubpath(path); })
            .property("subindex", &Effect::subindex, [](Effect& e, int index) { e.setSubindex(index); })
            .writeOnly("amountpx_end", [](Effect& e, double amount) { e.setAmountpx_end(amount); })
            .writeOnly("amountpx_start", [](Effect& e, double amount) { e.setAmountpx_start(amount); })
            .writeOnly("amountpercent_end", [](Effect& e, double amount) { e.setAmountpercent_end(amount); })
            .writeOnly("amountpercent_start", [](Effect& e, double amount) { e.setAmountpercent_start(amount); })
            .writeOnly("amountRotation", [](Effect& e, double degrees) { e.setAmountRotation(degrees); })
            .writeOnly("sensRotation", [](Effect& e, std::string sens) { e.setSensRotation(sens); })
            .writeOnly("direction", [](Effect& e, platform::Value direction) { e.setDirection(direction); })
            .writeOnly("side", [](Effect& e, std::string side) { e.setSide(side); })
            .property("delay", &Effect::delay, [](Effect& e, double seconds) { e.setDelay(seconds); })
            .property("time", &Effect::time, [](Effect& e, double seconds) { e.setTime(seconds); })
            .writeOnly("effect", [](Effect& e, platform::Value easing) { setEasingValue(e, easing); })
            .writeOnly("target", [](Effect& e, platform::NodePtr target) { e.setTarget(target); })
            .command("init", &Effect::init)
            .command("stopEffect", &Effect::stopEffect)
            .command("isSubtarget", &Effect::isSubtarget);
    return info;
}

Effect::Effect() = default;
Effect::~Effect() = default;

platform::Easing Effect::easingByName(std::string_view name) {
    // Names must match exactly, including case and the suffix.
    for (const auto& [easingName, easing] : EASINGS) {
        if (easingName == name) {
            return easing;
        }
    }
    throw platform::Error("unknown easing \"" + std::string(name) +
                          "\" (easenone, regular, back or elastic with .in, .out or .inout)");
}

void Effect::setSensRotation(std::string_view sens) {
    if (sens != SENS_CLOCK && sens != SENS_UNCLOCK) {
        throw platform::Error("wrong value for arg sensRotation (" + std::string(sens) +
                              "), possible values are clock or unclock");
    }
    _sensRotation = sens;
}

void Effect::setDirection(const platform::Value& direction) {
    // Number and word exclude each other: setting one clears the other. A wrong word throws before
    // either field changes.
    if (direction.isNumber()) {
        _directionWord.reset();
        _directionDegrees = direction.toNumber();
        return;
    }
    const std::string word = direction.toText();
    // The array holds C strings, but comparing one with a std::string compares the text, not the
    // pointers.
    if (std::find(DIRECTIONS.begin(), DIRECTIONS.end(), word) == DIRECTIONS.end()) {
        throw platform::Error("wrong value for param Effect.direction : " + word);
    }
    _directionWord = word;
    _directionDegrees = platform::UNSET;
}

void Effect::setSide(std::string_view side) {
    if (side != "horizontal" && side != "vertical") {
        throw platform::Error("wrong value for param Effect.side : " + std::string(side));
    }
    _side = std::string(side);
}

// Reads the subpath and subindex as they stand at the call, and the path wins when both are set.
// Both targets are assigned only at the end, so a call that throws leaves the earlier ones in
// place. A null target clears both.
void Effect::setTarget(const platform::NodePtr& target) {
    platform::Node* real = target.get();
    if (target && !_subpath.empty()) {
        platform::NodePtr found;
        try {
            found = ObjectSearch::search(*target, _subpath).object<platform::Node>();
        } catch (const platform::Error&) {
            // A failed search and a result that is no Node end in the same error below.
            found = nullptr;
        }
        if (!found) {
            throw platform::Error("subtarget with path " + _subpath + " must be a DisplayObject");
        }
        real = found.get();
    } else if (target && _subindex != -1) {
        const platform::Container* container = target->asContainer();
        if (!container) {
            throw platform::Error("target dobj " + target->toString() +
                                  " must be a DisplayObjectContainer if you use subtarget");
        }
        // Below -1 the index would count past the back of the list.
        if (_subindex < -1 || container->numChildren() <= _subindex) {
            throw platform::Error("subindex " + std::to_string(_subindex) + " is out of bounds in dobj " +
                                  target->toString());
        }
        // The index counts from the last child: with 5 children, subindex 0 gives child 4 and
        // subindex 4 gives child 0. The bounds check above keeps the result between 0 and 4.
        real = container->childAt(container->numChildren() - 1 - _subindex).get();
    }
    _target = target.get();
    _realTarget = real;
}

bool Effect::isSubtarget() const {
    return _subindex != -1 || !_subpath.empty();
}

void Effect::addDef(std::string_view property, double start, double end, double duration, double offset,
                    platform::Easing easing, bool useThis) {
    // The effect's own time, delay and easing win over the arguments. With _time at 2, a duration
    // of 0.5 is stored as 2; with _time unset, 0.5 is kept.
    _definitions.push_back({std::string(property), start, end, std::isnan(_time) ? duration : _time,
                            std::isnan(_delay) ? offset : _delay, _effect ? _effect : easing, useThis});
}

double Effect::offsetOf(const Definition& definition) const {
    // The delay is looked up again at each run, so one set after addDef still counts. With neither
    // value set the change starts without delay.
    const double offset = std::isnan(_delay) ? definition.offset : _delay;
    return std::isnan(offset) ? 0 : offset;
}

double Effect::durationOf(const Definition& definition) const {
    // The stored duration comes first here, so a time set after addDef matters only for a
    // definition stored without one. The result may still be NaN, which run treats as 0.
    return std::isnan(definition.duration) ? _time : definition.duration;
}

void Effect::play(bool showOnStart, bool hideOnFinish, bool straight) {
    run(true, showOnStart, hideOnFinish, straight);
}

void Effect::rewind(bool showOnStart, bool hideOnFinish, bool straight) {
    run(false, showOnStart, hideOnFinish, straight);
}

void Effect::startTimer(double seconds, platform::Handler handler) {
    // Fired timers are of no more use; only waiting ones need stopping later.
    std::erase_if(_timers, [](const std::unique_ptr<Delay>& timer) { return !timer->waiting(); });
    // Callers count in seconds and Delay in milliseconds, so 0.25 becomes 250.
    _timers.push_back(std::make_unique<Delay>(seconds * 1000, std::move(handler)));
}

void Effect::run(bool forward, bool showOnStart, bool hideOnFinish, bool straight) {
    platform::Node* real = _realTarget.get();
    if (hideOnFinish) {
        double longest = 0;
        for (const Definition& definition : _definitions) {
            const double duration = durationOf(definition);
            // The node is hidden when the last change ends, not the longest one: 0.5 s after an
            // offset of 0.2 ends at 0.7, but 0.3 s after 0.6 ends at 0.9, so the timer gets 0.9.
            longest = std::max(longest, (std::isnan(duration) ? 0 : duration) + offsetOf(definition));
        }
        // The node may be gone when the timer fires, so the handler holds it weakly and checks.
        const platform::Weak<platform::Node> hidden(real);
        startTimer(longest, {this, [hidden] {
                                 if (platform::Node* node = hidden.get()) {
                                     node->setVisible(false);
                                 }
                             }});
    }
    for (const Definition& definition : _definitions) {
        // A definition with useThis animates a property of the effect itself and therefore runs
        // even without a target; the others are skipped then.
        platform::Object* object = definition.useThis ? static_cast<platform::Object*>(this) : real;
        if (!object) {
            continue;
        }
        const std::string property = propertyFor(*object, definition.property);
        // Rewinding swaps the ends: a change from 0 to 1 runs from 1 to 0, with the same offset,
        // duration and easing.
        const double from = forward ? definition.start : definition.end;
        const double to = forward ? definition.end : definition.start;
        // Written before the delay begins, so the object already stands at its first value while
        // it waits.
        object->setProperty(property, from);
        if (straight) {
            // A straight run jumps to the last value and starts no tween, though the first value
            // has been set on the way.
            object->setProperty(property, to);
            continue;
        }
        const platform::Weak<platform::Object> animated(object);
        const double duration = durationOf(definition);
        const platform::Easing easing = definition.easing;
        // The handler takes copies of the values, since it runs after this loop has ended and the
        // definition reference is gone.
        startTimer(offsetOf(definition), {this, [this, animated, property, from, to, duration, easing, showOnStart] {
                                              platform::Object* target = animated.get();
                                              if (!target) {
                                                  return;
                                              }
                                              if (showOnStart) {
                                                  target->setProperty("visible", true);
                                              }
                                              // Alpha is written once more as the tween starts,
                                              // which overrides a value set during the wait.
                                              if (property == "alpha") {
                                                  target->setProperty(property, from);
                                              }
                                              _tweens.tween(*target, property, from, to,
                                                            std::isnan(duration) ? 0 : duration, 0, easing);
                                          }});
    }
}

void Effect::stopEffect() {
    _tweens.reset();
    // The timer that hides the node is in this list too, so a stopped effect no longer hides it
    // later.
    for (const std::unique_ptr<Delay>& timer : _timers) {
        timer->stop();
    }
    _timers.clear();
}

int Effect::waitingTimers() const {
    // Fired timers stay in the list until the next startTimer or stopEffect, so its size would
    // count too many.
    return static_cast<int>(
        std::count_if(_timers.begin(), _timers.end(), [](const std::unique_ptr<Delay>& t) { return t->waiting(); }));
}

} // namespace tamblor::framework
