/*
 * Plays whole matches through the static LocalGameSequencer, practice and online, and checks their
 * turns, winds, replays and results. Match joins the engine, map and controllers to fakes:
 * FakeScene holds the aims and the power bar, and RecordingView writes both and stamps what the
 * sequencer shows with the loop's time. Choices of weapon and the opponent's moves reach the
 * sequencer over BroadCaster, and the end of a match comes back the same way into Match's fields.
 * A test builds a Match first, since its constructor installs the levels and calls init, then
 * starts a game and moves the clock by frames or milliseconds. The helpers return quietly when
 * their limit runs out, so the assertions after them tell whether the awaited thing happened.
 */
#include "game/local_game_sequencer.hpp"

#include "events/broad_caster.hpp"
#include "events/game_event.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "framework/delay_manager.hpp"
#include "framework/display/touch_button.hpp"
#include "game/character.hpp"
#include "game/controller/ai_computer.hpp"
#include "game/controller/aim_marker.hpp"
#include "game/controller/camera_operator.hpp"
#include "game/controller/computer_controller.hpp"
#include "game/controller/human_controller.hpp"
#include "game/controller/power_gauge.hpp"
#include "game/engine/game_engine.hpp"
#include "game/engine/probe.hpp"
#include "game/engine/shot_scene.hpp"
#include "game/generation/map_generator.hpp"
#include "game/map/map.hpp"
#include "game/match_view.hpp"
#include "game/weapon/weapon_definition_list.hpp"
#include "game/weapon_picker.hpp"
#include "net/online_const.hpp"
#include "platform/input.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/shape.hpp"
#include "platform/stage.hpp"
#include "records/const.hpp"
#include "records/data_global.hpp"
#include "records/game_data.hpp"
#include "records/level_file.hpp"
#include "records/map_json.hpp"
#include "records/player_data.hpp"
#include "records/remote_action.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <map>
#include <numbers>

namespace tamblor::game {
namespace {

using events::GameEvent;

// Level 0: A and B on two towers 240 pixels apart in calm air. Level 1: the same with B over a gap, so that B
// falls off the map at once. Levels 2 and 3 repeat level 0, for the rules of the early levels.
const std::string OPEN = R"({"pos":[30,259,270,269],"dataMap":{"mapWidth":300,"mapHeight":420,"mapdesc":[
    {"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":180,"h":0},{"ty":"to","w":60,"h":150,"it":2}]}})";
// The first tower covers x 0 to 60, the gap 60 to 240 and the second tower 240 to 300. B's x of
// 150 is therefore the middle of the gap, while the 270 of the open level is the middle of the
// second tower.
const std::string FALL = R"({"pos":[30,259,150,269],"dataMap":{"mapWidth":300,"mapHeight":420,"mapdesc":[
    {"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":180,"h":0},{"ty":"to","w":60,"h":150,"it":2}]}})";

std::string level(const std::string& content) {
    // The JSON goes in a CDATA section so that the XML reader takes it as plain text. The wind is
    // 0, which keeps a throw of given angle and power the same from run to run.
    return "<map><content><![CDATA[" + content + "]]></content><wind>0</wind><curvePoints>1,2;3,4</curvePoints></map>";
}

/// The scene as the engine drives it: the power bar and the aims.
class FakeScene final : public sim::ShotScene, public play::PowerGauge {
public:
    // Both pairs of accessors work on the one _progress value. What a controller writes through
    // the gauge is thus what is read back as the shot's progress, as with a single power bar on
    // the screen.
    double progress() const override { return _progress; }
    void setProgress(double progress) override { _progress = progress; }
    double shootProgress() const override { return _progress; }
    void setShootProgress(double progress) override { _progress = progress; }
    double aimRotation(const sim::CharacterBody& character) const override {
        const auto found = _aims.find(character.id());
        // A character whose aim was never set reads as 0, a level aim to the right, whereas aim()
        // below throws for an unknown id. The lookup uses find so that a const read adds no entry.
        return found == _aims.end() ? 0 : found->second;
    }
    void setAimRotation(const sim::CharacterBody& character, double radians) override {
        _aims[character.id()] = radians;
    }
    // The view and the tests set aims by id here, and the scene's own setter writes the same map
    // by the character's id. Whichever wrote last is what a marker's rotation then shows.
    void setAim(const std::string& id, double radians) { _aims[id] = radians; }
    double aim(const std::string& id) const { return _aims.at(id); }
    void showShootTarget(const sim::CharacterBody&, bool) override {}
    std::shared_ptr<platform::Node> makeWeaponPicture(std::string_view) override {
        return std::make_shared<platform::Sprite>();
    }
    std::shared_ptr<platform::Node> makeWeaponLight() override { return std::make_shared<platform::Sprite>(); }
    void updateWeaponLocator(const std::shared_ptr<platform::Sprite>&) override {}
    void startFollowWeapon(const std::shared_ptr<sim::Weapon>&) override {}
    void followWeapon() override {}
    void stopFolloWeapon() override {}
    void startCounterGrenade(const std::shared_ptr<sim::Weapon>&, int) override {}
    void updateCounterGrenade() override {}
    void stopCounterGrenade() override {}
    void progressCurveRealTime(double, double) override {}
    void playBlinkExplosion(bool) override {}
    void playAnim(std::string_view, double, double) override {}
    void playAnimTremblement(platform::Point*) override {}
    void playAnimFracas(double, double, const platform::Bitmap&, const platform::Point*) override {}

private:
    double _progress = 0;
    std::map<std::string, double> _aims;
};

// Keeps only a reference to the scene and an id, so the scene must outlive it. Its rotation is
// read afresh at each call and throws if no aim has been set for that id yet.
class FakeMarker final : public play::AimMarker {
public:
    FakeMarker(FakeScene& scene, std::string id) : _scene(scene), _id(std::move(id)) {}
    double rotation() const override { return _scene.aim(_id); }
    // The cross lies 80 pixels to the right whatever the rotation. With A at (30, 259) a finger
    // must therefore land at (110, 259) to grab it, which is the point the drag test uses.
    platform::Point positionCross() const override { return {80, 0}; }
    const platform::Node& aimFrame() const override { return _frame; }
    void setMouseOver() override {}
    void setMouseOut() override {}

private:
    FakeScene& _scene;
    std::string _id;
    platform::Sprite _frame;
};

class FakeCamera final : public play::CameraOperator {
public:
    platform::Point cameraPosition() const override { return {}; }
    void startPanning(double, double) override {}
    void panning(double, double) override {}
    void stopPanning(double, double) override {}
    void lockPanning() override {}
};

/// Records what the match shows, with the clock's time.
class RecordingView final : public MatchView {
public:
    explicit RecordingView(FakeScene& scene) : _scene(scene), _markerA(scene, "A"), _markerB(scene, "B") {}

    std::vector<std::pair<double, std::string>> calls;

