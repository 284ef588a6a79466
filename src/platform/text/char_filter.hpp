#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tamblor::platform::text {

/// Which characters may be typed: characters and ranges ("a-z0-9"). A "^" starts exclusions, a second one
/// inclusions again, and a backslash makes the next character plain. With inclusions, only they are allowed;
/// with exclusions alone, everything else is. An empty pattern allows nothing.
class CharFilter final {
public:
    /// Allows everything.
    CharFilter() = default;
    explicit CharFilter(std::optional<std::u32string_view> pattern);

    [[nodiscard]] bool allows(char32_t code) const;

private:
    struct Range {
        char32_t first;
        char32_t last;
        bool excluded;
    };

    bool _everything = true;
    bool _nothing = false;
    bool _hasInclusions = false;
    std::vector<Range> _ranges;
};

} // namespace tamblor::platform::text
