/*
 * Checks how loosely typed values, form text, UTF-8 and JSON are read and written, and how a class
 * is reached by name at run time. The conversion tests mostly run tables of cases, and each case
 * is traced so that a failure names its row. The reflection tests share Lamp, a small Sprite
 * subclass whose ClassInfo lists its fields and commands. One of them registers Lamp in the
 * ClassCatalog before it creates an object by name, while the other builds its Lamp directly and
 * needs no registration.
 */
#include "platform/class_builder.hpp"
#include "platform/json_text.hpp"
#include "platform/numeric.hpp"
#include "platform/sprite.hpp"
#include "platform/strings.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tamblor::platform {
namespace {

using support::errorOf;

TEST(Value, CoercesTexts) {
    struct Case {
        const char* text;
        const char* number;
        int whole;
    };
    // The whole number is the number cut towards zero and wrapped to 32 bits: 4294967297 is 2^32 +
    // 1 and gives 1, and 2147483648 wraps to the smallest int. NaN and Infinity give 0.
    const Case cases[] = {
        {"", "0", 0},
        {" 12.5\n", "12.5", 12},
        {"-3.9", "-3.9", -3},
        {"+.5", "0.5", 0},
        {"0x10", "16", 16},
        {"1e5", "100000", 100000},
        {"4294967297", "4294967297", 1},
        {"2147483648", "2147483648", -2147483647 - 1},
        {"1e999", "Infinity", 0},
        {"-1e-999", "0", 0},
        {"12px", "NaN", 0},
        {"--1", "NaN", 0},
        {"inf", "NaN", 0},
        {"0x", "NaN", 0},
        {"-", "NaN", 0},
        {"1,5", "NaN", 0},
        {"0.30000000000000004", "0.30000000000000004", 0},
        {"1e-7", "1e-7", 0},
        {"-2.5E-9", "-2.5e-9", 0},
        {"1.5e-10", "1.5e-10", 0},
        {"1e21", "1e+21", -559939584},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compared as text because NaN equals nothing, not even itself, so comparing the numbers
        // would fail on each NaN row.
        EXPECT_EQ(numberToText(Value(c.text).toNumber()), c.number);
        EXPECT_EQ(Value(c.text).toInt(), c.whole);
    }
    // A non-empty text is true, even "0". fromData reads "false" as false, but only in this exact
    // case. Equality does not convert, so a number differs from its own text.
    EXPECT_TRUE(Value("0").toBool());
    EXPECT_FALSE(Value::fromData("false").toBool());
    EXPECT_TRUE(Value::fromData("False").toBool());
    EXPECT_NE(Value(10), Value("10"));
}

TEST(Strings, FormsSurviveTheirOwnSeparators) {
    const FormFields fields{{"name", "a&b=c d+é%"}, {"empty", ""}};
    EXPECT_EQ(encodeForm(fields), "name=a%26b%3Dc%20d%2B%C3%A9%25&empty=");
    EXPECT_EQ(decodeForm(encodeForm(fields)), fields);
    // Decoding is lenient: a plus is a space, a percent sign without two hex digits stays as it
    // is, the empty piece in "&&" is dropped, and a name without "=" gets an empty value.
    EXPECT_EQ(decodeForm("a=1+2%zz%4&&b"), (FormFields{{"a", "1 2%zz%4"}, {"b", ""}}));
}

TEST(Strings, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(encodeUtf8(decodeUtf8("aé€🍌")), "aé€🍌");
    // Each byte that belongs to no complete sequence becomes its own U+FFFD: two for C0 80, which
    // is never valid, and two for the cut-off E2 82.
    EXPECT_EQ(decodeUtf8("\xC0\x80z\xE2\x82"), U"\uFFFD\uFFFDz\uFFFD\uFFFD");
}

TEST(Strings, FirstCharactersNeverSplitOne) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t count;
        std::string kept;
    };
    // The count is in characters, not bytes: two of "é" keep four bytes. Broken bytes are kept
    // unchanged rather than replaced.
    const Case cases[] = {
        {"shorter than the count", "Kiki", 16, "Kiki"},
        {"two bytes each", "éééé", 2, "éé"},
        {"four bytes each", "🍌🍌🍌", 1, "🍌"},
        {"a sequence cut short ends the text", "ab\xE2\x82", 3, "ab\xE2\x82"},
        {"a stray continuation byte is one", "\x80\x80\x80", 2, "\x80\x80"},
        {"nothing", "abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstCharacters(c.text, c.count), c.kept);
    }
    EXPECT_EQ(firstCharacters(std::string(10'000'000, 'W'), 16), std::string(16, 'W'));
}

