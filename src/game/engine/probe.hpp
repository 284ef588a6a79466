#pragma once

#include "platform/geometry.hpp"
#include "platform/numeric.hpp"

#include <optional>
#include <vector>

namespace tamblor::sim {

class PhysicsEngine;
class PhysicsEngineObject;

/// What a probe must do to succeed.
enum class ProbeMode {
    TEST_ACCESS,       ///< Pass above a point just short of the target, through any terrain.
    TEST_NO_COLLISION, ///< Come near the target's centre, through any terrain.
    TEST_FULL,         ///< Hit the terrain or the target's box.
};

enum class ProbeStatus {
    SUCCESS = 1,
    LEFT_MAP = 2,
    OVERSHOT = 3, ///< `TEST_NO_COLLISION` only: left through the side beyond the target.
};

struct ProbeResult {
    std::optional<platform::Point> ptoutput; ///< Where the probe succeeded.
    ProbeStatus result = ProbeStatus::LEFT_MAP;
    double angleresult = platform::UNSET;   ///< At success, the direction in which it entered its last step.
    double totaltimestep = platform::UNSET; ///< At success, the steps that came before the last.

    /// `TEST_FULL` only, whatever the result: the position at the start of every step.
    std::vector<platform::Point> curvepoints;
};

struct ProbeLaunch {
    ProbeMode mode = ProbeMode::TEST_FULL;
    platform::Point position;
    platform::Point velocity; ///< Pixels per step.
    double timestep = 0;      ///< Seconds.
    int side = 1;             ///< 1 when the target is to the right of the shooter, -1 when to the left.
};

/// Flies an invisible banana under the wind of `physics`, with the sums of a real flight but none of its
/// events. It meets no body but `target`, and changes nothing.
[[nodiscard]] ProbeResult flyProbe(const PhysicsEngine& physics, const PhysicsEngineObject& target,
                                   const ProbeLaunch& launch);

} // namespace tamblor::sim
