/*
 * Casts an event's targets to nodes; a target of another type throws `std::bad_cast`.
 */
#include "platform/input_events.hpp"

#include "platform/node.hpp"

namespace tamblor::platform {

Node& PointerEvent::targetNode() const {
    return dynamic_cast<Node&>(*target());
}

Node& PointerEvent::currentNode() const {
    return dynamic_cast<Node&>(*currentTarget());
}

} // namespace tamblor::platform
