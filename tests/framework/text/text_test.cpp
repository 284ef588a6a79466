/*
 * Covers text helpers, the conversion of style sheets and the behaviour of Text, both as plain
 * text and as an input box. The converter holds styles that are shared by all texts, so they are
 * set up before a Text is updated. A Text gathers its settings and applies them to its field in
 * updateText, which is why most tests change something, update and then read the field. Focus is
 * simulated by sending events to the field directly.
 */
#include "framework/asxml/asxml.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "framework/test_screen.hpp"
#include "framework/text/str_utils.hpp"
#include "framework/text/text.hpp"
#include "framework/text/text_stylesheet_converter.hpp"
#include "platform/input_events.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;

TEST(StrUtils, GroupsFromTheRight) {
    struct Case {
        const char* value;
        const char* grouped;
    };
    // A minus sign counts as a character. "-1234" happens to come out well, but "-123" has four
    // characters, so a separator lands right after the sign.
    const Case cases[] = {
        {"1234567", "1,234,567"}, {"123456", "123,456"}, {"1234", "1,234"}, {"123", "123"},
        {"-1234", "-1,234"},      {"-123", "-,123"},     {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StrUtils::addSeparator(c.value, 3, ","), c.grouped);
    }
    // A group size of 0 leaves the text as it is.
    EXPECT_EQ(StrUtils::addSeparator("1234", 0, ","), "1234");
    // The ampersand in the input is escaped once, and the ampersands of the inserted entities are
    // not escaped again.
    EXPECT_EQ(StrUtils::escapeHtml(R"(<b a="1">'&'</b>)"), "&lt;b a=&quot;1&quot;&gt;&apos;&amp;&apos;&lt;/b&gt;");
}

TEST(TextStylesheetConverter, MergesGlobalSelectorsAndConvertsColours) {
    EXPECT_FALSE(TextStylesheetConverter::ready());
    StyleSheet2 sheet;
    // body and * both feed .body_global: the later colour wins, and the font size from body
    // remains. .m and m meet in the same way under ".m". The unknown colour mauve is passed on
    // with a "#" in front, and the font name loses its space.
    sheet.parseCSS("body{color:white;font-size:12}*{color:black}a{color:blue}"
                   ".m{font-family:Courier New;color:0x0099CC}m{color:mauve;font-size:12px}");
    TextStylesheetConverter::init(sheet);
    ASSERT_TRUE(TextStylesheetConverter::ready());
    const auto styles = TextStylesheetConverter::process("").styleSheet;
    const std::map<std::string, std::string> global{{"color", "#000000"}, {"fontSize", "12"}};
    EXPECT_EQ(styles->at(".body_global"), global);
    EXPECT_EQ(styles->at(".a").at("color"), "#0000ff");
    const std::map<std::string, std::string> merged{
        {"color", "#mauve"}, {"fontFamily", "CourierNew"}, {"fontSize", "12px"}};
    EXPECT_EQ(styles->at(".m"), merged);
}

