#pragma once

namespace tamblor::play {

/// What the computer's controller needs of the power bar, which holds the charge of the shot.
class PowerGauge {
public:
    virtual ~PowerGauge() = default;

    /// From 0 to 1. It reads back exactly as written.
    [[nodiscard]] virtual double progress() const = 0;
    virtual void setProgress(double progress) = 0;
};

} // namespace tamblor::play
