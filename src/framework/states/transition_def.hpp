#pragma once

#include "platform/easing.hpp"
#include "platform/numeric.hpp"
#include "platform/object.hpp"

#include <array>
#include <optional>

namespace tamblor::platform {
class Stage;
}

namespace tamblor::framework {

class DisplayObjectInfo;

/// Replaces a manager's staggered hide and show effects. The state tree names a subclass, registered with the
/// class registry, in "custom_transition".
class CustomTransition : public platform::Object {
    TAMBLOR_REFLECTED

public:
    using Records = std::vector<std::shared_ptr<DisplayObjectInfo>>;

    /// Set by the state tree loader right after it makes the object.
    platform::Stage* _stage = nullptr;

    /// Called in place of the effects, with the records already marked and (de)activated, both lists in
    /// registration order. The transition itself makes the shown objects visible and the hidden ones invisible.
    /// @param idstateprev  nothing at the manager's first change
    virtual void transition(const std::string& idsm, const std::optional<std::string>& idstateprev,
                            const std::string& idstate, const Records& dobjhide, const Records& dobjshow);
};

/// The transition parameters of a manager or of a state. Every field starts unset; which level wins is the
/// manager's business.
class TransitionDef final {
public:
    /// Names the two modes; no value is compared with it.
    static constexpr std::array<std::string_view, 2> MODE_VALUES = {"fifo", "lifo"};

    /// "lifo" hides in the reverse of the registration order; "" is unset.
    std::string mode;
    /// Seconds between the effect starts of two successive objects.
    double tempo = platform::UNSET;
    /// Seconds of each property tween.
    double timetransform = platform::UNSET;
    /// Null when unset.
    platform::Easing effecttransform = nullptr;
    std::shared_ptr<CustomTransition> customTransition;

    /// Takes each of the four values that is given: an empty mode, a NaN and a null easing leave their field
    /// as it is. The custom transition is the caller's, since a manager and a state treat it differently.
    void setGiven(std::string_view givenMode, double givenTempo, double givenTimetransform,
                  platform::Easing givenEffecttransform);
};

} // namespace tamblor::framework
