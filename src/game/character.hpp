#pragma once

#include "game/anim/actor.hpp"

namespace tamblor::platform {
class Sprite;
}

namespace tamblor::gpu {
class SpriteAnimGpu;
}

namespace tamblor::scene {
class VederaGraphicGpu;
}

namespace tamblor::game {

/// A player's monkey: a body of the physics, and its pictures, which follow it. Two live as long as the program and
/// every match reuses them.
///
/// The pictures hang in `display()`: a sprite at the character's position. Only its inner symbol mirrors with the
/// facing side, so whatever else is added to `display()` (the aim marker and the name tag) never mirrors.
class Character final : public scene::Actor {
public:
    /// @param id               "A" or "B"
    /// @param useAssetManager  false builds every picture without the atlas, for the map editor
    explicit Character(std::string id, bool useAssetManager = true);
    ~Character() override;

    /// Add it to the world layer. Owned by the character.
    [[nodiscard]] const std::shared_ptr<platform::Sprite>& display() const { return _display; }

    [[nodiscard]] const std::shared_ptr<scene::VederaGraphicGpu>& vederaGraphic() const { return _vederaGraphic; }

    /// One of `VederaFigure::Pose`.
    [[nodiscard]] int anim_getframe() const override;
    void anim_goto(int index) override;

    /// Holds this picture, and it alone, in the hand. It stays hidden until shown.
    void updateWeaponHold(const std::shared_ptr<platform::Sprite>& picture);
    void showWeaponHold(bool visible) override;

    /// Hides the figure and plays the death from its first picture; the last one stays.
    void playAnimDeath();

    /// Standing again: the figure in its first pose, no death, nothing in hand.
    void resetGraph();

    /// Whether the death shows.
    [[nodiscard]] bool isDeathShown() const;

private:
    void onMoved() override;
    void onSideChanged() override;

    std::shared_ptr<platform::Sprite> _display;
    std::shared_ptr<platform::Sprite> _symbol;
    std::shared_ptr<scene::VederaGraphicGpu> _vederaGraphic;
    std::shared_ptr<gpu::SpriteAnimGpu> _spanimdeath;
    std::shared_ptr<platform::Sprite> _weaponhold;
};

} // namespace tamblor::game
