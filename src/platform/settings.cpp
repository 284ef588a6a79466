/*
 * Builds the start-up settings in two steps: the environment gives the host parameters and the
 * store folder, then the desktop form adds a fitted window, a random seed and its own services.
 */
#include "platform/settings.hpp"

#include "platform/desktop/desktop_services.hpp"
#include "platform/strings.hpp"

#include <cstdlib>
#include <random>

namespace tamblor::platform {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

Settings Settings::fromEnvironment() {
    Settings settings;
    for (const auto& [name, value] : decodeForm(environment("TAMBLOR_HOSTVARS"))) {
        settings.hostParameters[name] = value;
    }
    const std::string dataHome = environment("XDG_DATA_HOME");
    // An empty `XDG_DATA_HOME` counts as unset: with `HOME` at /home/me the folder is then
    // /home/me/.local/share/tamblor.
    settings.storeFolder = (dataHome.empty() ? environment("HOME") + "/.local/share" : dataHome) + "/tamblor";
    return settings;
}

Settings Settings::desktop() {
    Settings settings = fromEnvironment();
    settings.window = Window::Fitted;
    settings.seed = std::random_device()();
    settings.sound = makeDesktopSound();
    settings.keyring = makeDesktopKeyring();
    settings.browser = makeDesktopBrowser();
    settings.filePicker = makeDesktopFilePicker();
    settings.clipboard = makeDesktopClipboard();
    return settings;
}

} // namespace tamblor::platform
