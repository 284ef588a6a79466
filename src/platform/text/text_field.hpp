#pragma once

#include "platform/color.hpp"
#include "platform/node.hpp"

#include <map>

namespace tamblor::platform {

class PictureLoader;

/// The look of a run of text. What is unset is inherited.
struct TextFormat {
    enum class Align { Left, Center, Right };

    /// The two shipped families. Lookup ignores case and blanks, and falls back to the text font.
    static constexpr std::string_view TITLE_FONT = "League Spartan";
    static constexpr std::string_view TEXT_FONT = "Lato";

    std::optional<std::string> family;
    std::optional<double> size; ///< Layout pixels.
    std::optional<Rgb> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<Align> align;
    std::optional<double> blockIndent;
};

/// The styles that HTML text names: by selector (".note"), then by camel-case property ("fontSize").
using TextStyles = std::map<std::string, std::map<std::string, std::string>>;

/// A box of plain or HTML text, which can also be an input. Sizes are layout pixels and include a gutter on
/// each side. It sends `Event::CHANGE` for the user's edits only, and "focusIn" and "focusOut".
class TextField : public Node {
    TAMBLOR_REFLECTED

public:
    enum class AutoSize { None, Left, Center };

    static constexpr double GUTTER = 2;
    /// The most pictures that one text loads; those of later `img` tags are passed over, as if their files were
    /// missing. Each picture may be as large as the stage, so this bounds what a text from outside can make the game
    /// hold (2.5 MB of pixels each on a stage of 960 x 640). The game's own texts hold none, and a message in a popup
    /// has room for a few at most.
    static constexpr std::size_t MAX_PICTURES = 8;

    TextField();
    ~TextField() override;

    /// Plain text is never parsed. Reading gives what shows, without markup and unmasked.
    [[nodiscard]] std::string text() const;
    void setText(std::string_view text);

    /// Parsing never fails: unknown and unbalanced tags are dropped, and their text kept. The pictures of the first
    /// few `img` tags are loaded (see `imageById`); later ones show as missing files do.
    [[nodiscard]] std::string htmlText() const;
    void setHtmlText(std::string_view html);

    /// For the HTML set from now on. Null removes the sheet.
    void setStyles(std::shared_ptr<const TextStyles> styles);

    /// The format under all spans, and of plain text. Setting merges the set members into it.
    [[nodiscard]] const TextFormat& baseFormat() const;
    void setBaseFormat(const TextFormat& format);

    /// Applies the set members to the present text.
    void applyFormat(const TextFormat& format);

    /// Recolours the present text and the base format.
    [[nodiscard]] Rgb textColor() const;
    void setTextColor(Rgb color);

    /// Writing the width or the height pins that axis of the box until the auto-size mode is written again.
    void setWidth(double width) override;
    void setHeight(double height) override;
    [[nodiscard]] AutoSize autoSize() const;
    void setAutoSize(AutoSize mode);
    void setMultiline(bool multiline);
    [[nodiscard]] bool multiline() const;
    void setWordWrap(bool wrap);

    /// Of the text alone, without the gutter.
    [[nodiscard]] double textWidth() const;
    [[nodiscard]] double textHeight() const;
    [[nodiscard]] int lineCount() const;
    [[nodiscard]] double lineHeight(int line) const;

    /// Nothing draws none.
    void setBackground(std::optional<Rgb> color);
    void setBorder(std::optional<Rgb> color);

    /// One layout pixel around, or below, the glyphs.
    void setOutline(std::optional<Rgb> color);
    void setShadow(std::optional<Rgb> color);

    /// The picture of an `img` tag, by its id; null when there is none, or the tag is past those loaded. It sends
    /// "complete" on a later frame.
    [[nodiscard]] std::shared_ptr<PictureLoader> imageById(std::string_view id) const;

    /// Back to the first character, sideways and down.
    void scrollToStart();

    [[nodiscard]] bool isInput() const;
    void setInput(bool input);
    void setSelectable(bool selectable);

    /// Shows one "*" for each character.
    void setMasked(bool masked);

    /// Both filter typing and pasting, never text set by code.
    /// @param count  0 for no limit
    void setMaxChars(int count);
    /// @param pattern  characters and ranges ("a-z0-9"); "^" starts exclusions and a backslash escapes
    void setRestrict(std::optional<std::string> pattern);

    [[nodiscard]] Rect drawingBounds() const override;
    void paint(Painter& painter) const override;
    [[nodiscard]] bool isInteractive() const override { return true; }
    [[nodiscard]] bool acceptsFocus() const override;
    [[nodiscard]] std::optional<Cursor> cursor() const override;

private:
    struct State;
    std::unique_ptr<State> _state;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace tamblor::platform