    /// When it was last called; NaN if never.
    double lastTime(std::string_view call) const {
        // Searches from the newest call backwards, so a message shown twice gives its later time.
        // If the call never came the result is NaN, which equals nothing, so an EXPECT_EQ on the
        // time fails too.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->second == call) {
                return it->first;
            }
        }
        return platform::UNSET;
    }

    void cameraUpdate(platform::Point) override {}
    void cameraTrack(const sim::BodyPtr&, const sim::BodyPtr&, bool) override {}
    void cameraStopTracking() override {}
    void cameraUnlockTracking() override {}
    void cameraPause(bool) override {}
    platform::Point cameraPosition() const override { return {}; }
    void animPause(bool) override {}
    void animResetGame() override {}
    void animResetTurn() override {}
    void setBackground(int) override {}
    void setSceneWind(double) override {}
    void setOffsetCamera(platform::Point) override {}
    void playAnimVederaShoot1(const std::shared_ptr<Character>&) override {}
    void playAnimVederaShoot2(const std::shared_ptr<Character>&) override {}
    void showWaterDrop(const std::shared_ptr<Character>&) override { record("waterDrop"); }
    void startLocateVedera(const std::shared_ptr<Character>&, const std::shared_ptr<Character>&) override {}
    void followLocateVedera() override {}
    void stopLocateVedera() override {}
    void startCurveRealTime() override {}
    void hideCurve() override {}
    play::AimMarker& aimMarker(const Character& character) override {
        // Any id other than "A" gets B's marker, which is enough because a match here has just
        // these two characters.
        return character.id() == "A" ? _markerA : _markerB;
    }
    void setAimRotation(const Character& character, double radians) override { _scene.setAim(character.id(), radians); }
    void showAimMarker(const Character&, bool) override {}
    void placeNameTag(const Character&) override {}
    void helpInitGame(const std::shared_ptr<Character>&, const std::shared_ptr<Character>&) override {}
    // Recorded with a name that begins with "help", as is the stop below. The test of the coach
    // picks out both by that prefix; the fire hint has another name and is not caught by it.
    void helpStartTurn(int, int, std::string_view, const std::vector<platform::Point>&) override {
        record("helpStartTurn");
    }
    void helpStopTurn(bool) override { record("helpStopTurn"); }
    void helpAnimShoot(bool) override { record("fireHint"); }
    // The prefix "message " marks the texts shown to the player among the other recorded calls.
    // messagesSince looks for it and cuts it off, so the two must change together.
    void roundInfo(std::string_view text, bool) override { record(std::string("message ") + std::string(text)); }
    void showShootBar(bool) override {}
    // Emptying and filling the bar go to the scene's one progress value, which the controllers use
    // as their gauge. Were this a no-op, the power of one throw could remain in the bar for the
    // next.
    void emptyShootBar() override { _scene.setProgress(0); }
    void setShootBarProgress(double progress) override { _scene.setProgress(progress); }
    void showWindBars(bool) override {}
    void showWindDetails(bool) override {}
    void windBarsTo(double) override {}
    void hideSecondTimer() override {}
    void resetTimers(double) override {}
    void runTimers(bool) override {}
    void setTimerSound(bool) override {}
    void enableButton(Button, bool) override {}
    void showLevelCounter(int) override {}
    void setViewportTouchable(bool) override {}
    void playSound(std::string_view path) override { record(std::string(path)); }
    bool isPhone() const override { return false; }
    void netInit(bool) override {}
    // No polling starts here; only the bot's seconds are kept. A reply from the other side comes
    // when a test calls opponentPlays, so the test alone decides at which moment of the round it
    // arrives.
    void netStartCheckAction(int, const std::string&, const std::string&, int botSeconds) override {
        botTimes.push_back(botSeconds);
    }
    std::vector<int> botTimes;
    // Keeps a copy of each move together with the wind passed with it. The number of entries is
    // thus the number of moves sent, and comparing the second members compares the winds of the
    // player's rounds.
    void netSendGameAction(int, const records::RemoteAction& action, double wind, const std::string&) override {
        sends.emplace_back(action, wind);
    }
    std::vector<std::pair<records::RemoteAction, double>> sends;
    void netStopAll() override { ++stopAlls; }
    int stopAlls = 0;

private:
    // Stamps the call with the loop's clock, the same one used for shootEnds and gameOverTime. The
    // differences between them can therefore be compared exactly, such as 500 ms from a shot's end
    // to a message.
    void record(std::string call) { calls.emplace_back(platform::Loop::nowMs(), std::move(call)); }

    FakeScene& _scene;
    FakeMarker _markerA;
    FakeMarker _markerB;
};

/// Gives each side bananas only, and reports each choice on the bus as the weapon menu does.
class BananaPicker final : public WeaponPicker {
public:
    BananaPicker() : _weapons(sim::makeWeaponTable()) {}
    void initGame(int, int) override {}
    // Every turn starts with a fresh choice of banana. A grenade picked in one turn does not carry
    // over, so a test that wants another weapon must select it after the turn has begun.
    void startTurn(std::string_view) override { select("banana"); }
    bool isTimer(std::string_view id) const override { return _weapons.get(id).timer; }
    int simulateChangeWeapon(std::string_view id, int) override {
        select(id);
        return 0;
    }
    void decrement(std::string_view) override {}
    // The event carries a plain pointer into this picker's own table, so the picker must live as
    // long as the chosen weapon is in use; Match owns it for the whole test. Sending the choice
    // over the bus leaves the sequencer free to ignore it, which the test with the grenade relies
    // on.
    void select(std::string_view id) {
        GameEvent event(GameEvent::SELECT_WEAPON);
        event.weaponDef = &_weapons.get(id);
        events::BroadCaster::dispatchEvent(event);
    }

private:
    sim::WeaponDefinitionList _weapons;
};

// Owns one full set of game objects and collects what they report. The sequencer is static, so
// every Match hands it new objects through init. Listeners are registered with this object as
// their owner, and they write to its fields, which the tests then read.
class Match final : public platform::Trackable {
public:
    Match() {
        net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
        // A level's number is its place in this list, from 0 to 3. The list must be in place
        // before a practice match starts, since initGame looks the level up and refuses an index
        // that is not there.
        play::MapGenerator::init(
            records::readLevelFile("<maps>" + level(OPEN) + level(FALL) + level(OPEN) + level(OPEN) + "</maps>"));
        records::DataGlobal::setGpuRoot(_root);
        _runtime->stage().scene().addChild(_root);
        // The root joins the stage before the fire zone joins it and before the human controller
        // is built on both. Tests that drag the aim send their touches to this same root.
        _root->addChild(_fireZone);
        _charA = std::make_shared<Character>("A", false);
        _charB = std::make_shared<Character>("B", false);
        _engine = std::make_shared<sim::GameEngine>(30, nullptr, _charA, _charB, _scene);
        human = std::make_shared<play::HumanController>(_runtime->stage(), *_fireButton, *_fireZone, _camera, *_root);
        computer = std::make_shared<play::ComputerController>();
        // Both controllers share the scene as their gauge, so the player's throw and the
        // computer's fill one bar.
        human->setShootBar(*_scene);
        computer->setShootBar(*_scene);
        play::AIComputer::init(*_engine);
        LocalGameSequencer::init({_engine, _map, _charA, _charB, human, computer, _picker, view});
        // The event is copied so that its fields can still be read once the dispatch is over. A
        // later result would overwrite the copy, which is why the count is kept as well: a test
        // expecting one end checks gameOvers for 1.
        events::BroadCaster::addEventListener(events::MainEvent::GAME_OVER,
                                              {this, [this](events::MainEvent& event) {
                                                   gameOver = std::make_shared<events::MainEvent>(event);
                                                   gameOverTime = platform::Loop::nowMs();
                                                   ++gameOvers;
                                               }});
        for (std::string_view type : {events::OnlineGameEvent::TIMEOUT, events::OnlineGameEvent::HERO_KICKOUT,
                                      events::OnlineGameEvent::OPPONENT_IDDLE}) {
            events::BroadCaster::addEventListener(
                type, {this, [this](events::OnlineGameEvent& event) {
                           // Builds one string from the type, the error if there is one, and
                           // whether the sequencer still counts as started at that moment. A
                           // timeout during play gives "timeOut while started", and an opponent
                           // who stopped polling gives "opponentIddle end_checkaction", which also
                           // shows that the match was already stopped.
                           online.push_back(std::string(event.type()) +
                                            (event.id_error.empty() ? "" : " " + event.id_error) +
                                            (LocalGameSequencer::started() ? " while started" : ""));
                           // Filled in step with the strings, so the same index in both lists
                           // belongs to the same event.
                           onlineOpponents.push_back(event.data_opponent);
                       }});
        }
        _engine->addEventListener(GameEvent::SHOOT_END, [this] { shootEnds.push_back(platform::Loop::nowMs()); });
        _engine->addEventListener(GameEvent::SHOOT_LAUNCH, [this](GameEvent& event) {
            // Power, angle and weapon are stored in one go, so index k of the three lists
            // describes one throw. In an online round the player's throw has index 0 and the
            // replay of the opponent's has index 1.
            launches.push_back(event.power);
            launchAngles.push_back(event.angle);
            launchWeapons.push_back(_engine->curWeaponDef().id);
        });
    }

    void practice(int level) {
        LocalGameSequencer::resetGame();
        // A practice match names its level by number and passes no game record. The online tests
        // do the reverse: they pass -1 and a record that brings its own map.
        LocalGameSequencer::initGame("A", level, true, std::make_shared<records::PlayerData>("Player"),
                                     std::make_shared<records::PlayerData>("Computer"), false, "modeLocal", nullptr);
        LocalGameSequencer::startGame();
    }

