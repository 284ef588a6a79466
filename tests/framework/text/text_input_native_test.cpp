/*
 * Checks what a native input box shows as it gains and loses focus and is updated, with and
 * without a hint. The box puts its text, colour and width into the native field during updateText,
 * so the tests change a setting, update, and then read the field. The text styles must be ready
 * before an update can show the real content.
 */
#include "framework/text/text_input_native.hpp"

#include "framework/asxml/asxml.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "framework/test_screen.hpp"
#include "framework/text/text_stylesheet_converter.hpp"
#include "platform/input.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

// Any sheet will do; its one rule is there to make the converter ready.
void makeConverterReady() {
    StyleSheet2 sheet;
    sheet.parseCSS("body{font-size:12}");
    TextStylesheetConverter::init(sheet);
}

TEST(TextInputNative, ShowsItsHintUntilFocused) {
    TestScreen screen(2);
    // The markup names this class as an element, so it must be registered before build.
    ASXML::registerClass(TextInputNative::reflection());
    makeConverterReady();
    screen.build(R"(<TextInputNative id="nick" legendText="Your name" legendColor="0x999999"
                        inputColor="0x112233" maxChars="4"/>)");
    const auto box = screen.get<TextInputNative>("nick");
    const auto& input = box->nativeInput();
    EXPECT_EQ(input->text(), "") << "nothing shows before the first update";
    box->updateText();
    EXPECT_EQ(input->text(), "Your name");
    EXPECT_EQ(input->textColor(), 0x999999u);
    EXPECT_EQ(input->width(), TextInputNative::DEFAULT_WIDTH);
    // The click gives the field focus, which removes the hint and switches to the input colour.
    screen.runtime().click(*input);
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(input->textColor(), 0x112233u);
    screen->input().type("abcdef");
    EXPECT_EQ(input->text(), "abcd") << "the character limit";
    box->updateText();
    EXPECT_EQ(input->text(), "Your name") << "each update brings the hint back, whatever was typed";
    screen.runtime().click(*input);
    // Taking the focus away while the field is empty brings the hint back, without another update.
    screen->stage().setFocus(nullptr);
    EXPECT_EQ(input->text(), "Your name") << "left empty, the hint returns";
    EXPECT_TRUE(box->legendActive());
}

TEST(TextInputNative, ShowsItsValueWithoutAHint) {
    support::TestRuntime runtime;
    TextInputNative box;
    box.updateText();
    // Has to be read before makeConverterReady; once the styles are ready, an update shows the
    // value instead.
    EXPECT_EQ(box.nativeInput()->text(), TextInputNative::FIRST_TEXT) << "until the styles are ready";
    makeConverterReady();
    box.updateText();
    EXPECT_EQ(box.nativeInput()->text(), "") << "an unset value shows empty";
    // Value and width are set together, and a single update brings both to the field.
    box.setValue("Jo");
    box.setWidth(120);
    box.updateText();
    EXPECT_EQ(box.nativeInput()->text(), "Jo");
    EXPECT_EQ(box.nativeInput()->width(), 120);
}

TEST(TextInputNative, KeepsAWidthGivenAsAnyElementUntilItsNextUpdate) {
    // Set through the laid-out element's own setter, as code that holds it as an element does: the width is only
    // kept, and the box takes it at its next update.
    support::TestRuntime runtime;
    TextInputNative box;
    box.updateText();
    // The call goes through the base type, so it is the setter of LayoutSprite that has to leave
    // the field untouched.
    LayoutSprite& element = box;
    element.setWidth(320);
    EXPECT_EQ(box.nativeInput()->width(), TextInputNative::DEFAULT_WIDTH);
    box.updateText();
    EXPECT_EQ(box.nativeInput()->width(), 320);
}

} // namespace
} // namespace tamblor::framework
