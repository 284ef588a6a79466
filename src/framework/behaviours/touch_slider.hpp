#pragma once

#include "framework/behaviours/behaviour.hpp"
#include "framework/layoutengine/axis.hpp"
#include "platform/numeric.hpp"

namespace tamblor::framework {

/// Lets the pointer drag and throw the owner along one axis behind a window, pulls it back when it overshoots, and
/// hides the children outside the window. Lengths are pixels of the owner's parent.
class TouchSlider final : public Behaviour {
    TAMBLOR_REFLECTED

public:
    /// Pixels per frame per frame: the friction, and the pull from beyond a bound.
    static constexpr double RALENT = 8;
    static constexpr double RALENT_OUTBORNE = 70;

    static constexpr std::string_view HORIZONTAL = "horizontal";
    static constexpr std::string_view VERTICAL = "vertical";

    /// "horizontal" or "vertical"; throws for any other, and keeps the mode.
    void setModeName(std::string_view mode);
    [[nodiscard]] std::string_view modeName() const { return _mode == Axis::Horizontal ? HORIZONTAL : VERTICAL; }

    /// The length of the window, which starts where the owner stands at the first press.
    void setVisiblesize(double size) { _visiblesize = size; }

    /// Does nothing: the slider moves its owner only under the pointer.
    void update() override {}

    /// Throws without a visible size.
    void init() override;

private:
    /// The owner's positions when its start, or its end, meets that of the window.
    struct Track {
        double nearBound;
        double farBound;
        double windowEnd;
    };

    [[nodiscard]] double pointer() const;
    [[nodiscard]] double position() const;
    void moveTo(double position);
    void onPress();
    void onRelease() { _pressed = false; }
    void onMove();
    void onFrame();
    void slide();
    void endReturn(bool& returning, double bound);
    void updateVisibility();

    Axis _mode = Axis::Horizontal;
    Axis _axis = Axis::Horizontal;
    double _visiblesize = platform::UNSET;
    std::optional<Track> _track; ///< Measured once, at the first press.
    bool _pressed = false;
    bool _wasPressed = false; ///< At the previous frame.
    bool _hasMoved = false;
    double _previousPointer = 0;
    double _pointerAtPress = 0;
    double _positionAtPress = 0;
    double _velocity = 0; ///< Pixels per frame.
    bool _locked = true;
    bool _returningNear = false;
    bool _returningFar = false;
};

} // namespace tamblor::framework
