/*
 * Exercises the form inputs on a real stage: text fields with hints and errors, checkboxes and
 * exclusive groups, and file uploads. A text input works through a platform text field, where it
 * shows in turn the hint, the typed text or an error, and a checkbox shows its state through the
 * labelled frames of a clip. Uploads run from a click through a recording file picker to a
 * loopback server, and the answer is read back from the input. Small builders supply fields and
 * clips, and UploadFixture wires the upload parts together.
 */
#include "framework/display/form_inputs.hpp"

#include "platform/clip.hpp"
#include "platform/input.hpp"
#include "platform/loop.hpp"
#include "platform/shape.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "support/loopback_server.hpp"
#include "support/recorders.hpp"
#include "support/temporary_folder.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tamblor::framework {
namespace {

using support::errorOf;
using support::TestRuntime;

// The field goes on the stage because the tests give it the focus and type into it through the
// runtime.
std::shared_ptr<platform::TextField> fieldOnStage(TestRuntime& runtime) {
    auto field = std::make_shared<platform::TextField>();
    field->setInput(true);
    field->setWidth(200);
    runtime->stage().addChild(field);
    return field;
}

std::shared_ptr<InputText> textInput(const std::shared_ptr<platform::TextField>& field) {
    auto input = std::make_shared<InputText>();
    input->setName("nick");
    input->info = "your nickname";
    input->info_required = "needed";
    input->color = 0x111111;
    input->color_error = 0xCC0000;
    input->setTf(field);
    // Comes last, because it puts the hint into the field and so needs both the hint text and the
    // field to be set.
    input->reset();
    return input;
}

// A checkbox accepts a clip only if it has frames labelled "on" and "off"; a clip without both is
// refused with an error.
std::shared_ptr<platform::Clip> boxClip() {
    auto clip = std::make_shared<platform::Clip>();
    clip->addFrame("off", {std::make_shared<platform::Shape>(10, 10, 0x000000)});
    clip->addFrame("on", {std::make_shared<platform::Shape>(10, 10, 0xFFFFFF)});
    return clip;
}

TEST(InputText, BringsBackWhatWasTypedAfterAnError) {
    TestRuntime runtime;
    auto field = fieldOnStage(runtime);
    auto input = textInput(field);
    EXPECT_EQ(field->text(), "your nickname");
    EXPECT_FALSE(input->isFilled()) << "a hint is no content";
    runtime->stage().setFocus(field.get());
    EXPECT_EQ(field->text(), "") << "focus clears the hint";
    EXPECT_FALSE(input->isFilled()) << "focused and left empty";
    runtime->input().type("bob");
    EXPECT_TRUE(input->isFilled());
    // Leaving the field first means that the later focus is a new one, which is what swaps the
    // error for the typed text.
    runtime->stage().setFocus(nullptr);
    // The error replaces the text on display, but "bob" is kept aside and returns with its normal
    // colour at the next focus.
    input->setError("Format incorrect");
    EXPECT_EQ(field->text(), "Format incorrect");
    EXPECT_EQ(field->textColor(), 0xCC0000u);
    EXPECT_TRUE(input->isErrorFilled());
    EXPECT_FALSE(input->isFilled()) << "a field showing its error is not filled";
    runtime->stage().setFocus(field.get());
    EXPECT_EQ(field->text(), "bob");
    EXPECT_EQ(field->textColor(), 0x111111u);
    EXPECT_FALSE(input->isErrorFilled());
    EXPECT_TRUE(input->isFilled());
}

TEST(InputText, ChecksTheEmailFormat) {
    struct Case {
        const char* address;
        bool valid;
    };
    // The name before the last dot needs at least two characters and the ending two to four
    // lower-case letters: "info" passes, "f" and "france" do not. The whole text must match, so
    // one trailing space is enough to fail.
    const Case cases[] = {
        {"jo.k-2@ab.fr", true},   {"jo.k-2@Ab.fr", false}, {"jo@a.fr", false}, {"jo@ab.france", false},
        {"jo@sub.ab.info", true}, {"@ab.fr", false},       {"jo@ab.f", false}, {"jo ab@ab.fr", false},
        {"jo@ab.fr ", false},     {"jo@@ab.fr", false},
    };
    TestRuntime runtime;
    auto field = fieldOnStage(runtime);
    auto input = textInput(field);
    input->setRegex("email");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        input->setContent(c.address);
        EXPECT_EQ(input->matchesFormat(), c.valid);
    }
    // An unknown format name raises an error at once, instead of leaving the input without a
    // check.
    EXPECT_EQ(errorOf([&] { input->setRegex("phone"); }), "regex phone doesn't exist");
}

TEST(InputText, ConvertsTypedTextToCapitals) {
    TestRuntime runtime;
    auto field = fieldOnStage(runtime);
    auto input = textInput(field);
    input->upperCase = true;
    runtime->stage().setFocus(field.get());
    runtime->input().type("ab1c");
    // Letters are converted and other characters pass through, so "ab1c" becomes "AB1C".
    EXPECT_EQ(input->content(), "AB1C");
}

