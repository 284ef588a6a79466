#pragma once

#include "platform/object.hpp"

#include <optional>

namespace tamblor::framework {

/// One sub-state that a container declares, usually once for each item of a `dynamiclist`.
/// Any other attribute becomes an extra field.
class DynamicStateDef final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    int index = 0; ///< Of the list's item.
    std::optional<std::string> htmltitle;
};

/// A behaviour that can show one of its owner's sub-states.
class IDynamicStateContainer {
public:
    virtual ~IDynamicStateContainer() = default;

    virtual void gotoState(const DynamicStateDef& definition) = 0;
};

} // namespace tamblor::framework
