/*
 * Runs the weapon picker and the weapon button for sides A and B, each with its own stock.
 * `initWeapons` must come first, as it finds the buttons and builds the icons; `initGame` then
 * sets up both stocks, and `startTurn` sets `_side`, which decides the stock that is drawn and
 * changed. Turn starts, menu clicks and scripted changes all choose through `selectWeapon`, which
 * updates the stock and the display and tells the rest of the game by events. One index stands for
 * the same weapon in the definitions, buttons, icons and lock texts.
 */
#include "shell/ascode_weapon.hpp"

#include "events/broad_caster.hpp"
#include "events/game_event.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/menu.hpp"
#include "framework/behaviours/menu_event.hpp"
#include "framework/delay_manager.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/text/text.hpp"
#include "game/display/icon_weapon.hpp"
#include "game/weapon/data_weapon.hpp"
#include "game/weapon/weapon_definition_list.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "net/online_const.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/text/text_field.hpp"
#include "records/const.hpp"
#include "shell/ascode_game.hpp"
#include "shell/ascode_state.hpp"
#include "shell/interface_update.hpp"

#include <cmath>

namespace tamblor::shell {
namespace {

// Entry i is the picture of weapon i in `list_id()`, so both arrays must follow the order of the
// definitions.
constexpr std::array<std::string_view, ASCodeWeapon::NB_WEAPONS> BUTTON_ICONS{"BtnIconBanana", "BtnIconAnanas",
                                                                              "BtnIconShuriken"};
/// The weapon button's own greyed pictures, shown during a shot: the menu's locked ones are too large for it.
constexpr std::array<std::string_view, ASCodeWeapon::NB_WEAPONS> BUTTON_ICONS_DISABLED{
    "BtnIconBananaDisabled", "BtnIconAnanasDisabled", "BtnIconShurikenDisabled"};

// Returns the highest index whose level has been reached, scanning from the top so that the first
// hit is the answer. If the table held 1, 5 and 10, level 7 would fail on 10 and return 1. A level
// below them all returns 0, so the first weapon is unlocked at any level.
int unlockIndex(int level) {
    const auto& levels = records::Const::TAB_LEVEL_UNLOCK_WEAPON;
    for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i) {
        if (levels.at(static_cast<std::size_t>(i)) <= level) {
            return i;
        }
    }
    return 0;
}

} // namespace

// The markup name "onClickValid" leads to `onClickOk`, which ignores the click during a scripted
// change. The method `onClickValid` has no such check and is called from code only.
const platform::ClassInfo& ASCodeWeapon::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ASCodeWeapon, framework::ASCode>("shell.ASCodeWeapon")
            .command("selectWeapon", &ASCodeWeapon::selectWeapon)
            .command("onClickValid", &ASCodeWeapon::onClickOk)
            .command("dummy", &ASCodeWeapon::dummy)
            .keepExtraFields();
    return info;
}

ASCodeWeapon::ASCodeWeapon()
    : _stockA(std::make_unique<sim::DataWeapon>()), _stockB(std::make_unique<sim::DataWeapon>()) {}

ASCodeWeapon::~ASCodeWeapon() = default;

