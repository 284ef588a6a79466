/*
 * Compares the host parameter as text: only the exact string "0" starts both panels, and other
 * values return before either is built.
 */
#include "framework/debug/debug_aids.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/debug/as_pannel.hpp"
#include "framework/debug/debug_pannel.hpp"

namespace tamblor::framework {

bool installDebugAids(platform::Stage& stage) {
    if (ObjectSearch::hostvars("is_online") != "0") {
        return false;
    }
    ASPannel::init(stage);
    DebugPannel::init(stage);
    return true;
}

} // namespace tamblor::framework