TEST(JsonText, RefusesWhatNestsPastTheLimit) {
    const auto nested = [](int depth, const std::string& inside = "") {
        return std::string(std::size_t(depth), '[') + inside + std::string(std::size_t(depth), ']');
    };
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    // Arrays and objects share one depth, so an object around MAX_NESTING - 1 arrays just fits.
    // The rows with 1000 brackets inside a text prove something only while MAX_NESTING is below
    // 1000.
    const Case cases[] = {
        {"at the limit", nested(MAX_NESTING), true},
        {"one past it", nested(MAX_NESTING + 1), false},
        {"objects count too", "{\"a\":" + nested(MAX_NESTING - 1) + "}", true},
        {"an object one past", "{\"a\":" + nested(MAX_NESTING) + "}", false},
        {"brackets in a text do not count", "[\"" + std::string(1000, '[') + "\"]", true},
        {"nor after an escaped quote", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
        {"far past it", nested(500000), false},
        {"malformed", "{\"a\":", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!readJson(c.text).is_discarded(), c.read);
    }
}

class Lamp final : public Sprite {
    TAMBLOR_REFLECTED

public:
    // Mixes the argument with a field, so the result shows that both the arguments and the right
    // object arrived.
    std::string blink(const std::string& how, int times) { return how + std::to_string(times + watts); }
    static bool invert(bool flag) { return !flag; }

    int watts = 0;
    std::shared_ptr<Sprite> shade;
};

const ClassInfo& Lamp::reflection() {
    // Built once, on the first call, and shared afterwards. The {3} is the default for the last
    // parameter, so blink can be called with one argument or two.
    static const ClassInfo info = ClassBuilder<Lamp, Sprite>("house.Lamp")
                                      .field("watts", &Lamp::watts)
                                      .field("shade", &Lamp::shade)
                                      .command("blink", &Lamp::blink, {3})
                                      .command("invert", &Lamp::invert);
    return info;
}

TEST(Reflection, ReachesPropertiesAndCommandsByName) {
    ClassCatalog::add(Lamp::reflection());
    const ObjectPtr lamp = ClassCatalog::find("house.Lamp")->create();
    lamp->setProperty("watts", "40.9");
    lamp->setProperty("x", "0x10");
    EXPECT_EQ(lamp->toString(), "[object Lamp]");
    EXPECT_EQ(lamp->getProperty("watts"), Value(40));
    EXPECT_EQ(lamp->getProperty("x"), Value(16));
    // The texts are converted to the parameter types: 3 by default plus 40 watts gives 43, and
    // "-1" gives 39.
    EXPECT_EQ(lamp->callCommand("blink", {"fast"}), Value("fast43"));
    EXPECT_EQ(lamp->callCommand("blink", {"slow", "-1"}), Value("slow39"));
    // A static command needs no object, hence the null. The empty text converts to false, which is
    // inverted to true.
    EXPECT_EQ(Lamp::reflection().callCommand(nullptr, "invert", {""}), Value(true));
}

TEST(Reflection, RefusesWhatTheClassLacks) {
    Lamp lamp;
    EXPECT_EQ(errorOf([&] { lamp.setProperty("volts", 1); }), "property \"volts\" of Lamp does not exist");
    EXPECT_EQ(errorOf([&] { lamp.setProperty("numChildren", 1); }), "property \"numChildren\" of Lamp is read-only");
    EXPECT_EQ(errorOf([&] { lamp.setProperty("shade", "red"); }), "\"red\" is not a Sprite");
    EXPECT_EQ(errorOf([&] { lamp.callCommand("blink"); }), "Lamp.blink takes 1 to 2 arguments, not 0");
    EXPECT_EQ(errorOf([&] { lamp.callCommand("blink", {1, 2, 3}); }), "Lamp.blink takes 1 to 2 arguments, not 3");
    // Without an object an instance command counts as absent, although the same name works on a
    // lamp.
    EXPECT_EQ(errorOf([] { Lamp::reflection().callCommand(nullptr, "blink", {1}); }), "Lamp has no command \"blink\"");

    // Unlike Lamp, a Record takes properties that were never declared, and reading a missing one
    // gives nothing instead of an error.
    Record record;
    record.setProperty("volts", 1);
    EXPECT_EQ(record.getProperty("volts"), Value(1));
    EXPECT_TRUE(record.getProperty("amps").isNothing());
}

} // namespace
} // namespace tamblor::platform
