#pragma once

#include "game/weapon/weapon_definition.hpp"

#include <deque>
#include <string_view>
#include <vector>

namespace tamblor::sim {

/// The weapons by id, in the order of their addition.
class WeaponDefinitionList final {
public:
    void add(WeaponDefinition definition);

    /// The first definition with that id, valid as long as the list. Throws for an unknown id.
    [[nodiscard]] const WeaponDefinition& get(std::string_view id) const;

    [[nodiscard]] const std::vector<std::string>& list_id() const { return _ids; }

private:
    std::deque<WeaponDefinition> _definitions;
    std::vector<std::string> _ids;
};

/// The pictures of a weapon that come from the scene.
struct WeaponArt {
    std::shared_ptr<platform::Sprite> weaponLocator;
    std::shared_ptr<platform::Sprite> holdIcon;
};

/// The game's weapons: "banana", "grenade" and "shuriken". Silent shots need no pictures.
[[nodiscard]] WeaponDefinitionList makeWeaponTable(const WeaponArt& banana = {}, const WeaponArt& grenade = {},
                                                   const WeaponArt& shuriken = {});

} // namespace tamblor::sim
