/*
 * Checks the markup's click commands and the loop behind them, in a game run through AppDriver.
 * The first test reads the markup as plain text, has clickInstructions and parts cut it into
 * object, command and arguments, and looks each one up among the live controllers. The second
 * knows no commands: it makes up to 400 random steps of clicks, drags, keys and waits, and asks
 * after each action that no error was caught and, when no button is left, that one comes back in
 * time.
 */
#include "support/driver/app_driver.hpp"

#include "framework/asxml/object_search.hpp"
#include "platform/class_info.hpp"
#include "platform/files.hpp"
#include "platform/object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <random>
#include <set>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

/// The instructions of every `onclick` of a markup text.
std::vector<std::string> clickInstructions(const std::string& markup) {
    std::vector<std::string> instructions;
    const std::string key = "onclick=\"";
    // Going on one character after the match is enough: a value ends at its first quote, so it
    // cannot hold the key itself.
    for (std::size_t at = markup.find(key); at != std::string::npos; at = markup.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        const std::string command = markup.substr(start, markup.find('"', start) - start);
        for (std::size_t from = 0;;) {
            const std::size_t end = command.find(";;", from);
            // For the last piece `end` is npos, and substr cuts the oversized count at the end of
            // the text. An empty onclick gives one empty instruction, which the test then rejects.
            instructions.push_back(command.substr(from, end - from));
            if (end == std::string::npos) {
                break;
            }
            from = end + 2;
        }
    }
    return instructions;
}

// Splits on two spaces, so a single space stays inside a word: "a  b c  1" gives "a", "b c" and
// "1".
std::vector<std::string> parts(const std::string& instruction) {
    std::vector<std::string> found;
    for (std::size_t from = 0;;) {
        const std::size_t end = instruction.find("  ", from);
        found.push_back(instruction.substr(from, end - from));
        if (end == std::string::npos) {
            return found;
        }
        from = end + 2;
    }
}

TEST(ShippedMarkup, EveryClickCommandNamesARealOperation) {
    support::AppDriver game;
    game.wait(2000);
    const std::vector<std::string> instructions =
        clickInstructions(platform::Files::read("interface-runtime/main.xml"));
    // Without this floor, markup that yields no instructions would pass with nothing checked.
    ASSERT_GT(instructions.size(), 30U);
    int controllerCalls = 0;
    for (const std::string& instruction : instructions) {
        SCOPED_TRACE(instruction);
        ASSERT_TRUE(instruction.starts_with("as:#")) << "the shipped markup only calls its controllers";
        // Drops the four characters "as:#", which leaves the object's id, the command's name, then
        // its arguments.
        const std::vector<std::string> words = parts(instruction.substr(4));
        ASSERT_GE(words.size(), 2U);
        ASSERT_TRUE(ObjectSearch::idExists(words[0]));
        const platform::ObjectPtr controller = ObjectSearch::getID(words[0]);
        const platform::ClassInfo::Command* command = controller->classInfo().findCommand(words[1]);
        ASSERT_NE(command, nullptr) << words[1] << " of " << words[0];
        // Arguments may be left out only where defaults fill in: with 3 parameters and 1 default,
        // 2 or 3 are accepted. The sizes are unsigned, so the check for two words above must come
        // first.
        EXPECT_LE(words.size() - 2, command->parameterCount);
        EXPECT_GE(words.size() - 2 + command->defaults.size(), command->parameterCount);
        ++controllerCalls;
    }
    EXPECT_EQ(controllerCalls, static_cast<int>(instructions.size()));
    EXPECT_EQ(game.errors(), 0);
}

/// Whatever the player clicks, drags or waits for, the loop catches no error and some button always comes.
TEST(ShippedMarkup, RandomClicksNeverStrandThePlayer) {
    support::AppDriver game;
    game.wait(2000);
    const char* seedText = std::getenv("RANDOM_WALK_SEED");
    // The default seed is fixed, so a failing walk can be repeated; RANDOM_WALK_SEED picks another
    // one.
    std::mt19937 random(seedText ? static_cast<unsigned>(std::atoi(seedText)) : 20261229U);
    std::set<std::string> visited;
    // Gives 0 to count - 1, so count must be at least 1; the empty button list is dealt with
    // before it is drawn from.
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    for (int step = 0; step < 400; ++step) {
        nlohmann::json buttons = game.buttons();
        if (buttons.empty()) {
            // A fade, a throw or the bot's turn: a way on must come within a turn's time.
            ASSERT_TRUE(game.waitUntil([&] { return !game.buttons().empty(); }, 25000, 250))
                << "stranded on " << game.screen() << " / " << game.popup() << " at step " << step;
            continue;
        }
        // Cases 0 to 3 take one step in ten each; the other six in ten click a button.
        switch (pick(10)) {
        case 0: {
            // Braces evaluate from left to right, so x is drawn before y and a seed keeps giving
            // the same points.
            const platform::Point from{static_cast<double>(pick(480)), static_cast<double>(pick(320))};
            const platform::Point to{static_cast<double>(pick(480)), static_cast<double>(pick(320))};
            game.press(from);
            game.move(to);
            game.wait(pick(600));
            game.release(to);
            break;
        }
        case 1:
            // The key goes up again within the step, so no later step runs with it held.
            game.key("Space", true);
            game.wait(100 + pick(1500));
            game.key("Space", false);
            break;
        case 2:
            game.type("monkey");
            break;
        case 3:
            game.wait(pick(5000));
            break;
        default: {
            const nlohmann::json& button = buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))];
            game.press({button["x"], button["y"]});
            game.release({button["x"], button["y"]});
            break;
        }
        }
        // Gives the action 50 to 449 ms to take effect before errors are counted.
        game.wait(50 + pick(400));
        visited.insert(game.screen());
        ASSERT_EQ(game.errors(), 0) << "at step " << step << " on " << game.screen() << " / " << game.popup();
    }
}

} // namespace
} // namespace tamblor::shell
