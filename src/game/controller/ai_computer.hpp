#pragma once

#include "game/controller/data_action.hpp"

#include <span>
#include <string_view>

namespace tamblor::sim {
class CharacterBody;
class GameEngine;
} // namespace tamblor::sim

namespace tamblor::play {

/// The bot: finds the banana throws that kill under the engine's wind, and misses on purpose until its time has come.
class AIComputer final {
public:
    AIComputer() = delete;

    enum class Search {
        Match,  ///< Stops as soon as it has enough killing throws.
        Editor, ///< Tries every angle, and falls back on a throw that comes near, so that there is a curve to show.
    };

    /// @param engine  borrowed for the life of the program
    static void init(const sim::GameEngine& engine, Search search = Search::Match);

    /// Searches at once, inside the caller's frame. With no killing throw it guesses one, which has no curve.
    /// @param shooter, target  the engine's two characters
    /// @param success          aim to kill; otherwise miss by what `botskill` allows
    [[nodiscard]] static AIOutput getOutput(const sim::CharacterBody& shooter, const sim::CharacterBody& target,
                                            double botskill, bool success);

    /// Unless `success` is set, turns a killing throw into a near miss by changing its power.
    static DataAction& randomize(DataAction& action, double botskill, bool success, const sim::CharacterBody& shooter,
                                 const sim::CharacterBody& target);

    /// Draws the round, counted from 0, from which the bot aims to kill: about 1 / botskill - 1. It may be negative,
    /// and a skill of 0 gives a round that no match reaches.
    /// @param botskill  any; NaN counts as the practice bot's
    [[nodiscard]] static int getTurnAISuccess(double botskill, std::string_view gameMode);

    /// The winds tried for the current turn, each with the killing throws that it allowed.
    /// No search runs under a wind that is stronger than one which allowed none, and blows the same way.
    static void resetListWind();
    static void addWind(double wind, int kills);
    static void addWindImpossible(std::span<const double> winds);

    /// One of the tried winds that allowed at least that many kills, at random; NaN when there is none.
    [[nodiscard]] static double getPreviousWind(int minKills);
};

} // namespace tamblor::play
