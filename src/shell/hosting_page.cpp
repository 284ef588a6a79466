/*
 * True only when the device is a computer and the host's page reports itself available.
 */
#include "shell/hosting_page.hpp"

#include "framework/device_type.hpp"
#include "platform/host.hpp"
#include "platform/services.hpp"

namespace tamblor::shell {

bool hostingPageServes() {
    return framework::DeviceType::getType() == framework::DeviceType::COMPUTER && platform::Host::page().available();
}

} // namespace tamblor::shell
