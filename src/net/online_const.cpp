#include "net/online_const.hpp"

#include "framework/cookie.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "records/const.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace tamblor::net {
namespace {

using framework::Cookie;
using platform::Value;

std::optional<std::map<std::string, std::string, std::less<>>>& table() {
    static platform::ServiceState<std::optional<std::map<std::string, std::string, std::less<>>>> instance;
    return *instance;
}

/// A field of the server's object as the store would hold it.
Value fromJson(const nlohmann::json& json) {
    if (json.is_string()) {
        return std::string(
            platform::firstCharacters(json.get_ref<const std::string&>(), records::Const::ONLINE_CONST_MAX_CHARS));
    }
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    if (json.is_number()) {
        return json.get<double>();
    }
    if (json.is_null()) {
        return {};
    }
    return std::string(platform::firstCharacters(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                                 records::Const::ONLINE_CONST_MAX_CHARS));
}

/// Whether the server's constants may write that key of the store: not one of the account, the points or the
/// progress, unless it is a tunable itself.
bool isTunable(std::string_view key, const std::map<std::string, std::string, std::less<>>& constants) {
    if (constants.contains(key)) {
        return true;
    }
    for (const std::string_view reserved : records::Const::PLAYER_STORE_KEYS) {
        if (key == reserved) {
            return false;
        }
    }
    return true;
}

/// Loose equality: a number equals a text or a boolean that reads as the same number.
bool looselyEqual(const Value& a, const Value& b) {
    if (a.isNothing() || b.isNothing()) {
        return a.isNothing() && b.isNothing();
    }
    if (a.isNumber() || b.isNumber() || (a.isBool() != b.isBool())) {
        return a.toNumber() == b.toNumber();
    }
    return a == b;
}

} // namespace

void OnlineConst::syncLocal(std::span<const std::pair<std::string_view, std::string_view>> defaults) {
    auto& constants = table().emplace();
    for (const auto& [key, fallback] : defaults) {
        if (Cookie::isDefined(key)) {
            const std::string stored = Cookie::getValue(key).toText();
            constants.insert_or_assign(std::string(key), std::string(platform::firstCharacters(
                                                             stored, records::Const::ONLINE_CONST_MAX_CHARS)));
        } else {
            constants.insert_or_assign(std::string(key), std::string(fallback));
            Cookie::setValue(key, fallback);
        }
    }
}

void OnlineConst::syncOnline(const nlohmann::json& object) {
    auto& constants = table();
    if (!constants) {
        throw platform::Error("you must call syncLocal before calling syncOnline");
    }
    if (!object.is_object()) {
        return;
    }
    for (const auto& [key, item] : object.items()) {
        if (!isTunable(key, *constants)) {
            continue;
        }
        const Value value = fromJson(item);
        if (!looselyEqual(value, Cookie::getValue(key))) {
            Cookie::setValue(key, value);
            constants->insert_or_assign(key, value.toText());
        }
    }
}

std::string OnlineConst::get(std::string_view key) {
    const auto& constants = table();
    if (!constants) {
        throw platform::Error("you must call syncLocal before");
    }
    const auto found = constants->find(key);
    if (found == constants->end()) {
        throw platform::Error("OnlineConst '" + std::string(key) + "' doesn't exist");
    }
    return found->second;
}

} // namespace tamblor::net
