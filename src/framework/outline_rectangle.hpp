#pragma once

#include "platform/sprite.hpp"

namespace tamblor::framework {

/// A frame fitted to a size. Nothing that is set shows, or can be measured, before the next `update`.
class OutlineRectangle : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    /// Whether the line lies inside or outside the size.
    static constexpr std::string_view INTERNAL = "internal";
    static constexpr std::string_view EXTERNAL = "external";

    void setWidth(double width) override { _width = width; }
    void setHeight(double height) override { _height = height; }
    void lineStyle(double thickness = 1, platform::Rgb color = platform::BLACK, double alpha = 1);
    void setColor(platform::Rgb color) { _color = color; }

    /// Throws for another type.
    void setType(std::string_view type);

    void update();

private:
    double _width = 100;
    double _height = 100;
    double _thickness = 1;
    platform::Rgb _color = platform::BLACK;
    double _lineAlpha = 1;
    bool _internal = true;
};

} // namespace tamblor::framework
