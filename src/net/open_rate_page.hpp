#pragma once

namespace tamblor::net {

/// The link to the application's reviews in the phone's store. Its parts are the constants under "store".
class OpenRatePage final {
public:
    OpenRatePage() = delete;

    static void rateMe();
};

} // namespace tamblor::net
