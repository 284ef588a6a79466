/*
 * Shows match messages in one reused bubble and takes it down on request or after a delay. `init`
 * puts the bubble and its timer in a shared state, each message rewrites and recentres that
 * bubble, and timed hides wait in a named delay group so that they can be dropped together.
 */
#include "game/anim/info_display_manager.hpp"

#include "framework/delay_manager.hpp"
#include "game/assets/bulle_text.hpp"
#include "game/display/game_timer.hpp"
#include "platform/error.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "records/screen_size_derir.hpp"

namespace tamblor::scene {
namespace {

constexpr std::string_view GROUP = "InfoDisplayManager";
constexpr double HIDE_AFTER_MS = 2000;
constexpr double MESSAGE_TOP = 60;

struct Messages {
    std::shared_ptr<BulleText> bulleText;
    std::shared_ptr<GameTimer> gameTimer2;
};

Messages& messages() {
    static platform::ServiceState<Messages> state;
    return *state;
}

// The bubble doubles as the sign that `init` has run, so showing and hiding both reach the state
// through here.
Messages& ready() {
    Messages& state = messages();
    if (!state.bulleText) {
        throw platform::Error("InfoDisplayManager.init must come first");
    }
    return state;
}

} // namespace

void InfoDisplayManager::init(platform::Container& layer, std::shared_ptr<GameTimer> timer) {
    Messages& state = messages();
    state.gameTimer2 = std::move(timer);
    state.bulleText = std::make_shared<BulleText>(state.gameTimer2);
    state.bulleText->setVisible(false);
    state.bulleText->setMouseEnabled(false);
    state.bulleText->setMouseChildren(false);
    layer.addChild(state.bulleText);
}

void InfoDisplayManager::display_round_info(std::string_view text, bool hideAuto, bool showTimer) {
    Messages& state = ready();
    state.gameTimer2->setVisible(showTimer);
    state.bulleText->update(platform::UNSET, text, false, "", 0, showTimer);
    state.bulleText->setVisible(true);
    // Centring reads the bubble's width, so it follows `update`, which brings the new text. On a
    // screen 1000 wide, a bubble of 300 goes to x = 350.
    state.bulleText->setPosition(records::ScreenSizeDerir::width() / 2 - state.bulleText->width() / 2, MESSAGE_TOP);
    if (hideAuto) {
        // Each message brings its own hide, whatever shows when it comes due.
        framework::DelayManager::add(GROUP, HIDE_AFTER_MS, &InfoDisplayManager::hide_round_info);
    } else {
        // Without this, a timed message sent 1.5 s ago would hide this lasting one in 0.5 s.
        framework::DelayManager::resetGroup(GROUP);
    }
}

void InfoDisplayManager::hide_round_info() {
    ready().bulleText->setVisible(false);
}

} // namespace tamblor::scene
