/*
 * Drives one text field from stored settings: updateText creates it through makeField when there
 * is none, then writes the settings to it. An input box stops after its legend is shown, while a
 * dynamic text goes on to pass its value through the style sheet converter, sends an update event,
 * and sends another as a picture finishes loading. Legend and error share the _legendActive flag,
 * by which the focus handlers, typedText and setTypedText tell a hint from typed text.
 */
#include "framework/text/text.hpp"

#include "framework/asxml/class_manager.hpp"
#include "framework/text/text_stylesheet_converter.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/picture_loader.hpp"
#include "platform/strings.hpp"

namespace tamblor::framework {

using platform::TextField;

namespace {

/// Above and below the lines, in `rheight`.
constexpr double LINE_MARGIN = 2;

/// The characters of a picture's id in the content: the small letters, and full stop to underscore.
bool isIdChar(char c) {
    // The range from 0x2E takes in digits, capitals, colon and slash but not the hyphen (0x2D), so
    // an id like "a-b" ends at the hyphen, meets no quote there and is not collected.
    return (c >= 'a' && c <= 'z') || (c >= 0x2E && c <= 0x5F);
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

/// The ids of the content's pictures: "<img", at least one character, "id=", a quote, id characters and a quote,
/// on one line.
std::vector<std::string> pictureIds(const std::string& html) {
    std::vector<std::string> ids;
    std::size_t from = 0;
    while ((from = html.find("<img", from)) != std::string::npos) {
        // npos is the largest size value, so min turns a missing line feed into the end of the
        // text.
        const std::size_t lineEnd = std::min(html.find('\n', from), html.size());
        bool found = false;
        // Starting 5 on skips the four characters just found and one more. A tag whose id=
        // directly follows a single space has it at exactly that offset. An occurrence without a
        // quoted id moves the search on to the next one on the line.
        for (std::size_t at = html.find("id=", from + 5); at != std::string::npos && at < lineEnd;
             at = html.find("id=", at + 1)) {
            const std::size_t open = at + 3;
            if (open >= html.size() || !isQuote(html[open])) {
                continue;
            }
            std::size_t close = open + 1;
            while (close < html.size() && isIdChar(html[close])) {
                ++close;
            }
            if (close < html.size() && isQuote(html[close])) {
                // With the opening quote at 8 and the closing one at 10, this takes 10 - 8 - 1 = 1
                // character from index 9. The two quotes need not be of the same kind.
                ids.push_back(html.substr(open + 1, close - open - 1));
                from = close + 1;
                found = true;
                break;
            }
        }
        if (!found) {
            // Without this step the next find would return the same position and the loop would
            // never end.
            from += 4;
        }
    }
    return ids;
}

} // namespace

const platform::ClassInfo& Text::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<Text, LayoutSprite>("framework.text.Text")
            .property("value", &Text::value, &Text::setValue)
            .property("type", &Text::type, &Text::setType)
            .property("template", &Text::templateName, &Text::setTemplate)
            .field("cssClass", &Text::cssClass)
            .field("multiline", &Text::multiline)
            .field("selectable", &Text::selectable)
            .field("embedFonts", &Text::embedFonts)
            .field("antiAliasType", &Text::antiAliasType)
            .field("maxChars", &Text::maxChars)
            .field("legendText", &Text::legendText)
            .field("legendColor", &Text::legendColor)
            .field("errorColor", &Text::errorColor)
            .field("blockIndent", &Text::blockIndent)
            .property("maxWidth", &Text::textMaxWidth, [](Text& text, double width) { text.setMaxWidth(width); })
            .property("maxHeight", &Text::textMaxHeight, [](Text& text, double height) { text.setMaxHeight(height); })
            .readOnly("rheight", &Text::rheight)
            .command("updateText", &Text::updateText)
            .command("setError", [](Text* text, std::string message) { text->setError(message); });
    return info;
}

Text::Text() = default;
Text::~Text() = default;

void Text::makeField() {
    if (_template) {
        const platform::ClassInfo* info = ClassManager::getClassByClassPath(*_template);
        if (!info) {
            throw platform::Error("Text.template : class \"" + *_template + "\" is not registered");
        }
        auto instance = std::dynamic_pointer_cast<platform::Container>(info->create());
        platform::TextFieldPtr field;
        if (instance && instance->numChildren() == 1) {
            field = std::dynamic_pointer_cast<TextField>(instance->childAt(0));
        }
        if (!field) {
            throw platform::Error("Text.template must have only 1 child and it must be a TextField");
        }
        // Only the field is kept from the template's instance: it leaves its old parent and drops
        // its sample text before it becomes this element's child.
        field->removeFromParent();
        field->setText("");
        _field = std::move(field);
    } else {
        _field = std::make_shared<TextField>();
    }
    _field->setPosition(0, 0);
    Sprite::addChild(_field);
    _field->addEventListener(platform::FocusEvent::FOCUS_IN, {this, &Text::onFocusIn});
    _field->addEventListener(platform::FocusEvent::FOCUS_OUT, {this, &Text::onFocusOut});
    if (isInput()) {
        // Read before a legend or an error recolours the field, so that focus can bring the typing
        // colour back. It is taken only here, so the type must already be "input" when the field
        // is made.
        _inputColor = _field->textColor();
    }
}

// A limit of -1 means none. With a limit of 200, a field 300 wide is cut to 200 and one 150 wide
// is left alone.
void Text::fitMaxWidth() {
    if (_maxWidth != -1 && _field->width() > _maxWidth) {
        _field->setAutoSize(TextField::AutoSize::None);
        _field->setWidth(_maxWidth);
    }
}

void Text::updateText() {
    if (!_field) {
        makeField();
    }
    TextField& field = *_field;
    field.setAutoSize(TextField::AutoSize::Left);
    field.setMultiline(multiline);
    field.setWordWrap(false);

    // The field already exists when this throws, so a later call with a valid type reuses it.
    if (_type != TYPE_INPUT && _type != TYPE_DYNAMIC) {
        throw platform::Error("wrong value for property Text.type (" + _type +
                              ") possible values are input and dynamic");
    }
    field.setInput(isInput());
    // The type can change between updates, and a dynamic update leaves its style sheet on the
    // field.
    if (isInput()) {
        field.setStyles(nullptr);
    }
    field.setSelectable(selectable);
    setMouseEnabled(selectable);

    // Measures the text left from before this call; a dynamic text is measured again once its new
    // content is in.
    fitMaxWidth();
    if (_maxHeight == -1 && std::isnan(_width)) {
        field.setAutoSize(TextField::AutoSize::Left);
    }
    if (_maxHeight != -1) {
        field.setAutoSize(TextField::AutoSize::None);
        field.setHeight(platform::toInt32(_maxHeight));
    }
    field.setMultiline(multiline);
    field.setWordWrap(multiline);
    if (!std::isnan(_width)) {
        field.setWidth(_width);
    }
    if (!std::isnan(_height)) {
        if (isInput()) {
            field.setHeight(_height);
        } else {
            // The override in this class only stores the number, so the base version is named to
            // act on it. The height goes to the element here, not to the field.
            LayoutSprite::setHeight(_height);
        }
    }

    if (isInput()) {
        if (maxChars != -1) {
            field.setMaxChars(maxChars);
        }
        if (!std::isnan(blockIndent)) {
            if (!_format) {
                _format.emplace();
            }
            _format->blockIndent = blockIndent;
        }
        // Every update with a legend writes over what was typed. Without one the field's text
        // stays, and _value is not read for an input box.
        if (!legendText.empty()) {
            showLegend();
        }
        return;
    }
    // Until the converter is ready, a dynamic text gets no content and sends no event; updateText
    // has to be called again later.
    if (!TextStylesheetConverter::ready()) {
        return;
    }
    // Only a single line with a set width keeps that width; otherwise the field sizes itself to
    // the content.
    field.setAutoSize(!multiline && !std::isnan(_width) ? TextField::AutoSize::None : TextField::AutoSize::Left);
    std::string content = _value.value_or("");
    if (!cssClass.empty()) {
        content = "<span class='" + cssClass + "'>" + content + "</span>";
    }
    const TextStylesheetConverter::Processed processed = TextStylesheetConverter::process(content);
    field.setStyles(processed.styleSheet);
    const std::string shown = platform::replaceAll(processed.content, "\r\n", "\n");
    field.setHtmlText(shown);
    // The width first: writing the auto-size mode would let go of a height written before it.
    fitMaxWidth();
    if (_maxHeight != -1) {
        field.setHeight(platform::toInt32(_maxHeight));
    }
    dispatchEvent(TextInterfaceEvent(TextInterfaceEvent::UPDATE));
    // Searches the very string given to the field, so the ids are those of the content now shown.
    watchPictures(shown);
}

void Text::watchPictures(const std::string& html) {
    for (const std::string& id : pictureIds(html)) {
        if (const std::shared_ptr<platform::PictureLoader> picture = _field->imageById(id)) {
            picture->addEventListener(
                platform::Event::COMPLETE,
                {this, [this] { dispatchEvent(TextInterfaceEvent(TextInterfaceEvent::UPDATE)); }});
        }
    }
}

void Text::showLegend() {
    _field->setText(legendText);
    _field->setTextColor(legendColor & platform::WHITE);
    // The format exists only once an update has seen a block indent; it is applied again after
    // each new hint text.
    if (_format) {
        _field->applyFormat(*_format);
    }
    _legendActive = true;
}

void Text::onFocusIn() {
    if (isInput() && _legendActive) {
        _field->setText("");
        _field->setTextColor(_inputColor);
        _legendActive = false;
    }
}

// An emptied box returns to its legend. With no legend text the field stays empty but the flag is
// still set, and typedText is empty either way.
void Text::onFocusOut() {
    if (isInput() && _field->text().empty()) {
        showLegend();
    }
}

void Text::setError(std::string_view text) {
    if (!isInput()) {
        throw platform::Error("function setError is only available for type input");
    }
    if (!_field) {
        updateText();
    }
    _field->setText(text);
    _field->setTextColor(errorColor & platform::WHITE);
    if (_format) {
        _field->applyFormat(*_format);
    }
    // Marks the message as a hint, so focus clears it and typedText does not report it as input.
    _legendActive = true;
}

std::string Text::typedText() const {
    return !_field || (isInput() && _legendActive) ? std::string() : _field->text();
}

void Text::setTypedText(const std::string& text) {
    if (!_field) {
        updateText();
    }
    _field->setText(text);
    // The flag must drop along with the hint's colour, or the next focus would erase the text just
    // set.
    if (isInput() && _legendActive) {
        _field->setTextColor(_inputColor);
        _legendActive = false;
    }
}

// Two lines of 15 give 2 * 2 + 30 = 34; without a field the result is just the margins, 4.
double Text::rheight() const {
    double lines = 0;
    if (_field) {
        for (int line = 0; line < _field->lineCount(); ++line) {
            lines += _field->lineHeight(line);
        }
    }
    return 2 * LINE_MARGIN + lines;
}

} // namespace tamblor::framework
