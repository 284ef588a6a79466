#pragma once

#include "platform/sprite.hpp"

namespace tamblor::framework {

/// An empty child that `HLayout` and `VLayout` read as extra room. Of two in a row the second counts.
class Spacer final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    explicit Spacer(double value = 0) : _value(value) {}

    /// In pixels.
    [[nodiscard]] double value() const { return _value; }
    void setValue(double value) { _value = value; }

private:
    double _value;
};

} // namespace tamblor::framework
