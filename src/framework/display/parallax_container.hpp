#pragma once

#include "framework/display/interface_sprite.hpp"
#include "framework/states/i_state_activation.hpp"

namespace tamblor::platform {
class PointerEvent;
class Stage;
} // namespace tamblor::platform

namespace tamblor::framework {

class ParallaxChild;

/// A scene of `ParallaxChild`s that follow the pointer over the stage, each in proportion to its depth, with easing.
/// It moves them only while a state shows it.
class ParallaxContainer final : public InterfaceSprite, public IStateActivation {
    TAMBLOR_REFLECTED

public:
    /// The easing divisor: each frame a child covers 1 / `ralent` of its way. Throws for a value not above 0.
    void setRalent(double divisor);

    /// Starts following the pointer on the stage. Call it once, after adding the children.
    void initParallax(platform::Stage& stage);

    /// Takes only a `ParallaxChild`; throws for anything else. `addChildAt` takes any child and never moves it.
    void addChild(platform::NodePtr child) override;
    using InterfaceSprite::addChildAt;

    void state_activate() override { _enabled = true; }
    void state_deactivate() override { _enabled = false; }

    /// One frame of easing.
    void step();

private:
    void onPointerMove(platform::PointerEvent& event);

    double _ralent = 4;
    bool _enabled = false;
    platform::Weak<platform::Stage> _stage;
    std::vector<platform::Weak<ParallaxChild>> _layers;
    double _percentX = 0; ///< -1 at the left edge of the stage, 1 at the right.
    double _percentY = 0;
};

} // namespace tamblor::framework
