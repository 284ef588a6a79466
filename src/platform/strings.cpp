/*
 * Text helpers that work on bytes, and on UTF-8 where characters matter. Malformed input raises no
 * error: decoding puts U+FFFD for it, and percent decoding keeps it as written. The larger helpers
 * chain the small ones: HTML escaping runs `replaceAll`, which splits and joins, and the form
 * functions add percent coding to that. `trim` and `firstCharacters` return views, which must not
 * outlive the caller's text.
 */
#include "platform/strings.hpp"

#include <bit>
#include <charconv>

namespace tamblor::platform {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isScalar(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// Shifts only the 26 ASCII letters from `from` on; the bytes of longer UTF-8 characters lie
// outside that range and stay whole.
std::string shiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        if (c >= from && c < from + 26) {
            c = static_cast<char>(c - from + to);
        }
    }
    return result;
}

/// Removes the first character of a text that is not empty, and returns it.
char32_t takeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // Only the lead goes before the checks, so a bad sequence costs one byte, the next call
    // resumes right behind it, and `decodeUtf8` always reaches the end.
    text.remove_prefix(1);
    if (lead < 0x80) {
        return lead;
    }
    // The leading one bits give the sequence's length: 0xE2 has three, so two bytes follow. A
    // stray continuation byte gives 0 and is refused below.
    const auto tail = static_cast<std::size_t>(std::countl_one(lead) - 1);
    if (tail < 1 || tail > 3 || tail > text.size()) {
        return REPLACEMENT;
    }
    char32_t code = lead & (0x3F >> tail);
    for (const char c : text.substr(0, tail)) {
        if ((c & 0xC0) != 0x80) {
            return REPLACEMENT;
        }
        code = code << 6 | (c & 0x3F);
    }
    constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    // Refuses a code written in more bytes than it needs, such as C0 80 for 0, as well as
    // surrogates and codes above 0x10FFFF.
    if (code < SMALLEST[tail] || !isScalar(code)) {
        return REPLACEMENT;
    }
    text.remove_prefix(tail);
    return code;
}

} // namespace

std::string_view trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(BLANKS);
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// Gives one piece more than there are separators, so "a,,b" has an empty middle piece and an empty
// text gives one empty piece.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        result.append(i == 0 ? "" : separator).append(pieces[i]);
    }
    return result;
}

std::string toLower(std::string_view text) {
    return shiftLetters(text, 'A', 'a');
}

std::string replaceFirst(std::string_view text, std::string_view what, std::string_view with) {
    std::string result(text);
    const std::size_t at = text.find(what);
    return at == std::string_view::npos ? result : result.replace(at, what.size(), with);
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    // An empty `what` would be found at 0 and take nothing away, so `split` would never finish.
    // Inserted text is not searched again.
    return what.empty() ? std::string(text) : join(split(text, what), with);
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    while (!text.empty()) {
        result += takeCodePoint(text);
    }
    return result;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string result;
    for (char32_t code : text) {
        code = isScalar(code) ? code : REPLACEMENT;
        const int tail = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        constexpr char32_t LEAD[] = {0, 0xC0, 0xE0, 0xF0};
        // For U+20AC `tail` is 2: the lead is 0xE0 | 2 = E2, then the loop adds 82 and AC, six
        // bits each.
        result += static_cast<char>(LEAD[tail] | code >> (6 * tail));
        for (int i = tail - 1; i >= 0; --i) {
            result += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
        }
    }
    return result;
}

// A cut sequence counts as one character with the continuation bytes it has, whereas `decodeUtf8`
// gives one U+FFFD for each of its bytes. For E2 82 41 this counts two characters and that three.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t kept = 0; kept < count && at < text.size(); ++kept) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
        std::size_t end = at + 1;
        while (end < at + length && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        at = end;
    }
    return text.substr(0, at);
}

std::string percentEncode(std::string_view text, std::string_view keep) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string result;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || keep.find(c) != std::string_view::npos) {
            result += c;
        } else {
            // The masks keep both indexes within 0 to 15 even where `char` is signed and the byte
            // is negative.
            result += {'%', DIGITS[c >> 4 & 0xF], DIGITS[c & 0xF]};
        }
    }
    return result;
}

std::string percentDecode(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        // Both digits must be there and be hexadecimal; otherwise the percent sign is copied as it
        // is, so "%4G" stays "%4G".
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            result += static_cast<char>(byte);
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string escapeHtml(std::string_view text) {
    // The ampersand goes first, since the other replacements bring their own.
    constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}};
    std::string escaped(text);
    for (const auto& [character, entity] : ENTITIES) {
        escaped = replaceAll(escaped, character, entity);
    }
    return escaped;
}

std::string encodeForm(const FormFields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) {
        pairs.push_back(percentEncode(name) + "=" + percentEncode(value));
    }
    return join(pairs, "&");
}

FormFields decodeForm(std::string_view text) {
    FormFields fields;
    // Plus signs and separators are handled before percent decoding, so that encoded ones survive
    // as data: "a=1%262+3" gives "a" the value "1&2 3".
    for (const std::string& pair : split(replaceAll(text, "+", " "), "&")) {
        if (!pair.empty()) {
            // Only the first equals sign divides, so "a=b=c" gives "a" the value "b=c". Without
            // one, the whole pair is the name and the value is empty.
            const std::size_t equals = pair.find('=');
            fields.emplace_back(percentDecode(pair.substr(0, equals)),
                                equals == std::string::npos ? "" : percentDecode(pair.substr(equals + 1)));
        }
    }
    return fields;
}

} // namespace tamblor::platform
