#pragma once

#include "platform/painter.hpp"

#include <map>
#include <string>

namespace tamblor::support {

/// Draw lists as text, every field of every item, numbers exact. A bitmap is named by the order in which the
/// lists described through one `DrawListText` first showed it, so the text does not depend on addresses.
class DrawListText final {
public:
    /// One line an item.
    [[nodiscard]] std::string operator()(const platform::DrawList& list);

private:
    std::map<const platform::Bitmap*, int> _names;
};

} // namespace tamblor::support
