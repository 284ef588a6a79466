/*
 * Exercises the text field from measuring and drawing to editing, clipboard, focus, links,
 * pictures and repainting. Each test starts a TestRuntime before it builds a field, and reaches
 * the stage, the input and the clock through it. Keys and typed text go to whatever has the focus,
 * so tests of editing put a field on the stage and focus it first. Drawing is checked by its
 * pixels on a transparent bitmap, where anything with alpha came from the field.
 */
#include "platform/bitmap.hpp"
#include "platform/host.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/picture_loader.hpp"
#include "platform/screen.hpp"
#include "platform/services.hpp"
#include "platform/shape.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::platform {
namespace {

using support::TestRuntime;
using AutoSize = TextField::AutoSize;

// Fits its box to the text unless told otherwise, so width() and height() follow the text. The
// field is not on the stage yet, so a test that needs input has to add it.
std::shared_ptr<TextField> fieldOf(std::string_view text, AutoSize mode = AutoSize::Left) {
    auto field = std::make_shared<TextField>();
    field->setAutoSize(mode);
    field->setText(text);
    return field;
}

/// The field drawn on transparency, `scale` stage pixels to a layout pixel.
BitmapPtr drawn(const Node& field, int width = 200, int height = 60, double scale = 1) {
    auto canvas = std::make_shared<Bitmap>(width, height);
    canvas->draw(field, Matrix::scaling(scale, scale));
    return canvas;
}

/// The pixels that `wanted` accepts; empty when there are none.
PixelRect inkOf(
    const Bitmap& bitmap, const std::function<bool(Argb)>& wanted = [](Argb p) { return alphaOf(p) > 0; }) {
    // The box starts inside out, so the first accepted pixel sets all four sides. When there is
    // none, right stays at -1, which is how an empty result is told.
    int left = bitmap.width();
    int top = bitmap.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (wanted(bitmap.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Both edges belong to the ink, hence the + 1: ink in column 5 alone gives a width of 5 - 5 +
    // 1 = 1.
    return right < 0 ? PixelRect{} : PixelRect{left, top, right - left + 1, bottom - top + 1};
}

std::vector<Argb> pixelsOf(const Bitmap& bitmap) {
    // Copies the pixels as one block from the first row on, which relies on the rows following one
    // another without a gap.
    return {bitmap.row(0), bitmap.row(0) + std::ptrdiff_t(bitmap.width()) * bitmap.height()};
}

// WHITE serves as the mask of the three colour channels. Pixels that are partly transparent, such
// as smoothed edges of glyphs, match no colour.
bool isColor(Argb pixel, Rgb color) {
    return alphaOf(pixel) == 255 && (pixel & WHITE) == color;
}

TEST(TextField, FitsItsTextWithAGutterAndReportsLayoutSizes) {
    TestRuntime runtime;
    const auto field = fieldOf("Monkey business");
    EXPECT_GT(field->textWidth(), 50);
    EXPECT_GT(field->textHeight(), 10);
    // The gutter is 2 pixels on each side, which makes the 4. Other tests count on it where text
    // begins at 2, or wraps at its box's width less 4.
    EXPECT_DOUBLE_EQ(field->width(), field->textWidth() + 4);
    EXPECT_DOUBLE_EQ(field->height(), field->textHeight() + 4);
    EXPECT_EQ(field->lineCount(), 1);
    EXPECT_DOUBLE_EQ(field->lineHeight(0), field->textHeight());

    // Glyphs are drawn at twice the size on a stage of scale 2, but the sizes stay in layout pixels.
    const double width = field->textWidth();
    const PixelRect small = inkOf(*drawn(*field, 400, 100));
    runtime->stage().setUiScale(2);
    EXPECT_NEAR(field->textWidth(), width, 2);
    const PixelRect large = inkOf(*drawn(*field, 400, 100, 2));
    EXPECT_NEAR(large.width, 2 * small.width, 4);
    EXPECT_NEAR(large.height, 2 * small.height, 4);

    const auto empty = fieldOf("");
    EXPECT_EQ(empty->textWidth(), 0);
    EXPECT_EQ(empty->lineCount(), 1);
    EXPECT_GT(empty->height(), 10); // An empty box keeps a line's height for its caret.
}

TEST(TextField, SizesItsBoxAsAutoSizeAndPinsSay) {
    TestRuntime runtime;
    const std::string longText = "A banana flies through the wind over the towers";
    const auto fitted = fieldOf(longText);
    const double fit = fitted->width();

    auto field = fieldOf(longText, AutoSize::None);
    // A width never given stays at 100 whatever the text.
    EXPECT_DOUBLE_EQ(field->width(), 100);
    EXPECT_DOUBLE_EQ(field->height(), fitted->height()); // A height never given follows the text.
    EXPECT_EQ(field->drawingBounds().x, 0);

    // A fitting mode set afterwards gives up this height, so the box grows back to the text.
    field->setHeight(7);
    field->setAutoSize(AutoSize::Left);
    EXPECT_DOUBLE_EQ(field->width(), fit);
    EXPECT_DOUBLE_EQ(field->height(), fitted->height());
    field->setWidth(50); // Pinned until the mode is written again.
    EXPECT_DOUBLE_EQ(field->width(), 50);
    EXPECT_DOUBLE_EQ(field->height(), fitted->height());
    // The text is now twice as long, so an unchanged width shows that the pin outlasts a change of
    // text.
    field->setText(longText + longText);
    EXPECT_DOUBLE_EQ(field->width(), 50);

    auto centred = fieldOf("wide", AutoSize::None);
    centred->setWidth(200);
    // The box shrinks around the middle it had: 200 wide from 0, so the middle stays at 100 and
    // the left edge moves right.
    centred->setAutoSize(AutoSize::Center);
    const Rect box = centred->drawingBounds();
    EXPECT_DOUBLE_EQ(box.x + box.width / 2, 100);
    EXPECT_LT(box.width, 50);

    auto wrapped = fieldOf(longText);
    wrapped->setMultiline(true);
    wrapped->setWordWrap(true);
    EXPECT_DOUBLE_EQ(wrapped->width(), 100); // Wrapping keeps the width as given.
    EXPECT_GT(wrapped->lineCount(), 2);
    EXPECT_DOUBLE_EQ(wrapped->height(), wrapped->textHeight() + 4);
    // The width of 100 less the gutter on both sides leaves 96.
    EXPECT_LE(wrapped->textWidth(), 96);
    EXPECT_EQ(wrapped->text(), longText); // Wrapping adds no characters.
}

TEST(TextField, WrapsAWordLongerThanTheLine) {
    TestRuntime runtime;
    // Without a blank to break at, the word has to be split between its letters. The width of 60
    // leaves 56 for them.
    auto field = fieldOf(std::string(60, 'W'));
    field->setWordWrap(true);
    field->setWidth(60);
    EXPECT_GT(field->lineCount(), 3);
    EXPECT_LE(field->textWidth(), 56);
}

TEST(TextField, DrawsALineWiderThanAnyBitmap) {
    TestRuntime runtime;
    const auto field = fieldOf(std::string(3000, 'W'));
    // Makes sure that the line does pass the limit, since otherwise the ink found below would
    // prove nothing.
    EXPECT_GT(field->textWidth(), Bitmap::MAX_SIDE);
    EXPECT_FALSE(inkOf(*drawn(*field)).empty());
}

TEST(TextField, AlignsEachLineByItsFirstCharacter) {
    TestRuntime runtime;
    auto field = std::make_shared<TextField>();
    field->setWidth(200);
    // The second line begins with plain text and goes on right-aligned. Its first character
    // decides, so the whole line stays on the left.
    field->setHtmlText("<span style='text-align:right'>ab</span><br>cd<span style='text-align:right'>ef</span><br>"
                       "<span style='text-align:center'>gh</span>");
    ASSERT_EQ(field->lineCount(), 3);
    const BitmapPtr canvas = drawn(*field, 200, 80);
    std::vector<PixelRect> lines;
    double top = 2;
    for (int line = 0; line < 3; ++line) {
        const double bottom = top + field->lineHeight(line);
        // Cuts each line out into a bitmap of its own, so that its ink is measured apart from the
        // other lines.
        Bitmap band(200, int(bottom - top));
        band.draw(*canvas, 0, -int(top));
        lines.push_back(inkOf(band));
        top = bottom;
    }
    // The right edge is the width of 200 less the gutter, the left edge is the gutter itself, and
    // the middle is 100.
    EXPECT_NEAR(lines[0].right(), 198, 3);
    EXPECT_NEAR(lines[1].x, 2, 2);
    EXPECT_NEAR(lines[2].x + lines[2].width / 2.0, 100, 3);
}

TEST(TextField, ShowsPlainTextAsItStands) {
    TestRuntime runtime;
    auto field = fieldOf("<b>not bold</b> &amp; 1 < 2");
    // setText() takes tags and entities as plain characters, while setHtmlText() reads them, and
    // text() then gives the characters without their markup.
    EXPECT_EQ(field->text(), "<b>not bold</b> &amp; 1 < 2");
    field->setHtmlText("<b>bold</b> &amp; <i>it</i><br>next");
    EXPECT_EQ(field->text(), "bold & it\nnext");
    EXPECT_EQ(field->lineCount(), 2);
}

TEST(TextField, PlainTextTakesTheLookOfWhatItReplacesUnderASheet) {
    TestRuntime runtime;
    const auto styles = std::make_shared<TextStyles>(TextStyles{{".big", {{"fontSize", "30px"}}}});
    auto plain = fieldOf("x");
    auto field = fieldOf("");
    field->setStyles(styles);
    field->setHtmlText("<span class='BIG'>large</span>");
    const double large = field->lineHeight(0);
    EXPECT_GT(large, plain->lineHeight(0) * 2);
    // With a sheet set, new plain text keeps the look of the text it replaces, here the large size
    // from the class.
    field->setText("still large");
    EXPECT_DOUBLE_EQ(field->lineHeight(0), large);

    // Plain text follows the base format; HTML keeps its own looks.
    const double small = plain->lineHeight(0);
    plain->setBaseFormat({.size = 30});
    EXPECT_DOUBLE_EQ(plain->lineHeight(0), large);
    field->setBaseFormat({.size = 6});
    EXPECT_DOUBLE_EQ(field->lineHeight(0), large);
    plain->setBaseFormat({.size = 12});

    // This field has no sheet, so plain text after HTML goes back to the base format and its
    // smaller line.
    auto unstyled = fieldOf("");
    unstyled->setHtmlText("<span style='font-size:30px'>large</span>");
    unstyled->setText("base again");
    EXPECT_DOUBLE_EQ(unstyled->lineHeight(0), small);
}

TEST(TextField, RecoloursAndReformatsThePresentText) {
    TestRuntime runtime;
    auto field = std::make_shared<TextField>();
    field->setAutoSize(AutoSize::Left);
    field->setHtmlText("<span style='color:#0000FF'>blue</span> black");
    // The new colour covers the spans that had their own and becomes the base colour as well.
    field->setTextColor(0xFF0000);
    EXPECT_EQ(field->textColor(), 0xFF0000u);
    EXPECT_EQ(*field->baseFormat().color, 0xFF0000u);
    const BitmapPtr canvas = drawn(*field);
    EXPECT_TRUE(inkOf(*canvas, [](Argb p) { return isColor(p, 0xFF0000); }).width > 20);
    EXPECT_TRUE(inkOf(*canvas, [](Argb p) { return isColor(p, 0x0000FF) || isColor(p, BLACK); }).empty());

    const double before = field->lineHeight(0);
    // This changes the text that is there now and nothing else: the line grows with the size of
    // 24, while the base keeps its 12.
    field->applyFormat({.family = std::string(TextFormat::TITLE_FONT), .size = 24, .blockIndent = 10});
    EXPECT_GT(field->lineHeight(0), before * 1.5);
    EXPECT_EQ(field->text(), "blue black");
    // The indent of 10 is added to the gutter of 2.
    EXPECT_NEAR(inkOf(*drawn(*field)).x, 12, 2);
    EXPECT_EQ(*field->baseFormat().size, 12); // The base format is not touched.
}

TEST(TextField, LooksUpFamiliesWithoutCaseOrBlanks) {
    TestRuntime runtime;
    // Gives the pixels and not a width, so two fonts are told apart even where their text is
    // equally wide.
    const auto widthIn = [](std::string_view family) {
        auto field = fieldOf("");
        field->setHtmlText(fmt::format("<span style='font-family:{}'>Tamblor towers</span>", family));
        return pixelsOf(*drawn(*field));
    };
    const std::vector<Argb> title = widthIn("League Spartan");
    const std::vector<Argb> text = widthIn("Lato");
    // The two fonts have to look different, or the comparisons below would hold for any lookup.
    EXPECT_NE(title, text);
    EXPECT_EQ(widthIn("leaguespartan"), title);
    EXPECT_EQ(widthIn("LEAGUE  SPARTAN"), title);
    // A family that is not found is drawn in the text font.
    EXPECT_EQ(widthIn("Courier New"), text);
}

TEST(TextField, ABrokenFontIsNamedOnceAndTheTextFontStandsIn) {
    TestRuntime runtime;
    // Measured in the text font, as the width that the broken title font has to fall back to.
    const double lato = fieldOf("Towers")->textWidth();
    runtime.writeData("typefaces/LeagueSpartan-ExtraBold.otf", "not a font");
    // Three fields ask for the broken font, to measure and to draw, and still one warning is
    // expected for all of them.
    for (int i = 0; i < 3; ++i) {
        auto field = fieldOf("");
        field->setHtmlText("<span style='font-family:League Spartan'>Towers</span>");
        EXPECT_EQ(field->textWidth(), lato);
        (void)drawn(*field);
    }
    EXPECT_THAT(runtime.takeWarnings(),
                testing::ElementsAre(testing::StartsWith("error: typefaces/LeagueSpartan-ExtraBold.otf: ")));
}

TEST(TextField, ClipsOverflowAndDrawsBorderAndBackground) {
    TestRuntime runtime;
    auto field = fieldOf("A rather long line of text that will not fit", AutoSize::None);
    field->setWidth(40);
    field->setHeight(10);
    const PixelRect text = inkOf(*drawn(*field));
    EXPECT_FALSE(text.empty());
    // The ink equals its own overlap with the box just when none of it lies outside.
    EXPECT_EQ(text, (PixelRect{0, 0, 40, 10}).intersection(text));

    field->setBackground(0x00FF00);
    field->setBorder(0x0000FF);
    const BitmapPtr canvas = drawn(*field);
    // The border is drawn inside the box: 40 by 10 ends at column 39 and row 9, and the background
    // begins one pixel further in.
    EXPECT_EQ(inkOf(*canvas), (PixelRect{0, 0, 40, 10}));
    EXPECT_TRUE(isColor(canvas->pixel(0, 0), 0x0000FF));
    EXPECT_TRUE(isColor(canvas->pixel(39, 9), 0x0000FF));
    EXPECT_TRUE(isColor(canvas->pixel(38, 1), 0x00FF00));
}

TEST(TextField, OutlinesAndShadowsTheGlyphs) {
    TestRuntime runtime;
    const auto inkWith = [](auto decorate) {
        // A new field for each look, so that an outline does not stay on when the shadow is
        // measured.
        auto field = fieldOf("Wind");
        field->setTextColor(WHITE);
        decorate(*field);
        return inkOf(*drawn(*field));
    };
    const PixelRect plain = inkWith([](TextField&) {});
    const PixelRect outlined = inkWith([](TextField& field) { field.setOutline(0x102030); });
    const PixelRect shadowed = inkWith([](TextField& field) { field.setShadow(0x102030); });
    // The outline adds one pixel all round, so the corner moves back by 1 and each side grows by
    // 2. The shadow adds a single row below and leaves the other edges alone.
    EXPECT_EQ(outlined, (PixelRect{plain.x - 1, plain.y - 1, plain.width + 2, plain.height + 2}));
    EXPECT_EQ(shadowed, (PixelRect{plain.x, plain.y, plain.width, plain.height + 1}));
}

TEST(TextField, MasksWhatItShowsButNotWhatItReads) {
    TestRuntime runtime;
    auto field = fieldOf("secret");
    field->setMasked(true);
    EXPECT_EQ(field->text(), "secret");
    // The width is that of one asterisk for each of the six letters, so layout goes by what is
    // shown, while text() gives what was set.
    EXPECT_DOUBLE_EQ(field->textWidth(), fieldOf("******")->textWidth());
}

/// A focused input box on the stage, and what it has sent.
struct InputBox {
    // The box takes the focus as it is made, so a second box takes it from the first. Its listener
    // holds the address of this object, so a field that outlives its box, as in the test of the
    // tab key, must not be edited any more.
    explicit InputBox(TestRuntime& runtime, std::string_view text = "") : field(fieldOf(text)) {
        field->setInput(true);
        field->setSelectable(true);
        field->setPosition(10, 10);
        runtime->stage().addChild(field);
        field->addEventListener(Event::CHANGE, [this] { ++changes; });
        runtime->stage().setFocus(field.get());
    }

    std::shared_ptr<TextField> field;
    int changes = 0;
};

// All keys go down before the first is let go, in reverse order, so a list such as shift and left
// acts as one chord.
void press(TestRuntime& runtime, const std::vector<int>& keys) {
    for (const int code : keys) {
        runtime->input().keyDown(code);
    }
    for (auto code = keys.rbegin(); code != keys.rend(); ++code) {
        runtime->input().keyUp(*code);
    }
}

TEST(TextField, EditsWithTheUsualKeys) {
    using namespace key;
    struct Case {
        const char* text;
        bool multiline;
        std::vector<std::vector<int>> keys;
        const char* result; ///< After typing "|".
    };
    // Each inner list is a chord, and the bar typed at the end marks the caret. If something is
    // still selected, the bar replaces it: in "abcd", two steps left with shift select "cd", which
    // gives "ab|". An arrow without shift drops the selection and goes to its end on that side.
    // With control, left stops at the start of a word and right at the end of one.
    const Case cases[] = {
        {"abc", false, {}, "|"}, // Focus selects everything.
        {"abc", false, {{END}}, "abc|"},
        {"abc", false, {{HOME}}, "|abc"},
        {"abc", false, {{END}, {LEFT}}, "ab|c"},
        {"abc", false, {{HOME}, {RIGHT}, {RIGHT}, {RIGHT}, {RIGHT}}, "abc|"},
        {"abc", false, {{END}, {BACKSPACE}}, "ab|"},
        {"abc", false, {{HOME}, {DELETE}}, "|bc"},
        {"abc", false, {{HOME}, {BACKSPACE}}, "|abc"},
        {"abc", false, {{END}, {DELETE}}, "abc|"},
        {"abcd", false, {{END}, {SHIFT, LEFT}, {SHIFT, LEFT}}, "ab|"},
        {"abcd", false, {{END}, {SHIFT, HOME}, {RIGHT}}, "abcd|"},
        {"abcd", false, {{END}, {SHIFT, HOME}, {LEFT}}, "|abcd"},
        {"one two three", false, {{END}, {CONTROL, LEFT}}, "one two |three"},
        {"one two three", false, {{HOME}, {CONTROL, RIGHT}}, "one| two three"},
        {"one two", false, {{END}, {CONTROL, BACKSPACE}}, "one |"},
        {"abc", false, {{HOME}, {CONTROL, 'A'}}, "|"},
        {"ab", false, {{END}, {ENTER}}, "ab|"},
        {"ab", true, {{END}, {ENTER}}, "ab\n|"},
        {"ab\ncd", true, {{CONTROL, END}, {UP}}, "ab|\ncd"},
        {"ab\ncd", true, {{CONTROL, HOME}, {DOWN}}, "ab\n|cd"},
        {"ab\ncd", true, {{CONTROL, END}, {HOME}}, "ab\n|cd"},
        {"ab\ncd", true, {{CONTROL, HOME}, {END}}, "ab|\ncd"},
    };
    for (const Case& each : cases) {
        // A new runtime for each case, so that no focus, selection or held key carries over.
        TestRuntime runtime;
        InputBox box(runtime, each.text);
        box.field->setMultiline(each.multiline);
        for (const std::vector<int>& chord : each.keys) {
            press(runtime, chord);
        }
        runtime->input().type("|");
        EXPECT_EQ(box.field->text(), each.result) << each.text << " with " << each.keys.size() << " keys";
    }
}

TEST(TextField, TypesUtf8AndSendsChangeForUserEditsOnly) {
    TestRuntime runtime;
    InputBox box(runtime);
    int stageKeys = 0;
    runtime->stage().addEventListener(KeyEvent::KEY_DOWN, [&] { ++stageKeys; });
    // One call sends one change however many characters it brings, so this call and the next make
    // 2.
    runtime->input().type("h\xC3\xA9");
    runtime->input().type("llo \xE2\x82\xAC");
    EXPECT_EQ(box.field->text(), "h\xC3\xA9llo \xE2\x82\xAC");
    EXPECT_EQ(box.changes, 2);
    // Takes away the euro sign as one character, although it has three bytes.
    runtime.tap(key::BACKSPACE);
    EXPECT_EQ(box.field->text(), "h\xC3\xA9llo ");
    EXPECT_EQ(box.changes, 3);
    EXPECT_EQ(stageKeys, 1); // Keys go on to the stage.

    // Steps back over the last blank, which the next key then deletes. That leaves the caret at
    // the end, with nothing behind it for the second delete.
    runtime.tap(key::LEFT);
    runtime.tap(key::DELETE);
    EXPECT_EQ(box.changes, 4);
    runtime.tap(key::DELETE); // Nothing left to delete: no change.
    EXPECT_EQ(box.changes, 4);
    box.field->setText("by code");
    box.field->setHtmlText("<b>by code</b>");
    EXPECT_EQ(box.changes, 4);

    box.field->setInput(false); // Read-only text takes no typing.
    runtime->input().type("x");
    runtime.tap(key::BACKSPACE);
    EXPECT_EQ(box.field->text(), "by code");
    EXPECT_EQ(box.changes, 4);
}

TEST(TextField, LimitsTypingAndPastingButNotCode) {
    struct Case {
        int maxChars;
        std::optional<std::string> restrict;
        const char* typed;
        const char* result;
    };
    // A limit of 0 means none. Characters that the pattern refuses do not use up the limit: from
    // "1a2b3c4d5" the four digits 1234 are kept, though the first four characters hold just two.
    const Case cases[] = {
        {3, std::nullopt, "abcdef", "abc"}, {0, "a-z0-9", "Ab1-c", "b1c"}, {0, "^ ", "a b c", "abc"},
        {4, "0-9", "1a2b3c4d5", "1234"},    {0, "\\^\\-a", "a-^b", "a-^"},
    };
    for (const Case& each : cases) {
        TestRuntime runtime;
        InputBox typed(runtime);
        typed.field->setMaxChars(each.maxChars);
        typed.field->setRestrict(each.restrict);
        runtime->input().type(each.typed);
        EXPECT_EQ(typed.field->text(), each.result) << each.typed;

        // The new box takes the focus from the first one, so the paste goes here.
        InputBox pasted(runtime);
        pasted.field->setMaxChars(each.maxChars);
        pasted.field->setRestrict(each.restrict);
        Host::clipboard().setText(each.typed);
        press(runtime, {key::CONTROL, 'V'});
        EXPECT_EQ(pasted.field->text(), each.result) << each.typed;
    }
    TestRuntime runtime;
    InputBox box(runtime);
    box.field->setMaxChars(3);
    box.field->setRestrict("0-9");
    // 23 characters, letters and blanks among them, break both rules, yet they are kept because
    // code sets them.
    box.field->setText("Type your nickname here");
    EXPECT_EQ(box.field->text(), "Type your nickname here");
    press(runtime, {key::CONTROL, 'A'});
    runtime->input().type("12345"); // The selection makes room.
    EXPECT_EQ(box.field->text(), "123");
}

TEST(TextField, CopiesAndPastesThroughTheClipboard) {
    TestRuntime runtime;
    InputBox source(runtime, "banana split");
    // Drops the selection that the focus made, so the chord after it selects the last word and not
    // the whole text.
    press(runtime, {key::END});
    press(runtime, {key::SHIFT, key::CONTROL, key::LEFT});
    press(runtime, {key::CONTROL, 'X'});
    EXPECT_EQ(Host::clipboard().text(), "split");
    EXPECT_EQ(source.field->text(), "banana ");
    // Moving the caret, selecting and copying send no change, so the cut is the one counted.
    EXPECT_EQ(source.changes, 1);
    press(runtime, {key::HOME});
    press(runtime, {key::CONTROL, 'V'});
    EXPECT_EQ(source.field->text(), "splitbanana ");

    // A single-line box drops the line breaks of what is pasted.
    InputBox single(runtime);
    Host::clipboard().setText("one\r\ntwo");
    press(runtime, {key::CONTROL, 'V'});
    EXPECT_EQ(single.field->text(), "onetwo");

    // Read-only selectable text can be copied but not changed.
    auto readOnly = fieldOf("read me");
    readOnly->setSelectable(true);
    runtime->stage().addChild(readOnly);
    // Selectable text takes the focus from a click although it is no input, which is what brings
    // it the keys below.
    runtime.click(*readOnly);
    EXPECT_EQ(runtime->stage().focus(), readOnly.get());
    press(runtime, {key::CONTROL, 'A'});
    press(runtime, {key::CONTROL, 'X'});
    EXPECT_EQ(Host::clipboard().text(), "read me");
    EXPECT_EQ(readOnly->text(), "read me");

    // A masked box never gives its text away.
    InputBox password(runtime, "hunter2");
    password.field->setMasked(true);
    // A known text on the clipboard shows whether either of the two chords below writes to it.
    Host::clipboard().setText("unchanged");
    press(runtime, {key::CONTROL, 'A'});
    press(runtime, {key::CONTROL, 'C'});
    press(runtime, {key::CONTROL, 'X'});
    EXPECT_EQ(Host::clipboard().text(), "unchanged");
    EXPECT_EQ(password.field->text(), "hunter2");
}

TEST(TextField, PlacesTheCaretWhereItIsPressedAndSelectsByDragging) {
    TestRuntime runtime;
    InputBox box(runtime, "abcdef");
    // Pointer positions are in stage pixels, so the box is converted to them before a place inside
    // it is worked out.
    const Rect bounds = box.field->bounds(box.field->globalTransform());
    const double mid = bounds.y + bounds.height / 2;
    // 3 pixels in is just past the gutter and still in the left part of the first letter, so the
    // caret goes before that letter.
    runtime->input().move({bounds.x + 3, mid});
    runtime->input().press({bounds.x + 3, mid});
    runtime->input().release({bounds.x + 3, mid});
    runtime->input().type("<");
    EXPECT_EQ(box.field->text(), "<abcdef");

    // The press puts the caret at the very start and the move reaches past the last letter.
    // Everything is then selected, and the typed character replaces it all.
    runtime->input().press({bounds.x + 3, mid});
    runtime->input().move({bounds.right() + 50, mid}); // Dragging on beyond the box.
    runtime->input().release({bounds.right() + 50, mid});
    runtime->input().type("!");
    EXPECT_EQ(box.field->text(), "!");
}

TEST(TextField, ScrollsSidewaysToKeepTheCaretInView) {
    TestRuntime runtime;
    InputBox box(runtime, "the start of a line far too long for its box, and its end");
    // Setting the width pins it, so the box stays at 60 and the text no longer fits.
    box.field->setWidth(60);
    box.field->setPosition(0, 0);
    // Drops the selection made by the focus and puts the caret at the start, which gives the view
    // to come back to.
    press(runtime, {key::HOME});
    const BitmapPtr start = drawn(*box.field);
    press(runtime, {key::END});
    const BitmapPtr end = drawn(*box.field);
    EXPECT_NE(pixelsOf(*start), pixelsOf(*end));
    EXPECT_LE(inkOf(*end).right(), 60);
    press(runtime, {key::HOME});
    // Going back must give the same pixels, the caret's included. The clock does not move in this
    // test, so a blink cannot make a difference.
    EXPECT_EQ(pixelsOf(*drawn(*box.field)), pixelsOf(*start));
}

TEST(TextField, TakesAndLosesTheFocus) {
    TestRuntime runtime;
    std::vector<std::string> heard;
    InputBox first(runtime);
    // The box took the focus when it was made. Giving it up before the listeners are added starts
    // the record empty.
    runtime->stage().setFocus(nullptr);
    auto other = std::make_shared<Shape>();
    other->graphics().fillRect({0, 200, 50, 50}, BLACK);
    runtime->stage().addChild(other);
    first.field->addEventListener(FocusEvent::FOCUS_IN, [&] { heard.emplace_back("focusIn"); });
    first.field->addEventListener(FocusEvent::FOCUS_OUT, [&] { heard.emplace_back("focusOut"); });
    runtime->stage().addEventListener(PointerEvent::MOUSE_DOWN, [&] { heard.emplace_back("mouseDown"); });

    // The focus changes before the stage hears the press, both on gaining and on losing it, and
    // the list below holds that order.
    runtime.click(*first.field);
    EXPECT_EQ(runtime->stage().focus(), first.field.get());
    // Lies on the shape, which takes no focus itself but makes the field lose it.
    runtime.click({25, 225});
    EXPECT_EQ(runtime->stage().focus(), nullptr);
    EXPECT_THAT(heard, testing::ElementsAre("focusIn", "mouseDown", "focusOut", "mouseDown"));

    runtime->stage().setFocus(first.field.get());
    runtime->stage().setFocus(nullptr);
    EXPECT_EQ(heard.back(), "focusOut");

    // Plain text takes no focus.
    auto label = fieldOf("label");
    label->setPosition(300, 0);
    runtime->stage().addChild(label);
    runtime.click(*label);
    EXPECT_EQ(runtime->stage().focus(), nullptr);
}

TEST(TextField, TabFollowsTheTabIndex) {
    TestRuntime runtime;
    std::vector<std::shared_ptr<TextField>> fields;
    // Made in an order that differs from the tab order, so the result cannot come from the order
    // of adding. Each box shows its index as its text.
    for (const int index : {2, 0, 1}) {
        InputBox box(runtime, std::to_string(index));
        box.field->setTabIndex(index);
        box.field->setY(30.0 * index);
        fields.push_back(box.field);
    }
    runtime->stage().setFocus(nullptr);
    std::string order;
    // Without a focus the first tab goes to the lowest index. The fourth comes after the last
    // field and wraps round to 0.
    for (int i = 0; i < 4; ++i) {
        runtime.tap(key::TAB);
        order += static_cast<TextField*>(runtime->stage().focus())->text();
    }
    EXPECT_EQ(order, "0120");
}

TEST(TextField, ShowsPicturesByIdOnALaterFrame) {
    TestRuntime runtime;
    auto field = fieldOf("");
    field->setHtmlText("a<img src='library/hud/hand.png' id='hand'>b<img src='missing.png' id='gone'>");
    // Measured while the pictures are not loaded and take no width, so the loaded one can be added
    // to it below.
    const double before = field->textWidth();
    const std::shared_ptr<PictureLoader> hand = field->imageById("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(field->imageById("nothing"), nullptr);
    EXPECT_EQ(field->imageById(""), nullptr);
    int completes = 0;
    // The loader exists at once and its picture comes some frames later, so a listener added now
    // still hears of it.
    hand->addEventListener(Event::COMPLETE, [&] { ++completes; });
    EXPECT_EQ(completes, 0);
    runtime->advanceFrames(2);
    EXPECT_EQ(completes, 1);
    ASSERT_NE(hand->content(), nullptr);
    EXPECT_NEAR(field->textWidth(), before + hand->content()->texture().width(), 1);
    EXPECT_GE(field->textHeight(), hand->content()->texture().height());
    // Pictures have no character in the text that is read back.
    EXPECT_EQ(field->text(), "ab");
    // A warning may name the missing picture and nothing else, so the one that is found has to
    // load without any.
    EXPECT_THAT(runtime.takeWarnings(), testing::Each(testing::HasSubstr("missing.png")));
}

TEST(TextField, OpensOnlyWebLinks) {
    // Stands in for the browser and lists the addresses that a click would open.
    const auto browser = std::make_shared<support::BrowserRecorder>();
    TestRuntime runtime({.browser = browser});
    // Of the three kinds of link, the https one has to reach the browser. The other two are
    // clicked in the same way and must not.
    for (const char* href : {"https://tamblor.example/help", "event:rules", "javascript:alert(1)"}) {
        auto field = fieldOf("");
        field->setHtmlText(fmt::format("<a href='{}'>WWWWWWWWWW</a>", href));
        runtime->stage().addChild(field);
        runtime.click(*field);
        // The fields share one place on the stage, so each is taken away before the next is
        // clicked.
        field->removeFromParent();
    }
    EXPECT_THAT(browser->urls, testing::ElementsAre("https://tamblor.example/help"));
}

TEST(TextField, KeepsItsPictureWhileNothingChanges) {
    TestRuntime runtime;
    const auto label = fieldOf("Round 1");
    runtime->stage().addChild(label);
    Screen screen;
    // What update() returns is the part to paint again. The first call paints the new label, and
    // the second finds nothing changed.
    EXPECT_FALSE(screen.update(runtime->stage()).empty());
    EXPECT_TRUE(screen.update(runtime->stage()).empty());
    label->setText("Round 1"); // Written again as it is, as a frame listener may.
    label->setTextColor(BLACK);
    EXPECT_TRUE(screen.update(runtime->stage()).empty());
    label->setText("Round 2");
    EXPECT_FALSE(screen.update(runtime->stage()).empty());
    EXPECT_TRUE(screen.update(runtime->stage()).empty());
    label->setHtmlText("<b>Round</b> 3");
    EXPECT_FALSE(screen.update(runtime->stage()).empty());
    // The same markup again counts as no change, while other markup for the same letters, as
    // below, is painted anew.
    label->setHtmlText("<b>Round</b> 3");
    EXPECT_TRUE(screen.update(runtime->stage()).empty());
    label->setHtmlText("<i>Round</i> 3");
    EXPECT_FALSE(screen.update(runtime->stage()).empty());

    // Only the caret of a focused box blinks.
    InputBox box(runtime, "name");
    press(runtime, {key::END});
    EXPECT_FALSE(screen.update(runtime->stage()).empty());
    // After 100 ms the caret looks the same. After 600 in all it has blinked, and that alone has
    // to be painted.
    runtime->advance(100);
    EXPECT_TRUE(screen.update(runtime->stage()).empty());
    runtime->advance(500);
    EXPECT_FALSE(screen.update(runtime->stage()).empty());
}

TEST(TextField, ShowsAHandOverLinksAndACaretOverSelectableText) {
    TestRuntime runtime;
    auto link = fieldOf("");
    // The link covers the first half of the line. A place 5 pixels in lies on it, and one 5 pixels
    // from the right edge lies on the plain rest.
    link->setHtmlText("<a href='https://a.example/'>WWWW</a>WWWW");
    auto label = fieldOf("WWWW");
    label->setY(50);
    InputBox box(runtime, "WWWW");
    box.field->setPosition(0, 100);
    runtime->stage().addChild(link);
    runtime->stage().addChild(label);
    const auto cursorAt = [&](Point position) {
        runtime->input().move(position);
        return runtime->input().cursor();
    };
    EXPECT_EQ(cursorAt({5, 10}), Cursor::Hand);
    EXPECT_EQ(cursorAt({link->width() - 5, 10}), Cursor::Arrow);
    // The label is neither a link nor selectable, so the arrow stays.
    EXPECT_EQ(cursorAt({5, 60}), Cursor::Arrow);
    EXPECT_EQ(cursorAt({5, 110}), Cursor::Text);
}

/// The widest run of empty columns in the last `columns` columns of the ink.
int widestGapNearTheEnd(const Bitmap& bitmap, int columns) {
    std::vector<bool> inked(std::size_t(bitmap.width()), false);
    int last = -1;
    for (int x = 0; x < bitmap.width(); ++x) {
        for (int y = 0; y < bitmap.height() && !inked[std::size_t(x)]; ++y) {
            // Faint pixels do not count as ink, so a smoothed edge does not narrow a gap. The loop
            // leaves a column at its first inked pixel.
            inked[std::size_t(x)] = alphaOf(bitmap.pixel(x, y)) > 96;
        }
        last = inked[std::size_t(x)] ? x : last;
    }
    int widest = 0;
    int run = 0;
    for (int x = std::max(0, last - columns); x <= last; ++x) {
        // Counts empty columns in a row and starts again at ink. On a bitmap without ink the loop
        // does not run and the result is 0.
        run = inked[std::size_t(x)] ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

TEST(TextField, KeepsEverySpaceOfALongLine) {
    TestRuntime runtime;
    // The blank before the last word falls on both sides of the 64th character, and on it.
    const std::string tail = "and how hard.";
    for (const double scale : {1.0, 2.0}) {
        runtime->stage().setUiScale(scale);
        // The tail drawn alone gives the gap that the blank before the last word should have in
        // the longer lines.
        const auto alone = fieldOf(tail);
        const BitmapPtr reference = drawn(*alone, 400, 60, scale);
        const int span = inkOf(*reference).width;
        // Looks at half the tail's width from its end. The long lines are searched over the same
        // number of columns, so the two gaps are comparable.
        const int gap = widestGapNearTheEnd(*reference, span / 2);
        for (std::size_t blank = 56; blank <= 72; ++blank) {
            const std::string words = "Mind the wind: the gauge at the top shows where it blows ";
            // The blank is the 8th character of the tail, with 7 before it, so the lead is 7 less
            // than the place wanted. For 72 that is 65: the 57 characters of the words with 8
            // times x in front. For 56 it is 49, and the first 8 of the words are left out.
            const std::size_t lead = blank - tail.find(" hard");
            const std::string text = (lead > words.size() ? std::string(lead - words.size(), 'x') + words
                                                          : words.substr(words.size() - lead)) +
                                     tail;
            // Guards the sum above: a blank in another place would test the wrong character.
            ASSERT_EQ(text.find(" hard"), blank);
            SCOPED_TRACE(fmt::format("scale {}, blank at {}: {}", scale, blank, text));
            const auto field = fieldOf(text);
            EXPECT_NEAR(widestGapNearTheEnd(*drawn(*field, 2000, 60, scale), span / 2), gap, 1)
                << "the blank between the last two words";
        }
    }
}

/// A text of any length lays out only what a picture could show: its first lines, across at most the largest
/// bitmap, and down to it. What is shown is the start of the text, as for a short one.
TEST(TextField, LaysOutOnlyWhatCouldBeShownOfAHugeText) {
    TestRuntime runtime;
    // Sizes are in layout pixels, so at this scale they are doubled below before they are compared
    // with a bitmap's side.
    runtime->stage().setUiScale(2);
    std::string huge;
    while (huge.size() < 10'000'000) {
        huge += "Mind the wind, ";
    }
    // Wrapping and several lines go together here, in a fixed box of 200 by 40 that does not
    // follow the text.
    const auto fieldsOf = [](const std::string& text, bool wrap) {
        auto field = fieldOf(text, AutoSize::None);
        field->setMultiline(wrap);
        field->setWordWrap(wrap);
        field->setWidth(200);
        field->setHeight(40);
        return field;
    };
    const auto oneLine = fieldsOf(huge, false);
    // The layout may end a little to either side of the limit, within 100 pixels, but must not go
    // on through the ten million characters.
    EXPECT_LE(oneLine->textWidth() * 2, Bitmap::MAX_SIDE + 100);
    EXPECT_GT(oneLine->textWidth() * 2, Bitmap::MAX_SIDE - 100) << "laid out as far as a bitmap reaches";
    EXPECT_EQ(oneLine->text().size(), huge.size()) << "and the text is kept whole";

    const auto wrapped = fieldsOf(huge, true);
    const int lines = wrapped->lineCount();
    // The lines may pass the limit by the height of two of them, at the doubled size.
    EXPECT_LE(lines * wrapped->lineHeight(0) * 2, Bitmap::MAX_SIDE + 2 * wrapped->lineHeight(0) * 2);
    EXPECT_GT(lines, 100);

    // Each shows what a field of the first 150 characters shows.
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        // The canvas is just the box at scale 2, 400 by 80 pixels, so all of it that can be seen
        // is compared.
        const BitmapPtr expected = drawn(*fieldsOf(huge.substr(0, 150), wrap), 400, 80, 2);
        // Two empty drawings would be equal as well, so the expected one has to show something.
        ASSERT_FALSE(inkOf(*expected).empty());
        EXPECT_EQ(pixelsOf(*drawn(*(wrap ? wrapped : oneLine), 400, 80, 2)), pixelsOf(*expected));
    }
}

} // namespace
} // namespace tamblor::platform
