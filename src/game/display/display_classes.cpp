/*
 * Hands the class descriptions of the match screen's widgets to the catalog, each from the
 * widget's own `reflection()`, so that a new widget for markup needs an entry here.
 */
#include "game/display/display_classes.hpp"

#include "game/display/game_timer.hpp"
#include "game/display/info_top_key_value.hpp"
#include "game/display/shoot_bar.hpp"
#include "game/display/wind_bar.hpp"
#include "platform/class_info.hpp"

namespace tamblor::scene {

void registerDisplayClasses() {
    for (const platform::ClassInfo* info :
         {&ShootBar::reflection(), &WindBar::reflection(), &GameTimer::reflection(), &InfoTopKeyValue::reflection()}) {
        platform::ClassCatalog::add(*info);
    }
}

} // namespace tamblor::scene
