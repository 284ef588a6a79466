/*
 * Writes a draw list as text, one line an item, so that two lists can be compared as strings.
 * Bitmaps are named by content, and `nameOf` keeps each name in `_names` so that an unchanged
 * bitmap is hashed once.
 */
#include "support/draw_list_text.hpp"

#include <fmt/core.h>

namespace tamblor::support {
namespace {

std::string rectText(const std::optional<platform::PixelRect>& rect) {
    return rect ? fmt::format("{},{} {}x{}", rect->x, rect->y, rect->width, rect->height) : "-";
}

} // namespace

const std::string& DrawListText::nameOf(const std::shared_ptr<const platform::Bitmap>& bitmap) {
    Name& name = _names[bitmap.get()];
    // A kept name counts only while the same bitmap lives at this address with the same revision.
    // A new entry has an empty text and is filled here, too.
    if (name.bitmap.lock() != bitmap || name.revision != bitmap->revision() || name.text.empty()) {
        // FNV-1a, the same on every machine.
        std::uint64_t hash = 0xCBF29CE484222325ULL;
        for (int y = 0; y < bitmap->height(); ++y) {
            for (int x = 0; x < bitmap->width(); ++x) {
                hash = (hash ^ bitmap->row(y)[x]) * 0x100000001B3ULL;
            }
        }
        name = {bitmap, bitmap->revision(), fmt::format("{}x{}:{:016x}", bitmap->width(), bitmap->height(), hash)};
    }
    return name.text;
}

std::string DrawListText::operator()(const platform::DrawList& list) {
    std::string text;
    for (const platform::DrawItem& item : list) {
        // The revision comes from the item, while the hash in the name covers the bitmap's pixels
        // as they are now.
        const std::string picture = item.bitmap ? fmt::format("{} r{}", nameOf(item.bitmap), item.revision) : "fill";
        const platform::Matrix& m = item.transform;
        const platform::DrawOptions& o = item.options;
        // Shortest text that reads back as the same double, so that a difference in the last bit shows.
        text += fmt::format("{} [{} {} {} {} {} {}] blend {} alpha {} tint {:06x}{} source {} clip {}\n", picture, m.a,
                            m.b, m.c, m.d, m.tx, m.ty, int(o.blend), o.alpha, o.tint, o.smooth ? " smooth" : "",
                            rectText(o.source), rectText(o.clip));
    }
    return text;
}

} // namespace tamblor::support
