#pragma once

#include "support/driver/app_driver.hpp"

#include <nlohmann/json.hpp>

namespace tamblor::bench {

/// From a new store to the first level, as a new player goes: a nickname, the offer closed, the practice screen and
/// the first map. @return false when a step was refused
inline bool startFirstLevel(support::AppDriver& driver) {
    for (const char* line :
         {"wait 2000", "click text_edit_nickname_init", "type Kiki", "click btn_init_ok", "wait 500",
          "click btn_promotion_close", "wait 500", "click btn_practice", "wait 800", "click btn_map_0", "wait 1500"}) {
        if (!driver.run(line).value("ok", false)) {
            return false;
        }
    }
    return true;
}

/// Waits until the player may throw. @return false when the turn did not come within 20 seconds of the game's time
inline bool untilPlayersTurn(support::AppDriver& driver) {
    return driver.waitUntil([&] { return driver.clickable("btn_shoot"); }, 20'000, 100);
}

} // namespace tamblor::bench
