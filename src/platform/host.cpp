#include "platform/host.hpp"

#include "platform/files.hpp"
#include "platform/http.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "platform/trace.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tamblor::platform {
namespace {

Settings& settings() {
    return Runtime::current().settings();
}

std::string escapeAttribute(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

/// How every page of `formPage` begins, by which the game tells its pages from a player's own files.
constexpr std::string_view PAGE_START =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tamblor</title></head>\n"
    "<body onload=\"document.forms[0].submit()\">\n<form method=\"";

/// What mkstemps makes of "form-XXXXXX.html".
bool pageName(std::string_view name) {
    constexpr std::string_view pattern = "form-XXXXXX.html";
    return name.size() == pattern.size() && name.starts_with("form-") && name.ends_with(".html") &&
           Files::isTemporaryPart(name.substr(5, 6));
}

/// Whether `path` is a page that `writeFormPage` wrote: a file that mkstemps may have made, holding the start of
/// every page. A player's own page or folder of such a name is none.
bool writtenByTheGame(const std::filesystem::path& path) {
    if (!Files::isPrivateFile(path.string())) {
        return false;
    }
    std::string start(PAGE_START.size(), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(start.data(), std::streamsize(start.size()));
    return in && start == PAGE_START;
}

void removePagesIn(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (pageName(entry.path().filename().string()) && writtenByTheGame(entry.path())) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

/// A page that sends the form as soon as it is shown; a button stands in where scripts are off.
std::string formPage(const std::string& url, std::string_view method, const FormFields& fields) {
    const bool get = method == "GET";
    std::string action = url;
    FormFields sent;
    const std::size_t fragment = std::min(url.find('#'), url.size());
    const std::size_t query = url.find('?');
    if (get && query < fragment) {
        // A browser replaces the query of a get form's address by the form, so the address's own fields go first.
        action = url.substr(0, query) + url.substr(fragment);
        sent = decodeForm(std::string_view(url).substr(query + 1, fragment - query - 1));
    }
    sent.insert(sent.end(), fields.begin(), fields.end());
    std::string page = std::string(PAGE_START) + (get ? "get" : "post") + "\" action=\"" + escapeAttribute(action) +
                       "\" accept-charset=\"utf-8\">\n";
    for (const auto& [name, value] : sent) {
        page +=
            "<input type=\"hidden\" name=\"" + escapeAttribute(name) + "\" value=\"" + escapeAttribute(value) + "\">\n";
    }
    page += "<noscript><button type=\"submit\">Continue</button></noscript>\n</form></body></html>\n";
    return page;
}

/// Writes the page under a fresh name, mode 0600, and removes the game's pages before, also a run's before: a page
/// may hold a password. Empty when it cannot be written.
std::string writeFormPage(const std::string& content) {
    namespace fs = std::filesystem;
    const fs::path folder(settings().storeFolder);
    std::error_code ignored;
    removePagesIn(folder);
    fs::create_directories(folder, ignored);
    std::string path = (folder / "form-XXXXXX.html").string();
    const int file = mkstemps(path.data(), 5);
    if (file < 0) {
        warn("cannot write a form page in " + folder.string() + ": " + std::strerror(errno));
        return {};
    }
    std::string_view rest = content;
    bool written = true;
    while (written && !rest.empty()) {
        const ssize_t count = ::write(file, rest.data(), rest.size());
        written = count >= 0 || errno == EINTR;
        rest.remove_prefix(count < 0 ? 0 : std::size_t(count));
    }
    close(file);
    if (!written) {
        warn("cannot write " + path + ": " + std::strerror(errno));
        fs::remove(path, ignored);
        return {};
    }
    return path;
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

void Host::submitForm(const std::string& url, std::string_view method, const FormFields& fields,
                      const std::string& window) {
    if (!Http::isWebAddress(url)) {
        return;
    }
    if (fields.empty() && method == "GET") {
        settings().browser->open(url, window);
        return;
    }
    const std::string page = writeFormPage(formPage(url, method, fields));
    if (!page.empty()) {
        settings().browser->open("file://" + percentEncode(page, "/._-~"), window);
    }
}

void Host::removeFormPages() {
    removePagesIn(settings().storeFolder);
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
