/*
 * Looks up the screens and popups by markup id and moves between them by id. `exec` must run
 * first, as it fills the maps and the cover that the other methods use. `goto_screen` cross-fades
 * two screens through alpha tweens and then hands the pointer to the new one; with `wait` the new
 * one stays transparent until `gotoOK` fades it in. `goto_popup` works apart from this, so a popup
 * stays open across a change of screen.
 */
#include "shell/ascode_state.hpp"

#include "framework/asxml/object_search.hpp"
#include "platform/class_builder.hpp"
#include "platform/easing.hpp"
#include "platform/error.hpp"
#include "platform/node.hpp"
#include "shell/interface_update.hpp"

#include <array>

namespace tamblor::shell {
namespace {

constexpr std::array<std::string_view, 7> SCREENS{"none", "home",    "online_mode", "local_mode",
                                                  "game", "ranking", "popup_init"};
/// The popups that the game opens itself. A popup that the markup adds for its own buttons, such as the wall
/// invitation's, is found when it is first opened.
constexpr std::array<std::string_view, 10> POPUPS{
    "popup_game",   "popup_waiting", "popup_warning",         "popup_rate",     "popup_levelup", "popup_weapon",
    "popup_detail", "popup_login",   "popup_incoming_invite", "popup_promotion"};

// In seconds. A whole change takes 0.45: out for 0.15, a gap of 0.1, then in for 0.2.
constexpr double FADE_OUT_S = 0.15;
constexpr double FADE_IN_S = 0.2;
constexpr double FADE_IN_DELAY_S = FADE_OUT_S + 0.1; ///< The new screen comes in once the old one has gone.

} // namespace

// A default argument is not part of a member function's type, so the default of `wait` is given
// again here.
const platform::ClassInfo& ASCodeState::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<ASCodeState, framework::ASCode>("shell.ASCodeState")
                                                .command("goto_screen", &ASCodeState::goto_screen, {false})
                                                .command("gotoOK", &ASCodeState::gotoOK)
                                                .command("goto_popup", &ASCodeState::goto_popup)
                                                .readOnly("curscreen", &ASCodeState::curscreen)
                                                .readOnly("curpopup", &ASCodeState::curpopup);
    return info;
}

ASCodeState& ASCodeState::get() {
    return *framework::ObjectSearch::getID<ASCodeState>("ascodestate");
}

void ASCodeState::exec() {
    for (std::string_view id : SCREENS) {
        _screens.emplace(std::string(id), framework::ObjectSearch::getID<platform::Node>(id));
    }
    for (std::string_view id : POPUPS) {
        _popups.emplace(std::string(id), framework::ObjectSearch::getID<platform::Node>(id));
    }
    _cover = framework::ObjectSearch::getID<platform::Node>("cache_popup_noclick");
}

// Looked up on first use and kept; only changes to or from "game" need it.
platform::Node& ASCodeState::bgMain() {
    if (!_bgMain) {
        _bgMain = framework::ObjectSearch::getID<platform::Node>("bg_main");
    }
    return *_bgMain;
}

platform::Node& ASCodeState::popup(const std::string& id) {
    auto found = _popups.find(id);
    if (found == _popups.end()) {
        found = _popups.emplace(id, framework::ObjectSearch::getID<platform::Node>(id)).first;
    }
    return *found->second;
}

// Unlike `popup`, this does no late lookup: an id outside SCREENS throws.
platform::Node& ASCodeState::screen(const std::string& id) const {
    const auto found = _screens.find(id);
    if (found == _screens.end()) {
        throw platform::Error("id #" + id + " is not defined");
    }
    return *found->second;
}

void ASCodeState::goto_screen(const std::string& id, int /*side*/, bool wait) {
    if (id == _curscreen) {
        return;
    }
    // Both lookups come before the first change, so an unknown id throws with the current screen
    // untouched. The first call fades out "none", the initial screen.
    platform::Node& next = screen(id);
    platform::Node& current = screen(_curscreen);
    next.setVisible(true);
    // Its fade starts only after 0.25 s; without this the new screen would show at its old opacity
    // until then.
    next.setAlpha(0);
    _tweens.tween(current, "alpha", 1, 0, FADE_OUT_S, 0, &platform::easing::linear);
    if (id == "game") {
        _tweens.tween(bgMain(), "alpha", 1, 0, FADE_OUT_S, 0, &platform::easing::linear);
    }
    if (!wait) {
        _tweens.tween(next, "alpha", 0, 1, FADE_IN_S, FADE_IN_DELAY_S, &platform::easing::linear);
        // Needs the name of the screen being left, so `_curscreen` may change only below. From
        // "game" to "home" the background comes back together with "home".
        if (_curscreen == "game") {
            _tweens.tween(bgMain(), "alpha", 0, 1, FADE_IN_S, FADE_IN_DELAY_S, &platform::easing::linear);
        }
    }
    // Must precede `routePointer`, which compares each screen with it. The old screen stays
    // visible at opacity 0, so its children must lose the mouse.
    _curscreen = id;
    routePointer();
}

void ASCodeState::gotoOK() {
    _tweens.reset();
    _tweens.tween(screen(_curscreen), "alpha", 0, 1, FADE_IN_S, 0, &platform::easing::linear);
}

void ASCodeState::goto_popup(const std::string& id) {
    if (!_curpopup.empty() && _curpopup != POPUP_NONE) {
        const auto found = _popups.find(_curpopup);
        if (found != _popups.end()) {
            found->second->setVisible(false);
        }
    }
    if (id.empty() || id == POPUP_NONE) {
        _cover->setVisible(false);
    } else {
        platform::Node& shown = popup(id);
        _cover->setVisible(true);
        shown.setVisible(true);
        if (id == "popup_login") {
            // The account's password shows only when asked for, at every opening.
            InterfaceUpdate::maskPassword();
        }
    }
    // Keeps whichever closing value was passed, so readers of `curpopup` must treat "" and
    // "popup_none" alike.
    _curpopup = id;
}

void ASCodeState::routePointer() {
    for (const auto& [id, element] : _screens) {
        if (platform::Container* container = element->asContainer()) {
            container->setMouseChildren(id == _curscreen);
        }
    }
}

} // namespace tamblor::shell
