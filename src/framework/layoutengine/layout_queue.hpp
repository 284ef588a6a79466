#pragma once

#include "platform/container.hpp"

#include <unordered_map>

namespace tamblor::framework {

/// Containers in the order of adding, each once. It does not keep them alive.
class LayoutQueue final {
public:
    void add(platform::Container& entry);
    [[nodiscard]] bool contains(const platform::Container& entry) const;

    /// Null for an entry that has been destroyed since.
    [[nodiscard]] platform::Container* getChildAt(std::size_t index) const { return _entries.at(index).get(); }
    [[nodiscard]] std::size_t length() const { return _entries.size(); }
    void reset();

    [[nodiscard]] std::string toString() const;

private:
    std::vector<platform::Weak<platform::Container>> _entries;
    std::unordered_map<const platform::Container*, std::size_t> _indexes;
};

} // namespace tamblor::framework
