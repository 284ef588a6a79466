#pragma once

#include "records/map_record.hpp"

#include <memory>
#include <string>
#include <vector>

// The practice campaign as it was designed: five pages of ten levels, each page with its own idea.

namespace tamblor::platform {
class Bitmap;
}

namespace tamblor::mapeditor {

struct DesignedLevel {
    records::MapContent content; ///< With the standing points on the two towers named by the design.
    double wind = 0;
    int bg = 0;
    std::string textwind; ///< Empty for none.
};

/// The 50 levels, level 0 first. Needs `MapGenerator.init`, for the size of the bushes.
[[nodiscard]] std::vector<DesignedLevel> designCampaign();

/// A thumbnail of a map for the level list: the visible rows from a little above the highest roof, scaled down
/// to fit `maxWidth` x `maxHeight`.
[[nodiscard]] std::shared_ptr<platform::Bitmap> makeThumbnail(records::MapContent content, int maxWidth = 90,
                                                              int maxHeight = 20);

} // namespace tamblor::mapeditor
