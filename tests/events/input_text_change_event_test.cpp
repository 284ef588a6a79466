/*
 * Checks a delayed call on a text field: a change that leaves at least 3 characters starts or
 * restarts a 0.6 second wait, and the callback runs when it ends. The fixture's type() plays the
 * user's edit, and the simulated clock makes the waits exact.
 */
#include "events/input_text_change_event.hpp"
#include "platform/text/text_field.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::events {
namespace {

class TypingPause : public testing::Test {
protected:
    /// What the player's edit does: the text changes, then the field says so.
    void type(std::string_view text) {
        field->setText(text);
        field->dispatchEvent(platform::Event::CHANGE);
    }

    support::TestRuntime runtime;
    std::shared_ptr<platform::TextField> field = std::make_shared<platform::TextField>();
    std::vector<std::string> searched;
};

TEST_F(TypingPause, CallsOnceTheTypingPauses) {
    InputTextChangeEvent::init(*field, 3, 0.6, {field.get(), [this] { searched.push_back(field->text()); }});
    type("m");
    type("mo");
    runtime->advance(100);
    type("mon");
    runtime->advance(300);
    type("monk"); // Moves the call to 600 ms after this.
    // "mon" at 100 ms was due at 700; "monk" at 400 ms moves that to 1000, and this stops at 999.
    runtime->advance(599);
    EXPECT_TRUE(searched.empty());
    runtime->advance(1);
    EXPECT_EQ(searched, std::vector<std::string>{"monk"});
    runtime->advance(5000);
    EXPECT_EQ(searched.size(), 1U);
}

TEST_F(TypingPause, AShorterTextLetsThePendingCallRun) {
    InputTextChangeEvent::init(*field, 3, 0.6, {field.get(), [this] { searched.push_back(field->text()); }});
    type("mon");
    runtime->advance(200);
    // Two characters neither cancel nor move the wait begun at 0 ms. It ends at 600 and the
    // callback reads the field as it is then.
    type("mo");
    runtime->advance(400);
    EXPECT_EQ(searched, std::vector<std::string>{"mo"});
}

TEST_F(TypingPause, CountsCharactersAsTheFieldDoes) {
    InputTextChangeEvent::init(*field, 3, 0.6, {field.get(), [this] { searched.push_back(field->text()); }});
    type("é"); // One character, two bytes.
    // Four bytes but two characters: a count of bytes would pass the limit of 3 and call.
    type("éé");
    runtime->advance(1000);
    EXPECT_TRUE(searched.empty());
}

TEST_F(TypingPause, ANegativeDelayIsRefusedWhenTheWaitStarts) {
    EXPECT_EQ(
        support::errorOf([&] {
            InputTextChangeEvent::init(*field, 3, -1, {field.get(), [this] { searched.push_back(field->text()); }});
        }),
        "(no error)");
    type("mo"); // Too short to wait.
    // The delay is checked only when a wait starts, so the error comes out of the edit, not out of
    // init().
    EXPECT_EQ(support::errorOf([&] { type("mon"); }), "arg t must be > than 0");
    runtime->advance(5000);
    EXPECT_TRUE(searched.empty());
}

} // namespace
} // namespace tamblor::events
