/*
 * Turns the fields of a submitted form into values and turns values back into the texts and JSON
 * of an answer.
 */
#include "support/server/wire.hpp"

#include "platform/numeric.hpp"

#include <nlohmann/json.hpp>

namespace tamblor::support {

std::string optionalField(const Form& form, const std::string& name) {
    const auto found = form.find(name);
    return found == form.end() ? "" : found->second;
}

int integerField(const Form& form, const std::string& name) {
    // Small enough that no sum of points overflows.
    constexpr double LIMIT = 1e9;
    const double number = form.contains(name) ? platform::parseNumber(form.at(name)) : platform::UNSET;
    // NaN needs its own test, as it compares false with LIMIT. Two accepted values add up to at
    // most 2000000000, under the int32 maximum of 2147483647.
    if (std::isnan(number) || std::abs(number) > LIMIT) {
        throw BadRequest(name + " is not a number");
    }
    return platform::toInt32(number);
}

std::string text(std::int64_t number) {
    return std::to_string(number);
}

std::string flag(bool value) {
    return value ? "1" : "0";
}

std::string encode(const Json& value) {
    // Invalid UTF-8 becomes U+FFFD; the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace tamblor::support