void ASCodeWeapon::initWeapons(std::shared_ptr<sim::WeaponDefinitionList> definitions) {
    _definitions = std::move(definitions);
    _stockA->reset(*_definitions);
    _stockB->reset(*_definitions);
    auto weaponButton = framework::ObjectSearch::getID<framework::TouchButton>("btn_weapon_container");
    weaponButton->addEventListener(platform::PointerEvent::CLICK,
                                   [] { ASCodeState::get().goto_popup("popup_weapon"); });
    (void)framework::ObjectSearch::getID("popup_weapon");
    // Must come before the loop below, which hangs a menu icon on each button found here.
    findMenuButtons();
    (void)framework::ObjectSearch::getID("weapon_desc");
    auto menu = framework::ObjectSearch::getID<framework::Menu>("weaponMenu");
    menu->addEventListener(framework::MenuEvent::CLICK, [this](framework::MenuEvent& event) { onMenuClick(event.id); });
    const std::vector<std::string>& ids = _definitions->list_id();
    for (int i = 0; i < NB_WEAPONS && i < static_cast<int>(ids.size()); ++i) {
        const sim::WeaponDefinition& definition = _definitions->get(ids.at(static_cast<std::size_t>(i)));
        auto menuIcon = std::make_shared<scene::IconWeapon>(definition.menuIcon, definition.menuIconDisabled,
                                                            definition.timer, false);
        menuIcon->setAmount(definition.amount);
        menuIcon->setX(41);
        menuIcon->setY(53);
        _buttons.at(static_cast<std::size_t>(i))->simpleAddChild(menuIcon);
        auto buttonIcon = std::make_shared<scene::IconWeapon>(BUTTON_ICONS.at(static_cast<std::size_t>(i)),
                                                              BUTTON_ICONS_DISABLED.at(static_cast<std::size_t>(i)),
                                                              definition.timer, true);
        buttonIcon->setAmount(definition.amount);
        // The button's icons lie on the same spot; `showButtonIcon` makes one of them visible.
        buttonIcon->setVisible(false);
        buttonIcon->setX(16);
        buttonIcon->setY(16);
        weaponButton->simpleAddChild(buttonIcon);
        _menuIcons.at(static_cast<std::size_t>(i)) = menuIcon;
        _buttonIcons.at(static_cast<std::size_t>(i)) = buttonIcon;
    }
    _weaponButton = weaponButton;
    _buttonLookDisabled = false;
    // The icons are added to the button as separate children, and `enableBtn` changes only the
    // menu icons, so the button's look is followed frame by frame.
    platform::Loop::addFrameListener({this, &ASCodeWeapon::followButtonLook});
}

// Buttons take their index from the order in which the search returns them, which must match the
// order of the weapon definitions.
void ASCodeWeapon::findMenuButtons() {
    auto list = framework::ObjectSearch::getID<platform::Container>("weapon_menu_list");
    std::size_t found = 0;
    for (const platform::NodePtr& node : framework::ObjectSearch::getClass(*list, "btnweaponmenu")) {
        auto button = std::dynamic_pointer_cast<framework::TouchButton>(node);
        if (!button || found == _buttons.size()) {
            // One past the full count marks a node of the wrong type or one button too many, so
            // the check after the loop fails. With three weapons, a fourth button gives 4 and a
            // missing one gives 2; both throw.
            found = _buttons.size() + 1;
            break;
        }
        platform::NodePtr require = lockText(*button);
        // Checked here because `enableBtn` uses the lock text without testing for null.
        if (!require) {
            throw platform::Error("weapon button " + std::to_string(found) +
                                  " of #weapon_menu_list has no text field \"require\" in its \"disabled\" look");
        }
        _lockTexts.at(found) = std::move(require);
        _buttons.at(found++) = std::move(button);
    }
    if (found != _buttons.size()) {
        throw platform::Error("#weapon_menu_list must hold " + std::to_string(NB_WEAPONS) +
                              " buttons of class .btnweaponmenu");
    }
}

// Goes from the button's look to its "disabled" child and on to "require". Null if a step is
// missing; `findMenuButtons` turns that into an error.
platform::NodePtr ASCodeWeapon::lockText(const framework::TouchButton& button) {
    const std::shared_ptr<platform::Container> look = button.objtpl();
    auto disabled = look ? std::dynamic_pointer_cast<platform::Container>(look->childByName("disabled")) : nullptr;
    return disabled ? disabled->childByName("require") : nullptr;
}

