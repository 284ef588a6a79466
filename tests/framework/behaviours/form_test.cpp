/*
 * Drives a form through a whole screen: markup is built, fields are clicked and typed into, and
 * requests go to a server on the local machine. A helper class builds the screen and records the
 * form's events, and the tests read those events, the message line and the requests received.
 * Submitting raises its first events at once, while a reply or a failure arrives only when the
 * stage is advanced. Servers, pickers and browsers must therefore be set up before the screen is
 * built, and time advanced before a result is read.
 */
#include "framework/behaviours/form.hpp"

#include "framework/asxml/asxml.hpp"
#include "framework/display/form_inputs.hpp"
#include "framework/test_screen.hpp"
#include "platform/clip.hpp"
#include "platform/input.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "support/loopback_server.hpp"
#include "support/recorders.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::TextField;

// Box is the symbol behind the cb_ children and has the two labelled frames, off and on. Plain has
// a single unlabelled drawing and serves where a child only has to exist.
constexpr std::string_view LIBRARY = R"(
    <symbol name="Box"><frame label="off"><rect width="10" height="10"/></frame>
        <frame label="on"><rect width="10" height="10" color="#FFFFFF"/></frame></symbol>
    <symbol name="Plain"><rect width="10" height="10"/></symbol>
    <symbol name="SendButton"><rect width="40" height="20" color="#00AA00"/></symbol>)";

/// A form at the top left: an e-mail field, a nickname field, one box to agree, a submit button and a message line.
std::string contactForm(std::string_view formAttributes, std::string_view declared = "",
                        std::string_view extraChildren = "") {
    // The first argument lands inside the Form tag, the second between its tags as declared inputs
    // and messages, and the third after the built-in children of the owner. The form derives input
    // names from child names: text_email gives email and cb_agree gives agree. Inputs are required
    // unless declared otherwise, so a test that wants a valid submission must fill in all three or
    // declare them optional.
    return R"(<is id="form"><behaviours><Form )" + std::string(formAttributes) + ">" + std::string(declared) +
           R"(</Form></behaviours>
        <TextField name="text_email" x="0" y="0" width="150"/>
        <TextField name="text_nick" x="0" y="30" width="150"/>
        <Box name="cb_agree" x="0" y="60"/>
        <SendButton name="submit" x="0" y="90"/>
        <Plain name="loading" x="200" y="0"/>
        <TextField name="output" x="0" y="120" width="300"/>)" +
           std::string(extraChildren) + "</is>";
}

// Holds a built screen with its form and a record of the form's events. The listener captures this
// object's address, so it must not be copied or moved while the form can still raise events.
class FormScreen {
public:
    // The settings are handed over here, so recorders have to be put into them before
    // construction.
    explicit FormScreen(const std::string& markup, platform::Settings settings = {}) : screen(1, std::move(settings)) {
        screen.setLibrary(LIBRARY);
        // The markup names these classes, so they must be registered before it is built.
        ASXML::registerClass(Form::reflection());
        ASXML::registerClass(TextField::reflection());
        screen.build(markup);
        // The form is expected as the first behaviour of the element; the cast gives null for
        // anything else.
        form = std::dynamic_pointer_cast<Form>(screen.get("form")->getBehaviour(0));
        platform::Loop::startupComplete();
        // The listeners are attached after the build, so events raised during set-up are not
        // recorded. All four types go into one list, which lets a test check their order relative
        // to each other.
        for (const std::string_view type :
             {FormEvent::SUBMIT, FormEvent::ERROR_SUBMIT, FormEvent::VALID_SUBMIT, FormEvent::COMPLETE_SERVER}) {
            form->addEventListener(type, platform::Handler([this](FormEvent& event) {
                                       events.push_back(event.type());
                                       // Each event overwrites all four fields, so they describe
                                       // the latest event only. The type is not copied: last keeps
                                       // the one it was constructed with, and tests read types
                                       // from the events list.
                                       last.listErrors = event.listErrors;
                                       last.inputs = event.inputs;
                                       last.serverOutput = event.serverOutput;
                                       last.submitID = event.submitID;
                                   }));
        }
    }

