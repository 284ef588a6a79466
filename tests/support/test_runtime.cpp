/*
 * Wraps a runtime for tests: it puts the test's own folders into the settings, collects warnings
 * through the sink and feeds made-up input to the runtime.
 */
#include "support/test_runtime.hpp"

#include "platform/input.hpp"
#include "platform/node.hpp"

#include <gtest/gtest.h>

namespace tamblor::support {
namespace {

platform::Settings withFolders(platform::Settings settings, const TemporaryFolder& folder) {
    // Goes to the front, ahead of the folders already in the settings, while a store folder chosen
    // by the test is kept.
    settings.dataFolders.insert(settings.dataFolders.begin(), folder.path() + "/data");
    if (settings.storeFolder.empty()) {
        settings.storeFolder = folder.path() + "/store";
    }
    return settings;
}

} // namespace

// Relies on `_folder` being declared before `_runtime`, as its path is needed to build the
// settings. The sink is set only after the runtime exists.
TestRuntime::TestRuntime(platform::Settings settings) : _runtime(withFolders(std::move(settings), _folder)) {
    _previousSink = setWarningSink([this](std::string_view line) { _warnings.emplace_back(line); });
}

TestRuntime::~TestRuntime() {
    // Restored first, because the lambda holds `this` and the members are about to go.
    setWarningSink(_previousSink);
    for (const std::string& warning : _warnings) {
        ADD_FAILURE() << "unexpected warning: " << warning;
    }
}

void TestRuntime::writeData(const std::string& path, std::string_view content) const {
    _folder.write("data/" + path, content);
}

std::vector<std::string> TestRuntime::takeWarnings() {
    return std::exchange(_warnings, {});
}

void TestRuntime::click(platform::Point position) {
    _runtime.input().move(position);
    _runtime.input().press(position);
    _runtime.input().release(position);
}

void TestRuntime::click(const platform::Node& node) {
    // Aims at the middle of the node's box: one at (10, 20) sized 30 x 40 is clicked at (25, 40).
    const platform::Rect box = node.bounds(node.globalTransform());
    click({box.x + box.width / 2, box.y + box.height / 2});
}

void TestRuntime::tap(int keyCode) {
    _runtime.input().keyDown(keyCode);
    _runtime.input().keyUp(keyCode);
}

std::string errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace tamblor::support
