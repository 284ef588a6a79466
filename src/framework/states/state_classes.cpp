/*
 * Adds the reflection data of `CustomTransition` to the class catalog of the platform.
 */
#include "framework/states/state_classes.hpp"

#include "framework/states/transition_def.hpp"
#include "platform/class_info.hpp"

namespace tamblor::framework {

void addStateClasses() {
    platform::ClassCatalog::add(CustomTransition::reflection());
}

} // namespace tamblor::framework
