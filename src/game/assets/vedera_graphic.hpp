#pragma once

#include "platform/picture.hpp"
#include "platform/sprite.hpp"
#include "platform/timer.hpp"

#include <array>

namespace tamblor::scene {

/// A monkey facing right: a body under a headband in the colour of the player's level.
/// It is centred on its origin and hangs below it.
class VederaFigure : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    enum Pose { STAND, STAND2, HOLD, THROW, POSE_COUNT };

    /// A standing monkey changes between its two standing poses at this rate.
    static constexpr double IDLE_FLIP_MS = 350;

    /// The `Pose` shown; `STAND` at first. Any other index throws.
    [[nodiscard]] int curimg() const { return _pose; }
    void gotoImg(int index);

    /// Recolours the headband, which shows its first pose until the next `gotoImg`.
    /// @param level  0 for the computer. One that has no colour throws
    void updateLevel(int level);

protected:
    using Poses = std::array<platform::Texture, POSE_COUNT>;

    explicit VederaFigure(Poses bodies);

private:
    Poses _bodies;
    Poses _headbands;
    platform::PicturePtr _body;
    platform::PicturePtr _headband;
    int _pose = STAND;
};

/// The monkey of the game scene.
class VederaGraphicGpu final : public VederaFigure {
    TAMBLOR_REFLECTED

public:
    /// @param useAssetManager  false takes the same poses from the picture library, and needs no atlas
    explicit VederaGraphicGpu(bool useAssetManager = true);
};

/// The outlined monkey of the menus.
class VederaGraphic final : public VederaFigure {
    TAMBLOR_REFLECTED

public:
    VederaGraphic();

    /// Starts the flip between the two standing poses.
    void autoAnimate();

    /// Stops or restarts that flip; nothing before `autoAnimate`.
    void pause(bool value);

private:
    platform::Timer _idleTimer;
    bool _animated = false;
};

} // namespace tamblor::scene
