/*
 * Builds the aim marker and the name tag. Only the cannon's y is used, so the marker stays at x =
 * 0.
 */
#include "game/display/display_info_group.hpp"

#include "game/engine/physics/character_body.hpp"

namespace tamblor::scene {

DisplayInfoGroup::DisplayInfoGroup() {
    _shootTarget = std::make_shared<ShootTarget>(std::make_shared<ShootTarget_symbol>());
    _shootTarget->setPosition(0, sim::CharacterBody::PT_CANON.y);
    addChild(_shootTarget);
    _tankInfo = emplaceChild<TankInfo>();
    _tankInfo->setPosition(0, -68);
}

} // namespace tamblor::scene
