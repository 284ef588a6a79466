#pragma once

#include "platform/shape.hpp"
#include "platform/sprite.hpp"

namespace tamblor::framework {

/// A cross, 10 pixels wide, that marks a point of the scene.
class CrossDebug final : public platform::Shape {
public:
    static constexpr platform::Rgb RED = 0xFF0000;

    CrossDebug(double x, double y, platform::Rgb color = RED);
};

/// The same cross for the interface, where its whole square takes clicks.
class CrossDebugTree final : public platform::Sprite {
public:
    CrossDebugTree(double x, double y, platform::Rgb color = CrossDebug::RED);
};

} // namespace tamblor::framework
