#pragma once

#include "platform/text/text_field.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tamblor::platform::text {

/// The look of one character, with everything set.
struct CharFormat {
    std::string family{TextFormat::TEXT_FONT};
    double size = 12;
    Rgb color = BLACK;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextFormat::Align align = TextFormat::Align::Left;
    double blockIndent = 0;
    std::string href; ///< Empty outside links.
    int image = -1;   ///< The index of the picture that this character stands for.

    /// Takes the set members.
    void merge(const TextFormat& format);

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

/// A picture in the text.
struct InlineImage {
    std::string id;
    std::string source;
    double width = 0; ///< 0 for the picture's own size.
    double height = 0;
    std::shared_ptr<PictureLoader> loader;
};

/// What stands for a picture among the characters.
inline constexpr char32_t IMAGE_CHAR = U'\uFFFC';

/// Characters and their looks. Equal looks are stored once.
struct RichText {
    std::u32string chars;
    std::vector<std::uint32_t> formatOf;
    std::vector<CharFormat> formats;
    std::vector<InlineImage> images;

    [[nodiscard]] std::size_t size() const { return chars.size(); }
    [[nodiscard]] const CharFormat& formatAt(std::size_t index) const { return formats[formatOf[index]]; }

    void append(std::u32string_view text, const CharFormat& format);

    /// Replaces [begin, end) with text of one look.
    void replace(std::size_t begin, std::size_t end, std::u32string_view text, const CharFormat& format);

    /// Changes the look of every character. @return whether any look changed
    bool restyle(const std::function<void(CharFormat&)>& change);

    /// Without the pictures.
    [[nodiscard]] std::string plain() const;

private:
    std::uint32_t intern(const CharFormat& format);
};

/// Applies the properties that a text style understands; others are ignored, and so are values that mean nothing.
void applyStyle(CharFormat& format, const std::map<std::string, std::string>& properties);

/// Reads inline CSS ("font-size: 12px; color: #FF0000") into camel-case properties.
[[nodiscard]] std::map<std::string, std::string> parseDeclarations(std::string_view css);

/// Never fails: unknown and unbalanced tags are dropped, and their text kept.
[[nodiscard]] RichText parseHtml(std::string_view html, const CharFormat& base, const TextStyles* styles);

/// The text again as HTML, with what differs from `base` written out.
[[nodiscard]] std::string toHtml(const RichText& text, const CharFormat& base);

} // namespace tamblor::platform::text
