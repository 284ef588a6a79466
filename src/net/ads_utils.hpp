#pragma once

namespace tamblor::net {

/// Interstitial adverts on phones. The service's ids and signatures are the constants under "ads".
class AdsUtils final {
public:
    AdsUtils() = delete;

    static void init();
    static void showInterstitial();
};

} // namespace tamblor::net
