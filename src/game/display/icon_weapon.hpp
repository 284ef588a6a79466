#pragma once

#include "platform/sprite.hpp"

namespace tamblor::scene {

/// A weapon in the weapon menu or on the weapon button, with its stock and its fuse. It is centred on its origin.
class IconWeapon final : public platform::Sprite {
public:
    static constexpr int MIN_SEC = 1;
    static constexpr int MAX_SEC = 5;
    static constexpr int NB_SEC_DEFAULT = 3;

    /// It starts enabled.
    /// @param icon, disabledIcon  bitmaps of the picture library
    /// @param isButton            keeps the stock and the fuse, but shows neither
    IconWeapon(std::string_view icon, std::string_view disabledIcon, bool usesSeconds, bool isButton);

    /// The picture with its labels.
    void enable();
    /// The picture alone: the stock is spent.
    void empty();
    /// The disabled picture alone: the player's level is too low.
    void lock();

    /// -1 is an unlimited stock, shown as the infinity sign.
    [[nodiscard]] int amount() const { return _amount; }
    void setAmount(int amount);

    /// The fuse, in seconds.
    [[nodiscard]] int nbsec() const { return _nbsec; }
    void setNbsec(int seconds);

    /// One more second, wrapping round after `MAX_SEC`, with a flash of the label.
    void changeSeconds();

private:
    void show(bool unlocked, bool labels);

    platform::NodePtr _icon;
    platform::NodePtr _disabledIcon;
    platform::SpritePtr _secondsLabel;
    platform::SpritePtr _amountLabel;
    int _amount = 0;
    int _nbsec = NB_SEC_DEFAULT;
};

} // namespace tamblor::scene
