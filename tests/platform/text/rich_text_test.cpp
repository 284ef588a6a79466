/*
 * Checks how a small subset of HTML becomes formatted characters, how it is written back, and
 * which typed characters a pattern lets through. A parsed text is turned into one line by
 * describe(), so that a case compares text and looks as a single string. Family, size, colour and
 * alignment are shown just where they differ from the base, so describe() has to get the same base
 * as the parser.
 */
#include "platform/strings.hpp"
#include "platform/text/char_filter.hpp"
#include "platform/text/rich_text.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace tamblor::platform::text {
namespace {

/// Each run of one look, with what differs from the base in brackets: "plain[b]bold".
std::string describe(const RichText& text, const CharFormat& base = {}) {
    std::string result;
    std::u32string run;
    std::string look;
    // Writes the finished run behind the look it had. It runs when the look changes and once more
    // after the loop, because no change follows the last run.
    const auto flush = [&] {
        result += look + encodeUtf8(run);
        run.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const CharFormat& format = text.formatAt(i);
        std::vector<std::string> marks;
        if (format.family != base.family) {
            marks.push_back(format.family);
        }
        if (format.size != base.size) {
            marks.push_back(fmt::format("{}px", format.size));
        }
        if (format.color != base.color) {
            marks.push_back(fmt::format("#{:06X}", format.color));
        }
        // These three are shown whenever they are set, whatever the base has.
        for (const auto& [on, mark] : {std::pair{format.bold, "b"}, {format.italic, "i"}, {format.underline, "u"}}) {
            if (on) {
                marks.emplace_back(mark);
            }
        }
        if (format.align != base.align) {
            marks.emplace_back(format.align == TextFormat::Align::Center ? "center" : "right");
        }
        if (!format.href.empty()) {
            marks.push_back("href=" + format.href);
        }
        if (format.image >= 0) {
            marks.push_back(fmt::format("img{}", format.image));
        }
        const std::string here = marks.empty() ? "" : "[" + join(marks, ",") + "]";
        // Neighbouring characters of one look share a run, even when they come from different
        // tags.
        if (i == 0 || here != look) {
            flush();
            look = here;
        }
        run += text.chars[i] == U'\n' ? U'/' : text.chars[i] == IMAGE_CHAR ? U'@' : text.chars[i];
    }
    flush();
    return result;
}

TEST(Html, ReadsTheSubsetAndNeverFails) {
    struct Case {
        const char* html;
        const char* runs;
    };
    // A closing tag also ends the tags opened inside it: in the case of "bold both plain", the b
    // that closes ends the italics too, and the late closing i does nothing. Entities that are
    // unknown or lack their semicolon stay as typed, as does a tag that is never finished, while a
    // comment never closed swallows the rest. A style value that cannot be used, such as a colour
    // given by name, leaves the look as it was.
    const Case cases[] = {
        {"a &amp; b &lt;c&gt; &quot;&apos;&#65;&#x42;", "a & b <c> \"'AB"},
        {"&nbsp;", "\u00A0"},
        {"&bogus; &amp &#xZZ; &#0; & tail", "&bogus; &amp &#xZZ; \uFFFD & tail"},
        {"one<br>two<BR/>three\nfour\r\nfive", "one/two/three/four/five"},
        {"<b>b<i>bi<u>biu</u></i></b>", "[b]b[b,i]bi[b,i,u]biu"},
        {"<b>bold <i>both</b> plain</i> end", "[b]bold [b,i]both plain end"},
        {"<p>para</p><font color='#FF0000'>font</font><br", "parafont<br"},
        {"a < b > c", "a < b > c"},
        {"<!-- hidden -->shown<!-- never closed", "shown"},
        {"<span style=\"color:#00FF00\">g</span><span style='color: #0000ff'>b</span>", "[#00FF00]g[#0000FF]b"},
        {"<span style='font-size:20px;font-weight:bold'>x<span style='font-size:14'>y</span>z</span>",
         "[20px,b]x[14px,b]y[20px,b]z"},
        {"<span style='font-size:12pt;color:red;margin:3px;font-style:sideways'>kept</span>", "kept"},
        {"<span style='font-family:\"League Spartan\", sans-serif;text-decoration:underline'>t</span>",
         "[League Spartan,u]t"},
        {"<span style='text-align:center'>c</span><br><span style='text-align:right'>r</span>", "[center]c/[right]r"},
        {"<a href='https://a.example/?q=1&amp;r=2'>link</a> after", "[href=https://a.example/?q=1&r=2]link after"},
        {"x<img src='library/hud/hand.png' id='hand' width='10'/>y", "x[img0]@y"},
        {"<span class=\"x\" style=\"font-size:9\">unclosed", "[9px]unclosed"},
    };
    for (const Case& each : cases) {
        // There is no sheet here, so a class has no effect, as the last case shows.
        EXPECT_EQ(describe(parseHtml(each.html, {}, nullptr)), each.runs) << each.html;
    }
}

TEST(Html, ClassesComeFromTheSheetWithoutCaseAndYieldToInlineStyles) {
    // The sheet's names carry a leading dot, which the class attribute leaves out.
    const TextStyles styles{
        {".Note", {{"color", "#112233"}, {"fontSize", "18px"}, {"textAlign", "right"}}},
        {".loud", {{"fontWeight", "bold"}, {"color", "#FF0000"}}},
    };
    struct Case {
        const char* html;
        const char* runs;
    };
    // Where both classes set a colour, the one from "loud" wins, while the size and the alignment
    // from "note" stay, both on one tag and in nested ones. An inline style changes the property
    // it names and leaves the rest to the class.
    const Case cases[] = {
        {"<span class='note'>n</span>", "[18px,#112233,right]n"},
        {"<span class='NOTE loud'>both</span>", "[18px,#FF0000,b,right]both"},
        {"<span class='note' style='color:#000001'>inline</span>", "[18px,#000001,right]inline"},
        {"<span class='note'>out<span class='loud'>in</span></span>",
         "[18px,#112233,right]out[18px,#FF0000,b,right]in"},
        {"<span class='missing'>m</span>", "m"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(describe(parseHtml(each.html, {}, &styles)), each.runs) << each.html;
    }
}

TEST(Html, InheritsTheBaseAndWritesItselfBack) {
    CharFormat base;
    base.family = "League Spartan";
    base.size = 16;
    base.color = 0x336699;
    const RichText text =
        parseHtml("plain <b>bold</b><br><a href='http://a.example/'>l&lt;</a><img src='p.png' id='p'>", base, nullptr);
    // The base's own family, size and colour do not appear, because the plain part took them over.
    // The same base goes to the parser and to describe().
    EXPECT_EQ(describe(text, base), "plain [b]bold/[href=http://a.example/]l<[img0]@");
    EXPECT_EQ(text.images.at(0).id, "p");
    EXPECT_EQ(text.images.at(0).source, "p.png");
    // The picture has a character of its own in the text, shown above as @, and plain() leaves it
    // out.
    EXPECT_EQ(text.plain(), "plain bold\nl<");
    // What the field reads back is read the same way again.
    EXPECT_EQ(describe(parseHtml(toHtml(text, base), base, nullptr), base), describe(text, base));
}

TEST(CharFilter, AllowsWhatThePatternLists) {
    struct Case {
        // No pattern lets everything through, while an empty one lets nothing through.
        std::optional<std::u32string> pattern;
        const char32_t* typed;
        const char32_t* kept;
    };
    // A ^ switches between allowing and excluding, and a pattern that begins with it starts from
    // everything. So "a-z^m-n" takes l and o out of "lmno". A backslash makes the next character
    // stand for itself, a range may be given backwards, and a dash with nothing after it is a
    // plain dash.
    const Case cases[] = {
        {std::nullopt, U"any thing", U"any thing"},
        {U"", U"abc", U""},
        {U"a-z0-9", U"aZ1b-", U"a1b"},
        {U"^0-9", U"a1b2 ", U"ab "},
        {U"a-z^m-n", U"lmno", U"lo"},
        {U"0-9\\-", U"1-2a", U"1-2"},
        {U"\\^a", U"^ab\\", U"^a"},
        {U"\\\\", U"a\\", U"\\"},
        {U"z-a", U"amz", U"amz"},
        {U"a-", U"ab-", U"a-"},
        {U"é-ë", U"eéêë", U"éêë"},
    };
    for (const Case& each : cases) {
        // The filter is given a view, and the characters stay in the table of cases for as long as
        // it is used.
        const CharFilter filter(each.pattern ? std::optional<std::u32string_view>(*each.pattern) : std::nullopt);
        std::u32string kept;
        for (const char32_t* c = each.typed; *c; ++c) {
            if (filter.allows(*c)) {
                kept += *c;
            }
        }
        // Compared as UTF-8, so that a failure prints readable text.
        EXPECT_EQ(encodeUtf8(kept), encodeUtf8(each.kept)) << encodeUtf8(each.pattern.value_or(U"(none)"));
    }
}

} // namespace
} // namespace tamblor::platform::text
