/*
 * Coaches the player through a turn with timed hints: a text frame, a pointing hand and the dotted
 * curve. `init` comes first, then `initGame` for each match, then `startTurn` and `stopTurn`
 * around each turn. `startTurn` chooses between the first-time sequence and a repeating idle
 * reminder, and the controller's events cancel or restart these as the player aims, releases and
 * shoots. The hints share one frame and one hand, and their delayed calls form one group, so that
 * a single reset cancels whatever is pending.
 */
#include "game/anim/help_manager.hpp"

#include "framework/asxml/constantes.hpp"
#include "framework/cookie.hpp"
#include "framework/delay_manager.hpp"
#include "framework/display/touch_button.hpp"
#include "game/anim/anim_manager.hpp"
#include "game/anim/anim_rotation.hpp"
#include "game/anim/help_frame.hpp"
#include "game/camera/cameraman.hpp"
#include "game/controller/controller_event.hpp"
#include "game/display/display_info_group.hpp"
#include "game/display/shoot_bar.hpp"
#include "game/engine/physics/character_body.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/library.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/timer.hpp"
#include "records/const.hpp"
#include "records/screen_size_derir.hpp"

#include <cmath>
#include <numbers>

namespace tamblor::scene {
namespace {

constexpr std::string_view GROUP_HELP_DM = "help";
constexpr double TIME_IDDLE_MS = 7000;
constexpr std::string_view MODE_LOCAL = "modeLocal";
constexpr std::string_view MODE_ONLINE = "modeOnline";
constexpr std::string_view KEY_HELP_INIT = "bAnimHelpInit";

constexpr double ROTATE_ANGLE = 1.2217304763960306; ///< 70 degrees.
constexpr double ROTATE_SPEED = 2.5132741228718345; ///< 0.8 turn of pi per second.
constexpr double CURVE_SHOW_MS = 3000;

struct Coach {
    bool ready = false;
    HelpManager::Setup setup;
    std::shared_ptr<HelpFrame> helpFrame;
    platform::ClipPtr handclick;
    platform::Timer timerIddle;

    std::shared_ptr<const sim::CharacterBody> hero;
    std::shared_ptr<const sim::CharacterBody> target;
    std::shared_ptr<const DisplayInfoGroup> dinfogroup;

    // The controller's events count only while this is true.
    bool turnStarted = false;
    // Set by the player's first aim of the turn. The idle reminder then points at the shoot button
    // instead of showing how to aim.
    bool useShootTarget = false;
    bool firstDropShootTarget = true;
    // This turn plays the first-time sequence.
    bool bAnimInit = false;
    int indexmap = -1;
    int indexturn = 0;
    std::string gameMode;
    // Map coordinates. The first two points also give the direction the hand turns to on the first
    // level.
    std::vector<platform::Point> curvePoints;
    bool heroLeft = false;