void ASCodeWeapon::followButtonLook() {
    const bool disabled = _weaponButton && _weaponButton->state() == "disabled";
    // Runs every frame, so the icons are touched only when the state has changed.
    if (disabled == _buttonLookDisabled) {
        return;
    }
    _buttonLookDisabled = disabled;
    for (const std::shared_ptr<scene::IconWeapon>& icon : _buttonIcons) {
        // Places beyond the number of definitions have no icon.
        if (!icon) {
            continue;
        }
        if (disabled) {
            icon->lock();
        } else {
            icon->enable();
        }
    }
}

// Any side other than "B" gets the stock of A.
sim::DataWeapon& ASCodeWeapon::stock() const {
    return _side == "B" ? *_stockB : *_stockA;
}

// Throws rather than returning a marker, so callers use the index unchecked.
int ASCodeWeapon::indexOf(std::string_view idWeapon) const {
    const std::vector<std::string>& ids = _definitions->list_id();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == idWeapon) {
            return static_cast<int>(i);
        }
    }
    throw platform::Error("weapon id " + std::string(idWeapon) + " doesn't exist");
}

// Leaves `_side` as it was and sends no events; the first `startTurn` does both.
void ASCodeWeapon::initGame(int levelA, int levelB) {
    _stockA->setIdunlock(unlockIndex(levelA));
    _stockB->setIdunlock(unlockIndex(levelB));
    _stockA->reset(*_definitions);
    _stockB->reset(*_definitions);
    // Both stocks start on the same weapon: the button shows it from the start, not only from the first turn.
    showButtonIcon(indexOf(stock().selectedWeapon()));
}

void ASCodeWeapon::startTurn(std::string_view idPlayer) {
    // Set first, since both calls below read the stock through it. The second takes up the weapon
    // this side chose last, or weapon 0 if that one is used up, and sends its events again.
    _side = idPlayer;
    showStock();
    selectWeapon(indexOf(stock().selectedWeapon()));
}

void ASCodeWeapon::setLevel(std::string_view idPlayer, int level) {
    (idPlayer == "B" ? *_stockB : *_stockA).setIdunlock(unlockIndex(level));
    // The other side's new level is only stored; its buttons are drawn at its next `startTurn`.
    // For the side on display, `showStock` may change the button states, so the selection is
    // marked again.
    if (idPlayer == _side) {
        showStock();
        highlight(_selected);
    }
}

void ASCodeWeapon::showStock() {
    sim::DataWeapon& current = stock();
    const std::vector<std::string>& ids = _definitions->list_id();
    for (int i = 0; i < NB_WEAPONS; ++i) {
        // The unlock index is included: with 1, weapons 0 and 1 are open and the later ones
        // locked.
        const bool unlocked = i <= current.idunlock();
        enableBtn(i, unlocked, !unlocked);
        const std::string& id = ids.at(static_cast<std::size_t>(i));
        const int amount = current.getAmount(id);
        _menuIcons.at(static_cast<std::size_t>(i))->setAmount(amount);
        _buttonIcons.at(static_cast<std::size_t>(i))->setAmount(amount);
        // Used up comes after the lock: a weapon thrown although this side's level locks it shows as used up.
        if (amount == 0) {
            enableBtn(i, false, false);
        }
        if (_definitions->get(id).timer) {
            _menuIcons.at(static_cast<std::size_t>(i))->setNbsec(current.getSecond(id));
            _buttonIcons.at(static_cast<std::size_t>(i))->setNbsec(current.getSecond(id));
        }
    }
}

bool ASCodeWeapon::isTimer(std::string_view idWeapon) const {
    return _definitions->get(idWeapon).timer;
}

