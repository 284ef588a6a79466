/*
 * Builds the class description once, at the first call, with the commands bound to virtual
 * methods, so that a subclass's override is what runs.
 */
#include "framework/asxml/as_code.hpp"

#include "platform/class_builder.hpp"

namespace tamblor::framework {

const platform::ClassInfo& ASCode::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<ASCode, platform::Object>("framework.asxml.ASCode")
                                                .command("exec", &ASCode::exec)
                                                .command("init", &ASCode::init);
    return info;
}

} // namespace tamblor::framework