    /// The player aims and holds Space for that many frames, then waits for the shot's end.
    void playerThrows(double angle, int frames) {
        // The aim is set before the key goes down, because the throw uses the aim it finds. The
        // bar fills in 54 frames, so 27 frames give a power of 27 / 54 = 0.5.
        human->setAngleShoot(angle);
        _runtime->input().keyDown(platform::key::SPACE);
        _runtime->advanceFrames(frames);
        _runtime->input().keyUp(platform::key::SPACE);
        // The number of ends is read after the key is released and before any further frame runs,
        // so the loop waits for the end of this very shot. It gives up after 300 frames or at the
        // match's end and reports neither, so callers check shootEnds or launches themselves.
        const std::size_t ends = shootEnds.size();
        for (int frame = 0; frame < 300 && shootEnds.size() == ends && !gameOver; ++frame) {
            _runtime->advanceFrames(1);
        }
    }

    /// Runs until the turn is the player's, or the match is over.
    void untilPlayersTurn(double limitMs = 20000) {
        // The limit counts the loop's time, not real time. The turn must be A's and the controls
        // unlocked, because playingId can already or still say "A" while the player may not act.
        // If that holds on entry, no frame runs at all.
        const double end = platform::Loop::nowMs() + limitMs;
        while (platform::Loop::nowMs() < end && !gameOver &&
               !(LocalGameSequencer::playingId() == "A" && !human->lock())) {
            _runtime->advanceFrames(1);
        }
    }

    void advance(double ms) { _runtime->advance(ms); }

    // Declared first so that it is built before the other members and destroyed after them: the
    // scene nodes, the fire button and the controllers use its stage. For the same reason _scene
    // stands before the view, which takes a reference to it.
    support::TestRuntime _runtime;
    std::shared_ptr<FakeScene> _scene = std::make_shared<FakeScene>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>(*_scene);
    std::shared_ptr<platform::Sprite> _root = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Shape> _fireZone = std::make_shared<platform::Shape>(100, 47, platform::Rgb{0xFF0000});
    std::shared_ptr<framework::TouchButton> _fireButton = std::make_shared<framework::TouchButton>();
    FakeCamera _camera;
    std::shared_ptr<sim::Map> _map = std::make_shared<sim::Map>();
    std::shared_ptr<Character> _charA;
    std::shared_ptr<Character> _charB;
    std::shared_ptr<sim::GameEngine> _engine;
    std::shared_ptr<BananaPicker> _picker = std::make_shared<BananaPicker>();
    std::shared_ptr<play::HumanController> human;
    std::shared_ptr<play::ComputerController> computer;
    std::shared_ptr<events::MainEvent> gameOver;
    // NaN until a match ends, so arithmetic with it cannot pass for a real time by chance.
    double gameOverTime = platform::UNSET;
    int gameOvers = 0;
    std::vector<std::string> online; ///< The online events that the match raised, with their error.
    std::vector<std::shared_ptr<records::PlayerData>> onlineOpponents;
    std::vector<double> shootEnds;
    std::vector<double> launches;
    std::vector<double> launchAngles;
    std::vector<std::string> launchWeapons;
};

constexpr double PI = std::numbers::pi;
// About -2.67 rad. As y grows downwards, a negative angle points up: the cosine is -0.89 and the
// sine -0.45, so the throw goes up and to the left, while B stands to the right. The opponent's
// harmless throw is its mirror image, -0.15 * PI.
constexpr double BACKWARD = -0.85 * PI; // From A, over its own back and off the map: a miss that hurts nobody.

TEST(LocalGameSequencer, PlaysAPracticeMatchUntilTheBotKills) {
    Match match;
    match.practice(0);
    // A negative round is taken as 0, since the bot cannot kill before its first turn.
    const int killingRound = std::max(0, LocalGameSequencer::turnAISuccess());
    int botTurns = 0;
    // Twelve bot turns bound the loop, so a bot that never kills fails the assertion below instead
    // of running for ever. The player's throws hurt nobody, which leaves the bot as the only one
    // who can end the match.
    while (!match.gameOver && botTurns < 12) {
        match.untilPlayersTurn();
        if (match.gameOver) {
            break;
        }
        match.playerThrows(BACKWARD, 27);
        match.untilPlayersTurn();
        ++botTurns;
    }
    ASSERT_TRUE(match.gameOver);
    EXPECT_EQ(match.gameOver->idwinner, "B");
    EXPECT_EQ(match.gameOver->idkiller, "B");
    EXPECT_EQ(match.gameOver->ptsHero, 0);
    EXPECT_EQ(match.gameOver->time_before_popup, 1);
    EXPECT_EQ(match.gameOver->gameMode, "modeLocal");
    // The bot misses each of its turns before its round, and kills in it.
    EXPECT_EQ(LocalGameSequencer::indexTurn(), 2 * killingRound + 2);
    // The end is announced a full second after the last shot's end, which leaves time to see the
    // death. Both times come from the same clock, so the difference is exact.
    EXPECT_EQ(match.gameOverTime - match.shootEnds.back(), 1000);
    EXPECT_FALSE(std::isnan(match.view->lastTime("sound/ui/gameover.mp3")));
    EXPECT_FALSE(LocalGameSequencer::started());
}

TEST(LocalGameSequencer, EndsTheMatchWhenAMonkeyFallsOff) {
    Match match;
    // Nobody throws in this match. B starts over the gap and its fall alone decides it, and A is
    // still named as the killer.
    match.practice(1);
    match.advance(5000);
    ASSERT_TRUE(match.gameOver);
    EXPECT_EQ(match.gameOver->idwinner, "A");
    EXPECT_EQ(match.gameOver->idkiller, "A");
    EXPECT_EQ(match.gameOver->indexmap, 1);
}

TEST(LocalGameSequencer, ThrowsAWeakShotAtTheLeastPowerAndHintsAtFire) {
    Match match;
    match.practice(3);
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 3); // 3 / 54 of the bar, raised to 0.1.
    ASSERT_EQ(match.launches.size(), 1U);
    EXPECT_EQ(match.launches[0], 0.1);
    ASSERT_EQ(match.shootEnds.size(), 1U);
    // Long enough to cover both delays checked below, the hint at 400 ms and the change of turn at
    // 3500 ms after the shot's end.
    match.advance(4000);
    const double end = match.shootEnds[0];
    EXPECT_EQ(match.view->lastTime("fireHint") - end, 400);
    EXPECT_EQ(match.view->lastTime("message Computer plays") - end, 3500);
}

TEST(LocalGameSequencer, LeavesNothingOfOneMatchToTheNext) {
    Match match;
    match.practice(0);
    match.untilPlayersTurn();
    match.human->setAngleShoot(BACKWARD);
    match._runtime->input().keyDown(platform::key::SPACE);
    match._runtime->advanceFrames(5);
    // Quit with fire held.
    framework::DelayManager::resetGroup("game");
    // Space is never released in this test. The second match thus starts with the key still down,
    // and must not take that, nor the half-filled bar, for a throw of its own.
    LocalGameSequencer::finishGame();
    match.practice(0);
    match.advance(100);
    EXPECT_FALSE(match.human->getInputs().fire());
    EXPECT_FALSE(match.computer->isShooting());
    EXPECT_TRUE(match.launches.empty());
}

/// A finger on the stage; the markers here stand at the stage's origin, so its angle is that of the point.
void touch(platform::Sprite& root, platform::TouchEvent::Step phase, platform::Point at) {
    // Sent straight to the root, with no search for the node under the finger. The leading 1 is
    // the same in each call, so that began, moved and ended belong to one drag.
    platform::TouchEvent event(platform::TouchEvent::TOUCH);
    event.touch = {1, phase, &root, at};
    root.dispatchEvent(event);
}

