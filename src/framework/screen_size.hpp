#pragma once

namespace tamblor::platform {
class Stage;
}

namespace tamblor::framework {

/// The screen or window in device pixels, as measured once at start-up.
class ScreenSize final {
public:
    ScreenSize() = delete;

    /// The size that the interface is designed for, in layout pixels.
    static constexpr double DESIGN_WIDTH = 480;
    static constexpr double DESIGN_HEIGHT = 320;

    /// @param portrait  on a phone the longer side is then the height; on a computer the two sides are swapped
    static void init(const platform::Stage& stage, bool portrait);

    /// NaN before `init`.
    [[nodiscard]] static double width();
    [[nodiscard]] static double height();

    /// Device pixels per layout pixel for a screen of that size: the width of the design size fitted inside it,
    /// over the design width, rounded to a whole number. At least 1, so that a screen smaller than the design
    /// still gets a layout.
    [[nodiscard]] static double uiScale(double screenWidth, double screenHeight);
};

} // namespace tamblor::framework
