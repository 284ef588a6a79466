#pragma once

namespace tamblor::net {

/// Interstitial adverts on phones. The service's ids and signatures are the constants under "ads", one pair for
/// each phone. Elsewhere there is no advertising service, and both calls do nothing.
class AdsUtils final {
public:
    AdsUtils() = delete;

    /// Starts the service with this phone's pair, and lets it keep adverts ready.
    static void init();
    static void showInterstitial();
};

} // namespace tamblor::net
