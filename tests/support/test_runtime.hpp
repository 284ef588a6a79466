#pragma once

#include "platform/geometry.hpp"
#include "platform/runtime.hpp"
#include "platform/trace.hpp"
#include "support/temporary_folder.hpp"

namespace tamblor::platform {
class Node;
}

namespace tamblor::support {

/// A runtime for one test: no window, a manual clock, the shipped data under a folder of the test's own files,
/// and an empty store folder. A warning that the test has not taken by the end fails it.
class TestRuntime final {
public:
    explicit TestRuntime(platform::Settings settings = {});
    ~TestRuntime();

    /// Gives `advance`, `advanceFrames`, `stage`, `input` and `drawFrame`.
    platform::Runtime* operator->() { return &_runtime; }

    /// Adds a data file, or hides a shipped one.
    void writeData(const std::string& path, std::string_view content) const;

    /// The warnings, caught errors among them, since the last call.
    [[nodiscard]] std::vector<std::string> takeWarnings();

    /// Moves there, presses and releases, through the real hit test. The position is in stage pixels.
    void click(platform::Point position);
    void click(const platform::Node& node);

    /// Presses and releases a key.
    void tap(int keyCode);

private:
    TemporaryFolder _folder;
    std::vector<std::string> _warnings;
    TraceSink _previousSink;
    platform::Runtime _runtime;
};

/// The message of the error that `work` throws; "(no error)" when it throws none.
[[nodiscard]] std::string errorOf(const std::function<void()>& work);

} // namespace tamblor::support
