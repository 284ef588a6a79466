#pragma once

#include "framework/effects/effect.hpp"

namespace tamblor::framework {

/// Scales the real target from `amountpercent_start` (0.5) to `amountpercent_end` (1) in 0.2 s, keeping the centre
/// of its bounds where it is.
class ZoomEffect final : public Effect {
    TAMBLOR_REFLECTED

public:
    void init() override;
};

} // namespace tamblor::framework
