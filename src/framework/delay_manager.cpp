#include "framework/delay_manager.hpp"

#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/timer.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tamblor::framework {
namespace {

/// One registered call. Only the registry makes and holds them.
struct Entry {
    std::string group;
    DelayManager::CallId id{};
    platform::Timer timer;
};

/// In the order of `add`. A call that has been made leaves at the next `add`: nothing reads it any more, and
/// some callers (the aim curve adds one per dot) would otherwise make the registry grow for the whole run.
std::vector<std::unique_ptr<Entry>>& items() {
    static platform::ServiceState<std::vector<std::unique_ptr<Entry>>> list;
    return *list;
}

std::uint64_t lastId = 0;

void removeIf(const auto& predicate) {
    // Stopping calls nobody, so the list cannot change while it is walked.
    auto& list = items();
    std::erase_if(list, [&](const std::unique_ptr<Entry>& entry) {
        if (!predicate(*entry)) {
            return false;
        }
        entry->timer.stop();
        return true;
    });
}

} // namespace

DelayManager::CallId DelayManager::add(std::string_view group, double delayMs, platform::Handler func) {
    if (delayMs < 0) {
        throw platform::Error("arg t must be > than 0");
    }
    auto& list = items();
    std::erase_if(list, [](const std::unique_ptr<Entry>& entry) { return !entry->timer.running(); });
    auto entry = std::make_unique<Entry>();
    entry->group = group;
    entry->id = CallId{++lastId};
    // The timer stops before it calls, so the entry reads as made from then on, whatever the call does.
    entry->timer.startOnce(delayMs, std::move(func));
    list.push_back(std::move(entry));
    return list.back()->id;
}

void DelayManager::cancel(CallId call) {
    removeIf([call](const Entry& entry) { return entry.id == call; });
}

void DelayManager::resetGroup(std::string_view group) {
    removeIf([group](const Entry& entry) { return entry.group == group; });
}

void DelayManager::reset() {
    removeIf([](const Entry&) { return true; });
}

int DelayManager::waitingCount() {
    const auto& list = items();
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& entry) { return entry->timer.running(); }));
}

} // namespace tamblor::framework
