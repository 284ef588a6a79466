#include "net/open_rate_page.hpp"

#include "framework/asxml/constantes.hpp"
#include "framework/device_type.hpp"
#include "platform/host.hpp"

namespace tamblor::net {

void OpenRatePage::rateMe() {
    using framework::Constantes;
    if (framework::DeviceType::getType() == framework::DeviceType::ANDROID) {
        platform::Host::openUrl(Constantes::get("store.URL_ANDROID_REVIEW").toText() + "&reviewId=0");
        return;
    }
    platform::Host::openUrl(Constantes::get("store.URL_IOS_REVIEW").toText());
}

} // namespace tamblor::net
