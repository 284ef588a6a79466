/*
 * Turns a pattern into ranges of code points, each marked as allowing or excluding, and tests one
 * character at a time against them. An exclusion wins over an inclusion, so the order of the
 * ranges has no effect: "a-z^m" and "^m^a-z" allow the same characters.
 */
#include "platform/text/char_filter.hpp"

#include <algorithm>

namespace tamblor::platform::text {

CharFilter::CharFilter(std::optional<std::u32string_view> pattern) {
    if (!pattern) {
        return;
    }
    _everything = false;
    _nothing = pattern->empty();
    bool excluding = false;
    std::size_t i = 0;
    const auto next = [&](bool& plain) {
        plain = (*pattern)[i] == U'\\' && i + 1 < pattern->size();
        if (plain) {
            ++i;
        }
        return (*pattern)[i++];
    };
    while (i < pattern->size()) {
        bool plain = false;
        const char32_t first = next(plain);
        if (!plain && first == U'^') {
            excluding = !excluding;
            continue;
        }
        char32_t last = first;
        // A dash makes a range only with a character after it: in "a-" it stands for itself. An
        // escaped dash makes none either, as the backslash is what this test sees.
        if (i + 1 < pattern->size() && (*pattern)[i] == U'-') {
            ++i;
            last = next(plain);
        }
        _ranges.push_back({std::min(first, last), std::max(first, last), excluding});
        _hasInclusions = _hasInclusions || !excluding;
    }
}

bool CharFilter::allows(char32_t code) const {
    if (_everything) {
        return true;
    }
    if (_nothing) {
        return false;
    }
    const auto within = [code](const Range& range) { return code >= range.first && code <= range.last; };
    const bool excluded = std::any_of(_ranges.begin(), _ranges.end(),
                                      [&](const Range& range) { return range.excluded && within(range); });
    // "^a" has no inclusions, so everything but "a" passes.
    const bool included = !_hasInclusions || std::any_of(_ranges.begin(), _ranges.end(), [&](const Range& range) {
        return !range.excluded && within(range);
    });
    return included && !excluded;
}

} // namespace tamblor::platform::text
