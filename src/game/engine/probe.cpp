#include "game/engine/probe.hpp"

#include "game/engine/physics/collision_walk.hpp"
#include "game/engine/physics/physics_engine.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "records/const.hpp"

namespace tamblor::sim {
namespace {

using records::Const;

/// The probe is a banana, and must fly as one does.
constexpr BodyParameters PROBE_BODY = BananaWeapon::BODY;

struct ProbeFlight {
    const PhysicsMap& grid;
    const HitBox targetBox;
    const Point targetCentre;
    const ProbeLaunch& launch;
    const double gravity; ///< Per step, until the falling speed reaches `descentCap`.
    const double wind;    ///< Per step.
    const double descentCap;
    const Point access; ///< The point to pass above in `TEST_ACCESS`.

    Point position;
    Point velocity;
    Point previousVelocity;
    int steps = 0;
    bool descentCapped = false;

    /// True when the probe succeeds before its move.
    bool succeedsHere(ProbeResult& result) {
        switch (launch.mode) {
        case ProbeMode::TEST_ACCESS:
            return position.y < access.y &&
                   ((launch.side == 1 && position.x > access.x) || (launch.side == -1 && position.x < access.x));
        case ProbeMode::TEST_NO_COLLISION: {
            constexpr double HIT = Const::DISTANCE_SHOOT_SEL2;
            return std::abs(position.x - targetCentre.x) < HIT && std::abs(position.y - targetCentre.y) < HIT &&
                   distance(position, targetCentre) < HIT;
        }
        case ProbeMode::TEST_FULL:
            break;
        }
        result.curvepoints.push_back(position);
        const Pixel from = toPixel(position);
        const Pixel to = toPixel(position + velocity);
        if (grid.isSegmentFree(from, to)) {
            return false;
        }
        // Only the terrain and the target count, and a start inside either is a hit on the spot.
        const auto stop = walkUntil(
            from, to, [this](Pixel pixel) { return grid.get(pixel.x, pixel.y) || targetBox.contains(toPoint(pixel)); });
        if (!stop) {
            return false;
        }
        position = toPoint(stop->before);
        return true;
    }

    /// The result once the probe has moved out of the map, if it has.
    [[nodiscard]] std::optional<ProbeStatus> leftMap() const {
        const double width = grid.width();
        if (position.x < 0 || position.x > width) {
            const bool beyondTarget = launch.side == 1 ? position.x > width : position.x < 0;
            return launch.mode == ProbeMode::TEST_NO_COLLISION && beyondTarget ? ProbeStatus::OVERSHOT
                                                                               : ProbeStatus::LEFT_MAP;
        }
        if (position.y > grid.height()) {
            return ProbeStatus::LEFT_MAP;
        }
        return std::nullopt;
    }
};

} // namespace

ProbeResult flyProbe(const PhysicsEngine& physics, const PhysicsEngineObject& target, const ProbeLaunch& launch) {
    const double dt = launch.timestep;
    const Point centre = target.centre();
    const double accessX =
        launch.side == 1 ? centre.x - Const::DISTANCE_SHOOT_ACCESS : centre.x + Const::DISTANCE_SHOOT_ACCESS;
    ProbeFlight flight{
        .grid = physics.physicsMap(),
        .targetBox = target.hitBox(),
        .targetCentre = centre,
        .launch = launch,
        .gravity = (PROBE_BODY.weight * PhysicsEngine::GRAVITY) * dt,
        .wind = (PhysicsEngine::WIND_STRENGTH * physics.wind()) * dt,
        .descentCap = PROBE_BODY.maxSpeedDescent * dt,
        .access = {accessX, centre.y},
        .position = launch.position,
        .velocity = launch.velocity,
    };
    ProbeResult result;
    if (launch.mode == ProbeMode::TEST_FULL) {
        // Enough for any flight across a map, so that the steps need not allocate.
        constexpr std::size_t TYPICAL_STEPS = 256;
        result.curvepoints.reserve(TYPICAL_STEPS);
    }
    while (flight.steps < PhysicsEngine::MAX_FLIGHT_STEPS) {
        flight.previousVelocity = flight.velocity;
        Point next = flight.velocity;
        next.x = next.x + flight.wind;
        if (!flight.descentCapped) {
            next.y = next.y + flight.gravity;
            if (next.y > flight.descentCap) {
                next.y = flight.descentCap;
                flight.descentCapped = true;
            }
        }
        // The success tests look at this step's velocity, the walk included.
        const Point current = flight.velocity;
        flight.velocity = next;
        if (flight.succeedsHere(result)) {
            flight.velocity = current;
            result.ptoutput = flight.position;
            result.result = ProbeStatus::SUCCESS;
            result.angleresult = direction(flight.previousVelocity);
            result.totaltimestep = flight.steps;
            return result;
        }
        flight.position = flight.position + next;
        if (const auto status = flight.leftMap()) {
            result.result = *status;
            return result;
        }
        ++flight.steps;
    }
    result.result = ProbeStatus::LEFT_MAP;
    return result;
}

} // namespace tamblor::sim
