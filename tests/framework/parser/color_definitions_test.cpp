/*
 * Checks that one text gives both a colour number and its digit text, and that text it cannot read
 * counts as 0 without an error.
 */
#include "framework/parser/color_definitions.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

TEST(ColorDefinitions, ReadsNamesAndDigits) {
    struct Case {
        const char* text;
        std::int32_t number;
        const char* digits;
    };
    // A name is matched whole and in any case, so " red" finds nothing. Only # and a lower-case 0x
    // are removed, which leaves "0XFF" unread; the digit text keeps the rest as written, even a
    // blank.
    const Case cases[] = {
        {"red", 16711680, "FF0000"},
        {"RED", 16711680, "FF0000"},
        {"blue", 255, "0000ff"},
        {"darkgrey", 0xA9A9A9, "A9A9A9"},
        {"DarkGrey", 0xA9A9A9, "A9A9A9"},
        {"darkgray", 0xA9A9A9, "A9A9A9"},
        {"#00ff00", 65280, "00ff00"},
        {"0x0000FF", 255, "0000FF"},
        {"0xff ", 255, "ff "},
        {"ABCDEF", 11259375, "ABCDEF"},
        {"0xFFFFFFFF", -1, "FFFFFFFF"}, // Wrapped to 32 bits.
        {"0x", 0, ""},
        {"#12G", 0, "12G"},
        {"nocolour", 0, "nocolour"},
        {" red", 0, " red"},
        {"0XFF", 0, "0XFF"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorDefinitions::get(c.text), c.number);
        EXPECT_EQ(ColorDefinitions::getText(c.text), c.digits);
    }
}

} // namespace
} // namespace tamblor::framework
