#pragma once

#include "platform/color.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace tamblor::platform {
class Bitmap;
}

namespace tamblor::records {

/// The monkey's headband in the colour of each level. Level 0 is the computer's.
class LevelColor final {
public:
    LevelColor() = delete;

    /// For the poses stand, stand2, shoot1 and shoot2.
    using Frames = std::vector<std::shared_ptr<const platform::Bitmap>>;

    /// Adds every entry of the text of "xml/gamedata.json". Throws an error that names the file when it is malformed,
    /// and then adds none.
    static void addColors(std::string_view gamedata);

    /// Throws what `addColors` would, and adds nothing. Also refuses a file that leaves without a colour the computer
    /// ("com") or a level from 1 to its highest, since a monkey of that level could not be drawn.
    static void checkColors(std::string_view gamedata);

    /// @param light  multiplies the light of each pixel of the grey headband
    static void addColor(int level, platform::Rgb color, double light);

    /// A copy of a grey picture in the colour, each pixel at its own light times `light`, with its alpha.
    /// Pixels whose whole value is 0 stay as they are.
    [[nodiscard]] static std::shared_ptr<const platform::Bitmap> recolour(const platform::Bitmap& grey,
                                                                          platform::Rgb color, double light);

    /// Null for a level without a colour.
    [[nodiscard]] static const Frames* getListBmpd(int level);

    /// The highest level that has a colour, plus 1.
    [[nodiscard]] static int length();
};

} // namespace tamblor::records
