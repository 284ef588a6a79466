/*
 * Feeds small style texts to StyleSheet2::parseCSS and reads back what was stored. The parser
 * keeps selectors and values nearly as written, blanks included, and turns property names to camel
 * case. The sheet gives two lists of names, one as written and one folded to lower case, and
 * getStyle finds a block whatever the case of the selector. A later parse adds to the same sheet.
 */
#include "framework/parser/style_sheet2.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using Declarations = StyleSheet2::Declarations;
using Names = std::vector<std::string>;

TEST(StyleSheet2, ReadsBlocksWithoutTrimming) {
    struct Case {
        const char* name;
        const char* css;
        Names written;
        std::string selector;
        Declarations declarations;
    };
    // Blanks stay part of names and values, so ".btn " with its blank is the selector to ask for,
    // while newlines and tabs go. A declaration counts only with exactly one colon, which drops
    // both "y" and "u:rl:2".
    const Case cases[] = {
        {"the simplest", "a{b:c}", {"a"}, "a", {{"b", "c"}}},
        {"a blank before the brace", ".btn {margin-left:10px;}", {".btn "}, ".btn ", {{"marginLeft", "10px"}}},
        {"blanks around the colon", "x{ font-size : 12px }", {"x"}, "x", {{" fontSize ", " 12px "}}},
        {"line ends and tabs",
         "a{\r\n\tfont-size:12px;\n\tcolor:#FFF;\r\n}",
         {"a"},
         "a",
         {{"fontSize", "12px"}, {"color", "#FFF"}}},
        {"a lone CR stays", "a{b:c\r}", {"a"}, "a", {{"b", "c\r"}}},
        {"a comment", "/* note */a{b:c}", {"a"}, "a", {{"b", "c"}}},
        {"a comma ends the selector", "a,b{c:d}", {"b"}, "b", {{"c", "d"}}},
        {"a second colon drops the declaration", "a{x:1;y;u:rl:2;}", {"a"}, "a", {{"x", "1"}}},
        {"a property twice", "a{x:1;x:2}", {"a"}, "a", {{"x", "2"}}},
        {"no declarations", "a{}", {"a"}, "a", {}},
        {"the blank after a block", "a{x:1} b{margin-left:2px;y}", {"a", " b"}, " b", {{"marginLeft", "2px"}}},
        {"an effect",
         "fadeEffect:FadeEffect{time:0.2;}",
         {"fadeEffect:FadeEffect"},
         "FADEEFFECT:fadeeffect",
         {{"time", "0.2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StyleSheet2 sheet;
        sheet.parseCSS(c.css);
        EXPECT_EQ(sheet.styleNamesCase(), c.written);
        EXPECT_EQ(sheet.getStyle(c.selector), c.declarations);
    }
}

TEST(StyleSheet2, SkipsWhatFormsNoBlock) {
    for (const char* css : {"", "just text", "a{b:c", "}{", "a}"}) {
        SCOPED_TRACE(css);
        StyleSheet2 sheet;
        sheet.parseCSS(css);
        EXPECT_TRUE(sheet.styleNamesCase().empty());
        EXPECT_TRUE(sheet.styleNames().empty());
    }
    // A comment that is never closed is read as text.
    StyleSheet2 sheet;
    // The slash goes and the star stays, so the second selector reads "* open b".
    sheet.parseCSS("a{x:1}/* open b{y:2}");
    EXPECT_EQ(sheet.styleNamesCase(), (Names{"a", "* open b"}));
}

TEST(StyleSheet2, ALaterSelectorReplacesTheEarlierWhole) {
    StyleSheet2 sheet;
    sheet.parseCSS("A{x:1;y:2}b{z:3}");
    sheet.parseCSS("a{y:5}");
    // The list as written gains the new spelling, while the folded list holds the name once. The
    // block for "a" is replaced, not merged, so x is gone.
    EXPECT_EQ(sheet.styleNamesCase(), (Names{"A", "b", "a"}));
    EXPECT_EQ(sheet.styleNames(), (Names{"a", "b"}));
    EXPECT_EQ(sheet.getStyle("a"), (Declarations{{"y", "5"}}));
    EXPECT_EQ(sheet.getStyle("c"), std::nullopt);

    // What a caller gets is its own.
    std::optional<Declarations> copy = sheet.getStyle("B");
    (*copy)["z"] = "9";
    EXPECT_EQ(sheet.getStyle("b"), (Declarations{{"z", "3"}}));
}

TEST(StyleSheet2, TurnsDashedNamesToCamelCase) {
    // A dash disappears only before a letter, which it turns to a capital: in "a--b" the first
    // dash stands before another dash and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"font-size", "fontSize"},
        {"margin-left", "marginLeft"},
        {"a-b-c", "aBC"},
        {"a--b", "a-B"},
        {"x-1", "x-1"},
        {"x-", "x-"},
        {"-webkit-box", "WebkitBox"},
    };
    for (const auto& [name, camel] : cases) {
        EXPECT_EQ(StyleSheet2::formatProperty(name), camel) << name;
    }
}

} // namespace
} // namespace tamblor::framework
