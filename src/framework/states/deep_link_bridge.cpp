/*
 * Keeps the interface's address in the program and tells listeners when it changes. setValue
 * stores the address and report sends it decoded, while value() gives it as stored. Until a
 * one-shot timer, started by a listener, has made the first report, setValue only stores, so
 * several early addresses lead to one report with the last of them.
 */
#include "framework/states/deep_link_bridge.hpp"

#include "platform/event_dispatcher.hpp"
#include "platform/host.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/timer.hpp"

namespace tamblor::framework {

namespace {

/// How often the bridge looks for its first listener before it makes its first report.
constexpr double FIRST_REPORT_POLL_MS = 10;

struct Bridge {
    std::string value = "/";
    bool reported = false;
    bool connected = true;
    std::shared_ptr<platform::EventDispatcher> dispatcher = std::make_shared<platform::EventDispatcher>();
    platform::Timer firstReport;
};

Bridge& bridge() {
    static platform::ServiceState<Bridge> state;
    return *state;
}

void report() {
    DeepLinkBridge::ChangeEvent event(DeepLinkBridge::ChangeEvent::CHANGE);
    event.value = platform::percentDecode(bridge().value);
    bridge().dispatcher->dispatchEvent(event);
}

} // namespace

void DeepLinkBridge::addChangeListener(platform::Handler handler) {
    bridge().dispatcher->addEventListener(ChangeEvent::CHANGE, std::move(handler));
    // A second listener does not restart a running timer, and one added after the first report
    // hears only of the next change.
    if (!bridge().reported && !bridge().firstReport.running()) {
        bridge().firstReport.startOnce(FIRST_REPORT_POLL_MS, platform::Handler([] {
                                           // Set before the report, so that an address set by a
                                           // listener during it is reported too, not just stored.
                                           bridge().reported = true;
                                           report();
                                       }));
    }
}

void DeepLinkBridge::setValue(std::string_view address) {
    // The comparison uses the stored form, so "home" after "/home" is no change.
    std::string stored = address.starts_with('/') ? std::string(address) : "/" + std::string(address);
    if (stored == bridge().value) {
        return;
    }
    bridge().value = std::move(stored);
    if (bridge().reported) {
        report();
    }
}

const std::string& DeepLinkBridge::value() {
    return bridge().value;
}

void DeepLinkBridge::setTitle(std::string_view title) {
    if (!title.empty()) {
        platform::Host::setWindowTitle(std::string(title));
    }
}

void DeepLinkBridge::setPageConnection(bool connected) {
    bridge().connected = connected;
}

bool DeepLinkBridge::pageConnection() {
    return bridge().connected;
}

std::string DeepLinkBridge::pageAddressEnd() {
    return "";
}

} // namespace tamblor::framework
