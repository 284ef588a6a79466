#pragma once

#include "platform/sprite.hpp"

#include <vector>

namespace tamblor::sim {

/// The backgrounds behind the terrain, centred on the layout screen. All are shown until the first choice.
class MapBG final : public platform::Sprite {
public:
    MapBG();

    /// Shows that background alone; an index that names none shows none.
    void setBG(int index);

    /// Shows none.
    void resetBG();

private:
    std::vector<platform::NodePtr> _items;
};

} // namespace tamblor::sim
