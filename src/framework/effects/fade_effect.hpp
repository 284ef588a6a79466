#pragma once

#include "framework/effects/effect.hpp"

namespace tamblor::framework {

/// Fades the real target from `amountpercent_start` (0) to `amountpercent_end` (1) in 0.4 s.
class FadeEffect final : public Effect {
    TAMBLOR_REFLECTED

public:
    void init() override;
};

} // namespace tamblor::framework
