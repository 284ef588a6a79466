/*
 * Converts whole trees between nlohmann JSON and platform::Value, and reads single fields of an
 * object whatever kind of value they hold. The two conversions mirror each other: each recurses
 * over lists and objects with a depth count that its public wrapper starts at 0. The field readers
 * all look their member up through memberOf, so asking something that is no object gives the same
 * result as a missing field. Nothing here keeps state between calls.
 */
#include "framework/json_value.hpp"

#include "platform/numeric.hpp"
#include "platform/object.hpp"

#include <nlohmann/json.hpp>

namespace tamblor::framework {
namespace {

/// Far beyond any reply of the server, and far within the stack.
constexpr int MAX_DEPTH = 64;

platform::Value fromJson(const nlohmann::json& json, int depth) {
    // The root has depth 0, so values down to depth 64 are converted and one at 65 comes back as
    // nothing. In a list its slot remains, so the later items keep their indexes.
    if (depth > MAX_DEPTH) {
        return {};
    }
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    // All three number kinds become a double, so whole numbers beyond 2^53 may lose their last
    // digits.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return json.get<double>();
    case nlohmann::json::value_t::string:
        return json.get<std::string>();
    case nlohmann::json::value_t::array: {
        platform::Value::List list;
        for (const nlohmann::json& item : json) {
            list.push_back(fromJson(item, depth + 1));
        }
        return list;
    }
    case nlohmann::json::value_t::object: {
        auto record = std::make_shared<platform::Record>();
        for (const auto& [key, item] : json.items()) {
            record->setProperty(key, fromJson(item, depth + 1));
        }
        return platform::Value(std::static_pointer_cast<platform::Object>(record));
    }
    // Null lands here, along with the kinds that no JSON text can hold, such as binary.
    default:
        return {};
    }
}

nlohmann::json toJson(const platform::Value& value, int depth) {
    if (depth > MAX_DEPTH || value.isNothing() || value.isFunction()) {
        return nullptr;
    }
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isNumber()) {
        const double number = value.toNumber();
        // JSON has no way to write NaN or an infinity, so both become null.
        return std::isfinite(number) ? nlohmann::json(number) : nlohmann::json(nullptr);
    }
    if (value.isText()) {
        return value.toText();
    }
    if (value.isList()) {
        nlohmann::json array = nlohmann::json::array();
        for (const platform::Value& item : value.list()) {
            array.push_back(toJson(item, depth + 1));
        }
        return array;
    }
    // Whatever matched no test above is written as an object, which stays {} when there is no
    // target to read fields from.
    nlohmann::json object = nlohmann::json::object();
    if (const auto target = value.object<platform::Object>()) {
        for (const auto& [key, item] : target->extraFields()) {
            object[key] = toJson(item, depth + 1);
        }
    }
    return object;
}

} // namespace

const nlohmann::json* memberOf(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    // Points into the object itself, not at a copy, so removing the member also ends the pointer's
    // validity.
    return found == object.end() ? nullptr : &*found;
}

platform::Value valueFromJson(const nlohmann::json& json) {
    return fromJson(json, 0);
}

nlohmann::json valueToJson(const platform::Value& value) {
    return toJson(value, 0);
}

// Tells a missing field from a null one: missing gives UNSET, null gives 0. True counts as 1, and
// a list or an object as no number.
double realField(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* field = memberOf(object, key);
    if (field == nullptr) {
        return platform::UNSET;
    }
    if (field->is_null()) {
        return 0;
    }
    if (field->is_number()) {
        return field->get<double>();
    }
    if (field->is_boolean()) {
        return field->get<bool>() ? 1 : 0;
    }
    if (field->is_string()) {
        return platform::parseNumber(field->get<std::string>());
    }
    return platform::UNSET;
}

// A missing field and a real 0 look alike here; realField keeps them apart.
int intField(const nlohmann::json& object, std::string_view key) {
    return platform::toInt32(realField(object, key));
}

std::string textField(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* field = memberOf(object, key);
    if (field == nullptr || field->is_null()) {
        return {};
    }
    if (field->is_string()) {
        return field->get<std::string>();
    }
    if (field->is_number()) {
        return platform::numberToText(field->get<double>());
    }
    if (field->is_boolean()) {
        return field->get<bool>() ? "true" : "false";
    }
    // A list or an object is given as its compact JSON text, such as [1,2].
    return field->dump();
}

} // namespace tamblor::framework