// Gives a menu button one of three looks: enabled, locked with its requirement text, or used up
// without it. `locked` has no effect when `enabled` is true.
void ASCodeWeapon::enableBtn(int index, bool enabled, bool locked) {
    framework::TouchButton& button = *_buttons.at(static_cast<std::size_t>(index));
    scene::IconWeapon& icon = *_menuIcons.at(static_cast<std::size_t>(index));
    if (enabled) {
        button.enableButton(true);
        icon.enable();
    } else {
        button.disableButton(true);
        if (locked) {
            icon.lock();
        } else {
            icon.empty();
        }
        _lockTexts.at(static_cast<std::size_t>(index))->setVisible(locked);
    }
    // Remembered for `highlight`, which must not bring a used-up button back to its normal state.
    _enabled.at(static_cast<std::size_t>(index)) = enabled;
}

void ASCodeWeapon::selectWeapon(int index) {
    sim::DataWeapon& current = stock();
    const std::vector<std::string>& ids = _definitions->list_id();
    // Only the amount is checked, not the lock, because a scripted change may name a weapon locked
    // at this level. A used-up weapon gives way to weapon 0, so `_selected` can differ from the
    // index asked for.
    if (current.getAmount(ids.at(static_cast<std::size_t>(index))) == 0) {
        index = 0;
    }
    _selected = index;
    const std::string& id = ids.at(static_cast<std::size_t>(index));
    // Stored with the side, so that its next turn starts on this weapon.
    current.setSelectedWeapon(id);
    highlight(index);
    std::string key = "texts.weapons.desc." + id;
    if (id == sim::ShurikenWeapon::ID && net::OnlineConst::get("shuriken_new") == "true") {
        key = "texts.weapons.desc.shuriken2";
    }
    auto desc = framework::ObjectSearch::getID<framework::Text>("weapon_desc");
    desc->setValue(framework::Constantes::get(key).toText());
    desc->updateText();
    showButtonIcon(index);
    events::GameEvent selected(events::GameEvent::SELECT_WEAPON);
    selected.weaponDef = &_definitions->get(id);
    events::BroadCaster::dispatchEvent(selected);
    // Sent after the selection, so listeners know the weapon before its seconds arrive. Weapons
    // without a timer send no seconds.
    if (_definitions->get(id).timer) {
        events::GameEvent seconds(events::GameEvent::CHANGE_WEAPON_SEC);
        seconds.nbsec = current.getSecond(id);
        events::BroadCaster::dispatchEvent(seconds);
    }
}

void ASCodeWeapon::highlight(int index) {
    const sim::DataWeapon& current = stock();
    for (int i = 0; i < NB_WEAPONS; ++i) {
        framework::TouchButton& button = *_buttons.at(static_cast<std::size_t>(i));
        // Locked and used-up buttons are left alone, or they would lose their disabled look.
        if (i <= current.idunlock() && _enabled.at(static_cast<std::size_t>(i))) {
            button.setState(framework::TouchButton::OUT);
            button.setDisableMouse(false);
        }
    }
    // After the loop, which would otherwise set the chosen button back to OUT.
    _buttons.at(static_cast<std::size_t>(index))->setState(framework::TouchButton::OVER);
    _buttons.at(static_cast<std::size_t>(index))->setDisableMouse(true);
}

void ASCodeWeapon::showButtonIcon(int index) {
    for (int i = 0; i < NB_WEAPONS; ++i) {
        _buttonIcons.at(static_cast<std::size_t>(i))->setVisible(i == index);
    }
}

void ASCodeWeapon::onMenuClick(int index) {
    // The opponent's change is being shown: the player's clicks must not alter it.
    if (scripted()) {
        return;
    }
    selectWeapon(index);
    const std::string& id = _definitions->list_id().at(static_cast<std::size_t>(_selected));
    // A second click in a row on the same timed weapon steps its fuse; the first only selects it.
    // The test of `_selected` rules out a click on a used-up weapon, for which `selectWeapon` fell
    // back to 0.
    if (index == _lastMenuClick && _selected == index && _definitions->get(id).timer) {
        fuseStep(index);
    }
    _lastMenuClick = index;
}

