#include "platform/host.hpp"

#include "platform/http.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"

namespace tamblor::platform {
namespace {

Settings& settings() {
    return Runtime::current().settings();
}

} // namespace

std::string Host::manufacturer() {
    const std::string& kind = settings().deviceKind;
    return kind == "android" ? "Android Linux" : kind == "ios" ? "iOS" : "Linux";
}

bool Host::ownsDisplay() {
    return settings().deviceKind != "computer";
}

Host::ScreenSize Host::screenSize() {
    return {Stage::current().stageWidth(), Stage::current().stageHeight()};
}

std::string Host::applicationVersion() {
    return TAMBLOR_VERSION;
}

const std::string& Host::programAddress() {
    return settings().programAddress;
}

const std::map<std::string, std::string>& Host::parameters() {
    return settings().hostParameters;
}

void Host::openUrl(const std::string& url, const std::string& window) {
    if (Http::isWebAddress(url) || url.starts_with("market://") || url.starts_with("itms-apps://")) {
        settings().browser->open(url, window);
    }
}

const std::string& Host::windowTitle() {
    return settings().title;
}

void Host::setWindowTitle(const std::string& title) {
    settings().title = title;
}

Keyring& Host::keyring() {
    return *settings().keyring;
}

PageBridge& Host::page() {
    return *settings().page;
}

Adverts& Host::adverts() {
    return *settings().adverts;
}

FilePicker& Host::filePicker() {
    return *settings().filePicker;
}

Clipboard& Host::clipboard() {
    return *settings().clipboard;
}

} // namespace tamblor::platform
