#pragma once

#include "platform/node.hpp"

namespace tamblor::scene {

/// Scrolls layers with parallax. Its position is the point of the world at the screen's top-left corner, in
/// layout pixels; moving a layer directly, as the screen shake does, does not change it.
class Camera final {
public:
    struct Layer {
        platform::NodePtr node;
        double velocity = 1; ///< Factor on the camera's movement. Any other than 1 marks a background.
    };

    explicit Camera(std::vector<Layer> layers) : _layers(std::move(layers)) {}

    [[nodiscard]] platform::Point position() const { return _position; }
    [[nodiscard]] double x() const { return _position.x; }
    [[nodiscard]] double y() const { return _position.y; }

    /// A background stops before its edge would come into view.
    void setX(double x);
    void setY(double y);

    /// The scale of every layer.
    [[nodiscard]] double zoom() const { return _zoom; }
    void setZoom(double zoom);

private:
    std::vector<Layer> _layers;
    platform::Point _position;
    double _zoom = 1;
};

} // namespace tamblor::scene
