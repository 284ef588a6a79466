/*
 * Adds the reflection of LayoutSprite to the platform's class catalog when it is called.
 */
#include "framework/layoutengine/layout_classes.hpp"

#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/class_info.hpp"

namespace tamblor::framework {

void addLayoutClasses() {
    platform::ClassCatalog::add(LayoutSprite::reflection());
}

} // namespace tamblor::framework
