/*
 * Lays out a line of text, a background and a tip, all taken from library clips. The setters place
 * the parts at once from the sizes of that moment, and a change of width moves neither tip nor
 * text. So the width comes first, then the side, then the tip's place. The side and the text's
 * relative place are kept, because `setTipy` and `setText` need them later.
 */
#include "game/anim/help_frame.hpp"

#include "platform/error.hpp"
#include "platform/library.hpp"
#include "platform/text/text_field.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::scene {

HelpFrame::HelpFrame() {
    _background = platform::Library::create("HelpFrameBG");
    _tip = platform::Library::create("HelpFrameTip");
    _textHolder = platform::Library::create("HelpFrameText");
    _field = _textHolder->requireChild<platform::TextField>("_tf");
    _field->setMultiline(false);
    _field->setWordWrap(false);
    _field->setAutoSize(platform::TextField::AutoSize::Left);
    addChild(_background);
    addChild(_tip);
    addChild(_textHolder);
    // The frame lies over the game and must not take the clicks meant for what is under it.
    setMouseEnabled(false);
    setMouseChildren(false);
}

double HelpFrame::displayedWidth() const {
    return width();
}

void HelpFrame::setFrameWidth(double width) {
    _background->setWidth(std::isnan(width) ? _textHolder->width() + 2 * MARGIN_SIDE : width);
}

void HelpFrame::setTipside(std::string_view side) {
    if (side == SIDE_BOTTOM) {
        _tip->setRotationDegrees(0);
        _tip->setY(_background->height() - 1.6);
        _tip->setScaleX(1);
    } else if (side == SIDE_TOP) {
        _tip->setRotationDegrees(180);
        _tip->setY(0.7);
        _tip->setScaleX(1);
    } else if (side == SIDE_LEFT) {
        _tip->setRotationDegrees(90);
        _tip->setX(1);
        _tip->setScaleX(-1);
    } else if (side == SIDE_RIGHT) {
        _tip->setRotationDegrees(270);
        _tip->setX(_background->width() - 1);
        _tip->setScaleX(1);
    } else if (side != SIDE_NONE) {
        throw platform::Error("wrong value for tipside (" + std::string(side) + ")");
    }
    _tip->setVisible(side != SIDE_NONE);
    _tipside = side;
}

void HelpFrame::setTipx(double x) {
    _tip->setX(x);
}

void HelpFrame::setTipy(double y) {
    const double tipHeight = _tip->height();
    // Needs the side to be set already. With a tip 10 high and a background 40 high, a bottom tip
    // at 100 puts the frame at 50; at 30 it would be at -20, and is held at 0.
    const double top = _tipside == SIDE_BOTTOM ? y - tipHeight - _background->height() : y + tipHeight;
    setY(std::max(top, 0.0));
}

void HelpFrame::setText(std::string_view text) {
    _text = text;
    _field->setText(text);
    _textHolder->setY(_background->height() / 2 - _textHolder->height() / 2 - 1);
    // A new text has a new width, so the kept place is applied again. NaN means that none has been
    // set.
    if (!std::isnan(_textpos)) {
        setTextpos(_textpos);
    }
}

void HelpFrame::setTextpos(double position) {
    _textpos = position;
    _textHolder->setX((_background->width() - _textHolder->width()) * position);
}

void HelpFrame::setTipypercent(double percent) {
    _tip->setY(platform::roundHalfUp(_background->height() * percent));
}

} // namespace tamblor::scene
