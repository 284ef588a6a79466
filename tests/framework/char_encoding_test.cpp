/*
 * Runs the text, number, time and address helpers of CharEncoding and the light calculation of
 * ColorTransformation over tables of inputs with exact results. The functions are called on the
 * class with no set-up, and the rows do not depend on each other. Many rows fix the result for
 * unusual input, such as negative times, fractional counts or black, so a change there shows up
 * even when ordinary values still pass.
 */
#include "framework/char_encoding.hpp"
#include "framework/color_transformation.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tamblor::framework {
namespace {

using support::errorOf;

TEST(CharEncoding, SeparatesGroupsOfThreeFromTheRight) {
    struct Case {
        const char* value;
        const char* separator;
        const char* expected;
    };
    // Groups are counted in characters and not in digits, so a decimal point counts too: the last
    // three of "1234.5" are "4.5", which gives "123 4.5". A leading minus gets no separator after
    // it, so "-100" stays whole.
    const Case cases[] = {
        {"999", " ", "999"},
        {"1000", " ", "1 000"},
        {"1234567", " ", "1 234 567"},
        {"-1234", " ", "-1 234"},
        {"", " ", ""},
        {"100000", " ", "100 000"},
        {"1000000", ",", "1,000,000"},
        {"1234.5", " ", "123 4.5"},
        {"12345", "--", "12--345"},
        {"-100", " ", "-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CharEncoding::addNumberSeparator(c.value, c.separator), c.expected);
    }
}

TEST(CharEncoding, CleansTexts) {
    struct Case {
        const char* name;
        // Holds the result itself, so the helpers run while the table is being filled; one that
        // throws ends the test before any row is named.
        std::string got;
        const char* expected;
    };
    // For -75 seconds the minutes round down to -2 while the seconds keep the remainder of -15. A
    // number of one digit gets its zero in front of the sign, hence "0-2:-15".
    const Case cases[] = {
        {"time under a minute", CharEncoding::formatTime(59), "00:59"},
        {"one minute", CharEncoding::formatTime(60), "01:00"},
        {"a hundred minutes", CharEncoding::formatTime(6000), "100:00"},
        {"seconds before the start: the minutes round down", CharEncoding::formatTime(-5), "0-1:0-5"},
        {"a minute before, and more", CharEncoding::formatTime(-75), "0-2:-15"},
        {"a whole minute before", CharEncoding::formatTime(-60), "0-1:00"},
        {"entities one level deep", CharEncoding::TEDecodeSpecialChars("&lt;b&gt; &amp;quot;"), "<b> &quot;"},
        {"accents", CharEncoding::removeAccent("Élève à Noël, ŸÇñ"), "Eleve a Noel, YCn"},
        {"capital accents only", CharEncoding::removeMajAccent("Élève"), "Elève"},
        {"word entities", CharEncoding::removeMsWordChars("c&oelig;ur&hellip; l&rsquo;"), "coeur... l'"},
        {"misread ligature", CharEncoding::replaceWeirdCharCodes("c\u009Cur"), "coeur"},
        {"query without escapes", CharEncoding::encodeObjectURL({{"a", "1"}, {"b", "x y"}}), "a=1&b=x y"},
        {"ending pattern", CharEncoding::removeEndingPattern("abc;;", ";"), "abc"},
        {"pattern longer than text", CharEncoding::removeEndingPattern("abc", "abcd"), "abc"},
        {"CR LF", CharEncoding::removeDoubleLineBreaks("a\r\nb\rc"), "a\nb\rc"},
        {"line feeds", CharEncoding::removeLineBreaks("a\nb\r\n"), "ab\r"},
        {"address piece", CharEncoding::filterURLChars("a b c"), "a-b%20c"},
        {"address piece with accents and wide", CharEncoding::filterURLChars("Été €"), "ete-%u20ac"},
        {"a character beyond 16 bits is two units", CharEncoding::filterURLChars("a\U0001F600"), "a%ud83d%ude00"},
        {"extension", CharEncoding::getExtension("atlas/atlas.png"), "png"},
        {"no extension", CharEncoding::getExtension("notes"), "notes"},
        {"cut decimals", CharEncoding::limitDecimalValues("3.14159", 2), "3.14"},
        {"pad decimals", CharEncoding::limitDecimalValues("3.1", 3), "3.100"},
        {"no decimals", CharEncoding::limitDecimalValues("3.9", 0), "3"},
        {"add decimals", CharEncoding::limitDecimalValues("3", 2), "3.00"},
        {"whole stays", CharEncoding::limitDecimalValues("3", 0), "3"},
        {"a count under one is above 0", CharEncoding::limitDecimalValues("3", 0.5), "3.0"},
        {"a count under one keeps a decimal", CharEncoding::limitDecimalValues("3.14", 0.5), "3.1"},
        {"a count between two takes the higher", CharEncoding::limitDecimalValues("3.14159", 1.5), "3.14"},
        {"a negative count cuts", CharEncoding::limitDecimalValues("3.9", -0.5), "3"},
        {"no count at all cuts", CharEncoding::limitDecimalValues("3.9", std::nan("")), "3"},
        {"capital", CharEncoding::changeCaseIndex("élan vital", true, 0), "Élan vital"},
        {"small", CharEncoding::changeCaseIndex("ABC", false, 0), "aBC"},
    };
    // Further rules the rows fix: decimals are cut and not rounded, and a fractional count acts as
    // the next whole one, so 1.5 keeps two. In an address piece the first space becomes a hyphen
    // and later ones %20. Entities are decoded in one pass, so an escaped ampersand does not form
    // a new entity with the text after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    EXPECT_EQ(errorOf([] { (void)CharEncoding::changeCaseIndex("abc", true, 1); }), "todo (only index 0 ok now)");
    // A count this large is refused with an error, since padding to it would need more zeros than
    // memory can hold.
    EXPECT_EQ(errorOf([] { (void)CharEncoding::limitDecimalValues("3", 1e300); }),
              "limitDecimalValues : 1e+300 decimals are too many");
}

TEST(CharEncoding, ReadsVersionsAsNumbers) {
    // The first dot stays as the decimal point and later dots vanish, so "2.10.1" becomes 2.101.
    // Read this way, it is lower than "2.2".
    EXPECT_DOUBLE_EQ(CharEncoding::version2number("1.2.3"), 1.23);
    EXPECT_DOUBLE_EQ(CharEncoding::version2number("2.10.1"), 2.101);
    EXPECT_DOUBLE_EQ(CharEncoding::version2number("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(CharEncoding::version2number("7"), 7);
    // NaN is unequal even to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(CharEncoding::version2number("beta")));
}

TEST(ColorTransformation, BringsAHueToALight) {
    struct Case {
        const char* name;
        platform::Rgb level;
        double factor;
        platform::Rgb source;
        platform::Rgb expected;
    };
    // The colour is scaled until the mean of its channels reaches the wanted light. For 0x404040
    // and 2.2 that is 64 x 2.2 = 140.8 against a mean of 161.67 for 0xffdf07, a factor of 0.871,
    // so 255, 223 and 7 become 222, 194 and 6 with fractions cut off. A channel that would pass
    // 255 stops there, and the others do not make up for it. Black has a mean of zero, leaving
    // nothing to scale, and stays black.
    const Case cases[] = {
        {"level 2, dark grey", 0xffdf07, 2.2, 0x404040, 0xDEC206},
        {"level 2, grey, capped", 0xffdf07, 2.2, 0x808080, 0xFFFF0C},
        {"level 4, green capped", 0x009900, 0.85, 0x808080, 0x00FF00},
        {"computer", 0xb82f32, 1.5, 0x202020, 0x5E1819},
        {"computer, headband grey", 0xb82f32, 1.5, 0x404040, 0xBC3033},
        {"level 1, white", 0xFFFFFF, 3.4, 0x404040, 0xD9D9D9},
        {"black stays black", 0x000000, 2, 0x404040, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double light = ColorTransformation::getLightColor(c.source) * c.factor;
        EXPECT_EQ(ColorTransformation::setLightColor(c.level, light), c.expected);
    }
    EXPECT_DOUBLE_EQ(ColorTransformation::getLightColor(0xFFFFFF), 1);
    // Red goes into the highest of the three bytes and blue into the lowest; three different
    // values reveal a swapped order.
    EXPECT_EQ(ColorTransformation::RGB2hex(1, 2, 3), 0x010203U);
}

} // namespace
} // namespace tamblor::framework
