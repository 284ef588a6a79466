/*
 * Sizes a speech bubble from the measured text, and from the picture when one is shown. The
 * constructor makes the background before the text holder, so the text is drawn over it. Each
 * `update` then sets the wrapping and text, attaches or detaches the picture, and computes the
 * final size before `Bulle` redraws the background at it.
 */
#include "game/assets/bulle_text.hpp"

#include "platform/clip.hpp"
#include "platform/library.hpp"
#include "platform/numeric.hpp"
#include "platform/text/text_field.hpp"

#include <cmath>

namespace tamblor::scene {
namespace {

constexpr double MARGIN_SIDE = 7;
constexpr double MARGIN_TOP = 5;
constexpr double MARGIN_BOTTOM = 7;
constexpr double MARGIN_TOP_DOBJ = 20;

/// To the nearest even number, halves going up: the bubble's edges then fall on whole pixels when it is centred.
double roundToEven(double value) {
    return platform::roundHalfUp(value / 2) * 2;
}

} // namespace

BulleText::BulleText(platform::NodePtr picture) : _picture(std::move(picture)) {
    _bulle = emplaceChild<Bulle>();
    _textHolder = platform::Library::create("BulleTextAsset");
    _text = _textHolder->requireChild<platform::TextField>("_tf");
    addChild(_textHolder);
}

void BulleText::update(double width, std::string_view text, bool isTip, std::string_view sidetip, double positionTip,
                       bool showPicture) {
    using AutoSize = platform::TextField::AutoSize;
    if (std::isnan(width)) {
        _text->setMultiline(false);
        _text->setWordWrap(false);
        _text->setAutoSize(AutoSize::Left);
    } else {
        _text->setWidth(width);
        _text->setMultiline(true);
        _text->setWordWrap(true);
        _text->setAutoSize(AutoSize::Center);
    }
    _text->setText(text);

    const bool pictureShown = showPicture && _picture;
    if (pictureShown && _picture->parent() != this) {
        addChild(_picture);
    } else if (!pictureShown && _picture && _picture->parent() == this) {
        removeChild(*_picture);
    }

    // The text must be set by now, as its measured size decides the bubble's. A text 41 wide gives
    // 41 + 14 = 55, which rounds to 56.
    double bubbleWidth = roundToEven(_text->width() + 2 * MARGIN_SIDE);
    double bubbleHeight = roundToEven(_text->height() + MARGIN_TOP + MARGIN_BOTTOM);
    if (pictureShown) {
        bubbleWidth = std::max(bubbleWidth, std::trunc(_picture->width() + 2 * MARGIN_SIDE));
        // The picture's height replaces the text's here, while the width keeps the larger of the
        // two. A picture 30 tall gives 20 + 30 + 3 = 53.
        bubbleHeight = std::trunc(MARGIN_TOP_DOBJ + _picture->height() + 3);
        _picture->setPosition((bubbleWidth - _picture->width()) / 2, MARGIN_TOP_DOBJ);
    }
    _textHolder->setPosition((bubbleWidth - _textHolder->width()) / 2, MARGIN_TOP);
    _bulle->init(bubbleWidth, bubbleHeight, isTip, sidetip, positionTip);
}

} // namespace tamblor::scene
