/*
 * Reads HTML into characters that each have an index into a table of looks, and writes such text
 * out as HTML again. `parseHtml` walks the source once and keeps a stack of open tags, whose top
 * holds the current look; text waits in a buffer until the next tag, then gets that look. `append`
 * goes through `replace`, which changes characters and indices together and takes the index from
 * `intern`. `toHtml` groups neighbours of one look and writes out differences from a base look.
 */
#include "platform/text/rich_text.hpp"

#include "platform/numeric.hpp"
#include "platform/strings.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tamblor::platform::text {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

/// "font-size" gives "fontSize".
std::string camelCase(std::string_view name) {
    std::string result;
    bool capital = false;
    for (const char c : name) {
        if (c == '-') {
            capital = true;
        } else {
            result += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            capital = false;
        }
    }
    return result;
}

// Takes hexadecimal colours only, after "#" or "0x"; names such as "red" give nothing. Three
// digits are doubled one by one: "#F80" becomes "FF8800".
std::optional<Rgb> parseColor(std::string_view text) {
    text = trim(text);
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    } else {
        return std::nullopt;
    }
    std::string digits(text);
    if (digits.size() == 3) {
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    }
    if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(c); })) {
        return std::nullopt;
    }
    return static_cast<Rgb>(std::stoul(digits, nullptr, 16));
}

// Gives nothing for zero, a negative size or a text that is no number. `applyStyle` then keeps the
// size it had, while a picture gets 0, which stands for its own size.
std::optional<double> parseSize(std::string_view text) {
    text = trim(text);
    if (text.ends_with("px")) {
        text.remove_suffix(2);
    }
    const double value = parseNumber(text);
    if (std::isnan(value) || value <= 0 || text.empty()) {
        return std::nullopt;
    }
    return value;
}

/// The code of an entity's name or number, without "&" and ";".
std::optional<char32_t> entity(std::string_view name) {
    static const std::map<std::string_view, char32_t> named{{"amp", U'&'},  {"lt", U'<'},    {"gt", U'>'},
                                                            {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00A0'}};
    if (const auto found = named.find(name); found != named.end()) {
        return found->second;
    }
    if (name.size() < 2 || name[0] != '#') {
        return std::nullopt;
    }
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits are the most that cannot overflow: FFFFFFFF just fits into 32 bits, and
    // 99999999 is far below that.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t code = 0;
    for (const char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        // "#x41" gives 4, then 4 * 16 + 1 = 65, the letter A.
        code = code * (hex ? 16 : 10) + std::uint32_t(digit);
    }
    // Zero, surrogates and codes past the last Unicode one still count as entities, but show as
    // the replacement character, so `encodeUtf8` gets no surrogate or oversized code from here.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return U'\uFFFD';
    }
    return char32_t(code);
}

/// Text with its entities replaced. An entity that means nothing stays as it is.
std::string decodeEntities(std::string_view text) {
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = text[i] == '&' ? text.find(';', i + 1) : std::string_view::npos;
        // The longest form that `entity` takes, "&#x" with eight digits, has its ";" 11 places
        // after the "&". The limit keeps a far semicolon from being taken as the end of a plain
        // "&".
        if (end != std::string_view::npos && end - i <= 12) {
            if (const std::optional<char32_t> code = entity(text.substr(i + 1, end - i - 1))) {
                result += encodeUtf8(std::u32string(1, *code));
                // What was decoded is not read again: "&amp;lt;" gives "&lt;", not "<".
                i = end + 1;
                continue;
            }
        }
        result += text[i++];
    }
    return result;
}

struct Tag {
    std::string name; ///< In small letters, without "/".
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes; ///< Names in small letters, values decoded.
};

