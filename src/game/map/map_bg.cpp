/*
 * Loads one centred picture per background name and keeps them all in `_items`, so a change of
 * background only attaches, detaches and hides pictures and loads no bitmap again. A picture taken
 * off the screen stays owned by `_items`.
 */
#include "game/map/map_bg.hpp"

#include "platform/library.hpp"
#include "platform/picture.hpp"
#include "records/screen_size_derir.hpp"

namespace tamblor::sim {
namespace {

constexpr std::array<std::string_view, 2> BACKGROUNDS = {"background_game1", "background_game2"};

} // namespace

MapBG::MapBG() {
    for (const std::string_view name : BACKGROUNDS) {
        const platform::Texture texture(platform::Library::bitmap(name));
        auto picture = std::make_shared<platform::Picture>(texture, false);
        // Half the screen less half the picture is the corner that centres it: a picture 200 wider
        // than the screen gets x -100 and overhangs both sides equally.
        picture->setPosition(records::ScreenSizeDerir::width() / 2 - texture.width() / 2.0,
                             records::ScreenSizeDerir::height() / 2 - texture.height() / 2.0);
        addChild(picture);
        _items.push_back(std::move(picture));
    }
}

void MapBG::setBG(int index) {
    // The layer that holds the backgrounds is flattened: it is drawn as one picture, which the change must make again.
    platform::Container* layer = parent();
    if (layer) {
        layer->unflatten();
    }
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const platform::NodePtr& item = _items[i];
        if (static_cast<int>(i) == index) {
            item->setVisible(true);
            addChild(item);
        } else {
            // After `resetBG` no picture is a child, and after an earlier choice one at most is,
            // so only an attached one is removed.
            if (contains(*item)) {
                removeChild(*item);
            }
            item->setVisible(false);
        }
    }
    if (layer) {
        layer->flatten();
    }
}

void MapBG::resetBG() {
    for (const platform::NodePtr& item : _items) {
        if (contains(*item)) {
            removeChild(*item);
        }
    }
}

} // namespace tamblor::sim
