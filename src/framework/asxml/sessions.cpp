/*
 * Keeps values by key and pushes each change into the object properties bound to that key. Values
 * and bindings share one State, reached through state(). Both set and addBinding end in
 * applyBindings, which writes to the bound objects and may run setters that call back into this
 * code.
 */
#include "framework/asxml/sessions.hpp"

#include "platform/error.hpp"
#include "platform/object.hpp"
#include "platform/service_state.hpp"

#include <map>
#include <vector>

namespace tamblor::framework {
namespace {

struct Binding {
    std::string key;
    platform::ObjectPtr object;
    std::string property;
    std::string before;
    std::string after;
};

struct State {
    // The transparent comparison lets find and contains take a string_view without building a
    // string.
    std::map<std::string, platform::Value, std::less<>> values;
    std::vector<Binding> bindings;
};

State& state() {
    static platform::ServiceState<State> instance;
    return *instance;
}

void applyBindings(std::string_view key, const platform::Value& value) {
    // By index: a property setter may add a binding.
    auto& bindings = state().bindings;
    // The size is read again on each pass, so a binding added by a setter during the loop is
    // reached as well.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].key != key) {
            continue;
        }
        // A copy, because a binding added by the setter may move the vector's elements and leave a
        // reference dangling.
        const Binding binding = bindings[i];
        if (binding.before.empty() && binding.after.empty()) {
            binding.object->setProperty(binding.property, value);
        } else {
            // With before "Score: " and after " pts", a value whose text is 5 is written as
            // "Score: 5 pts".
            binding.object->setProperty(binding.property, binding.before + value.toText() + binding.after);
        }
    }
}

} // namespace

void Sessions::set(std::string_view key, const platform::Value& value) {
    State& s = state();
    if (value.isNothing()) {
        if (const auto found = s.values.find(key); found != s.values.end()) {
            s.values.erase(found);
        }
    } else {
        s.values.insert_or_assign(std::string(key), value);
    }
    // Done after the store has changed, so a setter that reads the key sees the new state.
    applyBindings(key, value);
}

platform::Value Sessions::get(std::string_view key) {
    const State& s = state();
    const auto found = s.values.find(key);
    if (found == s.values.end()) {
        throw platform::Error("session \"" + std::string(key) + "\" doesn't exist");
    }
    return found->second;
}

bool Sessions::isset(std::string_view key) {
    return state().values.contains(key);
}

void Sessions::addBinding(std::string_view key, platform::ObjectPtr object, std::string_view property,
                          std::string_view before, std::string_view after) {
    // Refused here, since applyBindings uses the object without a test.
    if (!object) {
        throw platform::Error("Sessions.addBinding: no object to bind to the key " + std::string(key));
    }
    State& s = state();
    s.bindings.push_back(
        {std::string(key), std::move(object), std::string(property), std::string(before), std::string(after)});
    if (const auto found = s.values.find(key); found != s.values.end()) {
        // Passes a copy, because a setter may set or unset this key while applyBindings still
        // refers to the value.
        applyBindings(key, platform::Value(found->second));
    }
}

} // namespace tamblor::framework
