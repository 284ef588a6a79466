#pragma once

#include "platform/sprite.hpp"

namespace tamblor::framework {

/// A square of one colour, 100 wide, that its owner sizes with `setWidth` and `setHeight`.
class FilledRectangle : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    explicit FilledRectangle(platform::Rgb color = platform::BLACK);
};

} // namespace tamblor::framework
