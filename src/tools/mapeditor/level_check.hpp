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

/// How hard a level is for a player: every banana throw of A that a player can make, the aim every
/// `DIFFICULTY_ANGLE_STEP` from `DIFFICULTY_TOP_ANGLE` above the horizontal down to level and every step of the
/// power bar, on the level's map and wind.
struct LevelDifficulty {
    int throws = 0;
    int kills = 0;           ///< The throws that kill B, and not A with it.
    int powersWithKill = 0;  ///< The steps of the power bar that have at least one killing aim.
    double widestWindow = 0; ///< Radians: the widest run of neighbouring killing aims at one power.
    double softest = 0;      ///< The least and the most power of a killing throw; 0 without one.
    double hardest = 0;
    double lowest = 0; ///< Radians above the horizontal: the lowest and the highest killing aim.
    double highest = 0;
    double distance = 0; ///< Pixels between the two standing points, along the ground.
    double windFelt = 0; ///< The wind along A's throw: positive at A's back, negative against A.
    [[nodiscard]] double share() const { return throws > 0 ? static_cast<double>(kills) / throws : 0; }
};

inline constexpr double DIFFICULTY_ANGLE_STEP = 0.002;
inline constexpr double DIFFICULTY_TOP_ANGLE = 1.4; ///< About 80 degrees.

/// Sweeps the level as `LevelDifficulty` says. Needs a runtime and `MapGenerator.init`.
[[nodiscard]] LevelDifficulty measureDifficulty(records::MapRecord record);

/// The wind along a throw from `from` toward `to`: positive when it blows the way of the throw.
[[nodiscard]] double windAlongThrow(double wind, platform::Point from, platform::Point to);

} // namespace tamblor::mapeditor
