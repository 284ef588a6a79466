#pragma once

#include "framework/effects/effect.hpp"

namespace tamblor::framework {

/// Moves the real target from `amountpx_start` (-200) to `amountpx_end` (0) pixels along `direction` ("right") in
/// 0.4 s. For the four straight directions a set `amountpercent_start` or `amountpercent_end` gives the amount as a
/// fraction of the size along the way, and replaces the pixel amount for good.
class SlideEffect final : public Effect {
    TAMBLOR_REFLECTED

public:
    void init() override;
};

} // namespace tamblor::framework
