#pragma once

#include "game/engine/physics/character_body.hpp"

namespace tamblor::scene {

/// A monkey as the scene sees it: a body that can be posed. The match's character derives from it.
class Actor : public sim::CharacterBody {
public:
    using CharacterBody::CharacterBody;

    /// The pose, one of `VederaFigure::Pose`.
    [[nodiscard]] virtual int anim_getframe() const = 0;
    virtual void anim_goto(int index) = 0;

    /// Shows or hides the weapon in its hand.
    virtual void showWeaponHold(bool visible) = 0;
};

using ActorPtr = std::shared_ptr<Actor>;

} // namespace tamblor::scene
