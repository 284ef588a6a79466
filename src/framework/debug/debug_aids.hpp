#pragma once

namespace tamblor::platform {
class Stage;
}

namespace tamblor::framework {

/// Installs the console and the inspector in developer mode only: when the host parameter `is_online` is "0".
/// The host parameters must be known. @return whether it installed them
bool installDebugAids(platform::Stage& stage);

} // namespace tamblor::framework
