#pragma once

namespace tamblor::platform {
class Stage;
}

namespace tamblor::framework {

/// The screen or window in device pixels, as measured once at start-up.
class ScreenSize final {
public:
    ScreenSize() = delete;

    /// @param portrait  on a phone the longer side is then the height; on a computer the two sides are swapped
    static void init(const platform::Stage& stage, bool portrait);

    /// NaN before `init`.
    [[nodiscard]] static double width();
    [[nodiscard]] static double height();
};

} // namespace tamblor::framework
