#include "framework/asxml/dynamic_state_def.hpp"

#include "platform/class_builder.hpp"

namespace tamblor::framework {

const platform::ClassInfo& DynamicStateDef::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<DynamicStateDef, platform::Object>("framework.asxml.DynamicStateDef")
            .field("index", &DynamicStateDef::index)
            .field("htmltitle", &DynamicStateDef::htmltitle)
            .keepExtraFields();
    return info;
}

} // namespace tamblor::framework