// Steps both icons and takes the new value from the button's one. They agree because `showStock`
// gives both the same seconds.
void ASCodeWeapon::fuseStep(int index) {
    const std::string& id = _definitions->list_id().at(static_cast<std::size_t>(index));
    _menuIcons.at(static_cast<std::size_t>(index))->changeSeconds();
    _buttonIcons.at(static_cast<std::size_t>(index))->changeSeconds();
    const int seconds = _buttonIcons.at(static_cast<std::size_t>(index))->nbsec();
    stock().setSecond(id, seconds);
    events::GameEvent event(events::GameEvent::CHANGE_WEAPON_SEC);
    event.nbsec = seconds;
    events::BroadCaster::dispatchEvent(event);
}

// Plays a choice in the picker with delayed calls and returns the milliseconds until it closes. It
// works on the stock of `_side`, so that side's turn must have started. From 4 seconds to 2, the
// selection comes at 700, three fuse steps at 900, 1200 and 1500, and the closing at 2500. Without
// fuse steps it closes at 1400.
int ASCodeWeapon::simulateChangeWeapon(std::string_view idWeapon, int nbsec) {
    const int index = indexOf(idWeapon);
    ASCodeState::get().goto_popup("popup_weapon");
    double t = 700;
    framework::DelayManager::add("", t, [this, index] { selectWeapon(index); });
    if (_definitions->get(idWeapon).timer) {
        const int current = stock().getSecond(idWeapon);
        int target = nbsec;
        // The fuse is only stepped forward, so a lower target is reached by going round the cycle
        // of five: from 4 to 2 becomes 7 - 4 = 3 steps.
        if (target < current) {
            target += 5;
        }
        const int steps = target - current;
        if (steps != 0) {
            t += 200;
            for (int j = 0; j < steps; ++j) {
                framework::DelayManager::add("", t + 300 * j, [this, index] { fuseStep(index); });
            }
            t += 300 * steps;
        }
    }
    t += 700;
    _scriptedUntil = platform::Loop::nowMs() + t;
    framework::DelayManager::add("", t, [this] {
        // Clicks count again from here, even if this call comes slightly before the noted time.
        _scriptedUntil = 0;
        onClickValid();
    });
    return static_cast<int>(t);
}

// Lowers the displayed amount and the stock separately. The icons show the side of the current
// turn, so this must be called before `startTurn` passes to the other side.
void ASCodeWeapon::decrement(std::string_view idWeapon) {
    const int index = indexOf(idWeapon);
    scene::IconWeapon& icon = *_menuIcons.at(static_cast<std::size_t>(index));
    const int amount = icon.amount();
    // An amount of -1 never goes down, so it acts as unlimited. Stopping at 0 also keeps a used-up
    // weapon from reaching -1 and becoming unlimited.
    if (amount != -1 && amount != 0) {
        icon.setAmount(amount - 1);
        _buttonIcons.at(static_cast<std::size_t>(index))->setAmount(amount - 1);
        if (amount - 1 == 0) {
            enableBtn(index, false, false);
        }
    }
    stock().decrement(idWeapon);
}

// True until the noted end of the scripted change; the value 0 means that none is running.
bool ASCodeWeapon::scripted() const {
    return platform::Loop::nowMs() < _scriptedUntil;
}

void ASCodeWeapon::onClickOk() {
    // The opponent's change closes the picker by itself when it has been shown. Closed before, its last step would
    // close whatever popup the player opened meanwhile, a pause among them, and leave the match paused without one.
    if (scripted()) {
        return;
    }
    onClickValid();
}

void ASCodeWeapon::onClickValid() {
    // Closing comes first: `goto_popup` hides whichever popup is current, so after the call below
    // it would hide one opened there.
    ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
    // Opened from the level-up popup of a finished match: its result must still come.
    if (InterfaceUpdate::weaponButtonLifted()) {
        framework::ObjectSearch::getID<ASCodeGame>("ascodegame")->onBackToPopupWeapon();
    }
}

} // namespace tamblor::shell
