#pragma once

#include "framework/tween_manager.hpp"
#include "game/display/progress_bar.hpp"

namespace tamblor::scene {

/// The wind gauge. It disappears in a calm, and writes its percentage into the label "windbar_text" if there is one.
class WindBar final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    /// Builds the gauge; setting a wind before this throws.
    /// @param background  "_bg" or "_bg2"
    void init(std::string_view background);

    /// The wind that shows now, from -1 (to the left) to 1. Writing clamps.
    [[nodiscard]] double progress() const { return _progress; }
    void setProgress(double wind);

    /// Moves there at a steady rate, in place of any move under way.
    void animTo(double wind);

private:
    std::shared_ptr<ProgressBar> _bar;
    double _progress = 0;
    framework::TweenManager _tweens;
};

} // namespace tamblor::scene