    [[nodiscard]] std::shared_ptr<TextField> field(std::string_view name) const {
        // Gives null when the child is missing its expected type, for example a sprite under a
        // text name.
        return std::dynamic_pointer_cast<TextField>(screen.get("form")->childByName(name));
    }

    /// Clicks the field and types into it.
    void type(std::string_view name, std::string_view text) {
        const auto target = field(name);
        // Typed text goes to the focused field, so the click has to come first. It also takes away
        // a hint or error text shown in the field.
        screen.runtime().click(*target);
        screen->input().type(text);
    }

    void clickSubmit() { screen.runtime().click(*screen.get("form")->childByName("submit")); }

    [[nodiscard]] std::string message() const { return field("output")->text(); }

    TestScreen screen;
    std::shared_ptr<Form> form;
    std::vector<std::string> events;
    FormEvent last{FormEvent::SUBMIT};
};

TEST(Form, PostsItsValuesToTheServer) {
    support::LoopbackServer server;
    // The reply is a list of pairs: status picks the message with the same status among the server
    // ones, and id is there to show that other pairs reach the listener.
    server.answer("/contact.php", "status=1&id=7");
    FormScreen s(contactForm(R"(action=")" + server.url("/contact.php") + R"(")",
                             R"(<InputText name="email" regex="email" info="e-mail"/>
                                <InputHidden name="origin" value="menu"/>
                                <OutputDef type="server" status="1" msg="Thanks"/>)"));
    // The info text stands in the field while the input is empty.
    EXPECT_EQ(s.field("text_email")->text(), "e-mail");
    s.type("text_email", "jo@ab.fr");
    s.type("text_nick", "Jo");
    s.screen.runtime().click(*s.screen.get("form")->childByName("cb_agree"));
    s.clickSubmit();
    // Both events are raised during the click itself, before any reply has been handled.
    EXPECT_EQ(s.events, (std::vector<std::string>{"formSubmit", "validSubmit"}));
    EXPECT_FALSE(s.form->submissionEnabled()) << "one request at a time";
    EXPECT_TRUE(s.screen.get("form")->childByName("loading")->visible());
    // Called while the first request is still open. It must not even raise formSubmit, so the
    // count stays at two.
    s.form->submit();
    EXPECT_EQ(s.events.size(), 2u) << "a submission in flight sends nothing more";
    // Advancing lets the request finish and hands the reply to the form.
    s.screen->advance(100);
    EXPECT_EQ(s.events.back(), "formCompleteServer");
    EXPECT_EQ(s.last.serverOutput.at("id"), "7");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The box has no value of its own and sends 1. The hidden input sends its fixed value, and the
    // control named submit, having no suffix, gives the submitID default.
    const platform::FormFields sent{
        {"agree", "1"}, {"email", "jo@ab.fr"}, {"nick", "Jo"}, {"origin", "menu"}, {"submitID", "default"}};
    EXPECT_EQ(requests[0].fields, sent);
    EXPECT_EQ(s.message(), "Thanks");
    EXPECT_EQ(s.field("text_email")->text(), "e-mail") << "a stored reply resets the inputs";
    EXPECT_TRUE(s.form->submissionEnabled());
    EXPECT_FALSE(s.screen.get("form")->childByName("loading")->visible());
}

TEST(Form, PostsItsValuesInTheOrderOfItsInputs) {
    support::LoopbackServer server;
    server.answer("/contact.php", "status=1");
    // Declared inputs come first, in markup order; those made for undeclared children follow. The second "zone"
    // takes the first one's place.
    FormScreen s(contactForm(R"(action=")" + server.url("/contact.php") + R"(")",
                             R"(<InputHidden name="zone" value="north"/>
                                <InputText name="nick"/>
                                <InputHidden name="app" value="1"/>
                                <InputHidden name="zone" value="south"/>)"));
    // Typing email before nick shows that neither the order of typing nor that of the children
    // decides the order sent for declared inputs.
    s.type("text_email", "jo@ab.fr");
    s.type("text_nick", "Jo");
    s.screen.runtime().click(*s.screen.get("form")->childByName("cb_agree"));
    s.clickSubmit();
    s.screen->advance(100);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The second zone keeps the first position but brings its own value, south. Then come nick and
    // app as declared, email and agree from the children, and submitID last. The at sign is
    // percent-encoded as %40. The raw body is compared because the order is the point here.
    EXPECT_EQ(requests[0].body, "zone=south&nick=Jo&app=1&email=jo%40ab.fr&agree=1&submitID=default");
}

TEST(Form, ShowsTheMostSpecificMessage) {
    // The general message stands before the specific one, so a choice of the first match would
    // show the wrong text.
    FormScreen s(contactForm("", R"(<OutputDef status="required" msg="something is missing"/>
                                    <OutputDef name="email" msg="we need your e-mail"/>
                                    <OutputDef msg="please check"/>
                                    <OutputDef status="init" msg="hello"/>)"));
    EXPECT_EQ(s.message(), "hello") << "the state init at reset";
    EXPECT_EQ(s.field("output")->textColor(), 0x000000u);
    s.clickSubmit();
    EXPECT_EQ(s.events, (std::vector<std::string>{"formSubmit", "formErrorSubmit"}));
    // Nothing was filled in, so email, nick and agree are all reported, in the order of their
    // children.
    ASSERT_EQ(s.last.listErrors.size(), 3u);
    EXPECT_EQ(s.last.listErrors[0]->toString(), "[OutputDef type:text status:required name:email]");
    EXPECT_EQ(s.last.listErrors[2]->toString(), "[OutputDef type:checkbox status:required name:agree]");
    // For the missing e-mail the definitions score 1 for the status, 3 for the name and 0 for the
    // one without conditions; the one for init does not match. The highest score wins.
    EXPECT_EQ(s.message(), "we need your e-mail") << "a name scores 3, a status 1, nothing 0";
    EXPECT_EQ(s.field("output")->textColor(), 0xCC0000u);
    // The input also shows the error in its own field, apart from the message line.
    EXPECT_EQ(s.field("text_email")->text(), "Champ requis");
}

TEST(Form, ReportsFormatErrorsAndKeepsWhatWasTyped) {
    // With nick optional and the box ticked below, the address is the only thing left that can
    // fail.
    FormScreen s(contactForm("", R"(<InputText name="email" regex="email"/><InputText name="nick" required="false"/>
                                    <OutputDef type="text" status="format" msg="bad address"/>)"));
    // The capital J makes the address fail the email pattern, while the same address in lower case
    // is accepted in other tests.
    s.type("text_email", "Jo@ab.fr");
    s.screen.runtime().click(*s.screen.get("form")->childByName("cb_agree"));
    s.clickSubmit();
    ASSERT_EQ(s.last.listErrors.size(), 1u);
    EXPECT_EQ(s.last.listErrors[0]->toString(), "[OutputDef type:text status:format name:email]");
    EXPECT_EQ(s.message(), "bad address");
    // The error text replaces what was typed on display only. The input has to keep the typed text
    // separately, since the next click must bring it back.
    EXPECT_EQ(s.field("text_email")->text(), "Format incorrect");
    s.screen.runtime().click(*s.field("text_email"));
    EXPECT_EQ(s.field("text_email")->text(), "Jo@ab.fr");
}

TEST(Form, StaysUsableAfterAFailedRequest) {
    // The address refuses connections, so the request fails without any server to answer it.
    FormScreen s(contactForm(R"(action=")" + support::LoopbackServer::refusingUrl() + R"(contact.php")"));
    s.type("text_email", "jo@ab.fr");
    s.type("text_nick", "Jo");
    s.screen.runtime().click(*s.screen.get("form")->childByName("cb_agree"));
    s.clickSubmit();
    s.screen->advance(100);
    // Taking the warnings also empties the list, which is why the second failure below is again
    // counted as one.
    EXPECT_EQ(s.screen.runtime().takeWarnings().size(), 1u) << "the failure is raised and logged";
    EXPECT_TRUE(s.form->submissionEnabled());
    EXPECT_FALSE(s.screen.get("form")->childByName("loading")->visible());
    // After a failure the input stays, unlike after a stored reply, so the user can send it again.
    EXPECT_EQ(s.field("text_email")->text(), "jo@ab.fr");
    // No formCompleteServer event follows a failed request.
    EXPECT_EQ(s.events, (std::vector<std::string>{"formSubmit", "validSubmit"}));
    const std::string other = support::LoopbackServer::refusingUrl() + "other.php";
    // An address passed here is used for this submission in place of the action attribute.
    s.form->submit(other);
    // Two more events on top of the first two. The second one, validSubmit, is raised because the
    // kept values still pass the checks.
    EXPECT_EQ(s.events.size(), 4u) << "it submits again";
    s.screen->advance(100);
    const auto warnings = s.screen.runtime().takeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "error: ") << "the failure's own text, which is empty";
}

TEST(Form, SendsCheckboxGroupsByValueOrIndex) {
    struct Case {
        const char* name;
        const char* declared;
        int click;
        const char* sent;
    };
    // The boxes cb_size_1 and cb_size_2 form the group size. Clicking box 2, declared with a
    // value, sends large; clicking box 1 without a value sends its number, 1. With nothing clicked
    // the group sends an empty text, which is allowed only because both boxes are optional there.
    // A click of 0 stands for no click.
    const Case cases[] = {
        {"the checked box's value", R"(<InputCheckbox name="size_2" value="large"/>)", 2, "large"},
        {"its number without a value", "", 1, "1"},
        {"nothing checked", R"(<InputCheckbox name="size_1" required="false"/>
                                <InputCheckbox name="size_2" required="false"/>)",
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The optional nick and email are added to each case, so that only the boxes decide the
        // outcome.
        FormScreen s(contactForm("", std::string(c.declared) + R"(<InputText name="nick" required="false"/>
                                         <InputText name="email" required="false"/>)",
                                 R"(<Box name="cb_size_1" x="100" y="60"/><Box name="cb_size_2" x="120" y="60"/>)"));
        // This box is left required in each case and must be ticked for the submission to pass.
        s.screen.runtime().click(*s.screen.get("form")->childByName("cb_agree"));
        if (c.click > 0) {
            s.screen.runtime().click(*s.screen.get("form")->childByName("cb_size_" + std::to_string(c.click)));
        }
        s.clickSubmit();
        // The form has no action here, so validSubmit is the last event and the values are read
        // from it without a server.
        ASSERT_EQ(s.events.back(), "validSubmit");
        // The group appears once under its common name, not once for each box.
        EXPECT_EQ(s.last.inputs.at("size"), c.sent);
        EXPECT_EQ(s.last.inputs.at("agree"), "1");
    }
}

TEST(Form, UploadsAFileAndSendsItsStoredPath) {
    support::LoopbackServer server;
    // Two paths are answered: the first reply is the stored path of the file, the second the
    // result of the form itself.
    server.answer("/upload.php", "up/7.png");
    server.answer("/contact.php", "status=1");
    auto picker = std::make_shared<support::FilePickerRecorder>();
    support::TemporaryFolder folder;
    // The picker hands back this file when the form asks for one, so no dialog is needed.
    picker->file = folder.write("me.png", "picture bytes");
    platform::Settings settings;
    settings.filePicker = picker;
    FormScreen s(contactForm(R"(action=")" + server.url("/contact.php") + R"(")",
                             R"(<InputUpload name="photo" action=")" + server.url("/upload.php") + R"("/>
                                <InputText name="nick" required="false"/><InputText name="email" required="false"/>
                                <InputCheckbox name="agree" required="false"/>)",
                             R"(<TextField name="upload_photo" x="0" y="150" width="100" selectable="true"/>
                                <SendButton name="btn_photo" x="110" y="150"/><Plain name="loading_photo"/>)"),
                 settings);
    // The markup asks for a selectable field, and the form must override that.
    EXPECT_FALSE(s.field("upload_photo")->acceptsFocus()) << "the file name is shown, not edited or selected";
    // No file has been chosen yet. The other inputs are optional, so the upload is the only error.
    s.clickSubmit();
    ASSERT_EQ(s.last.listErrors.size(), 1u);
    EXPECT_EQ(s.last.listErrors[0]->toString(), "[OutputDef type:upload status:required name:photo]");
    s.screen.runtime().click(*s.screen.get("form")->childByName("btn_photo"));
    // Time moves on by nothing and open requests are not waited for, which keeps the upload
    // unfinished for the next check.
    s.screen->advance(0, platform::Runtime::Requests::Ignore);
    // A submission during the upload is refused with a status of its own, not with required.
    s.clickSubmit();
    EXPECT_EQ(s.last.listErrors[0]->toString(), "[OutputDef type:upload status:uploading name:photo]");
    s.screen->advance(100);
    const auto uploads = server.requests();
    // Only the upload has arrived, so the two refused submissions sent nothing.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].fileName, "me.png");
    EXPECT_EQ(uploads[0].fields, (platform::FormFields{{"Filedata", "picture bytes"}}));
    s.clickSubmit();
    // The form sends the text that the upload was answered with, not the local file name.
    EXPECT_EQ(s.last.inputs.at("photo"), "up/7.png");
    s.screen->advance(100);
    EXPECT_EQ(server.requests().back().path, "/contact.php");
    EXPECT_EQ(s.events.back(), "formCompleteServer");
}

TEST(Form, LetsABoxWithoutANumberJoinTheGroupBegunBeforeIt) {
    // The order of the two boxes matters: the numbered one begins the group and the one without a
    // number joins it. The other way round is refused, as the set-up cases at the end show for
    // agree.
    FormScreen s(contactForm("", R"(<InputText name="nick" required="false"/><InputText name="email" required="false"/>
                                    <InputCheckbox name="agree" required="false"/>)",
                             R"(<Box name="cb_size_1" x="100" y="60"/><Box name="cb_size" x="120" y="60"/>)"));
    // Inputs are looked up by their full names, so size finds the second box and not the group.
    const auto first = std::dynamic_pointer_cast<InputCheckbox>(s.form->getInputByName("size_1"));
    const auto second = std::dynamic_pointer_cast<InputCheckbox>(s.form->getInputByName("size"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->groupname, "size");
    EXPECT_EQ(first->index, 1);
    EXPECT_EQ(second->groupname, "size");
    EXPECT_EQ(second->index, -1);
    s.screen.runtime().click(*second->mc());
    s.clickSubmit();
    // A box without a number has the index -1, and with no value of its own that index is what it
    // sends.
    EXPECT_EQ(s.last.inputs.at("size"), "-1") << "the checked box of a larger group sends its index";
}

TEST(Form, SubmitsOnEnterInASingleLineField) {
    FormScreen s(contactForm(""));
    s.type("text_email", "jo@ab.fr");
    // The field still has the focus from typing, so the key reaches it.
    s.screen->input().keyDown(platform::key::ENTER);
    s.screen->input().keyUp(platform::key::ENTER);
    // The first event is checked and not the last, because nick and agree are still empty and an
    // error event follows.
    EXPECT_EQ(s.events.front(), "formSubmit");
    // No control was clicked, so the identifier falls back to the same default.
    EXPECT_EQ(s.last.submitID, "default");
}

TEST(Form, OpensATargetWindowAndStaysEnabled) {
    auto browser = std::make_shared<support::BrowserRecorder>();
    platform::Settings settings;
    // The recorder stands in for the real browser and keeps the window names it is asked to open.
    settings.browser = browser;
    FormScreen s(contactForm(R"(action="http://127.0.0.1:9/go.php" target="_blank")",
                             R"(<InputText name="nick" required="false"/><InputText name="email" required="false"/>
                                <InputCheckbox name="agree" required="false"/>)"),
                 settings);
    s.clickSubmit();
    // Gives a reply the chance to arrive; the next line shows that none is reported.
    s.screen->advance(100);
    EXPECT_EQ(s.events, (std::vector<std::string>{"formSubmit", "validSubmit"}));
    ASSERT_EQ(browser->windows.size(), 1u);
    EXPECT_EQ(browser->windows[0], "_blank");
    // There is no reply to wait for with a target window, so the form must not lock itself as it
    // does for a request of its own.
    EXPECT_TRUE(s.form->submissionEnabled());
}

TEST(Form, RefusesABadSetUp) {
    struct Case {
        const char* name;
        std::string markup;
        const char* error;
    };
    // Many cases clash with the built-in children: text_agree and cb_agree_1 meet cb_agree, a
    // second submit meets the first, and a hidden email meets the field text_email. The first two
    // upload cases lack one child each; the third has all its children but no action on the form
    // or the input.
    const Case cases[] = {
        {"a text input and a group of one name", contactForm("", "", R"(<TextField name="text_agree"/>)"),
         "Form : you can't declare 2 inputs with the same name (agree)"},
        {"a group after a box of its name", contactForm("", "", R"(<Box name="cb_agree_1"/>)"),
         "Form : you can't declare 2 inputs with the same name (agree)"},
        {"an upload without its button", contactForm(R"(action="http://127.0.0.1:9/")", "", R"(<TextField
            name="upload_photo"/><Plain name="loading_photo"/>)"),
         "Form : you must set a btn_photo child for InputUpload"},
        {"an upload without its loading display", contactForm(R"(action="http://127.0.0.1:9/")", "", R"(<TextField
            name="upload_photo"/><Plain name="btn_photo"/>)"),
         "Form : you must set a loading_photo child for InputUpload"},
        {"an upload without an action", contactForm("", "", R"(<TextField name="upload_photo"/><Plain
            name="btn_photo"/><Plain name="loading_photo"/>)"),
         "Form : you must set InputUpload.action param (photo)"},
        {"a declared text input without its field", contactForm("", R"(<InputText name="phone"/>)"),
         "Form : There is no matching TextField for InputText phone"},
        {"a declared checkbox without its clip", contactForm("", R"(<InputCheckbox name="news"/>)"),
         "Form : There is no matching clip for InputCheckbox news"},
        {"a child of another kind than its input", contactForm("", R"(<InputHidden name="email"/>)"),
         "Form : the input email is a InputHidden, not the InputText that its child asks for"},
        {"a message without text", contactForm("", R"(<OutputDef name="email"/>)"),
         "param msg must be set in OutputDef"},
        {"two submit controls of one id", contactForm("", "", R"(<Plain name="submit"/>)"),
         "Form : btn submit with suffix default allready exist"},
        {"a wrong target", contactForm(R"(target="_top")"), "wrong value for Form.target (_self or _blank)"},
        {"a message line that is no text field", contactForm("", "", R"(<Plain name="output"/>)"),
         "Form : child used for output must be a TextField"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so a refused build leaves nothing behind for the next. The
        // classes are registered again after it.
        TestScreen screen;
        screen.setLibrary(LIBRARY);
        ASXML::registerClass(Form::reflection());
        ASXML::registerClass(TextField::reflection());
        // Only a part of the error is compared, so it may carry more text around it. The second
        // call runs only when the check fails, to print the full error.
        EXPECT_NE(screen.errorOf(c.markup).find(c.error), std::string::npos) << screen.errorOf(c.markup);
    }
}

} // namespace
} // namespace tamblor::framework
