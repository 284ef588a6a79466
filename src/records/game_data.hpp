#pragma once

#include "records/map_record.hpp"
#include "records/remote_action.hpp"

namespace tamblor::records {

/// One online game as the server describes it, seen from one side.
struct GameData {
    /// @param side  this player's: "A" or "B"
    explicit GameData(std::string_view side) : id_hero(side), id_vilain(side == "A" ? "B" : "A") {}

    int id = 0;
    std::optional<MapRecord> data_map;
    double wind = platform::UNSET; ///< This side's.
    int repeat_wind = -1;          ///< Rounds between two changes of wind.
    std::optional<RemoteAction> op_action;

    // Points added to a side for a win, a loss and a draw.
    int bonus_ptsA = 0;
    int bonus_ptsB = 0;
    int malus_ptsA = 0;
    int malus_ptsB = 0;
    int draw_ptsA = 0;
    int draw_ptsB = 0;

    // This side's own. The online client sets them; `reset` and `update` leave them alone.
    int malus = 0;
    int bonus = 0;

    int date_update = 0;
    std::string id_hero;
    std::string id_vilain;

    /// Also empties `id_hero`, but keeps `id_vilain`.
    void reset();

    /// Takes a server's game record. Its `data_map` is a JSON text or an object; a missing one gives no map, and
    /// one that is not valid throws before anything has changed.
    void update(const nlohmann::json& object);

    [[nodiscard]] std::string toString() const;
};

} // namespace tamblor::records
