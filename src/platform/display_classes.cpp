/*
 * Hands the `ClassCatalog` one description for each node or filter class listed here, so a new
 * class needs its own entry.
 */
#include "platform/display_classes.hpp"

#include "platform/class_info.hpp"
#include "platform/clip.hpp"
#include "platform/filter.hpp"
#include "platform/shape.hpp"
#include "platform/text/text_field.hpp"

namespace tamblor::platform {

void addDisplayClasses() {
    // The common base `Filter` is not among them.
    for (const ClassInfo* info :
         {&Sprite::reflection(), &Clip::reflection(), &Shape::reflection(), &TextField::reflection(),
          &DropShadowFilter::reflection(), &GlowFilter::reflection()}) {
        ClassCatalog::add(*info);
    }
}

} // namespace tamblor::platform
