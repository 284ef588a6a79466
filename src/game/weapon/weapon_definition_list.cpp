/*
 * Builds the game's weapon table and finds its entries by id. Each entry pairs plain numbers and
 * pictures with a pointer to an instance of `make`, so whoever throws a weapon creates its
 * projectiles through `classObj` without naming their class. `makeWeaponTable` adds the entries
 * one by one; that order is the order of `list_id`, and `get` searches them from the front.
 */
#include "game/weapon/weapon_definition_list.hpp"

#include "game/weapon/weapon_kinds.hpp"
#include "platform/error.hpp"

#include <algorithm>

namespace tamblor::sim {
namespace {

template <class Kind>
std::shared_ptr<Weapon> make() {
    return std::make_shared<Kind>();
}

} // namespace

void WeaponDefinitionList::add(WeaponDefinition definition) {
    // The id is copied before the definition is moved; after the move its string could no longer
    // be relied on.
    _ids.push_back(definition.id);
    _definitions.push_back(std::move(definition));
}

const WeaponDefinition& WeaponDefinitionList::get(std::string_view id) const {
    // A duplicate id would be listed twice, but only its earlier definition is found.
    const auto found =
        std::ranges::find_if(_definitions, [id](const WeaponDefinition& definition) { return definition.id == id; });
    if (found == _definitions.end()) {
        throw platform::Error("weapon definition id " + std::string(id) + " doesn't exists");
    }
    return *found;
}

WeaponDefinitionList makeWeaponTable(const WeaponArt& banana, const WeaponArt& grenade, const WeaponArt& shuriken) {
    WeaponDefinitionList table;
    table.add({.id = BananaWeapon::ID,
               .classObj = &make<BananaWeapon>,
               .weaponLocator = banana.weaponLocator,
               .menuIcon = "MenuIconBanana",
               .menuIconDisabled = "MenuIconBananaDisabled",
               .holdIcon = banana.holdIcon,
               .amount = WeaponDefinition::UNLIMITED,
               .nbshoot = 1,
               .sizeHole = 1});
    table.add({.id = AnanasWeapon::ID,
               .timer = true,
               .classObj = &make<AnanasWeapon>,
               .weaponLocator = grenade.weaponLocator,
               .menuIcon = "MenuIconGrenade",
               .menuIconDisabled = "MenuIconGrenadeDisabled",
               .holdIcon = grenade.holdIcon,
               .amount = 1,
               .nbshoot = 1,
               .sizeHole = 1.3});
    // `amount` counts throws and `nbshoot` projectiles, so the single shuriken throw launches two.
    table.add({.id = ShurikenWeapon::ID,
               .classObj = &make<ShurikenWeapon>,
               .weaponLocator = shuriken.weaponLocator,
               .menuIcon = "MenuIconShuriken",
               .menuIconDisabled = "MenuIconShurikenDisabled",
               .holdIcon = shuriken.holdIcon,
               .amount = 1,
               .nbshoot = 2,
               .sizeHole = 1});
    return table;
}

} // namespace tamblor::sim
