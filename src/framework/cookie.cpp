#include "framework/cookie.hpp"

#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/json_text.hpp"
#include "platform/service_state.hpp"
#include "platform/store_file.hpp"
#include "platform/trace.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace tamblor::framework {
namespace {

constexpr std::string_view PASSWORD = "password";

using Values = std::map<std::string, platform::Value, std::less<>>;

struct State {
    std::optional<std::string> name; ///< Set once the store is open.
    std::optional<platform::StoreFile> file;
    std::optional<platform::StoreLock> lock;
    Values values;
    Values simulated;

    /// Held apart from `values`, so that no save can write it.
    std::optional<std::string> password;
    bool passwordKnown = true;
    std::vector<platform::Handler> passwordWaiters;

    /// Tells the keyring's answer for an earlier store from the one for this one.
    int opening = 0;
};

State& state() {
    static platform::ServiceState<State> instance;
    return *instance;
}

/// Numbers, texts, booleans and lists of them. Anything else in a file was not written by `save`, and is left out.
std::optional<platform::Value> fromJson(const nlohmann::json& json) {
    if (json.is_string()) {
        return platform::Value(json.get<std::string>());
    }
    if (json.is_boolean()) {
        return platform::Value(json.get<bool>());
    }
    if (json.is_number()) {
        return platform::Value(json.get<double>());
    }
    if (json.is_array()) {
        platform::Value::List items;
        for (const nlohmann::json& item : json) {
            if (std::optional<platform::Value> value = fromJson(item)) {
                items.push_back(std::move(*value));
            }
        }
        return platform::Value(std::move(items));
    }
    return std::nullopt;
}

std::optional<nlohmann::json> toJson(const platform::Value& value) {
    if (value.isText()) {
        return value.toText();
    }
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isNumber()) {
        // JSON has no NaN nor infinity; such a number reads back as missing, as NaN would from `addValue`.
        const double number = value.toNumber();
        return std::isfinite(number) ? nlohmann::json(number) : nlohmann::json();
    }
    if (value.isList()) {
        nlohmann::json items = nlohmann::json::array();
        for (const platform::Value& item : value.list()) {
            if (std::optional<nlohmann::json> json = toJson(item)) {
                items.push_back(std::move(*json));
            }
        }
        return items;
    }
    return std::nullopt;
}

/// Nothing for a file that is no JSON object.
std::optional<Values> parse(const std::string& content) {
    const nlohmann::json json = platform::readJson(content);
    if (!json.is_object()) {
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, item] : json.items()) {
        if (std::optional<platform::Value> value = fromJson(item)) {
            values.emplace(key, std::move(*value));
        }
    }
    return values;
}

void learnPassword() {
    State& s = state();
    s.passwordKnown = true;
    // A waiter may add another.
    while (!s.passwordWaiters.empty()) {
        const platform::Handler waiter = s.passwordWaiters.front();
        s.passwordWaiters.erase(s.passwordWaiters.begin());
        waiter();
    }
}

void keepPassword(const std::optional<std::string>& password) {
    State& s = state();
    s.password = password;
    if (s.name) {
        platform::Host::keyring().store(*s.name, password);
    }
    if (!s.passwordKnown) {
        learnPassword();
    }
}

} // namespace

void Cookie::init(std::string_view name) {
    State& s = state();
    s.simulated.clear();
    if (s.name == name) {
        // The store on disk may be older than what is in memory: after the server forgot the account, id_user was
        // emptied here, and reading the disk again would bring it back.
        return;
    }
    platform::StoreFile file(name);
    platform::StoreLock lock(file);
    // Held alone now: a draft beside the store is what a save left when the game was killed during it.
    file.removeDrafts();
    // The forms that earlier runs handed to the browser went through pages in the same folder.
    platform::Host::removeFormPages();
    const int opening = ++s.opening;
    s.name = std::string(name);
    s.file.emplace(std::move(file));
    s.lock = std::move(lock);
    s.values.clear();
    s.password.reset();
    s.passwordKnown = false;

    if (std::optional<std::string> content = s.file->read()) {
        if (std::optional<Values> values = parse(*content)) {
            s.values = std::move(*values);
        } else {
            s.file->setAside();
        }
    }

    const auto stored = s.values.find(PASSWORD);
    if (stored != s.values.end()) {
        // A store written before the password moved to the keyring.
        const std::string password = stored->second.toText();
        s.values.erase(stored);
        keepPassword(password);
        save();
        return;
    }
    platform::Host::keyring().lookup(*s.name, [opening](const std::optional<std::string>& secret) {
        State& current = state();
        if (current.opening != opening || current.passwordKnown) {
            return;
        }
        current.password = secret;
        learnPassword();
    });
}

void Cookie::whenPasswordKnown(platform::Handler handler) {
    State& s = state();
    if (s.passwordKnown) {
        handler();
    } else {
        s.passwordWaiters.push_back(std::move(handler));
    }
}

bool Cookie::exists() {
    return isDefined("id_user");
}

bool Cookie::isDefined(std::string_view key) {
    const platform::Value value = getValue(key);
    if (value.isNothing()) {
        return false;
    }
    if (value.isText()) {
        return !value.toText().empty();
    }
    if (value.isNumber()) {
        return value.toNumber() != 0;
    }
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isList()) {
        return !value.list().empty();
    }
    return true;
}

platform::Value Cookie::getValue(std::string_view key) {
    const State& s = state();
    if (const auto simulated = s.simulated.find(key); simulated != s.simulated.end()) {
        return simulated->second;
    }
    if (key == PASSWORD) {
        return s.password ? platform::Value(*s.password) : platform::Value();
    }
    const auto stored = s.values.find(key);
    return stored == s.values.end() ? platform::Value() : stored->second;
}

void Cookie::setValue(std::string_view key, const platform::Value& value) {
    if (key == PASSWORD) {
        keepPassword(value.isNothing() ? std::nullopt : std::optional(value.toText()));
        return;
    }
    state().values.insert_or_assign(std::string(key), value);
}

std::vector<std::string> Cookie::keys() {
    std::vector<std::string> held;
    for (const auto& [key, value] : state().values) {
        if (!value.isNothing()) {
            held.push_back(key);
        }
    }
    return held;
}

void Cookie::addValue(std::string_view key, double amount) {
    setValue(key, getValue(key).toNumber() + amount);
}

void Cookie::save() {
    const State& s = state();
    if (!s.file) {
        return;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (std::optional<nlohmann::json> item = toJson(value)) {
            json[key] = std::move(*item);
        }
    }
    // The file keeps its old content when this fails, and the failure has been logged.
    (void)s.file->write(json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
}

void Cookie::reset() {
    State& s = state();
    for (auto& [key, value] : s.values) {
        value = "";
    }
    if (s.password) {
        keepPassword("");
    }
    save();
}

void Cookie::setSimuleValue(std::string_view key, const platform::Value& value) {
    state().simulated.insert_or_assign(std::string(key), value);
}

} // namespace tamblor::framework