/// Reads the tag that starts at `at`, which holds "<". Nothing when it is not a tag after all.
std::optional<Tag> readTag(std::string_view html, std::size_t at, std::size_t& end) {
    std::size_t i = at + 1;
    Tag tag;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < html.size() && isNameChar(html[i])) {
        ++i;
    }
    // A name has to begin with a letter, so "a < b" and "<3" stay text.
    if (i == nameStart || !std::isalpha(static_cast<unsigned char>(html[nameStart]))) {
        return std::nullopt;
    }
    tag.name = toLower(html.substr(nameStart, i - nameStart));
    for (;;) {
        while (i < html.size() && isBlank(html[i])) {
            ++i;
        }
        if (i >= html.size()) {
            return std::nullopt;
        }
        if (html[i] == '>') {
            end = i + 1;
            return tag;
        }
        if (html[i] == '/') {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        const std::size_t attributeStart = i;
        while (i < html.size() && !isBlank(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/') {
            ++i;
        }
        if (i == attributeStart) {
            ++i; // A stray character, such as a lone quote.
            continue;
        }
        const std::string attribute = toLower(html.substr(attributeStart, i - attributeStart));
        while (i < html.size() && isBlank(html[i])) {
            ++i;
        }
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && isBlank(html[i])) {
                ++i;
            }
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                // The value runs to the same kind of quote, so it may hold ">", blanks and the
                // other quote. Without a closing quote the whole is no tag.
                const std::size_t close = html.find(html[i], i + 1);
                if (close == std::string_view::npos) {
                    return std::nullopt;
                }
                value = html.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const std::size_t valueStart = i;
                // A slash does not end a bare value, so that a path such as a/b stays whole. One
                // right before ">" therefore belongs to the value and does not close the tag.
                while (i < html.size() && !isBlank(html[i]) && html[i] != '>') {
                    ++i;
                }
                value = html.substr(valueStart, i - valueStart);
            }
        }
        // `emplace` keeps the first of two attributes with one name. An attribute without "=" gets
        // an empty value.
        tag.attributes.emplace(attribute, decodeEntities(value));
    }
}

// Both sides are compared in small letters, so the styles are walked through instead of looked up
// by key. The result points into `styles`.
const std::map<std::string, std::string>* findClass(const TextStyles& styles, std::string_view name) {
    const std::string wanted = toLower("." + std::string(name));
    for (const auto& [selector, properties] : styles) {
        if (toLower(selector) == wanted) {
            return &properties;
        }
    }
    return nullptr;
}

std::string_view attribute(const Tag& tag, const std::string& name) {
    const auto found = tag.attributes.find(name);
    return found != tag.attributes.end() ? std::string_view(found->second) : std::string_view();
}

} // namespace

// `href` and `image` stay, so a new format does not cut a link or detach a picture.
void CharFormat::merge(const TextFormat& format) {
    family = format.family.value_or(family);
    size = format.size.value_or(size);
    color = format.color.value_or(color);
    bold = format.bold.value_or(bold);
    italic = format.italic.value_or(italic);
    underline = format.underline.value_or(underline);
    align = format.align.value_or(align);
    blockIndent = format.blockIndent.value_or(blockIndent);
}

// Indices handed out before stay valid, since looks are only added at the end here. A look that no
// character uses any more remains in the table until `restyle` rebuilds it.
std::uint32_t RichText::intern(const CharFormat& format) {
    const auto found = std::find(formats.begin(), formats.end(), format);
    if (found != formats.end()) {
        return std::uint32_t(found - formats.begin());
    }
    formats.push_back(format);
    return std::uint32_t(formats.size() - 1);
}

void RichText::append(std::u32string_view text, const CharFormat& format) {
    replace(chars.size(), chars.size(), text, format);
}

void RichText::replace(std::size_t begin, std::size_t end, std::u32string_view text, const CharFormat& format) {
    // Ranges past the end are cut to it, and a reversed one becomes empty at its `end`: with 5
    // characters, replacing 9 to 9 appends at 5.
    end = std::min(end, chars.size());
    begin = std::min(begin, end);
    const std::uint32_t index = intern(format);
    chars.replace(begin, end - begin, text);
    // The same range is taken out and refilled as in `chars`, so both keep one length and
    // character n has its look at n.
    formatOf.erase(formatOf.begin() + std::ptrdiff_t(begin), formatOf.begin() + std::ptrdiff_t(end));
    formatOf.insert(formatOf.begin() + std::ptrdiff_t(begin), text.size(), index);
}

bool RichText::restyle(const std::function<void(CharFormat&)>& change) {
    bool changed = false;
    // `change` runs once for each stored look, not for each character; a change to a look that no
    // character uses also counts.
    for (CharFormat& format : formats) {
        const CharFormat before = format;
        change(format);
        changed = changed || format != before;
    }
    if (!changed) {
        return false;
    }
    // Looks that have become equal are merged.
    const std::vector<CharFormat> old = std::exchange(formats, {});
    // The table is rebuilt from the looks in use, which drops unused ones too. If looks 0 and 1
    // have become equal, the indices 0, 1, 0 turn into 0, 0, 0.
    for (std::uint32_t& index : formatOf) {
        index = intern(old[index]);
    }
    return true;
}