TEST(InputText, TakesSettingsBeforeItsField) {
    // Created before the runtime and without a field, to show that settings can be made while
    // there is nothing to apply them to.
    InputText input;
    input.setTabIndex(4);
    input.setMaxChars(3);
    TestRuntime runtime;
    auto field = fieldOnStage(runtime);
    input.setTf(field);
    input.setTabIndex(5);
    EXPECT_EQ(field->tabIndex(), 5);
    InputCheckbox box;
    box.setChecked(true);
    EXPECT_TRUE(box.checked()) << "the state is kept without a clip";
    box.setMc(boxClip());
    // The state set earlier is not carried over to a clip attached later, which starts at "off".
    EXPECT_EQ(box.mc()->currentLabel(), "off");
}

TEST(InputCheckbox, SendsItsStateAtEveryWrite) {
    InputCheckbox box;
    box.setMc(boxClip());
    std::vector<std::string> sent;
    const platform::Handler record([&](platform::Event& event) { sent.push_back(event.type()); });
    box.addEventListener(CheckboxEvent::CHECK, record);
    box.addEventListener(CheckboxEvent::UNCHECK, record);
    box.setChecked(true);
    // Writing the same state again still sends an event, so listeners must cope with repeats. The
    // reset then sends "unCheck".
    box.setChecked(true);
    box.reset();
    EXPECT_EQ(sent, (std::vector<std::string>{"check", "check", "unCheck"}));
    EXPECT_EQ(box.mc()->currentLabel(), "off");
    auto bare = std::make_shared<platform::Clip>();
    bare->addFrame("on", {});
    EXPECT_NE(errorOf([&] { box.setMc(bare); }).find("\"on\" and \"off\""), std::string::npos);
}

TEST(RadioGroup, KeepsOneBoxOfAnExclusiveGroup) {
    TestRuntime runtime;
    RadioGroup group(true);
    std::vector<std::shared_ptr<InputCheckbox>> boxes;
    for (int i = 0; i < 3; ++i) {
        auto box = std::make_shared<InputCheckbox>();
        box->setMc(boxClip());
        // The boxes are 10 wide and stand 20 apart, so a click on one cannot touch its neighbour.
        box->mc()->setX(20 * i);
        runtime->stage().addChild(box->mc());
        group.add(box);
        boxes.push_back(box);
    }
    // Done before the listeners are added, so this event does not enter the record.
    boxes[0]->setChecked(true);
    std::vector<std::string> sent;
    const platform::Handler record([&](platform::Event& event) { sent.push_back(event.type()); });
    group.addEventListener(CheckboxEvent::CHECK, record);
    group.addEventListener(CheckboxEvent::UNCHECK, record);
    runtime.click(*boxes[1]->mc());
    // Checking the second box unchecks the first, but the group reports just the "check" and not
    // the box that gave way.
    EXPECT_EQ(sent, (std::vector<std::string>{"check"}));
    EXPECT_FALSE(boxes[0]->checked());
    EXPECT_TRUE(boxes[1]->checked());
    EXPECT_FALSE(boxes[2]->checked());
    // A click on the checked box unchecks it, so an exclusive group can end up with no box
    // checked.
    runtime.click(*boxes[1]->mc());
    EXPECT_EQ(sent, (std::vector<std::string>{"check", "unCheck"}));
    EXPECT_EQ(errorOf([&] { group.add(std::make_shared<InputText>()); }), "arg must be of type Checkbox or RadioGroup");
}

using support::FilePickerRecorder;

// Joins an upload input to a field, a button, a loading sign, a recorded file picker and a local
// server, so that a test only sets the address and picks a file.
class UploadFixture {
public:
    UploadFixture() : picker(std::make_shared<FilePickerRecorder>()), runtime(settings(picker)) {
        field = fieldOnStage(runtime);
        button = std::make_shared<platform::Sprite>();
        // The button needs a drawn area to be clicked. It stands at 300, clear of the field, which
        // is 200 wide.
        button->graphics().fillRect({0, 0, 20, 20}, 0x00AA00);
        button->setX(300);
        runtime->stage().addChild(button);
        // Never placed on the stage: the tests read its visible flag and nothing else.
        loading = std::make_shared<platform::Sprite>();
        input = std::make_shared<InputUpload>();
        input->setName("picture");
        input->info_valid = "stored";
        input->info_error = "refused";
        input->info_filesize = "too large";
        input->color = 0x222222;
        input->color_error = 0xCC0000;
        input->setTf(field);
        input->setBtn(button);
        input->setLoading(loading);
        // Runs after the texts, colours and parts are set, so the input starts from a complete
        // setup.
        input->reset();
    }

    static platform::Settings settings(const std::shared_ptr<FilePickerRecorder>& picker) {
        platform::Settings s;
        s.filePicker = picker;
        return s;
    }

