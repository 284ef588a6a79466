#pragma once

#include "framework/behaviours/behaviour.hpp"

#include <map>

namespace tamblor::framework {

/// Stacks the children from the top down. It leaves their x alone.
class VLayout final : public Behaviour {
    TAMBLOR_REFLECTED

public:
    /// Pixels between items.
    void setInterline(double interline) { _interline = interline; }

    void update() override;

private:
    double _interline = 0;
    std::map<int, int> _gaps; ///< Pixels above the item of that index. A gap outlasts the `Spacer` that gave it.
};

} // namespace tamblor::framework
