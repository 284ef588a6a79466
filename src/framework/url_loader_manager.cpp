#include "framework/url_loader_manager.hpp"

#include "platform/error.hpp"
#include "platform/event_dispatcher.hpp"
#include "platform/files.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/xml.hpp"

#include <map>

namespace tamblor::framework {
namespace {

/// One file of the queue. The key map shares it, so that a key outlives `reset`.
struct Entry {
    std::string url;
    bool nocache = false;
    std::optional<std::string> text; ///< Once the load has completed.
    platform::Pending load;
};

struct State {
    std::vector<std::shared_ptr<Entry>> queue;
    std::size_t current = 0; ///< The entry being loaded; the queue's length once it has run dry.
    bool firstLoad = true;
    std::map<std::string, std::shared_ptr<Entry>, std::less<>> keys;
    platform::EventDispatcher listeners;
};

State& state() {
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

void startCurrent();

void onLoaded(const std::shared_ptr<Entry>& entry, const platform::Files::Result& result) {
    if (!result.content) {
        // The queue stops here, and nothing behind this file is asked for. Thrown to the loop: at start-up it ends
        // the program, since nobody would ever hear the queue complete; later the loop logs it and goes on.
        throw platform::Error("ChargeurXMLManager.onIOError " + result.error);
    }
    entry->text = result.content;
    State& s = state();
    ++s.current;
    if (s.current < s.queue.size()) {
        startCurrent();
    } else {
        s.listeners.dispatchEvent(platform::Event::COMPLETE);
    }
}

void startCurrent() {
    const std::shared_ptr<Entry> entry = state().queue[state().current];
    std::string address = entry->url;
    if (entry->nocache) {
        address += (address.find('?') == std::string::npos ? "?" : "&");
        address += "nocache=" + std::to_string(platform::Loop::unixTimeMs());
    }
    // The entry holds its own load, so the callback cannot outlive it.
    Entry* raw = entry.get();
    entry->load = platform::Files::load(address, [raw](const platform::Files::Result& result) {
        for (const auto& queued : state().queue) {
            if (queued.get() == raw) {
                onLoaded(queued, result);
                return;
            }
        }
    });
}

const std::shared_ptr<Entry>& entryOf(std::string_view key) {
    const auto& keys = state().keys;
    const auto found = keys.find(key);
    if (found == keys.end()) {
        throw platform::Error("key " + std::string(key) + " doesn't exist");
    }
    return found->second;
}

} // namespace

void URLLoaderManager::load(std::string_view url, std::string_view key, bool nocache) {
    State& s = state();
    if (s.firstLoad) {
        reset();
    }
    auto entry = std::make_shared<Entry>();
    entry->url = url;
    entry->nocache = nocache;
    s.queue.push_back(entry);
    if (!key.empty()) {
        s.keys.insert_or_assign(std::string(key), entry);
    }
    s.firstLoad = false;
    if (s.current == s.queue.size() - 1) {
        startCurrent();
    }
}

std::optional<std::string> URLLoaderManager::getData(std::string_view key) {
    return entryOf(key)->text;
}

std::optional<std::string> URLLoaderManager::getData(int position) {
    const auto& queue = state().queue;
    if (position < 0 || static_cast<std::size_t>(position) >= queue.size()) {
        throw platform::Error("position " + std::to_string(position) + " doesn't exist");
    }
    return queue[static_cast<std::size_t>(position)]->text;
}

std::shared_ptr<platform::XmlDocument> URLLoaderManager::getXml(std::string_view key) {
    const std::shared_ptr<Entry>& entry = entryOf(key);
    return std::make_shared<platform::XmlDocument>(entry->text.value_or(""), entry->url);
}

int URLLoaderManager::length() {
    return static_cast<int>(state().queue.size());
}

double URLLoaderManager::progress() {
    double loaded = 0;
    for (const auto& entry : state().queue) {
        loaded += entry->text ? static_cast<double>(entry->text->size()) : 0;
    }
    // A file's size is known only once it is in, so the total is what has arrived.
    return loaded / loaded;
}

void URLLoaderManager::addEventListener(std::string_view type, platform::Handler handler) {
    state().listeners.addEventListener(type, std::move(handler));
}

void URLLoaderManager::removeEventListener(std::string_view type, const platform::Handler& handler) {
    state().listeners.removeEventListener(type, handler);
}

void URLLoaderManager::resetEventListeners() {
    state().listeners.removeAllEventListeners();
}

void URLLoaderManager::reset() {
    State& s = state();
    s.queue.clear();
    s.current = 0;
}

} // namespace tamblor::framework