TEST(LocalGameSequencer, HoldsADraggedAimAtItsLimitWhereTheFingersAngleTurnsOver) {
    using Step = platform::TouchEvent::Step;
    Match match;
    match.practice(0);
    match.untilPlayersTurn();
    // The aim up and to the left, grabbed on its cross (A stands at (30, 259), the cross 80 px to its right): the
    // finger's angle and the aim lie more than half a turn apart.
    match._scene->setAim("A", -2.67);
    // The finger's angle here is atan2(259, 110), about 1.17, and the aim is -2.67, so they differ
    // by 3.84, more than PI. Moving the finger to -0.3 turns the aim by -1.47 to -4.14, which is
    // the same direction as 2.14: about 1 rad below the horizontal on the left, far beyond the
    // limit of 0.4.
    touch(*match._root, Step::Began, {110, 259});
    // Turned down and to the left by the finger, far below the horizontal: held 0.4 rad below it.
    touch(*match._root, Step::Moved, {300 * std::cos(-0.3), 300 * std::sin(-0.3)});
    match.advance(100);
    const double aim = match._scene->aim("A");
    // Sine and cosine are compared because one direction has many values: 2.74 and -3.54 are the
    // same aim. Both are needed, as the cosine alone would also accept the aim mirrored above the
    // horizontal.
    EXPECT_NEAR(std::cos(aim), std::cos(PI - 0.4), 1e-9) << aim;
    EXPECT_NEAR(std::sin(aim), std::sin(PI - 0.4), 1e-9) << aim;
    touch(*match._root, Step::Ended, {300 * std::cos(-0.3), 300 * std::sin(-0.3)});
}

TEST(LocalGameSequencer, StaysPausedWhenATurnChangesBehindThePause) {
    Match match;
    match.practice(0);
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 27);
    // The pause falls between the end of the player's shot and the change of turn. The change
    // still happens while paused, so B is the one playing, but it must not lift the pause.
    LocalGameSequencer::pause(true);
    match.advance(3000);
    EXPECT_EQ(LocalGameSequencer::playingId(), "B");
    EXPECT_TRUE(LocalGameSequencer::paused());
    EXPECT_TRUE(match.launches.size() == 1U); // The bot has not thrown behind the popup.
}

TEST(LocalGameSequencer, KeepsTheWeaponOfAShotUnderWay) {
    Match match;
    match.practice(0);
    match.untilPlayersTurn();
    match.human->setAngleShoot(BACKWARD);
    match._runtime->input().keyDown(platform::key::SPACE);
    match._runtime->advanceFrames(3);
    // Three frames into the hold the shot has begun, so this choice must be ignored; otherwise the
    // banana being aimed would leave as a grenade. The same choice is accepted below, once a new
    // turn is open and no fire is held.
    match._picker->select("grenade");
    EXPECT_EQ(match._engine->curWeaponDef().id, "banana");
    match._runtime->input().keyUp(platform::key::SPACE);
    while (match.shootEnds.empty()) {
        match.advance(33);
    }
    match.untilPlayersTurn();
    match._picker->select("grenade");
    EXPECT_EQ(match._engine->curWeaponDef().id, "grenade");
}

TEST(LocalGameSequencer, DropsAPendingTurnWhenTheMatchEnds) {
    Match match;
    match.practice(0);
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 27);
    // The shot has ended and the change of turn is still waiting on a timer. In the pause test the
    // same 3000 ms bring B's turn, so a timer that outlived the match would show here as turn 2.
    LocalGameSequencer::finishGame();
    match.advance(3000);
    EXPECT_EQ(LocalGameSequencer::playingId(), "A");
    EXPECT_EQ(LocalGameSequencer::indexTurn(), 1);
}

/// A game against Bob, with the points of each end.
std::shared_ptr<records::GameData> onlineGame(int repeatWind, const std::string& content = OPEN) {
    auto game = std::make_shared<records::GameData>("A");
    game->id = 7;
    game->repeat_wind = repeatWind;
    records::MapRecord record;
    record.content = records::readMapContent(content);
    game->data_map = record;
    // The six values all differ, so a mix-up of side or outcome shows up as a wrong number. If A
    // wins, the hero gets 30 and the opponent -15; if B wins, -20 and 25; in a draw, 3 and 4.
    game->bonus_ptsA = 30;
    game->malus_ptsA = -20;
    game->bonus_ptsB = 25;
    game->malus_ptsB = -15;
    game->draw_ptsA = 3;
    game->draw_ptsB = 4;
    return game;
}

/// As a poll reply brings it: the wind, if there is one, and then the move.
void opponentPlays(double wind, const records::RemoteAction& action) {
    // A NaN wind sends no wind event at all, which is how a bot's move or a timeout arrives. When
    // there is a wind it goes first, so that it is already in force when the move is handled.
    if (!std::isnan(wind)) {
        events::OnlineGameEvent windEvent(events::OnlineGameEvent::REMOTE_WIND_SENT);
        windEvent.wind = wind;
        events::BroadCaster::dispatchEvent(windEvent);
    }
    events::OnlineGameEvent moveEvent(events::OnlineGameEvent::REMOTE_ACTION_SENT);
    moveEvent.remoteAction = std::make_shared<records::RemoteAction>(action);
    events::BroadCaster::dispatchEvent(moveEvent);
}

TEST(LocalGameSequencer, ReplaysTheOpponentsShotAfterThePlayersOwn) {
    Match match;
    auto bob = std::make_shared<records::PlayerData>("Bob");
    LocalGameSequencer::resetGame();
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"), bob, false,
                                 "modeOnline", onlineGame(2));
    LocalGameSequencer::startGame();

    // Round 0: the player misses and waits for Bob, whose miss is then replayed under his own wind.
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 27);
    match.advance(600);
    EXPECT_FALSE(std::isnan(match.view->lastTime("message Waiting for Bob")));
    ASSERT_EQ(match.view->sends.size(), 1U);
    EXPECT_EQ(match.view->sends[0].first.status, "miss");
    EXPECT_EQ(match.view->sends[0].first.nbsec, 0); // A banana's fuse, never set.
    opponentPlays(0.3, records::RemoteAction("banana", -0.15 * PI, 0.5, -1, "miss"));
    // The wind changes as soon as its event arrives, before the move is replayed. The replay
    // starts only at the resolution, 500 ms later, which the next advance of 600 ms passes.
    EXPECT_EQ(match._engine->wind(), 0.3);
    match.advance(600);
    EXPECT_EQ(LocalGameSequencer::playingId(), "B");
    EXPECT_FALSE(std::isnan(match.view->lastTime("message Bob plays")));
    match.untilPlayersTurn();
    ASSERT_EQ(match.launches.size(), 2U);
    // Index 1 is the replay, and its power is exactly the one that was sent, not one read from a
    // filling bar.
    EXPECT_EQ(match.launches[1], 0.5);
    EXPECT_EQ(bob->nb_shoot_game, 1);

    // Round 1 keeps the player's wind of round 0: a new one comes every second round.
    match.playerThrows(BACKWARD, 27);
    ASSERT_EQ(match.view->sends.size(), 2U);
    EXPECT_EQ(match.view->sends[1].second, match.view->sends[0].second);

    // Bob's killing shot, replayed, wins for him with the points of the game.
    match._engine->setWind(-0.2);
    const play::AIOutput kill = play::AIComputer::getOutput(*match._charB, *match._charA, 1, true);
    ASSERT_GT(kill.nbselection3, 0);
    opponentPlays(-0.2, records::RemoteAction("banana", kill.dataAction.angle, std::min(kill.dataAction.power, 0.97),
                                              -1, "kill"));
    match.advance(8000);
    ASSERT_TRUE(match.gameOver);
    EXPECT_EQ(match.gameOver->idwinner, "B");
    EXPECT_EQ(match.gameOver->ptsHero, -20);
    EXPECT_EQ(match.gameOver->ptsOpponent, 25);
    EXPECT_EQ(match.gameOver->gameMode, "modeOnline");
}

/// A throw of A that kills B under the present wind, with a power that Space can hold: frames / 54.
std::pair<double, int> killingThrow(const Match& match) {
    // Tries throws with the engine's own probe and returns the first that works: the weakest
    // power, and for that power the flattest angle. The wind must already be that of the throw, so
    // it is called once the player's turn has begun.
    const sim::GameEngine& engine = *match._engine;
    const platform::Point origin = match._charA->canonPoint();
    for (int frames = 10; frames < 54; ++frames) {
        // Rounds the power to hundredths: 10 frames give 10 / 54 = 0.185, hence 0.19. The loop
        // stops below 54, where the bar would be full.
        const double power = std::floor(frames / 54.0 * 100 + 0.5) / 100;
        for (int degrees = 10; degrees < 80; ++degrees) {
            const double angle = -degrees * PI / 180;
            const sim::ProbeResult probe = engine.ai_launchWeapon(*match._charA, origin.x, origin.y, angle, power,
                                                                  sim::ProbeMode::TEST_FULL, 1.0 / 30);
            // A probe without a point of impact is skipped. With one, the throw counts as a kill
            // when that point lies less than 20 pixels from B's centre.
            if (probe.ptoutput) {
                const double dx = probe.ptoutput->x - match._charB->centre().x;
                const double dy = probe.ptoutput->y - match._charB->centre().y;
                if (std::sqrt(dx * dx + dy * dy) < 20) {
                    return {angle, frames};
                }
            }
        }
    }
    // No throw was found. A count of 0 frames is never a real result, as the search starts at 10,
    // so callers assert that it is positive before they throw.
    return {0, 0};
}

