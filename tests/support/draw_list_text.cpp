#include "support/draw_list_text.hpp"

#include <fmt/core.h>

namespace tamblor::support {
namespace {

std::string rectText(const std::optional<platform::PixelRect>& rect) {
    return rect ? fmt::format("{},{} {}x{}", rect->x, rect->y, rect->width, rect->height) : "-";
}

} // namespace

std::string DrawListText::operator()(const platform::DrawList& list) {
    std::string text;
    for (const platform::DrawItem& item : list) {
        std::string picture = "fill";
        if (item.bitmap) {
            const int name = _names.try_emplace(item.bitmap.get(), int(_names.size())).first->second;
            picture = fmt::format("b{} r{}", name, item.revision);
        }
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