    // The rotate hint's two moves turn round where the monkey stood on the screen when the hint began, by an angle
    // chosen then: the camera may still be easing toward the monkey meanwhile.
    platform::Point rotatePivot;
    double rotateAngle = 0;
};

Coach& coach() {
    static platform::ServiceState<Coach> state;
    return *state;
}

// Entry points come through here, so that a call before `init` throws instead of reaching a null
// frame or hand.
Coach& ready() {
    Coach& state = coach();
    if (!state.ready) {
        throw platform::Error("HelpManager.init must come first");
    }
    return state;
}

std::string text(std::string_view key) {
    return framework::Constantes::get(key).toText();
}

/// Where a point of the map shows on the screen.
platform::Point onScreen(platform::Point world) {
    // With the camera at (300, 50), the map point (420, 200) shows at (120, 150). The result holds
    // for this moment only: a hint placed with it does not follow the camera.
    return world - ready().setup.cameraman->cameraPosition();
}

/// The corner and size of an overlay element, in the viewport's coordinates.
platform::Rect inViewport(const platform::Node& node) {
    // Going through global coordinates lets the element sit in another container than the
    // viewport. Only the corner is converted; the size is the node's own.
    const platform::Container& viewport = *ready().setup.viewport;
    const platform::Point corner = viewport.globalToLocal(node.localToGlobal({0, 0}));
    return {corner.x, corner.y, node.width(), node.height()};
}

// Takes a plain function pointer, so the call carries no data and reads the coach's state when it
// fires.
void after(double delayMs, void (*call)()) {
    framework::DelayManager::add(GROUP_HELP_DM, delayMs, call);
}

void hideFrame() {
    coach().helpFrame->setVisible(false);
}

void hideHand() {
    coach().handclick->setVisible(false);
}

void fullWidthFrame(std::string_view message) {
    HelpFrame& frame = *coach().helpFrame;
    frame.setFrameWidth(records::ScreenSizeDerir::width() + 10);
    frame.setX(0);
    frame.setText(message);
}

void resetIddleTimer() {
    coach().timerIddle.stop();
}

void startIddleTimer();

void resetAnims(bool resetShootbar) {
    Coach& state = coach();
    // The pending calls go first, so that none can bring back what is hidden below. The shoot bar
    // and button are reset only on request: during an aim or a shot they are left as they are.
    framework::DelayManager::resetGroup(GROUP_HELP_DM);
    AnimRotation::stop();
    AnimManager::hideCurve();
    hideHand();
    hideFrame();
    if (resetShootbar) {
        state.setup.shootbar->setVisible(false);
        state.setup.shootbar->setProgress(0);
        state.setup.btnshoot->setState("out");
    }
}

void animGoal() {
    Coach& state = coach();
    HelpFrame& frame = *state.helpFrame;
    state.heroLeft = state.hero->position().x < state.target->position().x;
    // The text comes before the width, because the NaN width measures it. The side comes after the
    // width, because a right tip stands at the background's right edge.
    frame.setText(text("texts.help.help_goal"));
    frame.setFrameWidth(platform::UNSET);
    frame.setTextpos(0.5);
    frame.setTipside(state.heroLeft ? HelpFrame::SIDE_RIGHT : HelpFrame::SIDE_LEFT);
    frame.setTipypercent(0.6);
    const platform::Point opponent = onScreen(state.target->position());
    // The frame stands on the shooter's side of the opponent, 20 away. With the opponent at 500
    // and a frame 180 wide, x is 300 and the right edge 480.
    frame.setX(state.heroLeft ? opponent.x - frame.displayedWidth() - 20 : opponent.x + 20);
    frame.setY(opponent.y - 34);
    frame.setVisible(true);
    after(1500, &hideFrame);
}

/// The first move of the rotate hint.
void rotateForth() {
    Coach& state = coach();
    AnimRotation::rotate(*state.handclick, state.rotatePivot, state.rotateAngle, platform::UNSET, ROTATE_SPEED);
}

/// The second move of the rotate hint: back again, or toward the help curve on the first level.
void rotateBack() {
    Coach& state = coach();
    hideFrame();
    const bool firstLevel = state.gameMode == MODE_LOCAL && state.indexmap == 0;
    if (!firstLevel) {
        AnimRotation::rotate(*state.handclick, state.rotatePivot, -state.rotateAngle, platform::UNSET, ROTATE_SPEED);
    } else if (state.curvePoints.size() >= 2) {
        // The curve's first segment gives the direction: from (100, 200) to (110, 190) it is -45
        // degrees, up and to the right, as y grows downward. With fewer than two points the hand
        // stays where it is.
        const platform::Point a = state.curvePoints[0];
        const platform::Point b = state.curvePoints[1];
        AnimRotation::rotate(*state.handclick, state.rotatePivot, platform::UNSET, std::atan2(b.y - a.y, b.x - a.x),
                             ROTATE_SPEED);
    }
}

void animRotate() {
    Coach& state = coach();
    HelpFrame& frame = *state.helpFrame;
    fullWidthFrame(text("texts.help.help_rotate"));
    const ShootTarget& marker = *state.dinfogroup->shootTarget();
    // The marker sits inside the info group, which is placed relative to the monkey, so the
    // offsets add up to the cross's place on the map.
    const platform::Point cross = state.hero->position() +
                                  platform::Point{state.dinfogroup->x(), state.dinfogroup->y()} +
                                  platform::Point{marker.x(), marker.y()} + marker.positionCross();
    const platform::Point crossOnScreen = onScreen(cross);
    frame.setTipside(HelpFrame::SIDE_BOTTOM);
    frame.setTipy(platform::roundHalfUp(crossOnScreen.y - 27));
    frame.setTipx(platform::roundHalfUp(crossOnScreen.x));
    frame.setTextpos(0.5);
    state.handclick->setPosition(crossOnScreen.x, crossOnScreen.y);
    // An aim right of straight up turns up and left first.
    state.rotateAngle = marker.rotation() > -std::numbers::pi / 2 ? -ROTATE_ANGLE : ROTATE_ANGLE;
    state.rotatePivot = onScreen(state.hero->position());
    frame.setVisible(true);
    state.handclick->setVisible(true);
    // Each turn of 70 degrees takes about 467 ms, so the first ends before the second starts at
    // 1100, and that one ends before the hand goes at 2000.
    after(300, &rotateForth);
    after(1100, &rotateBack);
    after(2000, &hideHand);
}

void animWind(const std::string& message) {
    Coach& state = coach();
    HelpFrame& frame = *state.helpFrame;
    fullWidthFrame(message);
    const platform::Rect wind = inViewport(*state.setup.windbar);
    frame.setTipside(HelpFrame::SIDE_TOP);
    // With a top tip the frame hangs below this height, so the tip points up at the wind bar from
    // 21 under its middle.
    frame.setTipy(platform::roundHalfUp(wind.y + wind.height / 2 + 21));
    frame.setTipx(platform::roundHalfUp(wind.x + wind.width / 2));
    frame.setTextpos(0.5);
    frame.setVisible(true);
    after(2700, &hideFrame);
}

void showHelpCurve() {
    // `startTurn` loads the curve only when it has points, so without them there is nothing of
    // this turn to show.
    if (!coach().curvePoints.empty()) {
        AnimManager::showCurve();
    }
}

void hideHelpCurve() {
    if (!coach().curvePoints.empty()) {
        AnimManager::hideCurve();
    }
}

// The hints follow one another without overlapping: the goal from 500 to 2000, the aim from 2500
// to 4500, the shot from 6000 to 8100, then the curve from 8500 to 11500. The idle timer starts
// with the curve, so the first reminder comes at 15500.
void animFirstSequence() {
    after(500, &animGoal);
    after(2500, &animRotate);
    after(6000, [] { HelpManager::animShoot(false); });
    after(8500, &showHelpCurve);
    after(8500, [] {
        coach().useShootTarget = false;
        startIddleTimer();
    });
    after(8500 + CURVE_SHOW_MS, &hideHelpCurve);
}

void onTimerIddle() {
    if (!coach().useShootTarget) {
        animRotate();
    } else {
        HelpManager::animShoot(false);
    }
}

void startIddleTimer() {
    // Repeats until stopped. Either reminder is over in about 2 seconds, well before the next one
    // is due.
    coach().timerIddle.startRepeating(TIME_IDDLE_MS, &onTimerIddle);
}

void onUpdateShootTarget() {
    Coach& state = coach();
    // Only the first aim update of a turn gets past this; the rest of the drag returns here. That
    // first one clears the hints and stops the idle timer, which starts again on release.
    if (!state.turnStarted || state.useShootTarget) {
        return;
    }
    state.useShootTarget = true;
    resetAnims(false);
    resetIddleTimer();
}

void onDropShootTarget() {
    Coach& state = coach();
    if (!state.turnStarted) {
        return;
    }
    // Stopping and starting counts the 7 seconds from the latest release.
    resetIddleTimer();
    startIddleTimer();
    // In the first-time sequence the first release brings the shoot hint after 1 second, as the
    // aim has cancelled the one that was scheduled.
    if (state.bAnimInit && state.firstDropShootTarget) {
        after(1000, [] { HelpManager::animShoot(false); });
    }
    state.firstDropShootTarget = false;
}

void onStartShoot() {
    if (coach().turnStarted) {
        // True leaves the shoot bar and button alone, since the shot is now using them.
        HelpManager::stopTurn(true);
    }
}

} // namespace

void HelpManager::init(Setup setup) {
    Coach& state = coach();
    state.setup = std::move(setup);
    state.helpFrame = std::make_shared<HelpFrame>();
    state.helpFrame->setVisible(false);
    state.setup.viewport->addChild(state.helpFrame);
    state.handclick = platform::Library::create("Handclick");
    state.handclick->setVisible(false);
    // The hand is shown over the aim and the shoot button, and must not take their clicks.
    state.handclick->setMouseEnabled(false);
    state.setup.viewport->addChild(state.handclick);
    // Each step of the hand's turn marks the aim as not yet used, so the player's next aim update
    // clears the hints.
    AnimRotation::addEventListener(AnimRotationEvent::UPDATE, [] { coach().useShootTarget = false; });
    platform::EventDispatcher& controller = *state.setup.controller;
    controller.addEventListener(play::ControllerEvent::UPDATE_SHOOT_TARGET, &onUpdateShootTarget);
    controller.addEventListener(play::ControllerEvent::DROP_SHOOT_TARGET, &onDropShootTarget);
    controller.addEventListener(play::ControllerEvent::START_SHOOT, &onStartShoot);
    // Set last, so that `ready` passes only once the frame, the hand and the listeners are in
    // place.
    state.ready = true;
}

void HelpManager::initGame(std::shared_ptr<const sim::CharacterBody> hero,
                           std::shared_ptr<const sim::CharacterBody> target,
                           std::shared_ptr<const DisplayInfoGroup> dinfogroup) {
    // All three must be set before the first turn: the goal and aim hints use them without a null
    // test.
    Coach& state = ready();
    state.hero = std::move(hero);
    state.target = std::move(target);
    state.dinfogroup = std::move(dinfogroup);
}

void HelpManager::startTurn(int indexmap, int indexturn, std::string_view gameMode,
                            const std::vector<platform::Point>& curvePoints) {
    Coach& state = ready();
    state.curvePoints = curvePoints;
    state.indexmap = indexmap;
    state.indexturn = indexturn;
    state.gameMode = gameMode;

    // The first local turn on map 0 plays the sequence whatever the cookie says. An online turn
    // plays it only while the cookie is not set.
    state.bAnimInit = indexmap == 0 && indexturn == 0 && gameMode == MODE_LOCAL;
    if (gameMode == MODE_ONLINE) {
        const platform::Value seen = framework::Cookie::getValue(KEY_HELP_INIT);
        // The flag counts as a boolean or as the text "true"; a value of another kind means not
        // yet played.
        const bool played = seen.isBool() ? seen.toBool() : seen.isText() && seen.toText() == "true";
        state.bAnimInit = state.bAnimInit || !played;
    }
    if (state.bAnimInit) {
        // Written when the sequence starts, not when it ends, and for a local game too: a player
        // who began map 0 locally does not get the sequence online.
        framework::Cookie::setValue(KEY_HELP_INIT, true);
    }

    const auto [firstCurveLevel, lastCurveLevel] = records::Const::SHOW_CURVE_1ST;
    // Both ends of the level range are included.
    bool curveDue = indexturn == 0 && indexmap >= firstCurveLevel && indexmap <= lastCurveLevel;
    double curveDelay = 500;

    // The hints below rely on this fresh state. The previous turn's delayed calls are not
    // cancelled here; `stopTurn` does that.
    state.turnStarted = true;
    state.useShootTarget = false;
    state.firstDropShootTarget = true;
    resetIddleTimer();

    const auto& windTexts = state.setup.windTexts;
    if (indexturn == 0 && gameMode == MODE_LOCAL && indexmap >= 0 &&
        static_cast<std::size_t>(indexmap) < windTexts.size() && windTexts[static_cast<std::size_t>(indexmap)]) {
        animWind(*windTexts[static_cast<std::size_t>(indexmap)]);
        // The wind text shows at once and stays until 2700, so the curve waits a second longer and
        // runs from 1500 to 4500.
        curveDelay = 1500;
    }
    if (state.bAnimInit) {
        animFirstSequence();
        // The sequence shows the curve itself at 8500; a second schedule would show it in the
        // middle of the earlier hints.
        curveDue = false;
    } else {
        startIddleTimer();
    }
    if (!curvePoints.empty()) {
        // Loaded hidden even when it is not due now, because the first-time sequence shows it
        // later.
        AnimManager::initCurve(curvePoints);
        if (curveDue) {
            // The lambda is needed because `showCurve` has a parameter, and its default is not
            // part of a function pointer.
            after(curveDelay, [] { AnimManager::showCurve(); });
            after(curveDelay + CURVE_SHOW_MS, [] { AnimManager::hideCurve(); });
        }
    }
}

void HelpManager::stopTurn(bool isShooting) {
    Coach& state = ready();
    state.turnStarted = false;
    // A turn that ends without a shot, as when time runs out, also hides and empties the shoot
    // bar.
    resetAnims(!isShooting);
    state.timerIddle.stop();
}

void HelpManager::animShoot(bool insist) {
    Coach& state = ready();
    HelpFrame& frame = *state.helpFrame;
    fullWidthFrame(text(insist ? "texts.help.help_shoot_insist1" : "texts.help.help_shoot"));
    const platform::Rect button = inViewport(*state.setup.btnshoot);
    const platform::Point centre{button.x + button.width / 2, button.y + button.height / 2};
    frame.setTipside(HelpFrame::SIDE_BOTTOM);
    frame.setTipy(platform::roundHalfUp(centre.y - 30));
    frame.setTipx(platform::roundHalfUp(centre.x));
    frame.setTextpos(0.5);
    state.handclick->setPosition(centre.x - 20, centre.y - 12);
    state.setup.shootbar->setProgress(0);
    frame.setVisible(true);
    // The text comes first; the hand and the pressed look of the button follow half a second
    // later.
    after(500, [] {
        coach().handclick->setVisible(true);
        coach().setup.btnshoot->setState("over");
    });
    if (insist) {
        // The frame keeps its width, and `setText` centres the new line again from the kept place.
        after(1600, [] { coach().helpFrame->setText(text("texts.help.help_shoot_insist2")); });
    }
    // The insisting form has two texts, the second visible from 1600 to 2600, so it stays half a
    // second longer than the plain one.
    after(insist ? 2600 : 2100, [] {
        hideFrame();
        coach().setup.btnshoot->setState("out");
        hideHand();
    });
}

} // namespace tamblor::scene