TEST(LocalGameSequencer, EndsInADrawWhenBothKillInOneRound) {
    Match match;
    auto bob = std::make_shared<records::PlayerData>("Bob");
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"), bob, false,
                                 "modeOnline", onlineGame(-1));
    LocalGameSequencer::startGame();
    match.untilPlayersTurn();
    const auto [angle, frames] = killingThrow(match);
    ASSERT_GT(frames, 0);
    match.playerThrows(angle, frames);
    ASSERT_EQ(match.view->sends.size(), 1U);
    EXPECT_EQ(match.view->sends[0].first.status, "kill");
    match.advance(600);
    ASSERT_EQ(match.shootEnds.size(), 1U);
    // A kill does not end an online round by itself: the opponent may still answer with the last
    // shot of the same round. The notice comes 500 ms after the shot's end, and no result has been
    // announced by then.
    EXPECT_EQ(match.view->lastTime("message Waiting for last shot") - match.shootEnds[0], 500);
    EXPECT_FALSE(match.gameOver);

    match._engine->setWind(0.1);
    const play::AIOutput kill = play::AIComputer::getOutput(*match._charB, *match._charA, 1, true);
    ASSERT_GT(kill.nbselection3, 0);
    opponentPlays(
        0.1, records::RemoteAction("banana", kill.dataAction.angle, std::min(kill.dataAction.power, 0.97), -1, "kill"));
    match.advance(1000);
    EXPECT_FALSE(match._charB->isDeathShown()); // Alive again, to replay its own killing shot.
    EXPECT_FALSE(std::isnan(match.view->lastTime("message Bob also killed you !")));
    match.advance(8000);
    ASSERT_TRUE(match.gameOver);
    EXPECT_EQ(match.gameOvers, 1);
    // An empty winner stands for a draw, and each side gets its own draw points. The count above
    // makes sure that the two kills did not each announce a result.
    EXPECT_EQ(match.gameOver->idwinner, "");
    EXPECT_EQ(match.gameOver->ptsHero, 3);
    EXPECT_EQ(match.gameOver->ptsOpponent, 4);
}

TEST(LocalGameSequencer, MarksTheFirstExplosionPointOfTheSilentFlightAndOfTheShot) {
    Match match;
    const platform::Node* cross = LocalGameSequencer::crossDebug();
    ASSERT_NE(cross, nullptr) << "made at set-up";
    EXPECT_EQ(cross->parent(), nullptr);
    std::vector<platform::Point> explosions;
    match._engine->addEventListener(GameEvent::SHOOT_END,
                                    [&](GameEvent& event) { explosions = event.positions_explode; });
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"),
                                 std::make_shared<records::PlayerData>("Bob"), false, "modeOnline", onlineGame(-1));
    LocalGameSequencer::startGame();
    match.untilPlayersTurn();
    const auto [angle, frames] = killingThrow(match);
    ASSERT_GT(frames, 0);
    match.human->setAngleShoot(angle);
    match._runtime->input().keyDown(platform::key::SPACE);
    match._runtime->advanceFrames(frames);
    match._runtime->input().keyUp(platform::key::SPACE);
    // One frame is enough for the move to be sent. Its status and the cross come from a flight
    // computed in full beforehand, while the visible shot has only just started, as the empty
    // shootEnds confirms.
    match._runtime->advanceFrames(1);
    ASSERT_EQ(match.view->sends.size(), 1U) << "the shot's status comes from its silent flight";
    const platform::Point silent{cross->x(), cross->y()};
    EXPECT_NE(silent, (platform::Point{0, 0}));
    EXPECT_TRUE(match.shootEnds.empty());
    match.advance(3000);
    ASSERT_FALSE(explosions.empty());
    EXPECT_EQ(silent, explosions.front()) << "both flights are the same";
    // Read again after the visible shot, which sets the cross too. Equality with the silent
    // flight's point matters because the status sent to the opponent rests on that flight.
    EXPECT_EQ((platform::Point{cross->x(), cross->y()}), explosions.front());
}

TEST(LocalGameSequencer, MarksTheFirstExplosionPointOfAPracticeShot) {
    Match match;
    std::vector<platform::Point> explosions;
    match._engine->addEventListener(GameEvent::SHOOT_END,
                                    [&](GameEvent& event) { explosions = event.positions_explode; });
    match.practice(0);
    match.untilPlayersTurn();
    const auto [angle, frames] = killingThrow(match);
    ASSERT_GT(frames, 0);
    // The helper returns at the shot's end, so the cross is read after the visible flight. A kill
    // does not cut this short, as the match's end is announced only a second later.
    match.playerThrows(angle, frames);
    ASSERT_FALSE(explosions.empty());
    const platform::Node* cross = LocalGameSequencer::crossDebug();
    EXPECT_EQ((platform::Point{cross->x(), cross->y()}), explosions.front());
}

TEST(LocalGameSequencer, ReplaysTheMoveAsItWasSentWhateverTheMenuAndTheAimDo) {
    Match match;
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"),
                                 std::make_shared<records::PlayerData>("Bob"), false, "modeOnline", onlineGame(-1));
    LocalGameSequencer::startGame();
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 27);
    match.advance(600);
    // Bob's marker rests at -2.67: its tween to 2.9 goes round the back, and the player picks a grenade meanwhile.
    opponentPlays(0, records::RemoteAction("banana", 2.9, 0.98, 0, "miss"));
    // The resolution comes at 500 ms, so at 550 ms Bob's replay has started but his banana has not
    // left. The choice of a grenade falls into that gap.
    match.advance(550);
    ASSERT_EQ(LocalGameSequencer::playingId(), "B");
    match._picker->select("grenade");
    match.untilPlayersTurn();
    ASSERT_EQ(match.launches.size(), 2U);
    // From -2.67 the short way to 2.9 is 0.71 rad backwards, which ends at -3.38, the same
    // direction with another value. The launch must use the angle as sent, or the two sides could
    // compute different flights.
    EXPECT_EQ(match.launchAngles[1], 2.9);
    EXPECT_EQ(match.launches[1], 0.98);
    EXPECT_EQ(match.launchWeapons[1], "banana");
}

// A and B side by side on one roof, so that a banana dropped between them kills both.
const std::string CLOSE = R"({"pos":[40,259,60,259],"dataMap":{"mapWidth":100,"mapHeight":420,"mapdesc":[
    {"ty":"to","w":100,"h":160,"it":0}]}})";

TEST(LocalGameSequencer, AReplayedMoveThatKillsBothIsItsThrowersLoss) {
    Match match;
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"),
                                 std::make_shared<records::PlayerData>("Bob"), false, "modeOnline",
                                 onlineGame(-1, CLOSE));
    LocalGameSequencer::startGame();
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 27);
    ASSERT_EQ(match.view->sends.size(), 1U);
    ASSERT_EQ(match.view->sends[0].first.status, "miss");
    // Straight up at the least power, so the banana comes down beside both of them. The status
    // names its thrower as the victim of his own shot; A stands 20 pixels away and must
    // nevertheless stay alive and win.
    opponentPlays(0, records::RemoteAction("banana", -PI / 2, 0.1, 0, "autokill"));
    match.advance(8000);
    ASSERT_TRUE(match.gameOver);
    EXPECT_EQ(match.gameOver->idwinner, "A");
    EXPECT_EQ(match.gameOver->ptsHero, 30);
    EXPECT_TRUE(match._charB->isDeathShown());
    EXPECT_FALSE(match._charA->isDeathShown());
}

