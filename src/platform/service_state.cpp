#include "platform/service_state.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace tamblor::platform {
namespace {

struct Entry {
    void* holder;
    void (*drop)(void* holder);
};

std::vector<Entry>& entries() {
    // Never destroyed: holders of states that live to the end still leave it while the program ends.
    static auto& all = *new std::vector<Entry>;
    return all;
}

} // namespace

void ServiceStates::add(void* holder, Drop drop) {
    entries().push_back({holder, drop});
}

void ServiceStates::remove(void* holder) {
    std::erase_if(entries(), [holder](const Entry& entry) { return entry.holder == holder; });
}

void ServiceStates::resetAll() {
    // Indices, since a state that goes can make another on its first use.
    for (std::size_t i = entries().size(); i-- > 0;) {
        if (i < entries().size()) {
            const Entry entry = entries()[i];
            entry.drop(entry.holder);
        }
    }
}

} // namespace tamblor::platform
