/*
 * Holds the bodies and advances them one after another, so a later body meets the earlier ones
 * where they have just moved. A step first carries out the removals requested since the last one,
 * then gives each body it moves its own view of the obstacles. Until that flush, a body awaiting
 * removal stays in the list and can still block others.
 */
#include "game/engine/physics/physics_engine.hpp"

#include "game/engine/physics/body_step.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "platform/error.hpp"

#include <algorithm>

namespace tamblor::sim {

void PhysicsEngine::setWind(double wind) {
    // NaN is refused too: it would carry into every projectile's position.
    if (!(wind >= -1 && wind <= 1)) {
        throw platform::Error("wind value must be in interval [-1, 1], you set " + platform::numberToText(wind));
    }
    _wind = wind;
}

const PhysicsMap& PhysicsEngine::physicsMap() const {
    if (_physicsMap == nullptr) {
        throw platform::Error("the physics engine has no collision grid yet");
    }
    return *_physicsMap;
}

void PhysicsEngine::setFocusObject(PhysicsEngineObject& body) {
    if (find(body) == _list.end()) {
        throw platform::Error("object " + body.describe() + " is not registered");
    }
    _focusObject = &body;
}

void PhysicsEngine::reset() {
    // The other two members hold raw pointers to bodies that the list keeps alive, so all three
    // are emptied together.
    _list.clear();
    _obj2remove.clear();
    _focusObject = nullptr;
}

void PhysicsEngine::addObject(BodyPtr body) {
    body->setNbstep(0);
    // A request left pending would take the body out again at the next flush.
    std::erase(_obj2remove, body.get());
    _list.push_back(std::move(body));
}

void PhysicsEngine::removeObject(const PhysicsEngineObject& body) {
    if (find(body) == _list.end() || std::ranges::find(_obj2remove, &body) != _obj2remove.end()) {
        return;
    }
    _obj2remove.push_back(&body);
}

void PhysicsEngine::step(const UserInputInterface& inputs, bool simulation) {
    flushRemovals();
    const PhysicsMap& grid = physicsMap();
    // Bodies that a listener adds during the loop wait for the next step; the second bound in the
    // loop covers a `reset` that shortens the list.
    const std::size_t count = _list.size();
    for (std::size_t i = 0; i < count && i < _list.size(); ++i) {
        // Kept alive: a listener may ask for its removal in the middle of its step.
        const BodyPtr body = _list[i];
        if (simulation && !body->isProjectile()) {
            continue;
        }
        const Obstacles obstacles(grid, _list, *body);
        const BodyStep::Steering steering{inputs, *this};
        BodyStep(*body, obstacles, _timestep, _wind, body.get() == _focusObject ? &steering : nullptr).run();
    }
}

bool PhysicsEngine::pm_getsafe(const PhysicsEngineObject& body, Point point) const {
    return Obstacles(physicsMap(), _list, body).pm_getsafe(point);
}

BodyList::const_iterator PhysicsEngine::find(const PhysicsEngineObject& body) const {
    return std::ranges::find_if(_list, [&body](const BodyPtr& listed) { return listed.get() == &body; });
}

void PhysicsEngine::flushRemovals() {
    for (const PhysicsEngineObject* body : _obj2remove) {
        const auto found = find(*body);
        if (found != _list.end()) {
            // Has to precede the erase, which may free the body and leave the focus pointing at
            // nothing.
            if (_focusObject == found->get()) {
                _focusObject = nullptr;
            }
            _list.erase(found);
        }
    }
    _obj2remove.clear();
}

} // namespace tamblor::sim
