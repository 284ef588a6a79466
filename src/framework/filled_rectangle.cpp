/*
 * Draws the square once, in the constructor, with one corner at the sprite's origin; the colour is
 * not stored, so it cannot be read back from here.
 */
#include "framework/filled_rectangle.hpp"

#include "platform/class_builder.hpp"

namespace tamblor::framework {

const platform::ClassInfo& FilledRectangle::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<FilledRectangle, platform::Sprite>("framework.FilledRectangle");
    return info;
}

FilledRectangle::FilledRectangle(platform::Rgb color) {
    constexpr double SIDE = 100;
    graphics().clear();
    graphics().fillRect({0, 0, SIDE, SIDE}, color);
}

} // namespace tamblor::framework
