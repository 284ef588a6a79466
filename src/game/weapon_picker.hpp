#pragma once

#include <string_view>

namespace tamblor::game {

/// What a match needs of the weapon menu, which keeps both players' stocks. It reports each choice on the bus, as
/// "selectWeapon" and, for a weapon with a fuse, "changeWeaponSec".
class WeaponPicker {
public:
    virtual ~WeaponPicker() = default;

    /// Fills both stocks and unlocks the weapons that each level allows.
    virtual void initGame(int levelA, int levelB) = 0;

    /// Shows the stock of player "A" or "B", and selects that player's weapon again.
    virtual void startTurn(std::string_view idPlayer) = 0;

    /// Whether the weapon has a fuse.
    [[nodiscard]] virtual bool isTimer(std::string_view idWeapon) const = 0;

    /// Plays an opponent's choice in view. @return the milliseconds that it takes
    virtual int simulateChangeWeapon(std::string_view idWeapon, int nbsec) = 0;

    /// Counts one throw of the current player.
    virtual void decrement(std::string_view idWeapon) = 0;
};

} // namespace tamblor::game
