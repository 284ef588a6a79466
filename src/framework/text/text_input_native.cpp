/*
 * Wraps a single-line text field that exists from construction but is set up by the first
 * updateText. Later calls refresh only width, character limit and text. The focus handlers swap
 * the legend for an empty box and back, with _legendActive recording whether the legend is
 * showing.
 */
#include "framework/text/text_input_native.hpp"

#include "framework/text/text_stylesheet_converter.hpp"
#include "platform/class_builder.hpp"
#include "platform/input_events.hpp"
#include "platform/text/text_field.hpp"

#include <cmath>

namespace tamblor::framework {

const platform::ClassInfo& TextInputNative::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<TextInputNative, LayoutSprite>("framework.text.TextInputNative")
            .property("value", &TextInputNative::value, &TextInputNative::setValue)
            .property(
                "width", [](const TextInputNative& box) { return box.width(); },
                [](TextInputNative& box, double width) { box.setWidth(width); })
            .writeOnly("maxChars", &TextInputNative::setMaxChars)
            .writeOnly("legendText", &TextInputNative::setLegendText)
            .writeOnly("legendColor", &TextInputNative::setLegendColor)
            .writeOnly("inputColor", &TextInputNative::setInputColor)
            .command("updateText", &TextInputNative::updateText)
            .command("render", &TextInputNative::render);
    return info;
}

TextInputNative::TextInputNative() : _input(std::make_shared<platform::TextField>()) {
    _input->setMultiline(false);
    addChild(_input);
}

// The field is shared through nativeInput and can outlive this box, so handlers bound to it must
// not stay behind.
TextInputNative::~TextInputNative() {
    _input->removeEventListener(platform::FocusEvent::FOCUS_IN, {this, &TextInputNative::onFocusIn});
    _input->removeEventListener(platform::FocusEvent::FOCUS_OUT, {this, &TextInputNative::onFocusOut});
}

void TextInputNative::updateText() {
    // Runs once, so the listeners are not added again by each update. The input colour is applied
    // here and when focus clears a legend; a colour set later waits for the latter.
    if (!_configured) {
        _configured = true;
        platform::TextFormat format;
        format.size = FONT_SIZE;
        format.bold = true;
        format.family = std::string(FONT_FAMILY);
        _input->setBaseFormat(format);
        _input->setBorder(std::nullopt);
        _input->setText(FIRST_TEXT);
        _input->setWidth(DEFAULT_WIDTH);
        _input->setTextColor(_inputColor);
        _input->setInput(true);
        _input->setSelectable(true);
        _input->addEventListener(platform::FocusEvent::FOCUS_IN, {this, &TextInputNative::onFocusIn});
        _input->addEventListener(platform::FocusEvent::FOCUS_OUT, {this, &TextInputNative::onFocusOut});
        _input->setPosition(0, 0);
    }
    if (!std::isnan(_width)) {
        _input->setWidth(_width);
    }
    if (_maxChars != -1) {
        _input->setMaxChars(_maxChars);
    }
    // A legend wins over the value, which is then not shown. With neither a legend nor a ready
    // converter, the text stays as it was, at first FIRST_TEXT. The converter is only a gate here:
    // the value goes in as plain text.
    if (!_legendText.empty()) {
        _input->setText(_legendText);
        _legendActive = true;
        _input->setTextColor(_legendColor);
    } else if (TextStylesheetConverter::ready()) {
        _input->setText(_value.value_or(""));
    }
}

void TextInputNative::onFocusIn() {
    if (_legendActive) {
        _input->setText("");
        _input->setTextColor(_inputColor);
        _legendActive = false;
    }
}

void TextInputNative::onFocusOut() {
    // Leaving the box empty restores the legend, even an empty one; the flag then makes the next
    // focus switch back to the input colour.
    if (_input->text().empty()) {
        _input->setText(_legendText);
        _input->setTextColor(_legendColor);
        _legendActive = true;
    }
}

} // namespace tamblor::framework
