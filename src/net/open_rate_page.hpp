#pragma once

namespace tamblor::net {

/// The link to the application's reviews in the phone's store. Its parts are the constants under "store":
/// APP_ID (the Android package), APPSTORE_ID, and URL_IOS_REVIEW, to which the store id is appended.
class OpenRatePage final {
public:
    OpenRatePage() = delete;

    /// Opens the Android store's page on a device whose maker names Android, else the App Store's.
    static void rateMe();
};

} // namespace tamblor::net
