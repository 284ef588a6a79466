#pragma once

#include "platform/object.hpp"

namespace tamblor::framework {

/// The element `<trace value="..."/>`, which shows the developer what a dynamic value gives.
class ASXMLTracer final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    [[nodiscard]] const std::string& value() const { return _value; }
    void setValue(std::string_view value);

private:
    std::string _value;
};

} // namespace tamblor::framework
