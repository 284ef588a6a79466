#pragma once

#include "platform/sprite.hpp"

namespace tamblor::platform {
class BitmapText;
}

namespace tamblor::scene {

/// The name tag above a monkey, centred on its origin. It never takes a touch.
class TankInfo final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    static constexpr std::size_t NB_LETTER_MAX = 15;

    TankInfo();

    /// Shows a nickname, cut to `NB_LETTER_MAX` characters and "..." when it is longer.
    /// This hides `Node::setName`: the tag is found by its id, never by a node name.
    void setName(std::string_view nickname);

private:
    std::shared_ptr<platform::BitmapText> _text;
};

} // namespace tamblor::scene
