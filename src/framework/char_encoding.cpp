/*
 * Cleans, formats and escapes texts through static functions that keep no state between calls.
 * Accent removal, escaping, number grouping and the change of case decode the UTF-8 into code
 * points first, so that a letter of several bytes counts as one. Others work on the bytes as they
 * are. `filterURLChars` chains several steps, and their order matters.
 */
#include "framework/char_encoding.hpp"

#include "platform/error.hpp"
#include "platform/numeric.hpp"

#include <fmt/core.h>

#include <cmath>
#include <cstdio>

namespace tamblor::framework {
namespace {

struct AccentRow {
    std::u32string_view letters;
    char32_t plain;
    // Rows marked true serve both searches; the others are skipped when only capitals are wanted.
    bool capital;
};

// No letter stands in two rows, so their order is free. A letter found in none, such as æ, passes
// through unchanged.
constexpr AccentRow ACCENTS[] = {
    {U"àáâãäå", U'a', false}, {U"ÀÁÂÃÄÅ", U'A', true}, {U"èéêë", U'e', false},    {U"ËÉÊÈ", U'E', true},
    {U"ìíîï", U'i', false},   {U"ÌÍÎÏ", U'I', true},   {U"ðòóôõöø", U'o', false}, {U"ÐÒÓÔÕÖØ", U'O', true},
    {U"ùúûü", U'u', false},   {U"ÙÚÛÜ", U'U', true},   {U"ýÿ", U'y', false},      {U"ÝŸ", U'Y', true},
    {U"ç", U'c', false},      {U"ñ", U'n', false},     {U"š", U's', false},       {U"ž", U'z', false},
    {U"Ç", U'C', true},       {U"Ñ", U'N', true},      {U"Š", U'S', true},        {U"Ž", U'Z', true},
};

// "Éé" becomes "Ee", or "Eé" with `capitalsOnly`.
std::string replaceAccents(std::string_view text, bool capitalsOnly) {
    std::u32string characters = platform::decodeUtf8(text);
    for (char32_t& character : characters) {
        for (const AccentRow& row : ACCENTS) {
            if ((row.capital || !capitalsOnly) && row.letters.find(character) != std::u32string_view::npos) {
                character = row.plain;
                break;
            }
        }
    }
    return platform::encodeUtf8(characters);
}

/// A "0" in front of a number of one digit, whatever its sign: -5 gives "0-5".
std::string twoDigits(int value) {
    return (value > -10 && value < 10 ? "0" : "") + std::to_string(value);
}

/// Letters, digits and "@*+-./_" stay; the rest becomes %XX, or %uXXXX above U+00FF. A character beyond U+FFFF is
/// written as its two 16-bit units, each a %uXXXX.
std::string escape(std::u32string_view characters) {
    std::string out;
    for (const char32_t character : characters) {
        const bool kept = (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z') ||
                          (character >= U'0' && character <= U'9') ||
                          std::u32string_view(U"@*+-./_").find(character) != std::u32string_view::npos;
        if (kept) {
            // The cast loses nothing, since the kept characters are all ASCII.
            out += static_cast<char>(character);
            continue;
        }
        // Room for the longest form written here, such as %uFFFF: six characters and the
        // terminating zero.
        char code[8];
        if (character <= 0xFF) {
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned>(character));
        } else if (character <= 0xFFFF) {
            std::snprintf(code, sizeof code, "%%u%04X", static_cast<unsigned>(character));
        } else {
            // The upper ten bits go into the first unit and the lower ten into the second. U+1F600
            // leaves 0xF600 above 0x10000, which gives 0x3D and 0x200, written as %uD83D%uDE00.
            const auto above = static_cast<unsigned>(character - 0x10000);
            out += fmt::format("%u{:04X}%u{:04X}", 0xD800 + (above >> 10), 0xDC00 + (above & 0x3FF));
            continue;
        }
        out += code;
    }
    return out;
}

/// ASCII and the Latin-1 letters, which are the ones that the texts use.
char32_t changeCase(char32_t character, bool upper) {
    // Upper and lower case lie 0x20 apart in Latin-1 as in ASCII. The division sign 0xF7 and the
    // multiplication sign 0xD7 sit inside the two ranges but are no letters. ß and ÿ fall outside
    // them and stay, as their capitals are not in Latin-1.
    const bool latinLower = (character >= 0xE0 && character <= 0xFE && character != 0xF7);
    const bool latinUpper = (character >= 0xC0 && character <= 0xDE && character != 0xD7);
    if (upper && ((character >= U'a' && character <= U'z') || latinLower)) {
        return character - 0x20;
    }
    if (!upper && ((character >= U'A' && character <= U'Z') || latinUpper)) {
        return character + 0x20;
    }
    return character;
}

} // namespace

std::string CharEncoding::addNumberSeparator(std::string_view value, std::string_view separator) {
    std::u32string characters = platform::decodeUtf8(value);
    // The sign is set aside before the digits are counted; otherwise "-123" would have four
    // characters and get a separator right after the minus.
    const bool negative = !characters.empty() && characters.front() == U'-';
    if (negative) {
        characters.erase(0, 1);
    }
    const std::u32string glue = platform::decodeUtf8(separator);
    // From the right, so that an insertion never moves the places still to come.
    for (auto i = static_cast<std::ptrdiff_t>(characters.size()) - 4; i >= 0; i -= 3) {
        characters.insert(static_cast<std::size_t>(i) + 1, glue);
    }
    return (negative ? "-" : "") + platform::encodeUtf8(characters);
}

std::string CharEncoding::formatTime(int seconds) {
    // The minutes are rounded down, and the seconds keep the sign of the whole: -5 gives -1 and -5.
    const int minutes = seconds / 60 - (seconds % 60 < 0 ? 1 : 0);
    // There is no field for hours, so 3600 gives "60:00".
    return twoDigits(minutes) + ":" + twoDigits(seconds % 60);
}

std::string CharEncoding::TEDecodeSpecialChars(std::string_view text) {
    std::string out = platform::replaceAll(text, "&lt;", "<");
    out = platform::replaceAll(out, "&gt;", ">");
    out = platform::replaceAll(out, "&quot;", "\"");
    // The ampersand comes last. Decoded first, "&amp;lt;" would turn into "&lt;" and then into
    // "<", two levels instead of one.
    return platform::replaceAll(out, "&amp;", "&");
}

std::string CharEncoding::removeAccent(std::string_view text) {
    return replaceAccents(text, false);
}

std::string CharEncoding::removeMajAccent(std::string_view text) {
    return replaceAccents(text, true);
}

std::string CharEncoding::removeMsWordChars(std::string_view text) {
    std::string out = platform::replaceAll(text, "&oelig;", "oe");
    out = platform::replaceAll(out, "&hellip;", "...");
    out = platform::replaceAll(out, "&lsquo;", "'");
    return platform::replaceAll(out, "&rsquo;", "'");
}

std::string CharEncoding::replaceWeirdCharCodes(std::string_view text) {
    return platform::replaceAll(text, "\u009C", "oe");
}

std::string CharEncoding::encodeObjectURL(const platform::FormFields& object) {
    std::string out;
    for (const auto& [key, value] : object) {
        // Each pair writes at least its "=", so `out` is empty for the first pair only, and no "&"
        // leads the text.
        out += (out.empty() ? "" : "&") + key + "=" + value;
    }
    return out;
}

std::string CharEncoding::removeEndingPattern(std::string_view text, std::string_view pattern) {
    // An empty pattern must stop here: every text ends with it and removing it shortens nothing,
    // so the loop below would never finish.
    if (text.empty() || pattern.empty() || pattern.size() > text.size()) {
        return std::string(text);
    }
    while (text.ends_with(pattern)) {
        text.remove_suffix(pattern.size());
    }
    return std::string(text);
}

std::string CharEncoding::removeDoubleLineBreaks(std::string_view text) {
    return platform::replaceAll(text, "\r\n", "\n");
}

std::string CharEncoding::removeLineBreaks(std::string_view text) {
    return platform::replaceAll(text, "\n", "");
}

std::string CharEncoding::filterURLChars(std::string_view text) {
    // Accents go before the escaping, so that é ends as "e" and not as "%e9". Only the first space
    // becomes "-"; later ones are escaped to "%20".
    const std::string plain = platform::replaceFirst(removeAccent(text), " ", "-");
    // Lowering comes after the escaping and so reaches the hex digits and the letters alike.
    return platform::toLower(escape(platform::decodeUtf8(plain)));
}

std::string CharEncoding::getExtension(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    // "archive.tar.gz" gives "gz", and a text that ends with its dot gives an empty one.
    return std::string(dot == std::string_view::npos ? text : text.substr(dot + 1));
}

std::string CharEncoding::limitDecimalValues(std::string_view text, double count) {
    const std::size_t dot = text.find('.');
    // Written as a negation so that NaN, which fails every comparison, takes this branch too.
    // Without a dot, `substr` keeps the whole text.
    if (!(count > 0)) {
        return std::string(text.substr(0, dot));
    }
    // Checked before it becomes a length: casting a huge real is undefined, and no text holds that many.
    if (count > MAX_DECIMALS) {
        throw platform::Error("limitDecimalValues : " + platform::numberToText(count) + " decimals are too many");
    }
    // A count between two whole numbers asks for the decimal that it falls in: 1.5 keeps two.
    const auto decimals = static_cast<std::size_t>(std::ceil(count));
    if (dot == std::string_view::npos) {
        return std::string(text) + "." + std::string(decimals, '0');
    }
    // Copies at most `decimals` characters, and the resize fills up with zeros: for three decimals
    // "3.1" gives "100", and "3.14159" gives "141".
    std::string kept(text.substr(dot + 1, decimals));
    kept.resize(decimals, '0');
    return std::string(text.substr(0, dot + 1)) + kept;
}

std::string CharEncoding::changeCaseIndex(std::string_view text, bool upper, int index) {
    if (index != 0) {
        throw platform::Error("todo (only index 0 ok now)");
    }
    // Decoded so that an accented first letter is changed whole: É, 0xC9, becomes é, 0xE9.
    std::u32string characters = platform::decodeUtf8(text);
    if (!characters.empty()) {
        characters.front() = changeCase(characters.front(), upper);
    }
    return platform::encodeUtf8(characters);
}

double CharEncoding::version2number(std::string_view version) {
    const std::vector<std::string> parts = platform::split(version, ".");
    if (parts.size() <= 2) {
        return platform::parseNumber(version);
    }
    // Only the first dot survives, because a number can hold just one; the later parts are run
    // together behind it as decimals.
    std::string joined = parts[0] + ".";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        joined += parts[i];
    }
    return platform::parseNumber(joined);
}

} // namespace tamblor::framework
