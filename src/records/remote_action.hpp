#pragma once

#include "platform/numeric.hpp"

#include <nlohmann/json_fwd.hpp>

namespace tamblor::records {

/// One move of an online game: all that the other device needs to replay it.
struct RemoteAction {
    explicit RemoteAction(std::string_view weapon = "", double radians = platform::UNSET,
                          double strength = platform::UNSET, int fuseSeconds = -1, std::string_view outcome = "")
        : id_weapon(weapon), angle(radians), power(strength), nbsec(fuseSeconds), status(outcome) {}

    std::string id_weapon;
    double angle;       ///< Radians, a multiple of 0.001.
    double power;       ///< 0.1 to 1, a multiple of 0.01.
    int nbsec;          ///< The fuse; -1 for none.
    std::string status; ///< A `StatusAction`; empty while the move is being built.

    void reset() { *this = RemoteAction(); }

    /// Takes the five fields from a server's object, unchecked.
    void update(const nlohmann::json& object);

    [[nodiscard]] std::string toString() const;
};

} // namespace tamblor::records
