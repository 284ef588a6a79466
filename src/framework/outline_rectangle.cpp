/*
 * Keeps the size, line style and side of a frame in its setters and draws only in update, which
 * clears the graphics and strokes one rectangle, so changes are made first and update is called
 * last.
 */
#include "framework/outline_rectangle.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"

namespace tamblor::framework {

const platform::ClassInfo& OutlineRectangle::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<OutlineRectangle, platform::Sprite>("framework.OutlineRectangle")
            .writeOnly("type", &OutlineRectangle::setType)
            .writeOnly("color", &OutlineRectangle::setColor)
            .command("update", &OutlineRectangle::update);
    return info;
}

void OutlineRectangle::lineStyle(double thickness, platform::Rgb color, double alpha) {
    _thickness = thickness;
    _color = color;
    _lineAlpha = alpha;
}

void OutlineRectangle::setType(std::string_view type) {
    if (type != INTERNAL && type != EXTERNAL) {
        throw platform::Error(R"(OutlineRectangle.type : possible values are ["internal" / "external"])");
    }
    // Reached only with a known type, so a refused one leaves the former side in place.
    _internal = type == INTERNAL;
}

void OutlineRectangle::update() {
    const double t = _thickness;
    graphics().clear();
    // The stroke is centred on the rectangle, so half of it moves the rectangle in or out.
    if (_internal) {
        // For a size of 100 and a thickness of 4, a square of 96 at 2 puts the stroke between 0
        // and 4.
        graphics().strokeRect({t / 2, t / 2, _width - t, _height - t}, t, _color, _lineAlpha);
    } else {
        graphics().strokeRect({-t / 2, -t / 2, _width + t, _height + t}, t, _color, _lineAlpha);
    }
}

} // namespace tamblor::framework
