#pragma once

#include <string>

namespace tamblor::platform {
class Node;
}

namespace tamblor::framework {

/// Reloads the hosting page when one of the watched files changes: every second, or whenever the window gains the
/// focus. Nothing in the program starts it; a developer may, while editing data.
class RealTimeRefresh final {
public:
    RealTimeRefresh() = delete;

    static constexpr std::string_view MODE_REALTIME = "modeRealTime";
    static constexpr std::string_view MODE_FOCUS = "modeFocus";
    static constexpr double DELAY = 1000; ///< Milliseconds between checks in real-time mode.

    /// Load the watched files without cache.
    static inline bool SERVER_ENVIRONMENT = false;

    static void add(const std::string& path);

    /// Checks at each activation of the window from now on. @param mode  `MODE_REALTIME` or `MODE_FOCUS`
    static void init(bool serverEnvironment, std::string_view mode, platform::Node& baseContainer);

    /// Starts the timer in real-time mode, and checks at once: that first check only records the files.
    static void initDownload();

    /// Forgets the files and stops watching.
    static void reset();
};

} // namespace tamblor::framework
