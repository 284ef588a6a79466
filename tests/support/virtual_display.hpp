#pragma once

#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <functional>

namespace tamblor::support {

/// An X server of the test's own, on which the real programs open real windows.
class VirtualDisplay final {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    /// For a program on this display, away from the user's own store, keyring and loudspeaker.
    [[nodiscard]] ChildProcess::Options options() const;

    /// As in DISPLAY, for a connection of the test's own.
    [[nodiscard]] const std::string& name() const { return _name; }

    /// What those programs have as `XDG_DATA_HOME`.
    [[nodiscard]] const std::string& dataHome() const { return _dataHome.path(); }

    /// Waits for a window with that title and gives it the keyboard. The other calls then go to it.
    void awaitWindow(const std::string& title);

    /// In the window's pixels.
    void click(int x, int y) const;
    void type(const std::string& text) const;

    /// @param name  as in "space" or "shift+Right"
    void key(const std::string& name) const;

    [[nodiscard]] std::string clipboard() const;

    /// Runs xdotool, and throws when it fails. @return its output
    std::string xdotool(std::vector<std::string> arguments) const;

private:
    TemporaryFolder _dataHome;
    ChildProcess _server;
    std::string _name;
    std::string _window;
};

/// Tries again and again, in real time, for up to a minute. @return whether the condition came to hold
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

} // namespace tamblor::support
