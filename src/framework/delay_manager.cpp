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

/// In the order of `add`, so in the order of their ids. Calls that have been made or cancelled leave in a sweep:
/// nothing reads them any more, and some callers (the aim curve adds one per dot) would otherwise make the
/// registry grow for the whole run.
struct Registry {
    std::vector<std::unique_ptr<Entry>> list;
    /// The length at which `add` sweeps next: twice what the last sweep kept, so that sweeps cost a constant
    /// share of each `add` however many calls wait, where sweeping at every `add` would cost the square.
    std::size_t sweepAt = 0;
};

constexpr std::size_t MIN_SWEEP_AT = 64;

Registry& registry() {
    static platform::ServiceState<Registry> state;
    return *state;
}

std::vector<std::unique_ptr<Entry>>& items() {
    return registry().list;
}

void keptAfterSweep() {
    Registry& state = registry();
    state.sweepAt = std::max(MIN_SWEEP_AT, 2 * state.list.size());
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
    keptAfterSweep();
}

} // namespace

DelayManager::CallId DelayManager::add(std::string_view group, double delayMs, platform::Handler func) {
    if (delayMs < 0) {
        throw platform::Error("arg t must be > than 0");
    }
    auto& list = items();
    if (list.size() >= registry().sweepAt) {
        std::erase_if(list, [](const std::unique_ptr<Entry>& entry) { return !entry->timer.running(); });
        keptAfterSweep();
    }
    auto entry = std::make_unique<Entry>();
    entry->group = group;
    entry->id = CallId{++lastId};
    // The timer stops before it calls, so the entry reads as made from then on, whatever the call does.
    entry->timer.startOnce(delayMs, std::move(func));
    list.push_back(std::move(entry));
    return list.back()->id;
}

void DelayManager::cancel(CallId call) {
    // Found by its id, which grows with the list; the stopped entry leaves at the next sweep.
    auto& list = items();
    const auto found = std::lower_bound(list.begin(), list.end(), call,
                                        [](const std::unique_ptr<Entry>& entry, CallId id) { return entry->id < id; });
    if (found != list.end() && (*found)->id == call) {
        (*found)->timer.stop();
    }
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
