#pragma once

#include "platform/object.hpp"

#include <optional>

namespace tamblor::framework {

/// The test of an `if` element: two sides around one of ==, !=, >, <, >= and <=.
/// The first two compare texts, the others numbers.
class ASXMLCondition final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    void setCond(std::optional<std::string> cond) { _cond = std::move(cond); }

    /// Throws for a missing or malformed condition.
    [[nodiscard]] bool getResult() const;

private:
    std::optional<std::string> _cond;
};

} // namespace tamblor::framework
