#pragma once

#include "platform/bitmap.hpp"

#include <SDL.h>

namespace tamblor::platform::sdl {

template <auto Destroy>
struct Deleter {
    void operator()(auto* object) const { Destroy(object); }
};

/// Owns what SDL has made: `Owned<SDL_Window, SDL_DestroyWindow>`.
template <class T, auto Destroy>
using Owned = std::unique_ptr<T, Deleter<Destroy>>;

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

/// A surface to read from, over the bitmap's own pixels.
[[nodiscard]] inline Surface view(const Bitmap& bitmap, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Argb*>(bitmap.row(0)), bitmap.width(), bitmap.height(),
                                                      32, bitmap.width() * int(sizeof(Argb)), format));
}

} // namespace tamblor::platform::sdl
