#pragma once

#include "platform/services.hpp"
#include "platform/strings.hpp"

namespace tamblor::platform {

/// What the running program can learn from, and ask of, the machine and the page that it runs in.
class Host final {
public:
    Host() = delete;

    struct ScreenSize {
        int width;
        int height;
    };

    /// "Linux", "Android Linux" or "iOS".
    [[nodiscard]] static std::string manufacturer();

    /// Whether the program owns the whole display, rather than a stage in a window or a page. False on the desktop.
    [[nodiscard]] static bool ownsDisplay();

    /// The device's screen in pixels, which on the desktop is the stage.
    [[nodiscard]] static ScreenSize screenSize();

    /// As in "1.0.0".
    [[nodiscard]] static std::string applicationVersion();

    /// Where the program was loaded from; empty when it was started from the disk.
    [[nodiscard]] static const std::string& programAddress();

    [[nodiscard]] static const std::map<std::string, std::string>& parameters();

    /// Opens an http, https, market or itms-apps address. Any other does nothing.
    static void openUrl(const std::string& url, const std::string& window = "_blank");

    /// Has the browser send a form to an http(s) address, in `window`, by "GET" or "POST". The fields go into a page
    /// of the player's own that submits itself, readable by that user alone and removed by the next one, never
    /// into the opened address. Any other address does nothing.
    static void submitForm(const std::string& url, std::string_view method, const FormFields& fields,
                           const std::string& window = "_blank");

    /// Removes the pages of `submitForm` that earlier runs left, which may hold a password; no file of the player's.
    static void removeFormPages();

    [[nodiscard]] static const std::string& windowTitle();
    static void setWindowTitle(const std::string& title);

    [[nodiscard]] static Keyring& keyring();
    [[nodiscard]] static PageBridge& page();
    [[nodiscard]] static Adverts& adverts();
    [[nodiscard]] static FilePicker& filePicker();
    [[nodiscard]] static Clipboard& clipboard();
};

} // namespace tamblor::platform