TEST(TextStylesheetConverter, WrapsContentAndLinks) {
    struct Case {
        const char* content;
        const char* shown;
    };
    // The span for a link goes around the whole <a> element, and the global span goes around
    // everything, even when the content is empty.
    const Case cases[] = {
        {"go <a href='x'>here</a>", "<span class='body_global'>go <span class='a'><a href='x'>here</a></span></span>"},
        {"word", "<span class='body_global'>word</span>"},
        {"", "<span class='body_global'></span>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(TextStylesheetConverter::process(c.content).content, c.shown);
    }
}

struct Texts {
    support::TestRuntime runtime;

    // Makes the converter ready before make can hand out a text.
    Texts() {
        StyleSheet2 sheet;
        sheet.parseCSS("body{font-size:12}.title{font-size:20}");
        TextStylesheetConverter::init(sheet);
    }

    // The text is on the stage but has not been updated; the tests call updateText themselves.
    std::shared_ptr<Text> make(bool input = false) {
        auto text = std::make_shared<Text>();
        if (input) {
            text->setType("input");
        }
        runtime->stage().addChild(text);
        return text;
    }
};

TEST(Text, WrapsItsContentInOneSpanAtEachUpdate) {
    Texts texts;
    auto text = texts.make();
    int updates = 0;
    std::string shownEvent;
    // The event is turned into a string inside the handler, while it is being dispatched, and so
    // reports the phase atTarget.
    text->addEventListener(TextInterfaceEvent::UPDATE, platform::Handler([&](TextInterfaceEvent& event) {
                               ++updates;
                               shownEvent = event.toString();
                           }));
    text->cssClass = "title";
    text->setValue("Hi\r\nthere");
    text->updateText();
    // The second update starts from the stored value again, so the span does not nest and the text
    // does not grow.
    text->updateText();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(shownEvent, "[TextEvent type=\"text_update\" bubbles=false cancelable=false eventPhase=atTarget]");
    // The value keeps its own line breaks, while the field shows "\r\n" as a single break: two
    // lines, not three.
    EXPECT_EQ(text->value(), "Hi\r\nthere");
    EXPECT_EQ(text->textField()->text(), "Hi\nthere");
    EXPECT_EQ(text->textField()->lineCount(), 2);

    auto empty = texts.make();
    empty->updateText();
    EXPECT_EQ(empty->textField()->text(), "");
}

TEST(Text, ShowsSettingsOnlyAtTheNextUpdate) {
    Texts texts;
    auto text = texts.make();
    text->setValue("a rather long line of text");
    text->updateText();
    // The width without a limit, kept to show that setting a limit changes nothing until the
    // update.
    const double natural = text->textField()->width();
    text->setMaxWidth(40);
    EXPECT_EQ(text->textField()->width(), natural);
    text->updateText();
    EXPECT_EQ(text->textField()->width(), 40);
    // The limit is not handed to the layout part of the element, whose own maximum stays unset.
    // Unset is NaN, which equals nothing, itself included, hence isnan.
    EXPECT_TRUE(std::isnan(text->LayoutSprite::maxWidth()));

    text->fillPlaceholder({120, 30});
    // With -1 the text takes its width from the placeholder, 120 here, again at the next update.
    text->setMaxWidth(-1);
    EXPECT_EQ(text->textField()->width(), 40);
    text->updateText();
    EXPECT_EQ(text->textField()->width(), 120);

    // The fraction is dropped; rounding would have given 21.
    text->setMaxHeight(20.7);
    text->updateText();
    EXPECT_EQ(text->textField()->height(), 20);
}

TEST(Text, InputBoxKeepsItsHint) {
    Texts texts;
    auto box = texts.make(true);
    box->legendText = "your nickname...";
    box->legendColor = 0x888888;
    box->errorColor = 0xFF0000;
    box->updateText();
    platform::TextField& field = *box->textField();
    const auto typed = field.textColor();
    EXPECT_EQ(field.text(), "your nickname...");
    EXPECT_EQ(field.textColor(), 0x888888U);
    EXPECT_EQ(box->typedText(), "") << "a hint is no value";

    // Gaining focus clears the hint, and leaving the field empty brings it back. In neither case
    // does it count as typed text.
    field.dispatchEvent(platform::FocusEvent(platform::FocusEvent::FOCUS_IN));
    EXPECT_EQ(field.text(), "");
    field.dispatchEvent(platform::FocusEvent(platform::FocusEvent::FOCUS_OUT));
    EXPECT_EQ(field.text(), "your nickname...");
    EXPECT_EQ(box->typedText(), "");

    // Typed, even as the hint's own words, it is a value.
    field.dispatchEvent(platform::FocusEvent(platform::FocusEvent::FOCUS_IN));
    // The words equal the hint, yet they count as a value, so comparing the text with legendText
    // could not tell the two apart.
    field.setText("your nickname...");
    field.dispatchEvent(platform::FocusEvent(platform::FocusEvent::FOCUS_OUT));
    EXPECT_EQ(box->typedText(), "your nickname...");

    field.dispatchEvent(platform::FocusEvent(platform::FocusEvent::FOCUS_IN));
    field.setText("monkey");
    // With a hint set, an update discards what was typed. The box without a hint at the end of
    // this test keeps its text.
    box->updateText();
    EXPECT_EQ(field.text(), "your nickname...");

    // An error takes the place of the hint: it has its own colour, is not a value and goes at the
    // next focus.
    box->setError(" 3 chars minimum");
    EXPECT_EQ(field.text(), " 3 chars minimum");
    EXPECT_EQ(field.textColor(), 0xFF0000U);
    EXPECT_EQ(box->typedText(), "");
    field.dispatchEvent(platform::FocusEvent(platform::FocusEvent::FOCUS_IN));
    EXPECT_EQ(field.text(), "");
    (void)typed;

    // A text put in by the program counts as typed: the next focus keeps it.
    box->updateText();
    box->setTypedText("Kiki");
    EXPECT_EQ(box->typedText(), "Kiki");
    EXPECT_NE(field.textColor(), 0x888888U) << "not in the hint's colour";
    field.dispatchEvent(platform::FocusEvent(platform::FocusEvent::FOCUS_IN));
    EXPECT_EQ(field.text(), "Kiki");

    auto plain = texts.make(true);
    plain->updateText();
    plain->textField()->setText("kept");
    plain->updateText();
    EXPECT_EQ(plain->textField()->text(), "kept");
    EXPECT_EQ(plain->typedText(), "kept");
}

// setError is refused at once, but a wrong type or template is accepted by its setter and reported
// by the next update.
TEST(Text, RefusesBadSettings) {
    Texts texts;
    auto text = texts.make();
    EXPECT_EQ(errorOf([&] { text->setError("x"); }), "function setError is only available for type input");
    text->setType("password");
    EXPECT_EQ(errorOf([&] { text->updateText(); }),
              "wrong value for property Text.type (password) possible values are input and dynamic");
    auto templated = texts.make();
    templated->setTemplate("no.such.Symbol");
    EXPECT_EQ(errorOf([&] { templated->updateText(); }), "Text.template : class \"no.such.Symbol\" is not registered");
}

TEST(Text, AnnouncesEachPictureOfItsContent) {
    struct Case {
        const char* content;
        int updates;
    };
    // A picture adds one announcement to the one for the update itself, hence 2. The id with a
    // hyphen brings no second announcement.
    const Case cases[] = {
        {"<img src='icon.png' id='pic_1'>", 2},
        {"<img src='icon.png' id='pic-1'>", 1},
        {"no picture", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // A new runtime for each case, so that nothing pending from one case is counted in the
        // next.
        Texts texts;
        auto text = texts.make();
        int updates = 0;
        text->addEventListener(TextInterfaceEvent::UPDATE, platform::Handler([&] { ++updates; }));
        text->setValue(c.content);
        text->updateText();
        // Lets the loop run, since the announcement for a picture may come after updateText has
        // returned.
        texts.runtime->advanceFrames(3);
        EXPECT_EQ(updates, c.updates);
    }
}

TEST(Text, IsUpdatedOnceByTheMarkup) {
    TestScreen screen;
    ASXML::registerClass(Text::reflection());
    StyleSheet2 sheet;
    sheet.parseCSS("body{font-size:12}");
    TextStylesheetConverter::init(sheet);
    // CDATA keeps the <b> tags as part of the text instead of making them child elements. No
    // updateText is called here: the build has done it. "Hi you" is longer than the limit of 4,
    // which is stored but does not cut this content.
    screen.build(R"(<Text id="hello" cssClass="title" maxChars="4"><![CDATA[Hi <b>you</b>]]></Text>)");
    const auto text = screen.get<Text>("hello");
    ASSERT_TRUE(text->textField());
    EXPECT_EQ(text->textField()->text(), "Hi you");
    EXPECT_EQ(text->maxChars, 4);
}

} // namespace
} // namespace tamblor::framework