std::string RichText::plain() const {
    std::u32string shown;
    std::copy_if(chars.begin(), chars.end(), std::back_inserter(shown), [](char32_t c) { return c != IMAGE_CHAR; });
    return encodeUtf8(shown);
}

void applyStyle(CharFormat& format, const std::map<std::string, std::string>& properties) {
    for (const auto& [name, value] : properties) {
        const std::string word = toLower(trim(value));
        if (name == "fontFamily") {
            // The first of a list of families, without quotes.
            std::string family(trim(split(value, ",").front()));
            std::erase_if(family, [](char c) { return c == '"' || c == '\''; });
            if (!family.empty()) {
                format.family = family;
            }
        } else if (name == "fontSize") {
            format.size = parseSize(value).value_or(format.size);
        } else if (name == "color") {
            format.color = parseColor(value).value_or(format.color);
        } else if (name == "fontWeight" && (word == "bold" || word == "normal")) {
            format.bold = word == "bold";
        } else if (name == "fontStyle" && (word == "italic" || word == "normal")) {
            format.italic = word == "italic";
        } else if (name == "textDecoration" && (word == "underline" || word == "none")) {
            format.underline = word == "underline";
        } else if (name == "textAlign") {
            if (word == "left" || word == "justify") {
                format.align = TextFormat::Align::Left;
            } else if (word == "center") {
                format.align = TextFormat::Align::Center;
            } else if (word == "right") {
                format.align = TextFormat::Align::Right;
            }
        }
    }
}

std::map<std::string, std::string> parseDeclarations(std::string_view css) {
    std::map<std::string, std::string> properties;
    for (const std::string& declaration : split(css, ";")) {
        const std::size_t colon = declaration.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        // Small letters come first, then capitals: the other way round, "FONT-SIZE" would lose the
        // capital that makes it "fontSize".
        const std::string name = camelCase(toLower(trim(std::string_view(declaration).substr(0, colon))));
        if (!name.empty()) {
            // Only the first colon splits, so the value may hold more of them. A property given
            // twice keeps its last value.
            properties[name] = std::string(trim(std::string_view(declaration).substr(colon + 1)));
        }
    }
    return properties;
}

