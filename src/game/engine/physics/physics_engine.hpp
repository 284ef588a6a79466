#pragma once

#include "game/engine/physics/physics_engine_object.hpp"

namespace tamblor::sim {

class PhysicsMap;
class UserInputInterface;

/// Moves its bodies by one fixed step per call. Nothing is caught up: a slow frame slows the game and
/// never changes its outcome. It raises `PhysicsEvent::TANK_CHANGE_SIDE`.
class PhysicsEngine final : public platform::EventDispatcher {
public:
    /// Each second adds this much to a falling speed in pixels per step, for a weight of 1.
    static constexpr double GRAVITY = 8;

    /// The same for the horizontal speed under a wind of 1.
    static constexpr double WIND_STRENGTH = 6;

    /// A projectile or probe that is still about after this many steps (a minute) counts as out of the map. Real
    /// ones take a few hundred at most. Without it, a fuse of a million seconds, or an angle or a power that is
    /// not a number (which leaves a position that no hit and no edge ever ends), would keep a silent shot looping
    /// inside one frame for ever, and a shown one would never end its turn.
    static constexpr int MAX_FLIGHT_STEPS = 1800;

    /// @param frameRate  steps per second
    explicit PhysicsEngine(double frameRate) : _timestep(1 / frameRate) {}

    /// Seconds per step.
    [[nodiscard]] double timestep() const { return _timestep; }

    /// From -1 to 1, negative to the left. Setting anything else throws.
    [[nodiscard]] double wind() const { return _wind; }
    void setWind(double wind);

    /// The grid is borrowed. Reading throws until one is set.
    [[nodiscard]] const PhysicsMap& physicsMap() const;
    void setPhysicsMap(const PhysicsMap& grid) { _physicsMap = &grid; }

    /// The body that the walk and jump inputs move. Setting one that is not in the list throws.
    [[nodiscard]] PhysicsEngineObject* focusObject() const { return _focusObject; }
    void setFocusObject(PhysicsEngineObject& body);

    /// In the order of their addition, those awaiting removal included.
    [[nodiscard]] const BodyList& list() const { return _list; }

    /// Forgets every body.
    void reset();

    /// Add the characters before any projectile: the solid test relies on that order.
    void addObject(BodyPtr body);

    /// The body leaves at the start of the next step, so a listener may call this in the middle of one.
    void removeObject(const PhysicsEngineObject& body);

    /// @param simulation  moves the projectiles only; the characters' boxes still stop them
    void step(const UserInputInterface& inputs, bool simulation);

    /// True when the pixel nearest to the point is solid for that body.
    [[nodiscard]] bool pm_getsafe(const PhysicsEngineObject& body, Point point) const;

private:
    [[nodiscard]] BodyList::const_iterator find(const PhysicsEngineObject& body) const;
    void flushRemovals();

    double _timestep;
    double _wind = 0;
    const PhysicsMap* _physicsMap = nullptr;
    PhysicsEngineObject* _focusObject = nullptr;
    BodyList _list;
    std::vector<const PhysicsEngineObject*> _obj2remove; ///< Each is in `_list`, and here once.
};

} // namespace tamblor::sim
