/*
 * Scans the raw text for bracket depth and parses it only if that passes.
 */
#include "platform/json_text.hpp"

#include <nlohmann/json.hpp>

namespace tamblor::platform {

bool nestsTooDeeply(std::string_view json) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that in "a\"[" the inner quote does not end the
                // string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_NESTING) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

nlohmann::json readJson(std::string_view text) {
    if (nestsTooDeeply(text)) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // The `false` turns a syntax error into a discarded value instead of an exception.
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace tamblor::platform
