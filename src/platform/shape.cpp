/*
 * Builds the class's reflection record on the first call and shares it afterwards.
 */
#include "platform/shape.hpp"

#include "platform/class_builder.hpp"

namespace tamblor::platform {

const ClassInfo& Shape::reflection() {
    static const ClassInfo info = ClassBuilder<Shape, Node>("platform.Shape");
    return info;
}

} // namespace tamblor::platform
