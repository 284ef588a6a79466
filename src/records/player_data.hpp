#pragma once

#include "platform/numeric.hpp"

#include <optional>

namespace tamblor::records {

/// The profile of this player, of an opponent or of the practice bot.
struct PlayerData {
    explicit PlayerData(std::string_view name = "", int position = 0, int playerCount = 0, int points = 0,
                        int playerLevel = 0)
        : nickname(name), rank(position), level(playerLevel), total_player(playerCount), nb_pts(points) {}

    std::string nickname;
    int rank;
    int level;
    int total_player; ///< In the ranking.
    int nb_pts;
    std::optional<std::string> date_creation; ///< As the server wrote it; none when unknown.
    int nb_game = 0;
    int nb_game_lost = 0;
    int nb_game_won = 0;
    int nb_shoot = 0;    ///< Throws over all games.
    bool is_bot = false; ///< A bot that the server presents as a player.
    double botskill = platform::UNSET;
    std::optional<std::string> id; ///< None when unknown.
    int nb_shoot_game = 0;         ///< Throws in the current game.

    /// Clears what the constructor takes, and `nb_shoot_game`.
    void reset();

    [[nodiscard]] std::string toString() const;
};

} // namespace tamblor::records
