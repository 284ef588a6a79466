#pragma once

#include "platform/painter.hpp"

#include <map>
#include <string>

namespace tamblor::support {

/// Draw lists as text, every field of every item, numbers exact. A bitmap is named by its size and a hash of its
/// pixels, so the text depends neither on addresses nor on which of two equal pictures an item shows.
class DrawListText final {
public:
    /// One line an item.
    [[nodiscard]] std::string operator()(const platform::DrawList& list);

private:
    struct Name {
        std::weak_ptr<const platform::Bitmap> bitmap; ///< Expired when the address has since been reused.
        std::uint64_t revision;
        std::string text;
    };

    [[nodiscard]] const std::string& nameOf(const std::shared_ptr<const platform::Bitmap>& bitmap);

    std::map<const platform::Bitmap*, Name> _names;
};

} // namespace tamblor::support
