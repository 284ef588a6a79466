#pragma once

#include "platform/strings.hpp"

namespace tamblor::framework {

/// Text clean-ups. All texts are UTF-8.
class CharEncoding final {
public:
    CharEncoding() = delete;

    /// "-1234" and " " give "-1 234". For whole numbers: a decimal point counts as a digit.
    [[nodiscard]] static std::string addNumberSeparator(std::string_view value, std::string_view separator);

    /// 75 gives "01:15", and -5 gives "0-1:0-5": the minutes are rounded down.
    [[nodiscard]] static std::string formatTime(int seconds);

    /// Decodes the entities lt, gt, quot and amp, one level deep.
    [[nodiscard]] static std::string TEDecodeSpecialChars(std::string_view text);

    /// From all letters, and from capitals only.
    [[nodiscard]] static std::string removeAccent(std::string_view text);
    [[nodiscard]] static std::string removeMajAccent(std::string_view text);

    /// Spells out a word processor's ligature, ellipsis and curly apostrophe entities.
    [[nodiscard]] static std::string removeMsWordChars(std::string_view text);

    /// U+009C, a misread ligature, becomes "oe".
    [[nodiscard]] static std::string replaceWeirdCharCodes(std::string_view text);

    /// As in "a=1&b=2", with nothing escaped: not for requests.
    [[nodiscard]] static std::string encodeObjectURL(const platform::FormFields& object);

    /// As often as the text ends with it.
    [[nodiscard]] static std::string removeEndingPattern(std::string_view text, std::string_view pattern);

    /// CR LF becomes LF.
    [[nodiscard]] static std::string removeDoubleLineBreaks(std::string_view text);

    /// Line feeds only.
    [[nodiscard]] static std::string removeLineBreaks(std::string_view text);

    /// A lower-case piece of an address: no accents, "-" for the first space, and the rest escaped.
    [[nodiscard]] static std::string filterURLChars(std::string_view text);

    /// After the last "."; the whole text without one.
    [[nodiscard]] static std::string getExtension(std::string_view text);

    /// The most decimals that `limitDecimalValues` writes.
    static constexpr double MAX_DECIMALS = 1'000'000;

    /// Cuts or pads to `count` decimals, a count between two whole numbers taken up to the next one; it never
    /// rounds the number. No decimals for a count of 0 or less, or NaN. Throws for more than `MAX_DECIMALS`.
    [[nodiscard]] static std::string limitDecimalValues(std::string_view text, double count);

    /// Changes the case of the first letter. Throws for any index but 0.
    [[nodiscard]] static std::string changeCaseIndex(std::string_view text, bool upper, int index);

    /// "1.2.3" gives 1.23.
    [[nodiscard]] static double version2number(std::string_view version);
};

} // namespace tamblor::framework
