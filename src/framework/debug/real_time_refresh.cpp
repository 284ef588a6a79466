/*
 * Reloads the page when the text of a watched file changes. `add` collects the paths, `init` sets
 * the mode, and `initDownload` starts the first round; later rounds come from a timer or from the
 * stage's activation, by mode. In a round, `check` requests the files and `onLoaded` compares them
 * with the texts kept in the shared State.
 */
#include "framework/debug/real_time_refresh.hpp"

#include "framework/url_loader_manager.hpp"
#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/runtime.hpp"
#include "platform/service_state.hpp"
#include "platform/stage.hpp"
#include "platform/timer.hpp"

#include <map>
#include <vector>

namespace tamblor::framework {

namespace {

struct State {
    std::vector<std::string> urls;
    std::map<std::string, std::string> savecontents;
    std::unique_ptr<platform::Timer> timer;
    bool bfirst = true;
    std::string mode;
    platform::Stage* activation = nullptr;
    bool bInitDownload = false;
};

State& state() {
    static platform::ServiceState<State> s;
    return *s;
}

void onLoaded() {
    State& s = state();
    // The first round after `initDownload` only stores the texts: with nothing to compare them to,
    // each non-empty file would count as changed.
    const bool recordOnly = s.bfirst && s.bInitDownload;
    bool changed = false;
    for (const std::string& url : s.urls) {
        // A file without data counts as empty, so one that had text and then fails to load is a
        // change.
        const std::string text = URLLoaderManager::getData(url).value_or("");
        if (!recordOnly && s.savecontents[url] != text) {
            changed = true;
        }
        s.savecontents[url] = text;
    }
    // Outside a page there is nothing to reload; the new texts are still stored.
    if (changed && platform::Host::page().available()) {
        platform::Host::page().call("window.location.reload", {});
    }
    // Only this check's own listener goes: the loader's other users keep theirs.
    URLLoaderManager::removeEventListener(platform::Event::COMPLETE, &onLoaded);
    URLLoaderManager::reset();
    s.bfirst = false;
}

void check() {
    State& s = state();
    // Registered before the loads start, so that their completion cannot be missed.
    URLLoaderManager::addEventListener(platform::Event::COMPLETE, &onLoaded);
    for (const std::string& url : s.urls) {
        // The URL is also the key under which `onLoaded` asks for the data.
        URLLoaderManager::load(url, url, RealTimeRefresh::SERVER_ENVIRONMENT);
    }
}

} // namespace

void RealTimeRefresh::add(const std::string& path) {
    state().urls.push_back(path);
}

void RealTimeRefresh::init(bool serverEnvironment, std::string_view mode, platform::Node& /*baseContainer*/) {
    // Checked before anything is changed, so a wrong mode leaves the state as it was.
    if (mode != MODE_REALTIME && mode != MODE_FOCUS) {
        throw platform::Error("RealTimeRefresh : wrong mode " + std::string(mode));
    }
    State& s = state();
    SERVER_ENVIRONMENT = serverEnvironment;
    s.mode = mode;
    s.bfirst = true;
    s.bInitDownload = false;
    // The paths are kept, so `add` may be called before `init`.
    s.savecontents.clear();
    // The window's activation reaches the program on its stage.
    s.activation = &platform::Stage::current();
    s.activation->addEventListener(platform::Stage::ACTIVATE, &check);
}

void RealTimeRefresh::initDownload() {
    State& s = state();
    if (s.mode == MODE_REALTIME) {
        s.timer = std::make_unique<platform::Timer>();
        s.timer->startRepeating(DELAY, &check);
        if (s.activation) {
            // From here the timer alone starts the rounds; in focus mode this listener stays and
            // does so.
            s.activation->removeEventListener(platform::Stage::ACTIVATE, &check);
        }
    }
    // Set before the check, because `onLoaded` reads it to tell the recording round.
    s.bInitDownload = true;
    check();
}

void RealTimeRefresh::reset() {
    State& s = state();
    if (s.activation) {
        s.activation->removeEventListener(platform::Stage::ACTIVATE, &check);
    }
    // Also drops the timer and the paths, which have to be added again.
    s = State();
}

} // namespace tamblor::framework
