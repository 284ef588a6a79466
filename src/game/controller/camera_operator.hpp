#pragma once

#include "platform/geometry.hpp"

namespace tamblor::play {

/// What the player's controller needs of the camera.
class CameraOperator {
public:
    virtual ~CameraOperator() = default;

    /// The point of the map that shows in the top-left corner of the screen.
    [[nodiscard]] virtual platform::Point cameraPosition() const = 0;

    /// The pan gesture, with the finger's position in layout pixels.
    virtual void startPanning(double x, double y) = 0;
    virtual void panning(double x, double y) = 0;
    virtual void stopPanning(double x, double y) = 0;

    /// Ends a pan in progress, without a glide.
    virtual void lockPanning() = 0;
};

} // namespace tamblor::play
