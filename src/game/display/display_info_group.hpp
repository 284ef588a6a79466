#pragma once

#include "game/display/shoot_target.hpp"
#include "game/display/tank_info.hpp"

namespace tamblor::scene {

/// What a monkey carries above its figure: the aim marker and the name tag. Add it to the character, at (0, 0).
class DisplayInfoGroup final : public platform::Sprite {
public:
    DisplayInfoGroup();

    void showShootTarget() { _shootTarget->setVisible(true); }
    void hideShootTarget() { _shootTarget->setVisible(false); }

    [[nodiscard]] const std::shared_ptr<ShootTarget>& shootTarget() const { return _shootTarget; }
    [[nodiscard]] const std::shared_ptr<TankInfo>& tankInfo() const { return _tankInfo; }

private:
    std::shared_ptr<ShootTarget> _shootTarget;
    std::shared_ptr<TankInfo> _tankInfo;
};

} // namespace tamblor::scene
