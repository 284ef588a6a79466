/*
 * Makes a list of effects behave as one by passing settings, init, play, rewind and stop to the
 * members in the order they were added. The members hold the definitions and do the animating; the
 * composite adds no definition of its own. Its delay, time, easing and percent setters also record
 * the value in the base class. The two concrete composites fill the list in their constructors,
 * and the sliding one narrows which members hear certain settings. As with a single effect, the
 * target comes first, then init, then play or rewind.
 */
#include "framework/effects/m_effect.hpp"

#include "framework/effects/fade_effect.hpp"
#include "framework/effects/slide_effect.hpp"
#include "platform/class_builder.hpp"
#include "platform/container.hpp"
#include "platform/error.hpp"

#include <algorithm>

namespace tamblor::framework {

const platform::ClassInfo& MEffect::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<MEffect, Effect>("framework.effects.MEffect").command("add", &MEffect::add);
    return info;
}

const platform::ClassInfo& SlideFadeEffect::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<SlideFadeEffect, MEffect>("framework.effects.SlideFadeEffect");
    return info;
}

const platform::ClassInfo& ToogleEffect::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ToogleEffect, MEffect>("framework.effects.ToogleEffect");
    return info;
}

void MEffect::add(EffectPtr effect) {
    if (!effect) {
        throw platform::Error("MEffect.add needs an effect");
    }
    // The pointer is shared, so an effect added to two composites takes settings from both.
    _members.push_back(std::move(effect));
}

void MEffect::setTarget(const platform::NodePtr& target) {
    // Checked before the loop below, so that a failure leaves the members untouched. A null
    // target, or one that is no container, fails like a missing child; without required names,
    // null is passed on to the members.
    if (!_requiredNames.empty()) {
        const platform::Container* container = target ? target->asContainer() : nullptr;
        const bool complete =
            container && std::all_of(_requiredNames.begin(), _requiredNames.end(),
                                     [container](const std::string& name) { return container->childByName(name); });
        if (!complete) {
            std::string names;
            for (const std::string& name : _requiredNames) {
                names += (names.empty() ? "" : ",") + name;
            }
            throw platform::Error("MEffect must have target with names : " + names);
        }
    }
    // The composite's own sub-path and sub-index change nothing: only the members resolve their real targets.
    for (const EffectPtr& member : _members) {
        // Effect::setTarget is not called for the composite, so setting a target here leaves its
        // own realTarget as it was.
        member->setTarget(target);
    }
}

void MEffect::setDelay(double seconds) {
    Effect::setDelay(seconds);
    for (const EffectPtr& member : _members) {
        member->setDelay(seconds);
    }
}

void MEffect::setDirection(const platform::Value& direction) {
    // The base goes first because it throws for an unknown word, and no member has changed by
    // then.
    Effect::setDirection(direction);
    for (const EffectPtr& member : _members) {
        member->setDirection(direction);
    }
}

void MEffect::setTime(double seconds) {
    Effect::setTime(seconds);
    for (const EffectPtr& member : _members) {
        member->setTime(seconds);
    }
}

void MEffect::setEffect(platform::Easing easing) {
    Effect::setEffect(easing);
    for (const EffectPtr& member : _members) {
        member->setEffect(easing);
    }
}

// In a SlideFadeEffect one amount reaches both members: 0.5 on a target 300 wide that slides
// "right" starts the fade at opacity 0.5 and the slide 150 pixels off.
void MEffect::setAmountpercent_start(double amount) {
    Effect::setAmountpercent_start(amount);
    for (const EffectPtr& member : _members) {
        member->setAmountpercent_start(amount);
    }
}

void MEffect::setAmountpercent_end(double amount) {
    Effect::setAmountpercent_end(amount);
    for (const EffectPtr& member : _members) {
        member->setAmountpercent_end(amount);
    }
}

void MEffect::init() {
    for (const EffectPtr& member : _members) {
        member->init();
    }
}

void MEffect::play(bool showOnStart, bool hideOnFinish, bool straight) {
    // Each member counts its own longest definition, so with hideOnFinish each hides its own real
    // target at its own end; there is no common end.
    for (const EffectPtr& member : _members) {
        member->play(showOnStart, hideOnFinish, straight);
    }
}

void MEffect::rewind(bool showOnStart, bool hideOnFinish, bool straight) {
    for (const EffectPtr& member : _members) {
        member->rewind(showOnStart, hideOnFinish, straight);
    }
}

void MEffect::stopEffect() {
    for (const EffectPtr& member : _members) {
        member->stopEffect();
    }
}

bool MEffect::isSubtarget() const {
    // One member that is a subtarget is enough; an empty composite answers false.
    return std::any_of(_members.begin(), _members.end(), [](const EffectPtr& member) { return member->isSubtarget(); });
}

// The slide is kept in a field as well as in the list, because direction and pixel amounts must
// reach it alone.
SlideFadeEffect::SlideFadeEffect() : _slide(std::make_shared<SlideEffect>()) {
    add(_slide);
    add(std::make_shared<FadeEffect>());
}

void SlideFadeEffect::setDirection(const platform::Value& direction) {
    _slide->setDirection(direction);
}

// MEffect forwards no pixel amounts, so without this override and the next the slide would not
// receive them.
void SlideFadeEffect::setAmountpx_start(double amount) {
    _slide->setAmountpx_start(amount);
}

void SlideFadeEffect::setAmountpx_end(double amount) {
    _slide->setAmountpx_end(amount);
}

ToogleEffect::ToogleEffect() {
    // Each row is a child's path, then its opacity at the start and at the end of play. Rewind
    // swaps them.
    for (const auto& [path, from, to] : {std::tuple{"*unselected", 1.0, 0.0}, std::tuple{"*selected", 0.0, 1.0}}) {
        auto fade = std::make_shared<FadeEffect>();
        fade->setSubpath(path);
        fade->setAmountpercent_start(from);
        fade->setAmountpercent_end(to);
        // Replaces the 0.4 s that the fade gives its own definition.
        fade->setTime(0.1);
        add(fade);
    }
    requireNames({"unselected", "selected"});
}

} // namespace tamblor::framework
