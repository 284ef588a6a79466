/*
 * Turns the text of a style sheet into property maps, one for each selector. parseCSS strips line
 * ends, tabs and comments, then goes from one pair of braces to the next and passes what
 * declarationsOf makes of each body to setStyle. setStyle and getStyle both put the selector in
 * lower case, and they must go on doing it alike for a lookup to succeed.
 */
#include "framework/parser/style_sheet2.hpp"

#include "platform/strings.hpp"

#include <cctype>

namespace tamblor::framework {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// What a selector may hold. Anything else before a "{" ends the selector there.
bool isSelectorChar(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') ||
           std::string_view("_-:*#. ;=\"'").find(c) != std::string_view::npos;
}

/// Without line ends and tabs, and without closed comments. Blanks stay, and so does a lone CR.
std::string cleaned(std::string_view text) {
    // Pairs go first: once the "\n" were removed, their CR would be left behind.
    std::string flat = platform::replaceAll(text, "\r\n", "");
    flat = platform::replaceAll(flat, "\n", "");
    flat = platform::replaceAll(flat, "\t", "");
    std::string result;
    std::size_t position = 0;
    while (position < flat.size()) {
        const std::size_t open = flat.find("/*", position);
        const std::size_t close = open == std::string::npos ? open : flat.find("*/", open + 2);
        if (close == std::string::npos) {
            // A comment that is never closed stays as it is.
            result.append(flat, position);
            break;
        }
        result.append(flat, position, open - position);
        position = close + 2;
    }
    return result;
}

StyleSheet2::Declarations declarationsOf(std::string_view body) {
    StyleSheet2::Declarations declarations;
    for (const std::string& piece : platform::split(body, ";")) {
        const std::size_t colon = piece.find(':');
        // Exactly one colon: "a:b:c" is dropped whole.
        if (colon == std::string::npos || piece.find(':', colon + 1) != std::string::npos) {
            continue;
        }
        // A property given twice keeps its last value, and "font-size" and "fontSize" are the same
        // key.
        declarations.insert_or_assign(StyleSheet2::formatProperty(std::string_view(piece).substr(0, colon)),
                                      piece.substr(colon + 1));
    }
    return declarations;
}

} // namespace

void StyleSheet2::parseCSS(std::string_view text) {
    const std::string css = cleaned(text);
    std::size_t position = 0;
    while (true) {
        const std::size_t open = css.find('{', position);
        if (open == std::string::npos) {
            return;
        }
        // The first "}" ends the block, so blocks do not nest.
        const std::size_t close = css.find('}', open + 1);
        if (close == std::string::npos) {
            return;
        }
        std::size_t start = open;
        // Walks back from the brace, but not past the end of the previous block. In "h1,h2{" it
        // stops at the comma, and the selector is "h2".
        while (start > position && isSelectorChar(css[start - 1])) {
            --start;
        }
        const std::string selector = css.substr(start, open - start);
        setStyle(selector, declarationsOf(std::string_view(css).substr(open + 1, close - open - 1)));
        _styleNamesCase.push_back(selector);
        position = close + 1;
    }
}

void StyleSheet2::setStyle(std::string_view selector, Declarations declarations) {
    std::string key = platform::toLower(selector);
    if (!_styles.contains(key)) {
        // The name is copied into the list here, before the key is moved into the map.
        _styleNames.push_back(key);
    }
    _styles.insert_or_assign(std::move(key), std::move(declarations));
}

std::optional<StyleSheet2::Declarations> StyleSheet2::getStyle(std::string_view selector) const {
    const auto found = _styles.find(platform::toLower(selector));
    if (found == _styles.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string StyleSheet2::formatProperty(std::string_view name) {
    std::string result;
    result.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Only a hyphen before a letter is dropped: "a-1" and a hyphen at the end stay, while
        // "-x-y" becomes "XY".
        if (name[i] == '-' && i + 1 < name.size() && isAsciiLetter(name[i + 1])) {
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(name[++i])));
        } else {
            result += name[i];
        }
    }
    return result;
}

} // namespace tamblor::framework
