/*
 * Turns PNG and JPEG bytes into bitmaps and writes bitmaps out as PNG. Loading reads the file and
 * passes its path to decode as the name for errors; decode leaves the format to SDL_image and
 * copies the result into pixels of its own. The declared size is found separately by walking the
 * header bytes, with no decoder involved.
 */
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/sdl.hpp"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tamblor::platform {

BitmapPtr Bitmap::load(std::string_view path) {
    return decode(Files::read(path), path);
}

BitmapPtr Bitmap::decode(std::string_view bytes, std::string_view name) {
    // The stream reads `bytes` in place, so they must stay alive until decoding is done. Empty
    // input yields no stream and is refused below.
    const sdl::Owned<SDL_RWops, SDL_RWclose> stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream || !(IMG_isPNG(stream.get()) || IMG_isJPG(stream.get()))) {
        throw Error(fmt::format("{}: not a PNG or JPEG picture", name));
    }
    // Caught here because the decoder would add a complaint of its own on standard error.
    if (IMG_isPNG(stream.get()) && bytes.rfind("IEND") == std::string_view::npos) {
        throw Error(fmt::format("{}: the picture is cut short", name));
    }
    // The 0 leaves the stream open, because `stream` closes it itself; a 1 would close it twice.
    const sdl::Surface decoded(IMG_Load_RW(stream.get(), 0));
    const sdl::Surface argb(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!argb) {
        throw Error(fmt::format("{}: {}", name, SDL_GetError()));
    }
    auto bitmap = std::make_shared<Bitmap>(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than its width in bytes.
        std::memcpy(bitmap->editRow(y), static_cast<const char*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch,
                    std::size_t(argb->w) * sizeof(Argb));
    }
    return bitmap;
}

std::optional<std::pair<int, int>> Bitmap::declaredSize(std::string_view bytes) {
    // Goes through unsigned char, or a byte such as 0xFF could be sign-extended and spoil the
    // shifts below.
    const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
    const auto big16 = [&](std::size_t at) { return int(byte(at) << 8 | byte(at + 1)); };
    const auto big32 = [&](std::size_t at) {
        const std::uint32_t value = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        // Capped, since a value from 0x80000000 up would turn negative and slip past a caller's
        // upper limit.
        return int(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
    };
    // PNG: the signature, then the header chunk, whose first fields are the width and the height.
    if (bytes.size() >= 24 && bytes.starts_with("\x89PNG\r\n\x1A\n") && bytes.substr(12, 4) == "IHDR") {
        // The 8-byte signature, a 4-byte length and the chunk's name put the width at 16 and the
        // height at 20.
        return std::pair(big32(16), big32(20));
    }
    // JPEG: segments up to the first start of frame, which holds the height, then the width.
    if (!bytes.starts_with("\xFF\xD8")) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (byte(at) != 0xFF) {
            return std::nullopt;
        }
        const std::uint32_t marker = byte(at + 1);
        if (marker == 0xFF) {
            ++at; // Fill.
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2; // No length follows.
            continue;
        }
        // Past the start of the scan or the end of the image there are no more headers to walk.
        if (marker == 0xD9 || marker == 0xDA || at + 4 > bytes.size()) {
            return std::nullopt;
        }
        // C4, C8 and CC lie in the same range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) {
                return std::nullopt;
            }
            // The marker, length and precision take 5 bytes. For FF C0 00 11 08 00 64 00 C8 the
            // height is 100 and the width 200, returned as {200, 100}.
            return std::pair(big16(at + 7), big16(at + 5));
        }
        // The length counts its own two bytes but not the marker: 16 moves 18 ahead. Even a length
        // of 0 moves on by 2, so the loop ends.
        at += 2 + std::size_t(big16(at + 2));
    }
    return std::nullopt;
}

void Bitmap::savePng(const std::string& file) const {
    const sdl::Surface surface = sdl::view(*this);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw Error(fmt::format("{}: {}", file, SDL_GetError()));
    }
}

} // namespace tamblor::platform