RichText parseHtml(std::string_view html, const CharFormat& base, const TextStyles* styles) {
    struct Open {
        std::string name;
        CharFormat format;
    };
    RichText result;
    // The bottom entry holds the base look and is never removed, so `back` is valid throughout.
    std::vector<Open> open{{"", base}};
    std::string pending; // Text not yet added, still with its entities.
    const auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        // Decoded as a whole because `pending` grows byte by byte, and a single byte may be just a
        // part of a character or an entity.
        std::u32string text = decodeUtf8(decodeEntities(pending));
        // A CR LF pair, or a lone CR, breaks a line as LF does.
        std::u32string lines;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U'\r') {
                if (i + 1 < text.size() && text[i + 1] == U'\n') {
                    continue;
                }
                lines += U'\n';
            } else if (text[i] != IMAGE_CHAR) {
                // A picture character in the source is left out, since only an img tag may bring
                // one in, together with its picture.
                lines += text[i];
            }
        }
        result.append(lines, open.back().format);
        pending.clear();
    };

    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            pending += html[i++];
            continue;
        }
        if (html.substr(i, 4) == "<!--") {
            const std::size_t close = html.find("-->", i + 4);
            i = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        std::size_t end = 0;
        const std::optional<Tag> tag = readTag(html, i, end);
        if (!tag) {
            pending += html[i++];
            continue;
        }
        // The waiting text belongs to the look before this tag, so it must be added before the
        // stack changes.
        flush();
        i = end;
        if (tag->closing) {
            // Searches from the innermost tag and stops short of the base entry. A closing tag
            // with no open partner is dropped.
            const auto match =
                std::find_if(open.rbegin(), open.rend() - 1, [&](const Open& each) { return each.name == tag->name; });
            if (match != open.rend() - 1) {
                // Tags opened inside the match close with it: if i is opened within b, closing b
                // ends both, and a later closing i finds nothing. A reverse iterator's `base` lies
                // one past its element, hence the - 1.
                open.erase(match.base() - 1, open.end());
            }
            continue;
        }
        CharFormat format = open.back().format;
        if (tag->name == "br") {
            result.append(U"\n", format);
            continue;
        }
        if (tag->name == "img") {
            InlineImage image{std::string(attribute(*tag, "id")), std::string(attribute(*tag, "src")),
                              parseSize(attribute(*tag, "width")).value_or(0),
                              parseSize(attribute(*tag, "height")).value_or(0), nullptr};
            result.images.push_back(std::move(image));
            // Set in this local copy only, so the text after the picture does not carry its index.
            format.image = int(result.images.size() - 1);
            result.append(std::u32string(1, IMAGE_CHAR), format);
            continue;
        }
        if (tag->name == "span") {
            if (styles) {
                // Classes apply in the order written and the inline style last, so later ones win.
                // Double blanks give empty names, which are skipped.
                for (const std::string& name : split(attribute(*tag, "class"), " ")) {
                    if (const auto* properties = name.empty() ? nullptr : findClass(*styles, name)) {
                        applyStyle(format, *properties);
                    }
                }
            }
            applyStyle(format, parseDeclarations(attribute(*tag, "style")));
        } else if (tag->name == "b") {
            format.bold = true;
        } else if (tag->name == "i") {
            format.italic = true;
        } else if (tag->name == "u") {
            format.underline = true;
        } else if (tag->name == "a") {
            format.href = std::string(trim(attribute(*tag, "href")));
        } else {
            continue; // Unknown: its text is kept in the look around it.
        }
        // A self-closed tag holds no text; on the stack it would style what follows.
        if (!tag->selfClosing) {
            open.push_back({tag->name, std::move(format)});
        }
    }
    flush();
    return result;
}

std::string toHtml(const RichText& text, const CharFormat& base) {
    std::string html;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint32_t look = text.formatOf[i];
        std::size_t end = i + 1;
        // A run ends before a picture even if the look is the same, so a picture always starts its
        // own run.
        while (end < text.size() && text.formatOf[end] == look && text.chars[end] != IMAGE_CHAR) {
            ++end;
        }
        const CharFormat& format = text.formats[look];
        std::string style;
        if (format.family != base.family) {
            style += fmt::format("font-family:{};", format.family);
        }
        if (format.size != base.size) {
            style += fmt::format("font-size:{}px;", numberToText(format.size));
        }
        if (format.color != base.color) {
            // Padded to six digits, as `parseColor` would refuse two: 0xFF becomes "0000FF".
            style += fmt::format("color:#{:06X};", format.color);
        }
        if (format.align != base.align) {
            style += format.align == TextFormat::Align::Center  ? "text-align:center;"
                     : format.align == TextFormat::Align::Right ? "text-align:right;"
                                                                : "text-align:left;";
        }
        std::string open;
        std::string close;
        // Opening tags are added at the end and closing ones at the front, so that they nest: a,
        // span, b open in this order, and b, span, a close.
        const auto wrap = [&](bool on, std::string_view name, std::string_view attributes = {}) {
            if (on) {
                open += fmt::format("<{}{}>", name, attributes);
                close.insert(0, fmt::format("</{}>", name));
            }
        };
        wrap(!format.href.empty(), "a", fmt::format(" href=\"{}\"", escapeHtml(format.href)));
        wrap(!style.empty(), "span", fmt::format(" style=\"{}\"", style));
        wrap(format.bold && !base.bold, "b");
        wrap(format.italic && !base.italic, "i");
        wrap(format.underline && !base.underline, "u");
        html += open;
        for (std::size_t at = i; at < end; ++at) {
            if (text.chars[at] == U'\n') {
                html += "<br/>";
            } else if (text.chars[at] == IMAGE_CHAR && format.image >= 0) {
                const InlineImage& image = text.images[std::size_t(format.image)];
                html += fmt::format("<img src=\"{}\" id=\"{}\"/>", escapeHtml(image.source), escapeHtml(image.id));
            } else {
                html += escapeHtml(encodeUtf8(std::u32string(1, text.chars[at])));
            }
        }
        html += close;
        i = end;
    }
    return html;
}

} // namespace tamblor::platform::text
