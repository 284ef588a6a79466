#pragma once

#include "game/controller/data_action.hpp"
#include "records/map_record.hpp"

#include <optional>

// What makes a level fair, tried with the game's own terrain, physics and bot.

namespace tamblor::mapeditor {

/// A throw that a player can make: the power bar stops on one of its 54 steps, read to a hundredth.
struct PlayerThrow {
    double angle = 0;
    double power = 0;
};

struct LevelCheck {
    platform::Point restA; ///< Where each monkey comes to rest after its fall onto the roof.
    platform::Point restB;
    play::AIOutput fromA; ///< The bot's search of each side, aiming to kill, under the level's wind.
    play::AIOutput fromB;
    std::optional<PlayerThrow> winForA; ///< The first throw of A found that kills B.
};

/// Steps of the power bar, from empty to full.
inline constexpr int POWER_STEPS = 54;

/// The power that step k of the bar gives, rounded to a hundredth.
[[nodiscard]] double playerPower(int k);

/// Plays the level as a match starts it. Needs a runtime and `MapGenerator.init`. A NaN wind counts as calm.
/// @param searchWinForA  also sweep the player's throws of A, which takes longer
[[nodiscard]] LevelCheck checkLevel(records::MapRecord record, bool searchWinForA = true);

/// Whether the bot's search found a killing throw.
[[nodiscard]] bool findsKill(const play::AIOutput& output);

} // namespace tamblor::mapeditor
