#include "support/child_process.hpp"
#include "support/virtual_display.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tamblor::shell {
namespace {

/// Everything written under a folder, joined.
std::string allFiles(const std::string& folder) {
    std::string joined;
    if (!std::filesystem::exists(folder)) {
        return joined;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path());
            std::stringstream content;
            content << in.rdbuf();
            joined += content.str();
        }
    }
    return joined;
}

/// The real program in a real window: the mouse reaches the nickname field and its button, the keyboard types
/// into it, and closing the window keeps the new account.
TEST(RealWindow, TakesTheFirstNicknameAndKeepsItOnClose) {
    support::VirtualDisplay display;
    support::ChildProcess game({support::ChildProcess::built("tamblor")}, display.options());
    display.awaitWindow("Tamblor");
    // The launch follows the loading cover by 1.4 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    display.click(480, 340);
    display.type("Zola");
    display.click(480, 436);
    ASSERT_TRUE(support::eventually([&] { return allFiles(display.dataHome()).find("Zola") != std::string::npos; }))
        << "the nickname reached no store";
    const support::ChildProcess::Result result = game.terminate();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(allFiles(display.dataHome()).find("sound_active"), std::string::npos);
}

} // namespace
} // namespace tamblor::shell
