/*
 * Parses a server's text once into a shared, immutable JSON object and reads its fields without
 * throwing on a missing or unexpected one. Callers can test a field with `hasNumber` before they
 * convert what `value` returns.
 */
#include "net/reply.hpp"

#include "platform/json_text.hpp"
#include "platform/numeric.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace tamblor::net {

std::optional<Reply> Reply::decode(std::string_view text) {
    nlohmann::json parsed = platform::readJson(text);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return Reply(std::make_shared<const nlohmann::json>(std::move(parsed)));
}

platform::Value Reply::value(const std::string& key) const {
    const auto found = _object->find(key);
    if (found == _object->end()) {
        return {};
    }
    const nlohmann::json& field = *found;
    if (field.is_string()) {
        return field.get<std::string>();
    }
    if (field.is_boolean()) {
        return field.get<bool>();
    }
    if (field.is_number()) {
        return field.get<double>();
    }
    return {};
}

bool Reply::hasNumber(const std::string& key) const {
    const platform::Value field = value(key);
    if (field.isNumber()) {
        return std::isfinite(field.toNumber());
    }
    if (!field.isText()) {
        return false;
    }
    const std::string text = field.toText();
    if (text.empty()) {
        return false;
    }
    double number = 0;
    const char* end = text.data() + text.size();
    // `from_chars` skips no leading space and stops at the first character that doesn't fit, so
    // "12" passes while " 12" and "12px" fail. It does accept "inf" and "nan", which the finite
    // test then rejects.
    const auto [at, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && at == end && std::isfinite(number);
}

std::optional<Reply> Reply::object(const std::string& key) const {
    const auto found = _object->find(key);
    if (found == _object->end() || !found->is_object()) {
        return std::nullopt;
    }
    // The nested object is copied, so the result stays valid after the outer reply is gone.
    return Reply(std::make_shared<const nlohmann::json>(*found));
}

} // namespace tamblor::net
