/*
 * Carries out the match's requests on the widgets of the game scene and on managers that are
 * called through static functions. A call enters through `SceneMatchView` and goes straight on to
 * a widget, a pair of widgets or a manager; the one real calculation is the room for a name tag.
 * What belongs to one character is picked by its id. Small adapters give the controllers the power
 * bar, the cameraman and a character's aim. In the other direction, the end of the first turn
 * timer goes to `LocalGameSequencer`.
 */
#include "game/scene_match_view.hpp"

#include "framework/cookie.hpp"
#include "framework/device_type.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/sound_player.hpp"
#include "game/anim/anim_manager.hpp"
#include "game/anim/help_manager.hpp"
#include "game/anim/info_display_manager.hpp"
#include "game/camera/cameraman.hpp"
#include "game/character.hpp"
#include "game/controller/aim_marker.hpp"
#include "game/display/display_info_group.hpp"
#include "game/display/game_timer.hpp"
#include "game/display/info_top_key_value.hpp"
#include "game/display/shoot_bar.hpp"
#include "game/display/wind_bar.hpp"
#include "game/local_game_sequencer.hpp"
#include "game/map/map_bg.hpp"
#include "net/network_manager.hpp"

namespace tamblor::game {

double ShootBarGauge::progress() const {
    return _bar->progress();
}

void ShootBarGauge::setProgress(double progress) {
    // The value is passed on unclamped, so keeping it in range is left to the caller and the bar.
    _bar->setProgress(progress);
}

platform::Point CameramanOperator::cameraPosition() const {
    return _cameraman->camera().position();
}

// The coordinates go on unconverted, here and in the two methods below, so the caller has to give
// all three in the same space.
void CameramanOperator::startPanning(double x, double y) {
    _cameraman->startPanning(x, y);
}

void CameramanOperator::panning(double x, double y) {
    _cameraman->panning(x, y);
}

void CameramanOperator::stopPanning(double x, double y) {
    _cameraman->stopPanning(x, y);
}

void CameramanOperator::lockPanning() {
    _cameraman->lockPanning();
}

/// A monkey's aim marker, as the controllers see it.
class SceneMatchView::Marker final : public play::AimMarker {
public:
    // Shares the target with its display group, so a rotation set on the group's target is what
    // this marker reads back.
    explicit Marker(std::shared_ptr<scene::ShootTarget> target) : _target(std::move(target)) {}