TEST(LocalGameSequencer, PlaysAFakeBotsTurnsAndWinsOnAKill) {
    Match match;
    auto bot = std::make_shared<records::PlayerData>("Robo");
    bot->is_bot = true;
    bot->botskill = 0.24;
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"), bot, false,
                                 "modeOnline", onlineGame(-1));
    LocalGameSequencer::startGame();
    match.untilPlayersTurn();
    // The view is asked once for the bot's answer, with a thinking time of 3 to 6 seconds. The
    // test does not wait for it and delivers the move itself.
    ASSERT_EQ(match.view->botTimes.size(), 1U);
    EXPECT_GE(match.view->botTimes[0], 3);
    EXPECT_LE(match.view->botTimes[0], 6);
    const auto [angle, frames] = killingThrow(match);
    ASSERT_GT(frames, 0);
    match.playerThrows(angle, frames);
    match.advance(600);
    // The bot's move comes without a throw: the one prepared for it is filled in, and it counts as a miss.
    opponentPlays(platform::UNSET, records::RemoteAction("banana"));
    match.advance(2000);
    ASSERT_TRUE(match.gameOver);
    EXPECT_EQ(match.gameOver->idwinner, "A");
    EXPECT_EQ(match.gameOver->ptsHero, 30);
    EXPECT_EQ(match.gameOver->ptsOpponent, -15);
    EXPECT_FALSE(std::isnan(match.view->lastTime("message You win !")));
    EXPECT_GE(match.view->stopAlls, 1); // No later poll may give the ended match a second result.
}

TEST(LocalGameSequencer, EndsTheMatchAtOnceWhenTheOpponentTimesOut) {
    Match match;
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"),
                                 std::make_shared<records::PlayerData>("Bob"), false, "modeOnline", onlineGame(-1));
    LocalGameSequencer::startGame();
    match.untilPlayersTurn();
    // Starts as true so that the check below also fails if the event never comes. The listener
    // notes the state at the moment of the event: the match must already be stopped when others
    // hear of it.
    bool startedWhenIdle = true;
    events::BroadCaster::addEventListener(events::OnlineGameEvent::OPPONENT_IDDLE,
                                          [&startedWhenIdle] { startedWhenIdle = LocalGameSequencer::started(); });
    opponentPlays(platform::UNSET, records::RemoteAction("", platform::UNSET, platform::UNSET, -1, "timeout"));
    EXPECT_FALSE(startedWhenIdle);
    // A match ended by a timeout keeps its result here and does not broadcast it as a game over,
    // so Match's own gameOver stays empty to the end of the test.
    ASSERT_TRUE(LocalGameSequencer::evt_gameover_iddle());
    EXPECT_EQ(LocalGameSequencer::evt_gameover_iddle()->idwinner, "A");
    // A move that comes after the end changes nothing.
    opponentPlays(0, records::RemoteAction("banana", -0.85 * PI, 0.5, 0, "miss"));
    match.advance(3000);
    EXPECT_EQ(LocalGameSequencer::playingId(), "A");
    EXPECT_FALSE(match.gameOver);
}

/// A fake bot's skill at its edges as the server may send it: 0, with which it never aims to kill, and not a number.
class FakeBotSkill : public ::testing::TestWithParam<double> {};

TEST_P(FakeBotSkill, MissesByAFiniteAmountBeforeItsKillingRound) {
    Match match;
    auto bot = std::make_shared<records::PlayerData>("Robo");
    bot->is_bot = true;
    bot->botskill = GetParam();
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"), bot, false,
                                 "modeOnline", onlineGame(-1));
    LocalGameSequencer::startGame();
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 27);
    match.advance(600);
    // The move names only a weapon, with no angle, power or wind. The sequencer therefore has to
    // use the throw it prepared from the bot's skill, which is where a skill of 0 or NaN would
    // spoil the numbers.
    opponentPlays(platform::UNSET, records::RemoteAction("banana"));
    match.advance(600);
    match.untilPlayersTurn();
    // Its first turn comes before its killing round, so its throw is made to miss, by a finite amount.
    ASSERT_EQ(match.launches.size(), 2U);
    // Both bounds also reject NaN, for which every comparison is false.
    EXPECT_GE(match.launches[1], 0.1);
    EXPECT_LE(match.launches[1], 1);
    EXPECT_TRUE(std::isfinite(match.launchAngles[1]));
}

// Zero and a negative skill cover division and sign, and UNSET passes NaN through the same sums.
INSTANTIATE_TEST_SUITE_P(LocalGameSequencer, FakeBotSkill, ::testing::Values(0.0, -1.0, platform::UNSET));

TEST(LocalGameSequencer, DrawsAWindEveryRoundWhenTheGameGivesNoCount) {
    Match match;
    // A game record without `repeat_wind` reads 0, which must not divide.
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"),
                                 std::make_shared<records::PlayerData>("Bob"), false, "modeOnline", onlineGame(0));
    LocalGameSequencer::startGame();
    match.untilPlayersTurn();
    const double wind = match._engine->wind();
    // Only the range is checked, as the wind is drawn at random. A NaN would fail both
    // comparisons.
    EXPECT_GE(wind, -1);
    EXPECT_LE(wind, 1);
}

/// The winds that the player threw in, round after round of misses, with the opponent's move after each.
std::vector<double> playersWinds(Match& match, int repeatWind, int rounds) {
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"),
                                 std::make_shared<records::PlayerData>("Bob"), false, "modeOnline",
                                 onlineGame(repeatWind));
    LocalGameSequencer::startGame();
    for (int round = 0; round < rounds; ++round) {
        match.untilPlayersTurn();
        match.playerThrows(BACKWARD, 27);
        // The opponent's wind of 0.5 replaces the engine's wind after each of the player's throws.
        // The player's winds are therefore taken from the moves sent, not from the engine.
        opponentPlays(0.5, records::RemoteAction("banana", -0.15 * PI, 0.3, 0, "miss"));
        // Passes the resolution at 500 ms so that the turn has gone to the opponent. The next wait
        // then stops at the player's following turn and not at the one just played.
        match.advance(600);
    }
    match.untilPlayersTurn();
    std::vector<double> winds;
    for (const auto& send : match.view->sends) {
        winds.push_back(send.second);
    }
    return winds;
}

TEST(LocalGameSequencer, BlowsTheGamesWindEveryRoundOrEveryRepeatCount) {
    // The sign makes no difference for a count of 2: either way the wind holds for two rounds.
    // Each pass builds its own Match, so no wind is left over from the other.
    for (const int count : {2, -2}) {
        SCOPED_TRACE(count);
        Match match;
        const std::vector<double> winds = playersWinds(match, count, 6);
        ASSERT_EQ(winds.size(), 6U);
        // New in rounds 0, 2 and 4, the same in the round after each.
        for (std::size_t round = 1; round < winds.size(); round += 2) {
            EXPECT_EQ(winds[round], winds[round - 1]) << "round " << round;
        }
        // Fails only if all three draws are equal, so two that happen to agree do no harm.
        EXPECT_FALSE(winds[0] == winds[2] && winds[2] == winds[4]);
    }
    {
        Match match;
        const std::vector<double> winds = playersWinds(match, -1, 6);
        ASSERT_EQ(winds.size(), 6U);
        // The first wind always matches itself, so a count of 6 would mean that it never changed.
        EXPECT_NE(std::count(winds.begin(), winds.end(), winds[0]), 6) << "a new wind each round";
    }
}

TEST(LocalGameSequencer, KeepsTheLevelsOwnWindForTheWholePracticeMatch) {
    Match match;
    // Level 0 blows nothing; this level blows against B, whose throws come back to its own side.
    play::MapGenerator::init(
        records::readLevelFile("<maps><map><content><![CDATA[" + OPEN +
                               "]]></content><wind>-0.3</wind><curvePoints>1,2;3,4</curvePoints></map></maps>"));
    match.practice(0);
    std::vector<double> winds;
    // Every pass adds two winds, one in the player's turn and one during the bot's. Two full
    // passes give the four values asked for below, and the loop stops early if the bot should win.
    for (int turn = 0; turn < 4 && !match.gameOver; ++turn) {
        match.untilPlayersTurn();
        winds.push_back(match._engine->wind());
        match.playerThrows(BACKWARD, 27);
        match.advance(1000); // The bot's turn, while it aims.
        winds.push_back(match._engine->wind());
    }
    ASSERT_GE(winds.size(), 4U);
    for (const double wind : winds) {
        EXPECT_DOUBLE_EQ(wind, -0.3);
    }
}

