#pragma once

#include "game/controller/power_gauge.hpp"
#include "game/display/progress_bar.hpp"

namespace tamblor::scene {

/// The power gauge. It is also where the power of a shot is kept while fire is held.
class ShootBar final : public platform::Sprite, public play::PowerGauge {
    TAMBLOR_REFLECTED

public:
    ShootBar();

    /// From 0 to 1, but it reads back exactly as written.
    [[nodiscard]] double progress() const override { return _bar->progress(); }
    void setProgress(double progress) override { _bar->setProgress(progress); }

    void empty() { setProgress(0); }

private:
    std::shared_ptr<ProgressBar> _bar;
};

} // namespace tamblor::scene
