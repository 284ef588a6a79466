/*
 * Sends the player to the store's review page, with an address built from the application's
 * constants.
 */
#include "net/open_rate_page.hpp"

#include "framework/asxml/constantes.hpp"
#include "platform/host.hpp"

namespace tamblor::net {

void OpenRatePage::rateMe() {
    using framework::Constantes;
    if (platform::Host::manufacturer().find("Android") != std::string::npos) {
        platform::Host::openUrl("market://details?id=" + Constantes::get("store.APP_ID").toText() + "&reviewId=0");
        return;
    }
    // The id follows the address directly, with no separator added between them.
    platform::Host::openUrl(Constantes::get("store.URL_IOS_REVIEW").toText() +
                            Constantes::get("store.APPSTORE_ID").toText());
}

} // namespace tamblor::net