// A count of -1 draws a new wind each round, and the level of -1 means that the map comes from the
// game record.
void startOnline(const std::string& content = OPEN) {
    LocalGameSequencer::initGame("A", -1, true, std::make_shared<records::PlayerData>("Player"),
                                 std::make_shared<records::PlayerData>("Bob"), false, "modeOnline",
                                 onlineGame(-1, content));
    LocalGameSequencer::startGame();
}

/// The round messages shown since the view had recorded `from` calls, in order.
std::vector<std::string> messagesSince(const RecordingView& view, std::size_t from) {
    std::vector<std::string> shown;
    for (std::size_t k = from; k < view.calls.size(); ++k) {
        if (view.calls[k].second.starts_with("message ")) {
            // Eight is the length of "message " with its space, so what remains is the text as the
            // player sees it.
            shown.push_back(view.calls[k].second.substr(8));
        }
    }
    return shown;
}

// Miss is thrown backwards off the map, Kill uses the throw found by killingThrow, and Autokill
// goes straight up at the least power and comes down on the thrower.
enum class Throw { Miss, Kill, Autokill };

/// One round: the player's throw, Bob's move arriving before the throw or after its end, and what follows.
struct RoundRow {
    std::string name;
    Throw player;
    std::string sentStatus; ///< What the player's silent flight declares.
    std::string bobStatus;
    bool bobFirst;       ///< Bob's move arrives while the player still aims.
    std::string message; ///< The resolution's message, 500 ms after the later of the shot's end and Bob's move.
    std::string winner;  ///< "-" when the round goes on with Bob's replay.
};

// GoogleTest finds this by the type's namespace, so it must stay beside RoundRow. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const RoundRow& row, std::ostream* out) {
    *out << row.name;
}

class RoundResolution : public ::testing::TestWithParam<RoundRow> {};

TEST_P(RoundResolution, DecidesByBothStatuses) {
    const RoundRow& row = GetParam();
    Match match;
    startOnline();
    match.untilPlayersTurn();
    // Bob's move aims back over his own shoulder: replayed, it hurts nobody.
    const records::RemoteAction bob("banana", -0.15 * PI, 0.3, 0, row.bobStatus);
    // Marks the place in the view's record before Bob's early move, so any message that this move
    // caused too soon would be seen by the check after the throw.
    const std::size_t aimingSince = match.view->calls.size();
    if (row.bobFirst) {
        opponentPlays(0.2, bob);
    }
    if (row.player == Throw::Kill) {
        const auto [angle, frames] = killingThrow(match);
        ASSERT_GT(frames, 0);
        match.playerThrows(angle, frames);
    } else {
        match.playerThrows(row.player == Throw::Miss ? BACKWARD : -PI / 2, 3);
    }
    ASSERT_EQ(match.view->sends.size(), 1U);
    ASSERT_EQ(match.view->sends[0].first.status, row.sentStatus);
    ASSERT_EQ(match.shootEnds.size(), 1U);
    const double shotEnd = match.shootEnds[0];
    // Nothing is shown of Bob's move while the player aims and throws.
    EXPECT_EQ(messagesSince(*match.view, aimingSince), std::vector<std::string>{});
    EXPECT_EQ(match.view->stopAlls, row.player == Throw::Autokill ? 1 : 0); // At once after the player's own death.
    // With Bob's move already there, the shot's end is the later event and the round is decided
    // 500 ms after it.
    double decidedAt = shotEnd + 500;
    if (!row.bobFirst) {
        // Goes past the 500 ms after the shot's end, so the waiting notice has been shown before
        // Bob's move comes. From then on the 500 ms count anew from his move, except after the
        // player's own death, which needs no answer.
        match.advance(700);
        const std::string wait = row.player == Throw::Kill ? "Waiting for last shot" : "Waiting for Bob";
        if (row.player != Throw::Autokill) {
            EXPECT_EQ(match.view->lastTime("message " + wait), shotEnd + 500);
        }
        decidedAt = platform::Loop::nowMs() + 500;
        opponentPlays(0.2, bob);
    }
    match.advance(550);
    EXPECT_EQ(match.view->lastTime("message " + row.message),
              row.player == Throw::Autokill ? shotEnd + 500 : decidedAt);
    // Leaves time for a whole replay and the next turn, or for the announcement of the result.
    match.advance(8000);
    if (row.winner == "-") {
        EXPECT_EQ(match.launches.size(), 2U);            // Bob's move was replayed,
        EXPECT_FALSE(match.gameOver);                    // it missed,
        EXPECT_EQ(LocalGameSequencer::playingId(), "A"); // and the player's next turn has come.
        return;
    }
    ASSERT_TRUE(match.gameOver);
    EXPECT_EQ(match.gameOvers, 1);
    EXPECT_EQ(match.launches.size(), 1U); // Bob's move is not replayed.
    EXPECT_EQ(match.gameOver->idwinner, row.winner);
    EXPECT_EQ(match.gameOver->ptsHero, row.winner == "A" ? 30 : -20);
    EXPECT_EQ(match.gameOver->ptsOpponent, row.winner == "A" ? -15 : 25);
    EXPECT_GE(match.view->stopAlls, 1);
}

// The last argument names each case after its row. GoogleTest allows only letters, digits and
// underscores in such names, and each must be unique. Bob's late kill in the first row arrives
// when "Bob wins" is already on the screen, so it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    LocalGameSequencer, RoundResolution,
    ::testing::Values(
        RoundRow{"AutokillLosesWhateverBobDoes", Throw::Autokill, "autokill", "kill", false, "Bob wins", "B"},
        RoundRow{"AutokillLosesBeforeBobsMove", Throw::Autokill, "autokill", "miss", true, "Bob wins", "B"},
        RoundRow{"KillBeatsAMissThatCameFirst", Throw::Kill, "kill", "miss", true, "You win !", "A"},
        RoundRow{"KillBeatsALateAutokill", Throw::Kill, "kill", "autokill", false, "You win !", "A"},
        RoundRow{"MissReplaysAMissThatCameFirst", Throw::Miss, "miss", "miss", true, "Bob plays", "-"},
        RoundRow{"MissWaitsForALateMiss", Throw::Miss, "miss", "miss", false, "Bob plays", "-"}),
    [](const ::testing::TestParamInfo<RoundRow>& row) { return row.param.name; });

TEST(LocalGameSequencer, TheOpponentsWindAppliesWhenItComesAfterTheShot) {
    Match match;
    startOnline();
    match.untilPlayersTurn();
    const double playersWind = match._engine->wind();
    match.playerThrows(BACKWARD, 27);
    match.advance(600);
    // The wind sent is the one that the player threw in, and it stays recorded as such when the
    // opponent's wind takes over the engine.
    EXPECT_EQ(match.view->sends[0].second, playersWind);
    // Each wind message of the round applies at once, the later over the earlier.
    for (double wind : {0.4, -0.6}) {
        // Sent without a move, so that only the wind changes and no resolution is set off between
        // the two.
        events::OnlineGameEvent windEvent(events::OnlineGameEvent::REMOTE_WIND_SENT);
        windEvent.wind = wind;
        events::BroadCaster::dispatchEvent(windEvent);
        EXPECT_EQ(match._engine->wind(), wind);
    }
}

TEST(LocalGameSequencer, ReplaysAMoveWithoutWindUnderThePlayersWind) {
    Match match;
    startOnline();
    match.untilPlayersTurn();
    const double playersWind = match._engine->wind();
    match.playerThrows(BACKWARD, 27);
    // A move with no wind before it leaves the engine's wind alone, so the replay flies in the
    // wind of the player's own throw.
    opponentPlays(platform::UNSET, records::RemoteAction("banana", -0.15 * PI, 0.3, 0, "miss"));
    match.advance(600);
    ASSERT_EQ(LocalGameSequencer::playingId(), "B");
    EXPECT_EQ(match._engine->wind(), playersWind);
    match.untilPlayersTurn();
    EXPECT_EQ(match.launches.size(), 2U);
}

