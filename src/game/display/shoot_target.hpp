#pragma once

#include "game/controller/aim_marker.hpp"
#include "platform/sprite.hpp"

namespace tamblor::scene {

/// The artwork of the aim marker: a "_linestage" that holds the touch area and the looks "_over" and "_out".
class ShootTarget_symbol final : public platform::Sprite {
public:
    ShootTarget_symbol();
};

/// The aim marker: a line that turns about the origin and ends in the cross that the player drags.
/// The node itself never turns, so a point in its coordinates is an offset from the origin of the aim.
class ShootTarget final : public platform::Sprite, public play::AimMarker {
public:
    /// Throws when the artwork lacks one of its parts.
    explicit ShootTarget(const platform::SpritePtr& symbol);

    /// The aim in radians, 0 to the right and negative upward. It reads back as written.
    /// This hides `Node::rotation`: the marker itself never turns, only its line does.
    [[nodiscard]] double rotation() const override { return _line->rotation(); }
    void setRotation(double radians) { _line->setRotation(radians); }

    /// The centre of the cross, in the marker's coordinates.
    [[nodiscard]] platform::Point positionCross() const override;

    [[nodiscard]] const platform::Node& aimFrame() const override { return *this; }

    /// The look while the aim is held, and the look otherwise. Both show until the first call.
    void setMouseOver() override;
    void setMouseOut() override;

private:
    platform::SpritePtr _line;
    platform::NodePtr _lineOut;
    platform::NodePtr _lineOver;
};

} // namespace tamblor::scene
