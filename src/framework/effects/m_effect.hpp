#pragma once

#include "framework/effects/effect.hpp"

namespace tamblor::framework {

/// Runs several effects as one. The members are shared, not copied: setting the composite's target, offset, time,
/// easing, direction or amounts in percent sets those of the member effects themselves.
class MEffect : public Effect {
    TAMBLOR_REFLECTED

public:
    /// Appends a member; later settings reach it, earlier ones do not.
    void add(EffectPtr effect);
    [[nodiscard]] const std::vector<EffectPtr>& members() const { return _members; }

    /// Throws when the target lacks a required child, and then leaves every member's target as it was.
    void setTarget(const platform::NodePtr& target) override;

    void setDelay(double seconds) override;
    void setDirection(const platform::Value& direction) override;
    void setTime(double seconds) override;
    void setEffect(platform::Easing easing) override;
    void setAmountpercent_start(double amount) override;
    void setAmountpercent_end(double amount) override;

    void init() override;
    void play(bool showOnStart = false, bool hideOnFinish = false, bool straight = false) override;
    void rewind(bool showOnStart = false, bool hideOnFinish = false, bool straight = false) override;
    void stopEffect() override;
    [[nodiscard]] bool isSubtarget() const override;

protected:
    /// Direct children, by instance name, that every target must have.
    void requireNames(std::vector<std::string> names) { _requiredNames = std::move(names); }

private:
    std::vector<EffectPtr> _members;
    std::vector<std::string> _requiredNames;
};

/// A slide and a fade together. Direction and pixel amounts go to the slide alone; the amounts in percent set the
/// fade's opacities and, for the four straight directions, the slide's amounts as fractions of the size.
class SlideFadeEffect final : public MEffect {
    TAMBLOR_REFLECTED

public:
    SlideFadeEffect();

    void setDirection(const platform::Value& direction) override;
    void setAmountpx_start(double amount) override;
    void setAmountpx_end(double amount) override;

private:
    EffectPtr _slide;
};

/// Cross-fades a target's child "unselected" to its child "selected" in 0.1 s; `rewind` fades back. As a rollover
/// effect it gives its state manager a "buttonstate" state.
class ToogleEffect final : public MEffect {
    TAMBLOR_REFLECTED

public:
    ToogleEffect();
};

} // namespace tamblor::framework
