#pragma once

#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/text/text_field.hpp"

namespace tamblor::framework {

/// Sent by a `Text`, without bubbling, after each dynamic update and whenever a picture of its content has loaded.
class TextInterfaceEvent final : public platform::EventOf<TextInterfaceEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view UPDATE = "text_update";
    /// Defined, never sent.
    static constexpr std::string_view LINK = "link";

    /// For traces, headed "TextEvent": the type, the flags and the phase.
    [[nodiscard]] std::string toString() const override {
        const std::string whole = Event::toString();
        return "[TextEvent" + whole.substr(whole.find(' '));
    }

    std::string label;
};

/// Rich text styled by the text style sheet, or a one-line input box with a hint. Settings only store: nothing shows
/// until the next `updateText`, which applies all of them. The field exists from the first `updateText` on.
///
/// `value` is HTML: text from outside that is joined into it goes through `StrUtils::escapeHtml` first.
class Text : public LayoutSprite {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view TYPE_DYNAMIC = "dynamic";
    static constexpr std::string_view TYPE_INPUT = "input";

    /// Copied into `embedFonts` by each new element.
    static inline bool DEFAULT_EMBED_FONTS = false;

    Text();
    ~Text() override;

    /// Makes the field at the first call, then applies every setting. Throws for a template that is not one text
    /// field, and for a type other than "dynamic" and "input".
    void updateText();

    /// Input boxes only: shows the text in `errorColor`, as a hint that the next focus clears. Throws for a dynamic
    /// text.
    void setError(std::string_view text);

    /// Null before the first `updateText`. What the player typed is here, never in `value`.
    [[nodiscard]] const platform::TextFieldPtr& textField() const { return _field; }

    /// What the player typed: empty while the field shows its hint or an error, and before the first `updateText`.
    [[nodiscard]] std::string typedText() const;

    /// Input boxes: whether the field shows its hint or an error rather than what the player typed, whatever the
    /// typed text reads.
    [[nodiscard]] bool legendActive() const { return _legendActive; }

    /// Puts a text in the field as if typed, in the typing colour; a hint or an error shown goes. Makes the field
    /// first when needed.
    void setTypedText(const std::string& text);

    /// The height of every line, and 2 px above and below.
    [[nodiscard]] double rheight() const;

    [[nodiscard]] const std::optional<std::string>& value() const { return _value; }
    void setValue(std::optional<std::string> value) { _value = std::move(value); }
    [[nodiscard]] const std::string& type() const { return _type; }
    void setType(std::string type) { _type = std::move(type); }

    /// The qualified name of a library symbol that holds exactly one text field.
    [[nodiscard]] const std::optional<std::string>& templateName() const { return _template; }
    void setTemplate(std::optional<std::string> name) { _template = std::move(name); }

    std::string cssClass;
    bool multiline = false;
    bool selectable = true;
    bool embedFonts = DEFAULT_EMBED_FONTS;
    std::string antiAliasType = "normal";
    int maxChars = -1;
    std::string legendText;
    platform::Rgb legendColor = 0;
    platform::Rgb errorColor = 0;
    double blockIndent = platform::UNSET;

    /// The markup builder's one update, once the element is attached and its content set.
    void onChildrenBuilt() override { updateText(); }

    /// A template's placeholder gives its width, which shows at the next `updateText`.
    void fillPlaceholder(Dimensions size) override { setWidth(size.width); }

    /// Stored for the field only: the layout engine never caps a text's stretched size.
    void setWidth(double width) override { _width = width; }
    void setHeight(double height) override { _height = height; }
    void setMaxWidth(double width) override { _maxWidth = width; }
    void setMaxHeight(double height) override { _maxHeight = height; }
    [[nodiscard]] double textMaxWidth() const { return _maxWidth; }
    [[nodiscard]] double textMaxHeight() const { return _maxHeight; }

private:
    void makeField();
    void fitMaxWidth();
    void showLegend();
    void onFocusIn();
    void onFocusOut();
    void watchPictures(const std::string& html);
    [[nodiscard]] bool isInput() const { return _type == TYPE_INPUT; }

    std::optional<std::string> _value;
    std::string _type{TYPE_DYNAMIC};
    std::optional<std::string> _template;
    double _width = platform::UNSET;
    double _height = platform::UNSET;
    double _maxWidth = -1;
    double _maxHeight = -1;
    platform::TextFieldPtr _field;
    bool _legendActive = false;
    platform::Rgb _inputColor = 0;
    std::optional<platform::TextFormat> _format;
};

using TextPtr = std::shared_ptr<Text>;

} // namespace tamblor::framework
