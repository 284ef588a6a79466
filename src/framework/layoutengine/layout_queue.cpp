/*
 * Keeps containers in adding order, with a map from address to position, so that a membership test
 * needs no scan.
 */
#include "framework/layoutengine/layout_queue.hpp"

#include "framework/asxml/object_search.hpp"

namespace tamblor::framework {

void LayoutQueue::add(platform::Container& entry) {
    if (contains(entry)) {
        return;
    }
    // Taken before the append, the size is the new entry's index. For a reused address it replaces
    // the old index, while the dead entry keeps its slot as null.
    _indexes[&entry] = _entries.size();
    _entries.emplace_back(&entry);
}

bool LayoutQueue::contains(const platform::Container& entry) const {
    const auto found = _indexes.find(&entry);
    // An address may come back for a new container once the old one is gone.
    return found != _indexes.end() && _entries[found->second].get() == &entry;
}

void LayoutQueue::reset() {
    _entries.clear();
    _indexes.clear();
}

std::string LayoutQueue::toString() const {
    std::string text;
    for (const platform::Weak<platform::Container>& entry : _entries) {
        if (!text.empty()) {
            text += ", ";
        }
        text += entry ? ObjectSearch::formatObject(*entry.get()) : "null";
    }
    return text;
}

} // namespace tamblor::framework
