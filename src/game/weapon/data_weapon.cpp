/*
 * Keeps the count of throws and the fuse length of each weapon in two maps under the same ids.
 * `reset` fills both from the definitions, and a weapon has an entry in `_fuseSeconds` only if it
 * has a timer, so that map also tells which weapons take a fuse. Until the first `reset` both are
 * empty, and the getters that look up an id throw.
 */
#include "game/weapon/data_weapon.hpp"

#include "game/weapon/weapon_definition_list.hpp"
#include "platform/error.hpp"

namespace tamblor::sim {
namespace {

/// Seconds of a fuse at the start of a match.
constexpr int DEFAULT_FUSE_SECONDS = 3;

} // namespace

void DataWeapon::reset(const WeaponDefinitionList& definitions) {
    // Both maps are emptied first, so no weapon or fuse length of the last match survives if the
    // new list lacks it.
    _amounts.clear();
    _fuseSeconds.clear();
    for (const std::string& id : definitions.list_id()) {
        const WeaponDefinition& definition = definitions.get(id);
        _amounts[id] = definition.amount;
        if (definition.timer) {
            _fuseSeconds[id] = DEFAULT_FUSE_SECONDS;
        }
    }
    // The first in the order of the list, not of the map, which sorts by id. An empty list selects
    // the empty string.
    _selectedWeapon = definitions.list_id().empty() ? std::string() : definitions.list_id().front();
}

void DataWeapon::decrement(std::string_view id) {
    const auto found = _amounts.find(id);
    // A count of 2 goes to 1, then to 0, and stays there.
    if (found != _amounts.end() && found->second > 0) {
        --found->second;
    }
}

void DataWeapon::setSecond(std::string_view id, int seconds) {
    const auto found = _fuseSeconds.find(id);
    // Uses `find` because `operator[]` would add the id and so turn any weapon into a timer
    // weapon.
    if (found == _fuseSeconds.end()) {
        throw platform::Error("idweapon '" + std::string(id) + "' not found or not a timer weapon");
    }
    found->second = seconds;
}

int DataWeapon::getSecond(std::string_view id) const {
    const auto found = _fuseSeconds.find(id);
    if (found == _fuseSeconds.end()) {
        throw platform::Error("idweapon '" + std::string(id) + "' not found or not a timer weapon");
    }
    return found->second;
}

int DataWeapon::getAmount(std::string_view id) const {
    const auto found = _amounts.find(id);
    if (found == _amounts.end()) {
        throw platform::Error("idweapon '" + std::string(id) + "' not found");
    }
    return found->second;
}

std::string DataWeapon::toString() const {
    std::string text = "DataWeapon, ";
    for (const auto& [id, amount] : _amounts) {
        // A weapon "x" with 5 throws and a 3 s fuse gives "x : 5 (3s.) - ".
        text += id + " : " + std::to_string(amount);
        if (const auto fuse = _fuseSeconds.find(id); fuse != _fuseSeconds.end()) {
            text += " (" + std::to_string(fuse->second) + "s.)";
        }
        text += " - ";
    }
    text += "\nselectedWeapon : " + _selectedWeapon + ", idunlock : " + std::to_string(_idunlock);
    return text;
}

} // namespace tamblor::sim
