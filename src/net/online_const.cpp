/*
 * Keeps the server's tunable constants both in the persistent store and in an in-memory table of
 * texts. `syncLocal` has to run first, since it creates the table from the store and the defaults;
 * `syncOnline` then writes the server's differing fields to both, and `get` reads the table alone.
 * `decode` touches neither and builds a separate record from the same kind of object. What
 * `syncOnline` does with a key depends on its kind: one with a default is taken, one of the
 * player's is skipped, and another has to fit the limits.
 */
#include "net/online_const.hpp"

#include "framework/cookie.hpp"
#include "platform/error.hpp"
#include "platform/object.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"
#include "records/const.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>

namespace tamblor::net {
namespace {

using framework::Cookie;
using platform::Value;

// Empty until `syncLocal` fills it, which is how `syncOnline` and `get` tell a call made too early
// from an unknown key. The transparent `std::less<>` lets `get` search by `string_view` without
// building a string.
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
    // Lists and objects are kept as their JSON text, so the cut can leave text that no longer
    // parses. The replace handler matters because `dump` would otherwise throw on invalid UTF-8.
    return std::string(platform::firstCharacters(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                                 records::Const::ONLINE_CONST_MAX_CHARS));
}

bool hasDefault(std::string_view key) {
    for (const auto& [name, fallback] : records::Const::DEFAULT_ONLINE_CONST) {
        if (name == key) {
            return true;
        }
    }
    return false;
}

bool isPlayerKey(std::string_view key) {
    for (const std::string_view reserved : records::Const::PLAYER_STORE_KEYS) {
        if (key == reserved) {
            return true;
        }
    }
    return false;
}

/// The keys of the store that only a server's constants can have put there.
std::set<std::string, std::less<>> storedOtherKeys() {
    std::set<std::string, std::less<>> others;
    for (std::string& key : Cookie::keys()) {
        if (!hasDefault(key) && !isPlayerKey(key)) {
            others.insert(std::move(key));
        }
    }
    return others;
}

void traceDropped(std::size_t count, std::string_view where) {
    if (count > 0) {
        // Counts only: the keys are the server's text.
        tr("OnlineConst: " + std::to_string(count) + " keys without a default dropped " + std::string(where) +
           ", past " + std::to_string(OnlineConst::MAX_OTHER_KEYS) + " keys or " +
           std::to_string(OnlineConst::MAX_KEY_BYTES) + " bytes of name");
    }
}

/// Loose equality: a number equals a text or a boolean that reads as the same number.
bool looselyEqual(const Value& a, const Value& b) {
    if (a.isNothing() || b.isNothing()) {
        return a.isNothing() && b.isNothing();
    }
    // A stored text "5" and a server's number 5 both become 5 here, so `syncOnline` writes
    // nothing. Two texts skip this branch and compare exactly, so "5" and "5.0" differ.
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
            // With the default in the store as well, `syncOnline` has a value to compare the
            // server's with.
            Cookie::setValue(key, fallback);
        }
    }
    // A store that an earlier version let a server fill.
    std::size_t kept = 0;
    std::size_t dropped = 0;
    // The set is a copy, so the store can change during the loop. It is sorted by name: of 20
    // short names, the first 16 in that order stay and 4 go.
    for (const std::string& key : storedOtherKeys()) {
        if (key.size() <= MAX_KEY_BYTES && kept < MAX_OTHER_KEYS) {
            ++kept;
        } else {
            Cookie::setValue(key, Value());
            ++dropped;
        }
    }
    traceDropped(dropped, "from the store");
}

void OnlineConst::syncOnline(const nlohmann::json& object) {
    auto& constants = table();
    if (!constants) {
        throw platform::Error("you must call syncLocal before calling syncOnline");
    }
    if (!object.is_object()) {
        return;
    }
    // The account, the points and the progress are the game's alone.
    std::set<std::string, std::less<>> others = storedOtherKeys();
    std::size_t dropped = 0;
    for (const auto& [key, item] : object.items()) {
        if (hasDefault(key)) {
            // Always taken.
        } else if (isPlayerKey(key)) {
            continue;
        } else if (!others.contains(key)) {
            // Names already in the store skip this test, so their values can still change once the
            // limit is reached. With 15 stored, three new short names give one taken and two
            // dropped.
            if (key.size() > MAX_KEY_BYTES || others.size() >= MAX_OTHER_KEYS) {
                ++dropped;
                continue;
            }
            others.insert(key);
        }
        const Value value = fromJson(item);
        if (!looselyEqual(value, Cookie::getValue(key))) {
            Cookie::setValue(key, value);
            constants->insert_or_assign(key, value.toText());
        }
    }
    traceDropped(dropped, "from the server's constants");
}

Value OnlineConst::decode(const nlohmann::json& object) {
    auto record = std::make_shared<platform::Record>();
    if (object.is_object()) {
        std::size_t others = 0;
        for (const auto& [key, item] : object.items()) {
            // The order of the tests matters: a key with a default or an overlong name is settled
            // before `others++`, so neither uses up a place. Keys already in the store get no
            // preference here.
            if (!hasDefault(key) && (key.size() > MAX_KEY_BYTES || others++ >= MAX_OTHER_KEYS)) {
                continue;
            }
            record->setProperty(key, fromJson(item));
        }
    }
    return Value(std::static_pointer_cast<platform::Object>(record));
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
