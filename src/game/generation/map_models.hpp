#pragma once

#include "platform/geometry.hpp"

#include <array>
#include <memory>
#include <vector>

namespace tamblor::platform {
class Bitmap;
}

namespace tamblor::play {

/// The look of one family of towers.
struct TowerModel {
    double frequency = 0; ///< Share of this model in generated maps.
    std::shared_ptr<const platform::Bitmap> skin;
    std::vector<std::shared_ptr<const platform::Bitmap>> bmpdWindows; ///< Each window slot picks one.
    std::shared_ptr<const platform::Bitmap> bmpdAbimage;              ///< The wear laid over the body.
    int marginAbimage = 0;       ///< Rows from the roof to the wear; also places the vines.
    platform::Point windowDelta; ///< From one window slot to the next.
    double alphaWindow = 1;
};

/// One bush.
struct MapItem {
    std::shared_ptr<const platform::Bitmap> bmpd;
    platform::Point offset; ///< The point of the picture that sits on the roof.
    bool leftside = false;
    bool rightside = false;
    std::array<int, 2> marginsides{}; ///< Range of the anchor's distance from the roof's end.
};

/// What `MapGenerator::init` builds. They are collision data: every device must draw the same.
struct MapModels {
    std::vector<TowerModel> towers;
    std::vector<std::shared_ptr<const platform::Bitmap>> vines;
    std::vector<std::shared_ptr<const platform::Bitmap>> roofGrass;
    std::shared_ptr<const platform::Bitmap> girder;
    std::vector<MapItem> bushes;
};

/// Throws until `MapGenerator::init` has run.
[[nodiscard]] const MapModels& mapModels();

} // namespace tamblor::play
