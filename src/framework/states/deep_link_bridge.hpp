#pragma once

#include "platform/event.hpp"
#include "platform/handler.hpp"

namespace tamblor::framework {

/// The address that the hosting page shows for the interface. On the desktop there is no page: the address lives in
/// the program and the page's own address reads as empty.
class DeepLinkBridge final {
public:
    DeepLinkBridge() = delete;

    /// Sent with the current address, URL-decoded, with a leading "/" ("/" for the empty address).
    class ChangeEvent final : public platform::EventOf<ChangeEvent> {
    public:
        using EventOf::EventOf;

        static constexpr std::string_view CHANGE = "change";

        std::string value;
    };

    /// The first "change" comes by itself about 10 ms after the first listener, with the address set before then,
    /// or "/".
    static void addChangeListener(platform::Handler handler);

    /// An address equal to the current one is ignored. Another is stored with a leading "/" and, once the first
    /// report has come, reported at once, inside this call.
    static void setValue(std::string_view address);
    [[nodiscard]] static const std::string& value();

    /// A non-empty title becomes the window's title.
    static void setTitle(std::string_view title);

    /// Whether addresses reach the page; without it they stay inside the program and are still reported.
    static void setPageConnection(bool connected);
    [[nodiscard]] static bool pageConnection();

    /// The end of the page's own address; empty without a page.
    [[nodiscard]] static std::string pageAddressEnd();
};

} // namespace tamblor::framework
