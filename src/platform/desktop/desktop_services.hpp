#pragma once

#include "platform/services.hpp"

// The services of a Linux desktop. Each reaches for the system only when it is first used.
namespace tamblor::platform {

/// Silent when there is no sound device.
[[nodiscard]] std::shared_ptr<SoundOutput> makeDesktopSound();

/// The desktop's keyring; where none answers, secrets last only as long as the program.
[[nodiscard]] std::shared_ptr<Keyring> makeDesktopKeyring();

/// `zenity`, where it is on the path.
[[nodiscard]] std::shared_ptr<FilePicker> makeDesktopFilePicker();

[[nodiscard]] std::shared_ptr<Browser> makeDesktopBrowser();

/// Needs the window.
[[nodiscard]] std::shared_ptr<Clipboard> makeDesktopClipboard();

} // namespace tamblor::platform
