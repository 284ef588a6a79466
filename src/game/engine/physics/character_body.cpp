#include "game/engine/physics/character_body.hpp"

namespace tamblor::sim {
namespace {

/// A monkey's box reaches 25 pixels above its feet and 9 below, 17 to either side.
constexpr BodyParameters CHARACTER_BODY{
    .radius = 17,
    .offset = {0, -8},
    .weight = 1,
    .maxSpeedDescent = 7500,
    .windSensitivity = platform::UNSET, // No wind reaches a monkey.
    .coeffBounce = 0.2,
};

} // namespace

CharacterBody::CharacterBody(std::string id) : PhysicsEngineObject(CHARACTER_BODY) {
    setIdobject(std::move(id));
}

} // namespace tamblor::sim
