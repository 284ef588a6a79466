#pragma once

#include "platform/clip.hpp"
#include "platform/numeric.hpp"

namespace tamblor::platform {
class TextField;
}

namespace tamblor::scene {

/// The coach's frame: one line of text on a stretched background, with a tip that points at something.
/// Its x and y are set directly; the setters below lay out its parts. Rotations here are in degrees.
class HelpFrame final : public platform::Sprite {
public:
    static constexpr std::string_view SIDE_TOP = "sidetop";
    static constexpr std::string_view SIDE_BOTTOM = "sidebottom";
    static constexpr std::string_view SIDE_NONE = "sideNone";
    static constexpr std::string_view SIDE_LEFT = "sideLeft";
    static constexpr std::string_view SIDE_RIGHT = "sideRight";
    static constexpr double MARGIN_SIDE = 15;

    HelpFrame();

    /// NaN fits the background to the text.
    void setFrameWidth(double width);
    /// Throws for anything but the five sides.
    void setTipside(std::string_view side);
    void setTipx(double x);
    /// Moves the whole frame so that the tip points at that height; never above 0.
    void setTipy(double y);
    void setText(std::string_view text);
    /// Where the text stands, from the background's left edge (0) to its right edge (1).
    void setTextpos(double position);
    void setTipypercent(double percent);

    /// Background and tip, as the player sees them.
    [[nodiscard]] double displayedWidth() const;
    [[nodiscard]] const std::string& text() const { return _text; }
    [[nodiscard]] const std::string& tipside() const { return _tipside; }
    [[nodiscard]] const platform::ClipPtr& tip() const { return _tip; }

private:
    platform::ClipPtr _background;
    platform::ClipPtr _tip;
    platform::ClipPtr _textHolder;
    std::shared_ptr<platform::TextField> _field;
    std::string _tipside;
    std::string _text;
    double _textpos = platform::UNSET;
};

} // namespace tamblor::scene
