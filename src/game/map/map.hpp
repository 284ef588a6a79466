#pragma once

#include "game/map/rendered_map.hpp"
#include "platform/bitmap.hpp"
#include "platform/sprite.hpp"

#include <array>

namespace tamblor::sim {

/// The destructible terrain, as the player sees it and as the physics feels it. Its coordinates are map pixels.
/// It shows the skyline over a black copy of itself, which appears as a rim around every hole.
class Map final : public platform::Sprite {
public:
    /// Pixels by which a hole is wider in the coloured layer than in the black one and in the grid.
    static constexpr double THICKNESS_OUTLINE = 3;

    /// Names in the picture library. They are collision data: both players need the same pictures.
    static constexpr std::array<std::string_view, 6> HOLES_SHAPES = {"HoleShape1", "HoleShape2", "HoleShape3",
                                                                     "HoleShape4", "HoleShape5", "HoleShape6"};

    /// Replaces the terrain. The picture is copied.
    void init(RenderedMap rendered);

    /// Releases the pictures and empties the grid.
    void reset();

    /// Carves a hole centred on (x, y), unless a girder lies in its box.
    /// @param shapeIndex  into `HOLES_SHAPES`; clamped
    /// @param size        factor on the shape's size
    /// @return the debris: the undamaged terrain under the hole, also when a girder stopped it
    platform::BitmapPtr setHole(double x, double y, int shapeIndex, double size);

    /// The same with any shape, whose pixels with some alpha are the hole.
    platform::BitmapPtr setHole(double x, double y, const platform::Bitmap& shape, double size);

    /// Whether a girder stopped the last hole.
    [[nodiscard]] bool hitOnGirders() const { return _hitOnGirders; }

    /// The same object for the life of the terrain.
    [[nodiscard]] const PhysicsMap& physicsMap() const { return _physicsMap; }

    /// The height that the camera may show: the picture goes on for 100 more pixels.
    [[nodiscard]] double height() const override;

private:
    platform::BitmapPtr _bitmapdata; ///< Never damaged.
    platform::BitmapPtr _image;
    platform::BitmapPtr _imageOutline;
    PhysicsMap _physicsMap;
    bool _hitOnGirders = false;
};

} // namespace tamblor::sim
