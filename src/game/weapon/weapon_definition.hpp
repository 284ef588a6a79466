#pragma once

#include <memory>
#include <string>

namespace tamblor::platform {
class Sprite;
}

namespace tamblor::sim {

class Weapon;

/// One kind of weapon.
struct WeaponDefinition {
    static constexpr int UNLIMITED = -1;

    std::string id;
    bool timer = false;                              ///< Explodes when its fuse ends, and never on contact.
    bool fragment = false;                           ///< Its projectiles are fragments, which start no fuse.
    std::shared_ptr<Weapon> (*classObj)() = nullptr; ///< Makes one projectile.
    std::shared_ptr<platform::Sprite> weaponLocator; ///< Shown while a projectile is above the screen.
    std::string menuIcon;                            ///< A name in the picture library.
    std::string menuIconDisabled;                    ///< A name in the picture library.
    std::shared_ptr<platform::Sprite> holdIcon;      ///< Shown in the monkey's hand.
    int amount = 0;                                  ///< Throws per player and match, or `UNLIMITED`.
    int nbshoot = 1;                                 ///< Projectiles per throw.
    double sizeHole = 1;                             ///< Factor on the hole and on the kill radius.
};

} // namespace tamblor::sim
