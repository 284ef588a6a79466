#pragma once

#include "platform/services.hpp"

#include <cstdint>

namespace tamblor::platform {

/// Everything that is handed to a program at start-up. The defaults touch nothing outside the process:
/// no window, a manual clock, a fixed seed, and services with no peer.
struct Settings {
    enum class Window {
        None,   ///< Time stands still but for `Runtime::advance`, and frames are drawn only on request.
        Fitted, ///< The stage keeps its size and is scaled to fit the window.
        Plain,  ///< The stage is the window, never scaled.
        /// As `None`, but each frame drawn is also uploaded and shown by the software renderer, into memory:
        /// what a frame costs in a window, measured without one.
        Offscreen,
    };

    Window window = Window::None;
    std::string title = "Tamblor";
    int width = 960; ///< Of the stage, in pixels.
    int height = 640;

    std::uint64_t seed = 1;
    std::string deviceKind = "computer"; ///< Or "ios", or "android".

    std::map<std::string, std::string> hostParameters;

    /// Where the program was loaded from; with an http address, data is fetched from beside it.
    std::string programAddress;

    /// Searched in order, before the shipped data.
    std::vector<std::string> dataFolders;

    /// Of the player's own files. It is made at the first save.
    std::string storeFolder;

    std::shared_ptr<SoundOutput> sound = std::make_shared<SoundOutput>();
    std::shared_ptr<Keyring> keyring = std::make_shared<Keyring>();
    std::shared_ptr<PageBridge> page = std::make_shared<PageBridge>();
    std::shared_ptr<Adverts> adverts = std::make_shared<Adverts>();
    std::shared_ptr<Browser> browser = std::make_shared<Browser>();
    std::shared_ptr<FilePicker> filePicker = std::make_shared<FilePicker>();
    std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();

    /// The defaults, with the host parameters of `TAMBLOR_HOSTVARS` and the store folder under `XDG_DATA_HOME`.
    [[nodiscard]] static Settings fromEnvironment();

    /// The same, with a fitted window, a fresh seed and the desktop's own services.
    [[nodiscard]] static Settings desktop();
};

} // namespace tamblor::platform
