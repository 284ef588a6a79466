/*
 * Stores a new position, side or drawn angle first and calls the matching hook afterwards, so a
 * subclass reads the new value from inside its hook. Events go out on the body's own channel.
 */
#include "game/engine/physics/physics_engine_object.hpp"

#include "game/engine/physics/physics_event.hpp"
#include "platform/error.hpp"

#include <fmt/format.h>

namespace tamblor::sim {

void PhysicsEngineObject::setPosition(Point position) {
    _position = position;
    onMoved();
}

void PhysicsEngineObject::propulse(Point velocity) {
    _physicsMode = MODE_GRAVITY;
    // Replaces the old velocity instead of adding to it.
    _vector = velocity;
}

void PhysicsEngineObject::setSide(std::string_view side) {
    if (side == SIDE_LEFT) {
        // Stores the constant, not the argument: `_side` is only a view, and the caller's text may
        // be gone later.
        _side = SIDE_LEFT;
    } else if (side == SIDE_RIGHT) {
        _side = SIDE_RIGHT;
    } else {
        throw platform::Error("wrong value for arg side");
    }
    onSideChanged();
}

void PhysicsEngineObject::setGraphicAngle(double angle) {
    _graphicAngle = angle;
    onGraphicAngleChanged();
}

std::string PhysicsEngineObject::describe() const {
    return fmt::format("{} \"{}\" at ({}, {})", isProjectile() ? "projectile" : "character", _idobject,
                       platform::numberToText(_position.x), platform::numberToText(_position.y));
}

void PhysicsEngineObject::addEventListenerNative(std::string_view type, platform::Handler handler) {
    _channel.addEventListener(type, std::move(handler));
}

void PhysicsEngineObject::dispatchEventNative(platform::Event& event) {
    _channel.dispatchEvent(event);
}

void PhysicsEngineObject::raise(std::string_view type) {
    // The event lives only for this call, so a listener must not keep its address.
    PhysicsEvent event(type);
    event.target2 = this;
    _channel.dispatchEvent(event);
}

} // namespace tamblor::sim