    /// Picks a file of that many bytes with the button.
    void pick(std::uintmax_t size) {
        picker->file = folder.path() + "/photo.png";
        // The stream is a temporary that closes here, so the file has its full size before the
        // click makes the input look at it.
        std::ofstream(picker->file, std::ios::binary) << std::string(size, 'x');
        runtime.click(*button);
        // Lets the picked file reach the input without waiting for the transfer, so a test can
        // still see the uploading state; a later advance completes it.
        runtime->advance(0, platform::Runtime::Requests::Ignore);
    }

    support::TemporaryFolder folder;
    // Must be declared before the runtime, whose settings are built from it in the constructor's
    // initialiser list.
    std::shared_ptr<FilePickerRecorder> picker;
    TestRuntime runtime;
    support::LoopbackServer server;
    std::shared_ptr<platform::TextField> field;
    std::shared_ptr<platform::Sprite> button;
    std::shared_ptr<platform::Sprite> loading;
    std::shared_ptr<InputUpload> input;
};

TEST(InputUpload, SendsFilesUpToTheSizeLimit) {
    struct Case {
        const char* name;
        std::uintmax_t size;
        bool sent;
    };
    // The limit is inclusive: 2,000,000 bytes are sent, while one byte more is refused before any
    // request leaves.
    const Case cases[] = {{"at the limit", 2'000'000, true}, {"a byte over", 2'000'001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadFixture f;
        // The body of the answer is the path of the stored file, which the input must keep
        // unchanged.
        f.server.answer("/upload.php", "files/photo.png");
        f.input->action = f.server.url("/upload.php");
        f.pick(c.size);
        if (!c.sent) {
            EXPECT_FALSE(f.input->isUploading());
            EXPECT_EQ(f.field->text(), "too large");
            EXPECT_TRUE(f.server.requests().empty());
            continue;
        }
        EXPECT_TRUE(f.input->isUploading());
        EXPECT_TRUE(f.loading->visible());
        EXPECT_EQ(f.field->text(), "photo.png");
        f.runtime->advance(100);
        EXPECT_FALSE(f.input->isUploading());
        EXPECT_FALSE(f.loading->visible());
        EXPECT_EQ(f.input->pathfile(), "files/photo.png") << "the answer is kept as it stands";
        EXPECT_EQ(f.field->text(), "stored");
        ASSERT_EQ(f.server.requests().size(), 1u);
        const auto request = f.server.requests()[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.fileName, "photo.png");
        ASSERT_EQ(request.fields.size(), 1u);
        EXPECT_EQ(request.fields[0].first, InputUpload::FILE_FIELD);
        // The field holds the raw bytes of the file, so its length shows that nothing was cut or
        // added on the way.
        EXPECT_EQ(request.fields[0].second.size(), c.size);
    }
}

TEST(InputUpload, KeepsItsPathWhenTheServerRefuses) {
    UploadFixture f;
    f.server.answer("/upload.php", "a/first.png");
    f.input->action = f.server.url("/upload.php");
    // The pattern list is split at the semicolon, and the picker receives two separate patterns.
    f.input->extensions = "*.png;*.jpg";
    f.input->filtername = "Pictures";
    f.pick(10);
    f.runtime->advance(100);
    // The answer "0" means a refusal. It shows the error text and colour but leaves the path from
    // the first upload in place.
    f.server.answer("/upload.php", "0");
    f.pick(10);
    f.runtime->advance(100);
    EXPECT_EQ(f.input->pathfile(), "a/first.png");
    EXPECT_EQ(f.field->text(), "refused");
    EXPECT_EQ(f.field->textColor(), 0xCC0000u);
    EXPECT_EQ(f.picker->filterNames[0], "Pictures");
    EXPECT_EQ(f.picker->patternLists[0], (std::vector<std::string>{"*.png", "*.jpg"}));
}

TEST(InputUpload, LeavesTheUploadingStateWhenTheTransferFails) {
    UploadFixture f;
    // Past start-up a failed transfer becomes a logged warning, so the test can go on and look at
    // the state of the input.
    platform::Loop::startupComplete();
    // An address where the connection is refused, so the failure comes from the transfer itself
    // and not from an answer.
    f.input->action = support::LoopbackServer::refusingUrl() + "upload.php";
    f.pick(10);
    f.runtime->advance(100);
    EXPECT_EQ(f.runtime.takeWarnings().size(), 1u) << "the failure is raised and logged";
    EXPECT_FALSE(f.input->isUploading()) << "it no longer blocks the form";
    EXPECT_FALSE(f.loading->visible());
    EXPECT_EQ(f.field->text(), "refused");
    // No upload has succeeded in this fixture, so there is no earlier path to fall back on.
    EXPECT_FALSE(f.input->pathfile());
    f.input->enable(false);
    f.runtime.click(*f.button);
    f.runtime->advance(0);
    // The one entry comes from the pick above; the click on the disabled input adds none.
    EXPECT_EQ(f.picker->filterNames.size(), 1u) << "a disabled input opens no dialog";
}

} // namespace
} // namespace tamblor::framework
