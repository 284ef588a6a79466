#pragma once

#include "game/assets/bulle.hpp"

namespace tamblor::platform {
class TextField;
}

namespace tamblor::scene {

/// A speech bubble that fits its text, with its top-left corner at the origin.
class BulleText final : public platform::Sprite {
public:
    /// @param picture  shown under the text when `update` asks for it
    explicit BulleText(platform::NodePtr picture = nullptr);

    /// Rebuilds the bubble round a plain text. The tip is as in `Bulle::init`.
    /// @param width  at which the text wraps; NaN for one line
    void update(double width, std::string_view text, bool isTip, std::string_view sidetip = Bulle::BOTTOM,
                double positionTip = 0.5, bool showPicture = false);

private:
    std::shared_ptr<Bulle> _bulle;
    platform::SpritePtr _textHolder;
    std::shared_ptr<platform::TextField> _text;
    platform::NodePtr _picture;
};

} // namespace tamblor::scene
