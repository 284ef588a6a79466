#pragma once

#include "framework/asxml/as_code.hpp"
#include "game/weapon_picker.hpp"

#include <array>

namespace tamblor::sim {
class DataWeapon;
class WeaponDefinitionList;
} // namespace tamblor::sim

namespace tamblor::scene {
class IconWeapon;
}

namespace tamblor::framework {
class TouchButton;
}

namespace tamblor::shell {

/// The weapon picker: three weapons, each side's stock, and the fuse of the pineapple. Markup id "ascodeweapon".
class ASCodeWeapon final : public framework::ASCode, public game::WeaponPicker {
    TAMBLOR_REFLECTED

public:
    static constexpr int NB_WEAPONS = 3;

    ASCodeWeapon();
    ~ASCodeWeapon() override;

    void initWeapons(std::shared_ptr<sim::WeaponDefinitionList> definitions);

    void initGame(int levelA, int levelB) override;
    void startTurn(std::string_view idPlayer) override;
    [[nodiscard]] bool isTimer(std::string_view idWeapon) const override;
    int simulateChangeWeapon(std::string_view idWeapon, int nbsec) override;
    void decrement(std::string_view idWeapon) override;

    /// A player's level changed: that stock's locks follow it at once, on screen too when the picker shows it.
    void setLevel(std::string_view idPlayer, int level);

    void selectWeapon(int index);
    void enableBtn(int index, bool enabled, bool locked = false);
    /// Closes the picker; with the weapon button lifted above a finished match, goes on to its result.
    void onClickValid();
    /// The picker's OK button, the markup's "onClickValid": `onClickValid`, except while an opponent's change
    /// plays, which closes the picker itself.
    void onClickOk();
    void dummy() {}

    [[nodiscard]] int selectedIndex() const { return _selected; }
    /// Whether an opponent's change is playing. Its end is a time rather than its closing call, which a page
    /// that cancels every delayed call may never run.
    [[nodiscard]] bool scripted() const;

private:
    void onMenuClick(int index);
    /// Locks, amounts and fuses of the stock shown.
    void showStock();
    /// The chosen button looks pressed and takes no click; the other usable ones look ready.
    void highlight(int index);
    /// The buttons of class "btnweaponmenu" in "weapon_menu_list", depth first, each with its lock text.
    void findMenuButtons();
    /// The "require" field of a menu button's "disabled" look, or null.
    [[nodiscard]] static platform::NodePtr lockText(const framework::TouchButton& button);
    /// Gives the in-game weapon button's icons the disabled picture while the button is disabled.
    void followButtonLook();
    void fuseStep(int index);
    /// Only the icon of weapon `index` shows on the in-game weapon button.
    void showButtonIcon(int index);
    [[nodiscard]] int indexOf(std::string_view idWeapon) const;
    [[nodiscard]] sim::DataWeapon& stock() const;

    std::shared_ptr<sim::WeaponDefinitionList> _definitions;
    std::unique_ptr<sim::DataWeapon> _stockA;
    std::unique_ptr<sim::DataWeapon> _stockB;
    std::string _side = "A";
    std::array<std::shared_ptr<framework::TouchButton>, NB_WEAPONS> _buttons{};
    std::array<platform::NodePtr, NB_WEAPONS> _lockTexts{}; ///< The "require" field of each button.
    std::array<std::shared_ptr<scene::IconWeapon>, NB_WEAPONS> _menuIcons{};
    std::array<std::shared_ptr<scene::IconWeapon>, NB_WEAPONS> _buttonIcons{};
    std::array<bool, 5> _enabled{}; ///< Of each button; all false until a turn starts.
    std::shared_ptr<framework::TouchButton> _weaponButton;
    bool _buttonLookDisabled = false;
    int _selected = 0;
    int _lastMenuClick = -1;
    double _scriptedUntil = 0; ///< While a scripted change plays, the menu ignores the player.
};

} // namespace tamblor::shell
