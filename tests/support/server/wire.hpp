#pragma once

#include "support/server/form.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tamblor::support {

using Json = nlohmann::json;

/// Thrown by a script, before it changes anything, to answer with status 400.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The field, or "" when it was not sent.
[[nodiscard]] std::string optionalField(const Form& form, const std::string& name);

/// @throws BadRequest  if the field is missing or not a number
[[nodiscard]] int integerField(const Form& form, const std::string& name);

/// Numbers travel as texts, and so do flags.
[[nodiscard]] std::string text(std::int64_t number);
[[nodiscard]] std::string flag(bool value);

/// Never fails, whatever bytes a player has put into a nickname.
[[nodiscard]] std::string encode(const Json& value);

} // namespace tamblor::support
