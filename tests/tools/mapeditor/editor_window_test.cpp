#include "game/generation/map_generator.hpp"
#include "platform/files.hpp"
#include "records/level_file.hpp"
#include "support/child_process.hpp"
#include "support/test_runtime.hpp"
#include "support/virtual_display.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tamblor::mapeditor {
namespace {

using support::ChildProcess;
using support::VirtualDisplay;

/// The exported `map` element on the clipboard once it differs from `before`.
std::string awaitExport(const VirtualDisplay& display, const std::string& before) {
    std::string text;
    EXPECT_TRUE(support::eventually([&] {
        text = display.clipboard();
        return text != before && text.find("</map>") != std::string::npos;
    }));
    return text;
}

/// Puts a text on the display's clipboard, as another program does.
void setClipboard(const VirtualDisplay& display, const std::string& text) {
    ChildProcess xclip({"sh", "-c", "printf %s \"$0\" | xclip -selection clipboard -in >/dev/null 2>&1", text},
                       display.options());
    ASSERT_EQ(xclip.finish().status, 0);
    ASSERT_TRUE(support::eventually([&] { return display.clipboard() == text; }));
}

void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST(EditorWindow, ExportsAPlayableLevelThatPastesBackAsTheSameMap) {
    support::TestRuntime runtime;
    // The editor's first map is drawn at random and may hold no kill for A: start from the first practice level.
    const records::MapRecord first =
        records::readLevel(records::readLevelFile(platform::Files::read("xml/maps.xml")).at(0), 0);
    const std::string firstLevel = records::exportLevel(first.content, first.wind, first.curvePoints);

    VirtualDisplay display;
    ChildProcess editor({ChildProcess::built("tamblor-mapeditor")}, display.options());
    display.awaitWindow("Tamblor map editor");
    pause();
    setClipboard(display, firstLevel);
    display.click(90, 20);
    display.key("ctrl+a");
    display.key("BackSpace");
    display.key("ctrl+v");
    display.key("space");
    pause();

    // The bot's throw from A on that map, exported.
    setClipboard(display, "(none)");
    display.key("F1");
    display.key("t");
    const std::string exported = awaitExport(display, "(none)");

    // Another map, by editing this one: a tower raised. Its export takes the clipboard and the record field.
    display.click(400, 380);
    display.key("shift+Up");
    display.key("shift+Up");
    display.key("F1");
    display.key("t");
    const std::string edited = awaitExport(display, exported);
    ASSERT_NE(edited, exported);

    // The first export put back on the clipboard, pasted into the emptied record field, and loaded.
    setClipboard(display, exported);
    display.click(90, 20);
    display.key("ctrl+a");
    display.key("BackSpace");
    display.key("ctrl+v");
    display.key("space");
    pause();
    setClipboard(display, "(none)");
    display.key("F1");
    display.key("t");
    const std::string again = awaitExport(display, "(none)");
    EXPECT_NE(again, edited) << "the edited map is gone";
    EXPECT_EQ(editor.terminate().status, 0);

    const std::vector<records::LevelText> file = records::readLevelFile("<maps>" + exported + "</maps>");
    ASSERT_EQ(file.size(), 1u);
    const records::MapRecord level = records::readLevel(file[0], 0);
    EXPECT_GE(level.curvePoints.size(), 2u);
    play::MapGenerator::init(file);
    const std::optional<records::MapRecord> played = play::MapGenerator::getDataMap(0, 0, true);
    ASSERT_TRUE(played) << "the match set-up finds it as level 0";
    EXPECT_EQ(played->content, level.content);

    const records::MapRecord reloaded =
        records::readLevel(records::readLevelFile("<maps>" + again + "</maps>").at(0), 0);
    EXPECT_EQ(reloaded.content, level.content) << "pasted back, the export gives the same map";
    EXPECT_EQ(reloaded.wind, level.wind);
}

} // namespace
} // namespace tamblor::mapeditor
