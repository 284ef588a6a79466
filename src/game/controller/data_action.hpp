#pragma once

#include "platform/geometry.hpp"
#include "platform/numeric.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tamblor::play {

/// A throw that the bot considers. One that was guessed rather than flown has an angle and a power only.
struct DataAction {
    double angle = 0;                         ///< Radians: 0 points right and negative angles point up.
    double power = 0;                         ///< From 0 to 1.
    std::optional<platform::Point> ptresult;  ///< The last free pixel before the impact.
    double angleresult = platform::UNSET;     ///< The direction of flight at the impact.
    double totaltimestep = platform::UNSET;   ///< Steps of flight.
    double difficulty = platform::UNSET;      ///< Of a killing throw: how much the wind bends it, from 0 to 1.
    std::vector<platform::Point> curvePoints; ///< The position at the start of every step.
    double distTarget = platform::UNSET;      ///< From the impact to the target's centre.

    /// For traces.
    [[nodiscard]] std::string toString() const;
};

/// The result of one search.
struct AIOutput {
    DataAction dataAction;  ///< The throw to play.
    double difficulty = 0;  ///< 1 with a single killing throw, and less with each further one.
    double difficulty2 = 0; ///< Always 0.
    int nbselection3 = 0;   ///< Killing throws found.
    int nbselection2 = 0;   ///< Throws found that would pass near the target if nothing stood in the way.
};

} // namespace tamblor::play
