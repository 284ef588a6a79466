/*
 * Places and scales a set of layers for one camera position, moving each against the camera by its
 * own factor.
 */
#include "game/camera/camera.hpp"

#include "records/screen_size_derir.hpp"

#include <algorithm>

namespace tamblor::scene {

/// The backgrounds are this wide; a wider screen sees them centred and still.
constexpr double BACKGROUND_WIDTH = 720;

void Camera::setX(double x) {
    _position.x = x;
    for (const Layer& layer : _layers) {
        double placed = -x * layer.velocity;
        if (layer.velocity != 1) {
            placed = std::min(placed, 0.0);
            // Applied last, so it wins on wide screens: at 800 the limit is (800 - 720) / 2 = 40,
            // at 600 it is -60.
            placed = std::max(placed, (records::ScreenSizeDerir::width() - BACKGROUND_WIDTH) * 0.5);
        }
        layer.node->setX(placed);
    }
}

void Camera::setY(double y) {
    _position.y = y;
    for (const Layer& layer : _layers) {
        layer.node->setY(-y * layer.velocity);
    }
}

void Camera::setZoom(double zoom) {
    _zoom = zoom;
    for (const Layer& layer : _layers) {
        layer.node->setScale(zoom);
    }
}

} // namespace tamblor::scene
