#pragma once

#include "platform/text/text_field.hpp"

namespace tamblor::framework {

class StyleSheet2;

/// Turns the text style sheet into the one style sheet that every rich text shares, and wraps each content in the
/// global span and each link in a span of class "a". Until `init`, rich texts show nothing.
class TextStylesheetConverter final {
public:
    TextStylesheetConverter() = delete;

    /// The class of "body" and "*", around every content.
    static constexpr std::string_view GLOBAL_CLASS = "body_global";

    struct Processed {
        std::string content;
        std::shared_ptr<const platform::TextStyles> styleSheet;
    };

    /// Every selector becomes a class beginning with "."; blanks inside names and values are removed, and colours
    /// become "#" and their digits. A selector that gives a class already made adds to it, the later values winning.
    static void init(const StyleSheet2& sheet);

    [[nodiscard]] static bool ready();

    [[nodiscard]] static Processed process(std::string_view content);
};

} // namespace tamblor::framework
