/*
 * Stacks an enabled and a disabled picture, two labels and an invisible touch area. `show` picks
 * the picture and switches the labels, and the three public states are fixed pairs of its
 * arguments. Stock and fuse are kept as numbers and written to the labels whenever they change.
 */
#include "game/display/icon_weapon.hpp"

#include "framework/delay_manager.hpp"
#include "framework/filled_rectangle.hpp"
#include "platform/clip.hpp"
#include "platform/library.hpp"
#include "platform/picture.hpp"
#include "platform/text/text_field.hpp"

namespace tamblor::scene {
namespace {

constexpr double HIT_SIZE = 55;
constexpr platform::Rgb SECONDS_FLASH = 0x00CCFF;
constexpr platform::Rgb SECONDS_COLOR = 0xFFFFFF;
constexpr double FLASH_MS = 350;

platform::NodePtr centredPicture(std::string_view bitmap) {
    auto picture = std::make_shared<platform::Picture>(platform::Library::bitmap(bitmap));
    // Moves the bitmap back by half its size, so its middle falls on the icon's origin.
    picture->setPosition(-picture->width() / 2, -picture->height() / 2);
    return picture;
}

platform::TextField& fieldOf(const platform::SpritePtr& label) {
    return *label->requireChild<platform::TextField>("_tf");
}

} // namespace

IconWeapon::IconWeapon(std::string_view icon, std::string_view disabledIcon, bool usesSeconds, bool isButton)
    : _icon(centredPicture(icon)), _disabledIcon(centredPicture(disabledIcon)) {
    addChild(_icon);
    addChild(_disabledIcon);
    if (usesSeconds) {
        _secondsLabel = platform::Library::create("WeaponNbSec");
        _secondsLabel->setPosition(-32, 2);
    }
    _amountLabel = platform::Library::create("IconWeaponAmount");
    _amountLabel->setPosition(-1, 2);
    // For a button the labels exist but are not added to the display, so the setters can write to
    // them without asking which kind of icon this is.
    if (!isButton) {
        if (_secondsLabel) {
            addChild(_secondsLabel);
        }
        addChild(_amountLabel);
    }
    auto hitArea = emplaceChild<framework::FilledRectangle>();
    // Transparent but still present: it gives the icon a fixed square to touch, centred like the
    // pictures, whatever the shape of the bitmap.
    hitArea->setAlpha(0);
    hitArea->setWidth(HIT_SIZE);
    hitArea->setHeight(HIT_SIZE);
    hitArea->setPosition(-HIT_SIZE / 2, -HIT_SIZE / 2);
    setNbsec(NB_SEC_DEFAULT);
    enable();
}

void IconWeapon::enable() {
    show(true, true);
}

void IconWeapon::empty() {
    show(true, false);
}

void IconWeapon::lock() {
    show(false, false);
}

void IconWeapon::show(bool unlocked, bool labels) {
    _icon->setVisible(unlocked);
    _disabledIcon->setVisible(!unlocked);
    // The fuse label is null for weapons without a fuse, so every use of it is guarded.
    for (const platform::SpritePtr& label : {_secondsLabel, _amountLabel}) {
        if (label) {
            label->setVisible(labels);
        }
    }
}

void IconWeapon::setAmount(int amount) {
    _amount = amount;
    // The infinity sign replaces the number: -1 shows the sign and clears the text, and 5 hides
    // the sign and writes "5".
    const bool unlimited = amount == -1;
    _amountLabel->requireChild<platform::Node>("_infinity")->setVisible(unlimited);
    fieldOf(_amountLabel).setText(unlimited ? "" : std::to_string(amount));
}

void IconWeapon::setNbsec(int seconds) {
    _nbsec = seconds;
    if (_secondsLabel) {
        fieldOf(_secondsLabel).setText(std::to_string(seconds) + "s.");
    }
}

void IconWeapon::changeSeconds() {
    // From the default of 3 the fuse goes 4, 5, 1. The number advances even without a label; only
    // the flash is skipped.
    setNbsec(_nbsec >= MAX_SEC ? MIN_SEC : _nbsec + 1);
    if (!_secondsLabel) {
        return;
    }
    fieldOf(_secondsLabel).setTextColor(SECONDS_FLASH);
    framework::DelayManager::add("", FLASH_MS, {this, [this] { fieldOf(_secondsLabel).setTextColor(SECONDS_COLOR); }});
}

} // namespace tamblor::scene
