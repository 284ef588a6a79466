#pragma once

#include "platform/value.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tamblor::net {

/// A JSON object from the game server. Nothing in it is trusted: any field may be missing, or of any kind.
class Reply final {
public:
    /// Nothing unless the text is one JSON object.
    [[nodiscard]] static std::optional<Reply> decode(std::string_view text);

    /// A text, a number or a boolean; nothing for a field that is missing, null, a list or an object.
    [[nodiscard]] platform::Value value(const std::string& key) const;

    /// The same as text, so that a flag compares alike whether it came as "1" or as 1.
    [[nodiscard]] std::string text(const std::string& key) const { return value(key).toText(); }

    /// Whether the field is a finite number, or a text that spells one.
    [[nodiscard]] bool hasNumber(const std::string& key) const;

    /// Nothing unless the field is an object.
    [[nodiscard]] std::optional<Reply> object(const std::string& key) const;

    [[nodiscard]] const nlohmann::json& json() const { return *_object; }

private:
    explicit Reply(std::shared_ptr<const nlohmann::json> object) : _object(std::move(object)) {}

    std::shared_ptr<const nlohmann::json> _object;
};

} // namespace tamblor::net
