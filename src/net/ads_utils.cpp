#include "net/ads_utils.hpp"

#include "framework/asxml/constantes.hpp"
#include "platform/host.hpp"
#include "platform/services.hpp"

namespace tamblor::net {

void AdsUtils::init() {
    platform::Adverts& adverts = platform::Host::adverts();
    adverts.start(framework::Constantes::get("ads.APP_ID").toText(),
                  framework::Constantes::get("ads.APP_SIGNATURE").toText());
    adverts.setAutoCache(true);
}

void AdsUtils::showInterstitial() {
    platform::Host::adverts().showInterstitial("Default");
}

} // namespace tamblor::net
