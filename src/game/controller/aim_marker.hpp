#pragma once

#include "platform/geometry.hpp"

namespace tamblor::platform {
class Node;
}

namespace tamblor::play {

/// What a controller needs of a monkey's aim marker.
class AimMarker {
public:
    virtual ~AimMarker() = default;

    /// The aim in radians, as it was last written: in no particular range.
    [[nodiscard]] virtual double rotation() const = 0;

    /// The cross, relative to the origin of the aim.
    [[nodiscard]] virtual platform::Point positionCross() const = 0;

    /// A node at the origin of the aim that never turns. Its parent is a child of the character.
    [[nodiscard]] virtual const platform::Node& aimFrame() const = 0;

    /// The looks of a marker that is held and of one that is not.
    virtual void setMouseOver() = 0;
    virtual void setMouseOut() = 0;
};

} // namespace tamblor::play
