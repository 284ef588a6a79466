#include "net/ads_utils.hpp"

#include "framework/asxml/constantes.hpp"
#include "platform/host.hpp"
#include "platform/services.hpp"

namespace tamblor::net {
namespace {

/// "ANDROID" or "IOS" on a phone, empty elsewhere.
std::string phone() {
    const std::string maker = platform::Host::manufacturer();
    if (maker.find("Android") != std::string::npos) {
        return "ANDROID";
    }
    return maker == "iOS" ? "IOS" : "";
}

} // namespace

void AdsUtils::init() {
    const std::string kind = phone();
    platform::Adverts& adverts = platform::Host::adverts();
    if (!kind.empty()) {
        adverts.start(framework::Constantes::get("ads." + kind + "_APP_ID").toText(),
                      framework::Constantes::get("ads." + kind + "_SIGNATURE").toText());
    }
    // On every device: a service that was not started ignores it.
    adverts.setAutoCache(true);
}

void AdsUtils::showInterstitial() {
    if (!phone().empty()) {
        platform::Host::adverts().showInterstitial("Default");
    }
}

} // namespace tamblor::net
