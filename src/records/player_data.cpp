#include "records/player_data.hpp"

namespace tamblor::records {
namespace {

/// An unknown text shows as "null", as the server's own traces write it; an empty one stays empty.
std::string shown(const std::optional<std::string>& text) {
    return text.value_or("null");
}

} // namespace

void PlayerData::reset() {
    nickname.clear();
    rank = 0;
    level = 0;
    total_player = 0;
    nb_pts = 0;
    nb_shoot_game = 0;
}

std::string PlayerData::toString() const {
    return "nickanme : " + nickname + ", rank : " + std::to_string(rank) + " / " + std::to_string(total_player) +
           ", nb_pts : " + std::to_string(nb_pts) + "\ndc : " + shown(date_creation) +
           ", is_bot : " + (is_bot ? "true" : "false") + ", botskill : " + platform::numberToText(botskill) +
           ", id : " + shown(id);
}

} // namespace tamblor::records
