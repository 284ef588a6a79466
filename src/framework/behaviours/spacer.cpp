/*
 * Describes the spacer to the platform's reflection, with a readable and writable `value`; the
 * description is built once, at the first call.
 */
#include "framework/behaviours/spacer.hpp"

#include "platform/class_builder.hpp"

namespace tamblor::framework {

const platform::ClassInfo& Spacer::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<Spacer, platform::Sprite>("framework.behaviours.Spacer")
            .property("value", &Spacer::value, &Spacer::setValue);
    return info;
}

} // namespace tamblor::framework