    double rotation() const override { return _target->rotation(); }
    platform::Point positionCross() const override { return _target->positionCross(); }
    // The target is itself the node returned, so the reference is good for as long as something
    // owns the target, as this marker does.
    const platform::Node& aimFrame() const override { return *_target; }
    void setMouseOver() override { _target->setMouseOver(); }
    void setMouseOut() override { _target->setMouseOut(); }

private:
    std::shared_ptr<scene::ShootTarget> _target;
};

// The markers are built from `_widgets`, not from the parameter, which has been moved from by
// then. Both display groups and the first timer are dereferenced here, so they must be set before
// the view is made.
SceneMatchView::SceneMatchView(Widgets widgets)
    : _widgets(std::move(widgets)), _markerA(std::make_unique<Marker>(_widgets.dinfoA->shootTarget())),
      _markerB(std::make_unique<Marker>(_widgets.dinfoB->shootTarget())) {
    // Only the first timer is listened to. The second runs alongside it, and listening to both
    // would report the end of one turn twice.
    _widgets.gameTimer->addEventListener(platform::Event::COMPLETE, &LocalGameSequencer::onTimerComplete);
}

SceneMatchView::~SceneMatchView() = default;

scene::DisplayInfoGroup& SceneMatchView::groupOf(const Character& character) const {
    // Any id other than "A" gets the second group. `aimMarker` makes the same choice, and the two
    // must agree, or a character would aim with the other one's marker.
    return character.id() == "A" ? *_widgets.dinfoA : *_widgets.dinfoB;
}

void SceneMatchView::cameraUpdate(platform::Point mapSize) {
    _widgets.cameraman->update(mapSize);
}

void SceneMatchView::cameraTrack(const sim::BodyPtr& object, const sim::BodyPtr& target, bool straight) {
    // The lock comes off before the request, so a pan made earlier does not hold back the new
    // tracking.
    _widgets.cameraman->setLockTracking(false);
    _widgets.cameraman->track(object, target, straight);
}

void SceneMatchView::cameraStopTracking() {
    _widgets.cameraman->stopTracking();
}

void SceneMatchView::cameraUnlockTracking() {
    _widgets.cameraman->setLockTracking(false);
}

void SceneMatchView::cameraPause(bool paused) {
    _widgets.cameraman->pause(paused);
}

platform::Point SceneMatchView::cameraPosition() const {
    return _widgets.cameraman->camera().position();
}

void SceneMatchView::animPause(bool paused) {
    scene::AnimManager::pause(paused);
}

void SceneMatchView::animResetGame() {
    scene::AnimManager::resetGame();
    // The leaves start after the reset, so that the reset cannot undo their start.
    scene::AnimManager::startGameLeaf();
}

void SceneMatchView::animResetTurn() {
    scene::AnimManager::resetTurn();
}

void SceneMatchView::setBackground(int index) {
    // Any negative index ends here, without reaching the clouds, whose index stays at the last one
    // chosen.
    if (index < 0) {
        _widgets.background->resetBG();
        return;
    }
    _widgets.background->setBG(index);
    scene::AnimManager::setCloudsIndex(index);
}

void SceneMatchView::setSceneWind(double wind) {
    scene::AnimManager::setWindLeaf(wind);
    scene::AnimManager::changeWindClouds(wind);
}

void SceneMatchView::setOffsetCamera(platform::Point camera) {
    scene::AnimManager::setOffsetCamera(camera);
}

void SceneMatchView::playAnimVederaShoot1(const std::shared_ptr<Character>& shooter) {
    scene::AnimManager::playAnimVederaShoot1(shooter);
}

void SceneMatchView::playAnimVederaShoot2(const std::shared_ptr<Character>& shooter) {
    scene::AnimManager::playAnimVederaShoot2(shooter);
}

void SceneMatchView::showWaterDrop(const std::shared_ptr<Character>& target) {
    // The target is dereferenced at once, so it must not be null.
    scene::AnimManager::showWaterDrop(*target);
}

void SceneMatchView::startLocateVedera(const std::shared_ptr<Character>& target,
                                       const std::shared_ptr<Character>& shooter) {
    // Only the shooter is dereferenced here; the target goes on as a shared pointer.
    scene::AnimManager::startLocateVedera(target, *shooter);
}

void SceneMatchView::followLocateVedera() {
    scene::AnimManager::followLocateVedera();
}

void SceneMatchView::stopLocateVedera() {
    scene::AnimManager::stopLocateVedera();
}

void SceneMatchView::startCurveRealTime() {
    scene::AnimManager::startCurveRealTime();
}

void SceneMatchView::hideCurve() {
    scene::AnimManager::hideCurve();
}

play::AimMarker& SceneMatchView::aimMarker(const Character& character) {
    return character.id() == "A" ? *_markerA : *_markerB;
}

void SceneMatchView::setAimRotation(const Character& character, double radians) {
    // The controllers see this rotation through `aimMarker`, whose marker holds the target that
    // the group had when the view was built. The group has to keep that same target for the two to
    // agree.
    groupOf(character).shootTarget()->setRotation(radians);
}

void SceneMatchView::showAimMarker(const Character& character, bool visible) {
    if (visible) {
        groupOf(character).showShootTarget();
    } else {
        groupOf(character).hideShootTarget();
    }
}

// Finds the span of the world in which the tag may lie, then gives it relative to the character.
// It reads the camera's end positions, so the camera must already have its map. It uses the
// character's x as it is now, and a later move needs another call.
void SceneMatchView::placeNameTag(const Character& character) {
    const scene::Cameraman& cameraman = *_widgets.cameraman;
    const double screen = cameraman.screenSize().x;
    const double x = character.position().x;
    // The camera's two end views; they are one and the same when the map is no wider than the screen. Each of them
    // that shows the monkey shows its whole tag. In a map about twice the screen's width, a monkey near the middle is
    // at the edge of both views, with no room between them: there the whole width the camera can show bounds it.
    const double first = cameraman.leftmostX();
    const double last = cameraman.rightmostX();
    // The widest room, from the left edge of the first view to the right edge of the last. With
    // `first` 0, `last` 600 and a screen of 1000, it runs from 0 to 1600.
    double left = first;
    double right = last + screen;
    // If the first view shows the character, the room must end where that view ends; otherwise
    // that view sets no limit on the right.
    const double shownFromLeft = x <= first + screen ? first + screen : right;
    // The mirror case: the last view limits the room on the left only if it shows the character.
    // At x 300 in the same example it does not, so the room is 0 to 1000, passed on as -300 to
    // 700.
    const double shownFromRight = x >= last ? last : left;
    // When both views show the character, their overlap can be too narrow for a tag. At x 800 the
    // overlap is 600 to 1000, and 400 is less than half the screen, so the room stays 0 to 1600,
    // passed on as -800 to 800. With `last` at 300 the overlap would be 700 wide and would be
    // used.
    if (shownFromLeft - shownFromRight >= screen / 2) {
        left = shownFromRight;
        right = shownFromLeft;
    }
    // The group and its tag have x 0 in the character, which stands at its own x in the world.
    groupOf(character).tankInfo()->setRoom(left - x, right - x);
}

void SceneMatchView::helpInitGame(const std::shared_ptr<Character>& hero, const std::shared_ptr<Character>& target) {
    // The coach gets the hero's own display group, chosen by the hero's id, so the hero must not
    // be null.
    scene::HelpManager::initGame(hero, target, platform::share(groupOf(*hero)));
}

void SceneMatchView::helpStartTurn(int indexmap, int indexTurn, std::string_view gameMode,
                                   const std::vector<platform::Point>& curvePoints) {
    scene::HelpManager::startTurn(indexmap, indexTurn, gameMode, curvePoints);
}

void SceneMatchView::helpStopTurn(bool isShooting) {
    scene::HelpManager::stopTurn(isShooting);
}

void SceneMatchView::helpAnimShoot(bool insist) {
    scene::HelpManager::animShoot(insist);
}

void SceneMatchView::roundInfo(std::string_view text, bool hideAuto) {
    scene::InfoDisplayManager::display_round_info(text, hideAuto, false);
}

void SceneMatchView::showShootBar(bool visible) {
    _widgets.shootBar->setVisible(visible);
}

void SceneMatchView::emptyShootBar() {
    _widgets.shootBar->empty();
}

void SceneMatchView::setShootBarProgress(double progress) {
    _widgets.shootBar->setProgress(progress);
}

void SceneMatchView::showWindBars(bool visible) {
    _widgets.windBar->setVisible(visible);
    _widgets.windBar2->setVisible(visible);
    _widgets.btnWeaponLabel->setVisible(visible);
}

void SceneMatchView::showWindDetails(bool visible) {
    // The first wind bar is left as it is, so hiding the details still leaves the wind on show if
    // `showWindBars` has shown it.
    _widgets.windBar2->setVisible(visible);
    _widgets.btnWeaponLabel->setVisible(visible);
}

void SceneMatchView::windBarsTo(double wind) {
    // Both bars follow the wind even while hidden, so the second already has the current value
    // when `showWindDetails` reveals it.
    _widgets.windBar->animTo(wind);
    _widgets.windBar2->animTo(wind);
}

void SceneMatchView::hideSecondTimer() {
    _widgets.gameTimer2->setVisible(false);
}

void SceneMatchView::resetTimers(double seconds) {
    // The braces copy the two shared pointers, not the timers, so the calls reach the widgets
    // themselves.
    for (const auto& timer : {_widgets.gameTimer, _widgets.gameTimer2}) {
        // The new length goes in before the reset, so the reset works on this turn's time and not
        // on the last one's.
        timer->setTime(seconds);
        timer->reset();
    }
}

void SceneMatchView::runTimers(bool running) {
    // The two run and stop together, so that they do not drift apart; only the first one's end
    // reaches the sequencer.
    for (const auto& timer : {_widgets.gameTimer, _widgets.gameTimer2}) {
        if (running) {
            timer->start();
        } else {
            timer->stop();
        }
    }
}

void SceneMatchView::setTimerSound(bool beeps) {
    // The second timer is left out, so this setting never makes two timers beep for the same
    // second.
    _widgets.gameTimer->setMakeSound(beeps);
}

void SceneMatchView::enableButton(Button button, bool enabled) {
    // Whatever is neither `Shoot` nor `Weapon` falls through to the pause button, so a new
    // enumerator needs its own branch here.
    framework::TouchButton& target = button == Button::Shoot    ? *_widgets.btnshoot
                                     : button == Button::Weapon ? *_widgets.btnweapon
                                                                : *_widgets.btnpause;
    if (enabled) {
        target.enableButton(true);
    } else {
        target.disableButton(true);
    }
}

void SceneMatchView::showLevelCounter(int level) {
    // Level 3 is shown as the key "World" with the value "3".
    _widgets.worldCounter->update("World", std::to_string(level));
}

void SceneMatchView::setViewportTouchable(bool touchable) {
    _widgets.viewport->setTouchable(touchable);
}

void SceneMatchView::playSound(std::string_view path) {
    framework::SoundPlayer::play(path);
}

bool SceneMatchView::isPhone() const {
    // Everything that is not a computer counts, so a device type added later is treated as a phone
    // until it is excluded here.
    return framework::DeviceType::getType() != framework::DeviceType::COMPUTER;
}

void SceneMatchView::netInit(bool opponentIsBot) {
    net::NetworkManager::init(opponentIsBot);
}

void SceneMatchView::netStartCheckAction(int idGame, const std::string& idOpponent, const std::string& idHero,
                                         int botSeconds) {
    // The local user's id is not a parameter: it is read from the cookie at each call, so the
    // cookie must hold it before the polling starts.
    net::NetworkManager::startCheckAction(idGame, framework::Cookie::g("id_user").toText(), idOpponent, idHero,
                                          botSeconds);
}

void SceneMatchView::netSendGameAction(int idGame, const records::RemoteAction& action, double wind,
                                       const std::string& idHero) {
    net::NetworkManager::sendGameAction(idGame, action, wind, idHero);
}

void SceneMatchView::netStopAll() {
    net::NetworkManager::stopAll();
}

} // namespace tamblor::game
