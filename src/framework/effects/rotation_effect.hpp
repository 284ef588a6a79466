#pragma once

#include "framework/effects/effect.hpp"

namespace tamblor::framework {

/// Turns the real target by `amountRotation` degrees (20), `sensRotation` "clock" or "unclock", in 0.4 s.
class RotationEffect final : public Effect {
    TAMBLOR_REFLECTED

public:
    void init() override;
};

} // namespace tamblor::framework
