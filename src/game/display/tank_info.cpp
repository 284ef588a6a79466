#include "game/display/tank_info.hpp"

#include "gpu_utils/gpu_stage_init.hpp"
#include "platform/bitmap_text.hpp"
#include "platform/class_builder.hpp"
#include "platform/strings.hpp"

#include <algorithm>
#include <limits>

namespace tamblor::scene {
namespace {

constexpr double NAME_TOP = 11;

/// The first `count` UTF-16 units, whole characters only.
std::string firstUnits(std::string_view text, std::size_t count, bool& cut) {
    std::u32string characters = platform::decodeUtf8(text);
    std::size_t units = 0;
    std::size_t kept = 0;
    for (char32_t character : characters) {
        const std::size_t size = character >= 0x10000 ? 2 : 1;
        if (units + size > count) {
            break;
        }
        units += size;
        ++kept;
    }
    cut = kept < characters.size();
    characters.resize(kept);
    return platform::encodeUtf8(characters);
}

} // namespace

const platform::ClassInfo& TankInfo::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<TankInfo, platform::Sprite>("game.display.TankInfo")
                                                .command("setName", &TankInfo::setName);
    return info;
}

TankInfo::TankInfo()
    : _roomLeft(-std::numeric_limits<double>::infinity()), _roomRight(std::numeric_limits<double>::infinity()) {
    setTouchable(false);
    setMouseEnabled(false);
    _text = std::make_shared<platform::BitmapText>(120, 23, "Nickname", gpu::GpuStageInit::PIXEL_FONT_SHADOW, 16,
                                                   platform::WHITE);
    _text->setName("tf_stage");
    _text->setAlign(platform::BitmapText::Align::Start, platform::BitmapText::Align::Start);
    _text->setY(NAME_TOP);
    addChild(_text);
    // The placeholder is sized to its text like any name, but stands at the origin until a name is given.
    _text->setWidth(_text->textBounds().width);
}

void TankInfo::setName(std::string_view nickname) {
    bool cut = false;
    std::string shown = firstUnits(nickname, NB_LETTER_MAX, cut);
    if (cut) {
        shown += "...";
    }
    _text->setText(shown);
    _text->setWidth(_text->textBounds().width);
    _named = true;
    placeText();
}

void TankInfo::setRoom(double left, double right) {
    _roomLeft = left;
    _roomRight = right;
    placeText();
}

void TankInfo::placeText() {
    if (!_named) {
        return;
    }
    const double width = _text->width();
    double x = -width / 2;
    // The right end first, so that a room too narrow for the text keeps its start in view.
    x = std::min(x, _roomRight - MARGIN_ROOM - width);
    x = std::max(x, _roomLeft + MARGIN_ROOM);
    _text->setX(x);
}

} // namespace tamblor::scene