TEST(LocalGameSequencer, AMatchEndedMeanwhileTakesNoPendingResolutionOrReplay) {
    // The resolution is due at 500 ms. Ending at 200 ms leaves it pending; at 700 ms it has run
    // and the replay has begun, but the opponent's throw has not left yet.
    for (const double endAfterMs : {200.0, 700.0}) { // Before the resolution, and before the replay's throw.
        SCOPED_TRACE(endAfterMs);
        Match match;
        startOnline();
        match.untilPlayersTurn();
        match.playerThrows(BACKWARD, 27);
        opponentPlays(0.2, records::RemoteAction("banana", -0.15 * PI, 0.3, 0, "miss"));
        match.advance(endAfterMs);
        LocalGameSequencer::finishGame();
        // Counted after the match is finished, so that calls made by finishing itself are left
        // out. From here on nothing more may be shown.
        const std::size_t shown = match.view->calls.size();
        match.advance(5000);
        EXPECT_EQ(match.view->calls.size(), shown);
        EXPECT_EQ(match.launches.size(), 1U);
        EXPECT_FALSE(match.gameOver);
    }
}

TEST(LocalGameSequencer, ANewMatchTakesNeitherResolutionOfTheLastOnesRound) {
    Match match;
    startOnline();
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 27);
    // Both resolutions of the round are pending: the shot's end and, 100 ms later, Bob's move.
    match.advance(100);
    opponentPlays(0.2, records::RemoteAction("banana", -0.15 * PI, 0.3, 0, "miss"));
    // It is now 200 ms after the shot's end, and the resolutions are due at 500 and 600 ms. Both
    // timers were set by the match that ends in the next step.
    match.advance(100);
    LocalGameSequencer::finishGame();
    startOnline();
    match.untilPlayersTurn();
    const std::size_t shown = match.view->calls.size();
    const double wind = match._engine->wind();
    // Well past both due times. A resolution left over from the old match would show a message,
    // change the wind or pass the turn; the single launch is still the old match's.
    match.advance(2000);
    EXPECT_EQ(messagesSince(*match.view, shown), std::vector<std::string>{});
    EXPECT_EQ(match._engine->wind(), wind);
    EXPECT_EQ(LocalGameSequencer::playingId(), "A");
    EXPECT_EQ(match.launches.size(), 1U);
}

TEST(LocalGameSequencer, APlayerWhoNeverThrowsIsKickedOutAtTheFirstTimeout) {
    Match match;
    startOnline();
    match.untilPlayersTurn();
    const double wind = match._engine->wind();
    const std::size_t since = match.view->calls.size();
    // Called directly because the view's timers do nothing here, so no clock would run out by
    // itself.
    LocalGameSequencer::onTimerComplete();
    // The order matters: the timeout is raised while the match still runs, and the kick-out only
    // after it has stopped.
    EXPECT_EQ(match.online, (std::vector<std::string>{"timeOut while started", "heroKickout"}));
    ASSERT_EQ(match.view->sends.size(), 1U);
    const records::RemoteAction& sent = match.view->sends[0].first;
    EXPECT_EQ(sent.status, "timeout");
    EXPECT_EQ(sent.id_weapon, "");
    // A timeout is sent like a move but describes no throw: the weapon is empty, angle and power
    // are NaN and the seconds are -1. Each NaN needs isnan, as it would not equal itself.
    EXPECT_TRUE(std::isnan(sent.angle) && std::isnan(sent.power));
    EXPECT_EQ(sent.nbsec, -1);
    EXPECT_EQ(match.view->sends[0].second, wind);
    EXPECT_EQ(messagesSince(*match.view, since), std::vector<std::string>{"Time up !"});
    EXPECT_TRUE(match.human->lock());
    const std::shared_ptr<events::MainEvent>& over = LocalGameSequencer::evt_gameover_iddle();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->idwinner, "B");
    EXPECT_EQ(over->ptsHero, -20);
    EXPECT_EQ(over->ptsOpponent, 25);
    EXPECT_TRUE(over->hero_kickout);
    EXPECT_FALSE(over->opponent_iddle);
    EXPECT_EQ(over->time_before_popup, 0);
    EXPECT_EQ(over->gameMode, "modeOnline");
    ASSERT_EQ(match.onlineOpponents.size(), 2U);
    ASSERT_TRUE(match.onlineOpponents[1]);
    EXPECT_EQ(match.onlineOpponents[1]->nickname, "Bob");

    // The ended match takes no later timeout nor move.
    LocalGameSequencer::onTimerComplete();
    // Bob's kill would decide a round that was still open. Since the match is over, it adds no
    // event, no move and no result.
    opponentPlays(0.2, records::RemoteAction("banana", -0.15 * PI, 0.3, 0, "kill"));
    match.advance(3000);
    EXPECT_EQ(match.view->sends.size(), 1U);
    EXPECT_EQ(match.online.size(), 2U);
    EXPECT_FALSE(match.gameOver);
}

TEST(LocalGameSequencer, ATimeoutAfterThePlayerHasFiredIsIgnored) {
    Match match;
    startOnline();
    match.untilPlayersTurn();
    match.human->setAngleShoot(BACKWARD);
    match._runtime->input().keyDown(platform::key::SPACE);
    match._runtime->advanceFrames(5);
    LocalGameSequencer::onTimerComplete(); // The last second ran out with fire held.
    match._runtime->input().keyUp(platform::key::SPACE);
    // The throw goes on to its end although the time is up. It is sent once, as a plain miss, and
    // no kick-out is raised.
    match.advance(1000);
    EXPECT_TRUE(match.online.empty());
    ASSERT_EQ(match.view->sends.size(), 1U);
    EXPECT_EQ(match.view->sends[0].first.status, "miss");
    EXPECT_FALSE(LocalGameSequencer::evt_gameover_iddle());
}

TEST(LocalGameSequencer, AnOpponentWhoStopsPlayingLosesAtOnce) {
    Match match;
    startOnline();
    match.untilPlayersTurn();
    match.playerThrows(BACKWARD, 27);
    events::OnlineGameEvent quit(events::OnlineGameEvent::HERO_QUIT_GAME);
    quit.id_error = "end_checkaction";
    events::BroadCaster::dispatchEvent(quit);
    // Checked right after the dispatch with the clock standing still, so the match ends within the
    // event itself. The reason given by the message is passed on unchanged.
    EXPECT_EQ(match.online, std::vector<std::string>{"opponentIddle end_checkaction"});
    const std::shared_ptr<events::MainEvent>& over = LocalGameSequencer::evt_gameover_iddle();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->idwinner, "A");
    EXPECT_EQ(over->ptsHero, 30);
    EXPECT_EQ(over->ptsOpponent, -15);
    EXPECT_TRUE(over->opponent_iddle);
    EXPECT_FALSE(over->hero_kickout);
    // Nor does a second end come from a later message.
    events::BroadCaster::dispatchEvent(quit);
    match.advance(3000);
    EXPECT_EQ(match.online.size(), 1U);
    EXPECT_FALSE(match.gameOver);
}

TEST(LocalGameSequencer, SilencesTheCoachWhenTheOpponentLeavesWhileThePlayerAims) {
    Match match;
    startOnline();
    match.untilPlayersTurn();
    const std::size_t since = match.view->calls.size();
    events::OnlineGameEvent quit(events::OnlineGameEvent::HERO_QUIT_GAME);
    quit.id_error = "opponent_quit";
    events::BroadCaster::dispatchEvent(quit);
    // Its idle hints would otherwise go on over the popups that follow.
    std::vector<std::string> help;
    for (std::size_t k = since; k < match.view->calls.size(); ++k) {
        // Catches both the start and the stop of the coach's help. Exactly one stop is expected,
        // and no new start after it.
        if (match.view->calls[k].second.starts_with("help")) {
            help.push_back(match.view->calls[k].second);
        }
    }
    EXPECT_EQ(help, std::vector<std::string>{"helpStopTurn"});
}

TEST(LocalGameSequencer, RefusesALevelThatDoesNotExist) {
    Match match;
    // The installed levels end at 3, so 7 is refused with an error that names the index. The
    // refusal comes before the missing players matter, which is why null will do for them here.
    EXPECT_EQ(support::errorOf(
                  [] { LocalGameSequencer::initGame("A", 7, true, nullptr, nullptr, false, "modeLocal", nullptr); }),
              "map index 7 is not defined");
}

} // namespace
} // namespace tamblor::game
