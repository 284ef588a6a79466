#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tamblor::sim {

class WeaponDefinitionList;

/// One player's weapons for one match. It holds none until its first `reset`.
class DataWeapon final {
public:
    /// Gives every weapon its starting amount and fuse, and selects the first. The unlock index stays.
    void reset(const WeaponDefinitionList& definitions);

    /// Counts one throw. An unlimited, spent or unknown weapon does not change.
    void decrement(std::string_view id);

    /// The length of a weapon's fuse. Both throw for a weapon that has none.
    void setSecond(std::string_view id, int seconds);
    [[nodiscard]] int getSecond(std::string_view id) const;

    /// Throws left, or `WeaponDefinition::UNLIMITED`. Throws for an unknown id.
    [[nodiscard]] int getAmount(std::string_view id) const;

    [[nodiscard]] const std::string& selectedWeapon() const { return _selectedWeapon; }
    void setSelectedWeapon(std::string_view id) { _selectedWeapon = id; }

    /// The index of the last weapon that the player may use, in the order of `Const::TAB_WEAPONS_ID`.
    [[nodiscard]] int idunlock() const { return _idunlock; }
    void setIdunlock(int index) { _idunlock = index; }

    [[nodiscard]] std::string toString() const;

private:
    std::map<std::string, int, std::less<>> _amounts;
    std::map<std::string, int, std::less<>> _fuseSeconds;
    std::string _selectedWeapon;
    int _idunlock = 0;
};

} // namespace tamblor::sim
