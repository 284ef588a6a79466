#pragma once

namespace tamblor::records {

/// The size of the screen in layout pixels; the design size at first.
class ScreenSizeDerir final {
public:
    ScreenSizeDerir() = delete;

    /// Sets `DataGlobal::scale` to the whole scale, at least 1, that best fits the design size into a screen of
    /// that many device pixels, and this size to match.
    static void fitScreen(double screenWidth, double screenHeight);

    [[nodiscard]] static double width();
    [[nodiscard]] static double height();
    static void setWidth(double width);
    static void setHeight(double height);
};

} // namespace tamblor::records
