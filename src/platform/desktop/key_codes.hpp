#pragma once

#include <SDL_keycode.h>

namespace tamblor::platform::key {

/// 0 for a key that has no code.
[[nodiscard]] int fromSdl(SDL_Keycode sdlKey);

} // namespace tamblor::platform::key
