/*
 * Starts an Xvfb server and drives the windows on it through the xdotool and xclip programs.
 * `awaitWindow` has to come before `click`, since it stores the window id that the click is
 * relative to; typing and keys go to whatever window has the focus.
 */
#include "support/virtual_display.hpp"

#include "platform/error.hpp"
#include "platform/strings.hpp"

#include <thread>

namespace tamblor::support {

// With -displayfd the server takes a free display, and prints its number once it is ready.
VirtualDisplay::VirtualDisplay()
    : _server({"Xvfb", "-displayfd", "1", "-screen", "0", "1400x900x24", "-nolisten", "tcp", "-noreset"}),
      _name(":" + _server.readLine().value_or("")) {
    // No line from the server leaves just the colon, while display 99 gives ":99".
    if (_name == ":") {
        throw platform::Error("Xvfb did not start");
    }
}

VirtualDisplay::~VirtualDisplay() {
    // Asked rather than killed, so that it removes its socket.
    _server.terminate();
}

ChildProcess::Options VirtualDisplay::options() const {
    return {.environment = {"DISPLAY=" + _name, "WAYLAND_DISPLAY", "XDG_DATA_HOME=" + dataHome(), "TAMBLOR_HOSTVARS",
                            "DBUS_SESSION_BUS_ADDRESS=disabled:", "SDL_AUDIODRIVER=dummy"},
            .mergeErrors = true};
}

void VirtualDisplay::awaitWindow(const std::string& title) {
    // A window may take a while to open, so each try starts a new search, and xdotool exits with a
    // non-zero status when nothing matches. It reads the title as a regular expression.
    const bool found = eventually([&] {
        ChildProcess search({"xdotool", "search", "--onlyvisible", "--name", title}, options());
        const ChildProcess::Result result = search.finish();
        // Several windows may match; the first id is taken. A failed try overwrites the id too, so
        // it counts only once the search has succeeded.
        _window = platform::split(result.output, "\n").front();
        return result.status == 0;
    });
    if (!found) {
        throw platform::Error("no window is titled " + title);
    }
    // Waits until the window really has the focus, or the first keys could go astray.
    xdotool({"windowfocus", "--sync", _window});
}

void VirtualDisplay::click(int x, int y) const {
    xdotool({"mousemove", "--window", _window, std::to_string(x), std::to_string(y), "click", "1"});
}

void VirtualDisplay::type(const std::string& text) const {
    // The "--" lets a text that starts with a dash be typed instead of read as an option.
    xdotool({"type", "--", text});
}

void VirtualDisplay::key(const std::string& name) const {
    xdotool({"key", name});
}

std::string VirtualDisplay::clipboard() const {
    const ChildProcess::Result result = ChildProcess({"xclip", "-out", "-selection", "clipboard"}, options()).finish();
    // A failing xclip, as when nothing owns the clipboard, reads as empty text.
    return result.status == 0 ? result.output : "";
}

std::string VirtualDisplay::xdotool(std::vector<std::string> arguments) const {
    // Put into the list itself, so that the error message shows the whole command.
    arguments.insert(arguments.begin(), "xdotool");
    const ChildProcess::Result result = ChildProcess(arguments, options()).finish();
    if (result.status != 0) {
        throw platform::Error(platform::join(arguments, " ") + " failed: " + result.output);
    }
    return result.output;
}

// The condition is tried at least once. The deadline is looked at only after a failed try, so a
// slow condition can run past the minute, and still counts if it then holds.
bool eventually(const std::function<bool()>& condition) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + minutes(1);
    while (!condition()) {
        if (steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    return true;
}

} // namespace tamblor::support
