#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/sdl.hpp"

#include <SDL_image.h>
#include <fmt/core.h>

#include <cstring>

namespace tamblor::platform {

BitmapPtr Bitmap::load(std::string_view path) {
    return decode(Files::read(path), path);
}

BitmapPtr Bitmap::decode(std::string_view bytes, std::string_view name) {
    const sdl::Owned<SDL_RWops, SDL_RWclose> stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream || !(IMG_isPNG(stream.get()) || IMG_isJPG(stream.get()))) {
        throw Error(fmt::format("{}: not a PNG or JPEG picture", name));
    }
    // Caught here because the decoder would add a complaint of its own on standard error.
    if (IMG_isPNG(stream.get()) && bytes.rfind("IEND") == std::string_view::npos) {
        throw Error(fmt::format("{}: the picture is cut short", name));
    }
    const sdl::Surface decoded(IMG_Load_RW(stream.get(), 0));
    const sdl::Surface argb(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!argb) {
        throw Error(fmt::format("{}: {}", name, SDL_GetError()));
    }
    auto bitmap = std::make_shared<Bitmap>(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(bitmap->editRow(y), static_cast<const char*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch,
                    std::size_t(argb->w) * sizeof(Argb));
    }
    return bitmap;
}

void Bitmap::savePng(const std::string& file) const {
    const sdl::Surface surface = sdl::view(*this);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw Error(fmt::format("{}: {}", file, SDL_GetError()));
    }
}

} // namespace tamblor::platform
