#pragma once

#include "platform/sprite.hpp"

namespace tamblor::platform {
class BitmapText;
}

namespace tamblor::scene {

/// The name tag above a monkey, centred on its origin where its room allows, from its first name on. It never takes
/// a touch.
class TankInfo final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    static constexpr std::size_t NB_LETTER_MAX = 15;
    /// The least gap between the text and either end of its room.
    static constexpr double MARGIN_ROOM = 4;

    TankInfo();

    /// Shows a nickname, cut to `NB_LETTER_MAX` characters and "..." when it is longer.
    /// This hides `Node::setName`: the tag is found by its id, never by a node name.
    void setName(std::string_view nickname);

    /// The span, in the tag's own x, that the text must stay inside (with `MARGIN_ROOM` on each side): the text
    /// stays centred where it fits and moves just enough inward where it does not. Unbounded until set.
    void setRoom(double left, double right);

private:
    void placeText();

    std::shared_ptr<platform::BitmapText> _text;
    double _roomLeft;
    double _roomRight;
    bool _named = false; ///< Until the first name, the placeholder "Nickname" stands at x 0.
};

} // namespace tamblor::scene
