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

/// One level written as the campaign writes its own: "wind|bg|textwind|skyline", the skyline a row of
/// "T<w>/<h>" towers and "H<w>" gaps, a tower with "A" or "B" where a monkey stands and "g<y>:<an>,..." girders.
/// `level` picks the looks. Needs `MapGenerator.init`.
[[nodiscard]] DesignedLevel designLevel(int level, std::string_view line);

/// Levels to a page of the level list.
inline constexpr int LEVELS_PER_PAGE = 10;

/// The least rank correlation between a level's number and how hard it is.
inline constexpr double LEAST_RISE = 0.85;

/// Spearman's rank correlation of the level numbers and `hardness` (larger is harder), ties ranked by their mean.
[[nodiscard]] double riseOfDifficulty(const std::vector<double>& hardness);

/// The ways in which a campaign of that `hardness` per level (larger is harder) fails to get harder: each page
/// harder on average than the one before, each page's first level harder than the first before it, the first
/// level the easiest and the last the hardest, and a rank correlation of `LEAST_RISE` or more. Empty when none.
[[nodiscard]] std::vector<std::string> difficultyFaults(const std::vector<double>& hardness);

/// What a wind hint says that is not so under a wind of `windFelt` along the player's throw (positive at the
/// player's back), or empty. A hint may tell the wind against the player or behind, and strong or light; a
/// hint that tells neither, such as where to read the wind, is true under any wind.
[[nodiscard]] std::string windTextFault(std::string_view text, double windFelt);

/// A thumbnail of a map for the level list: the visible rows from a little above the highest roof, scaled down
/// to fit `maxWidth` x `maxHeight`.
[[nodiscard]] std::shared_ptr<platform::Bitmap> makeThumbnail(records::MapContent content, int maxWidth = 90,
                                                              int maxHeight = 20);

} // namespace tamblor::mapeditor
