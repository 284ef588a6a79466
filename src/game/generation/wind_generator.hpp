#pragma once

#include <array>
#include <vector>

namespace tamblor::play {

/// Draws the candidate winds of a turn, in tenths.
class WindGenerator final {
public:
    WindGenerator() = delete;

    /// The least distance between two winds handed out for one turn.
    static constexpr double MIN_DIFF = 0.25;

    /// A wind that is not impossible and lies apart from those handed out since `reset`.
    /// It settles for any other when it does not soon find one.
    /// @param bounds  the least and the greatest wind, both included
    [[nodiscard]] static double getValue(const std::array<double, 2>& bounds);

    /// Forgets the winds handed out.
    static void reset();

    /// The winds of this match under which the bot found no killing throw, in the order reported.
    [[nodiscard]] static const std::vector<double>& impossibleWind();
    static void addImpossibleWind(double wind);
    static void resetImpossibleWinds();
};

} // namespace tamblor::play
