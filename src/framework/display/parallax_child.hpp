#pragma once

#include "framework/display/interface_sprite.hpp"

namespace tamblor::framework {

/// A layer of a `ParallaxContainer`: it rests at (`offsetx`, `offsety`) and drifts up to `zindex` pixels away from
/// there, opposite to the pointer.
class ParallaxChild final : public InterfaceSprite {
    TAMBLOR_REFLECTED

public:
    /// Setting either also moves the child there at once.
    [[nodiscard]] double offsetx() const { return _offsetx; }
    [[nodiscard]] double offsety() const { return _offsety; }
    void setOffsetx(double x);
    void setOffsety(double y);

    /// Pixels travelled when the pointer reaches an edge of the stage; 0 keeps the child still.
    [[nodiscard]] int zindex() const { return _zindex; }
    void setZindex(int depth) { _zindex = depth; }

private:
    double _offsetx = 0;
    double _offsety = 0;
    int _zindex = 0;
};

} // namespace tamblor::framework
