/*
 * Builds the match scene once, then starts matches, settles their results and leaves them again,
 * for practice against the computer and for online play. `exec` must run first, since it creates
 * the scene, the controllers and the sequencer through which the other methods drive a match.
 * Starting a match fills two pairs of pointers to the same two records, hero and opponent on one
 * hand, side A and side B on the other. The game-over handler turns these into points, levels and
 * session scores, and keeps the numbers that the replay popup animates later. Much of the flow
 * runs through delayed calls, so their times fix the order of the steps.
 */
#include "shell/ascode_game.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "framework/debug/profiler.hpp"
#include "framework/delay_manager.hpp"
#include "framework/device_type.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/math2.hpp"
#include "framework/sound_player.hpp"
#include "framework/text/str_utils.hpp"
#include "framework/url_loader_manager.hpp"
#include "game/anim/anim_manager.hpp"
#include "game/anim/help_manager.hpp"
#include "game/anim/info_display_manager.hpp"
#include "game/anim/match_shot_scene.hpp"
#include "game/assets/vedera_graphic.hpp"
#include "game/assets/weapon_pictures.hpp"
#include "game/camera/camera.hpp"
#include "game/camera/cameraman.hpp"
#include "game/character.hpp"
#include "game/controller/ai_computer.hpp"
#include "game/controller/computer_controller.hpp"
#include "game/controller/human_controller.hpp"
#include "game/display/display_info_group.hpp"
#include "game/display/game_timer.hpp"
#include "game/display/info_top_key_value.hpp"
#include "game/display/shoot_bar.hpp"
#include "game/display/wind_bar.hpp"
#include "game/engine/game_engine.hpp"
#include "game/engine/physics/angle_resolution.hpp"
#include "game/generation/map_generator.hpp"
#include "game/local_game_sequencer.hpp"
#include "game/map/map.hpp"
#include "game/map/map_bg.hpp"
#include "game/scene_match_view.hpp"
#include "game/weapon/weapon_definition_list.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "net/ads_utils.hpp"
#include "net/facebook_utils.hpp"
#include "net/network_manager.hpp"
#include "net/online_const.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/shape.hpp"
#include "platform/stage.hpp"
#include "platform/trace.hpp"
#include "records/const.hpp"
#include "records/data_global.hpp"
#include "records/game_data.hpp"
#include "records/level_calculation.hpp"
#include "records/level_file.hpp"
#include "records/player_data.hpp"
#include "records/screen_size_derir.hpp"
#include "shell/ascode_local_mode.hpp"
#include "shell/ascode_main.hpp"
#include "shell/ascode_state.hpp"
#include "shell/ascode_weapon.hpp"
#include "shell/interface_update.hpp"
#include "shell/menu_assets.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::shell {
namespace {

using framework::Cookie;
using framework::DelayManager;
using framework::ObjectSearch;
using records::Const;

constexpr std::string_view MUSIC = "sound/game/tamblor_game.mp3";
constexpr std::string_view MUSIC_CHANNEL = "music";
constexpr double FIRE_ZONE_WIDTH = 100;
constexpr double FIRE_ZONE_HEIGHT = 47;
constexpr double FAKEBOT_ACCEPT_LIFE_MS = 15000; ///< After this the server has dropped a bot's replay acceptance.

ASCodeState& screens() {
    return ASCodeState::get();
}

// Reads the player afresh from the store. The caller chooses the points: practice starts from
// "nb_pts", an online match from "nb_pts_save". The record gets no user id here; `startOnlineGame`
// adds it, since the result sent to the server needs it.
std::shared_ptr<records::PlayerData> heroFromStore(std::string_view pointsKey) {
    // The store may hold anything a server sent or a hand wrote; points are summed with a match's.
    const auto count = [](std::string_view key) { return platform::clampToInt(Cookie::getValue(key).toNumber(), 0); };
    return std::make_shared<records::PlayerData>(Cookie::getValue("nickname").toText(), count("rank"),
                                                 count("total_player"), count(pointsKey),
                                                 Cookie::getValue("level").toInt());
}

// A constant that does not read as a finite number counts as 0, so the draws made with it get a
// chance of 0 rather than NaN.
double onlineConstNumber(std::string_view key) {
    const double number = platform::Value(net::OnlineConst::get(key)).toNumber();
    return std::isfinite(number) ? number : 0;
}

void setLoadingTextVisible(bool visible) {
    ObjectSearch::getID<platform::Node>("mainLoadingTxt")->setVisible(visible);
}

} // namespace

// Commands are registered under these strings, not under the C++ names, so a renamed method must
// keep its string. The -1 given with `gotoLocalScreen` is the value that makes it read the stored
// progress.
const platform::ClassInfo& ASCodeGame::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<ASCodeGame, framework::ASCode>("shell.ASCodeGame")
                                                .command("startLocalGame", &ASCodeGame::startLocalGame)
                                                .command("gotoLocalScreen", &ASCodeGame::gotoLocalScreen, {-1})
                                                .command("onClickPause", &ASCodeGame::onClickPause)
                                                .command("onClickResume", &ASCodeGame::onClickResume)
                                                .command("resetSessionScores", &ASCodeGame::resetSessionScores)
                                                .command("quitGameFromOutside", &ASCodeGame::quitGameFromOutside)
                                                .command("emptyfunc", &ASCodeGame::emptyfunc)
                                                .command("onBackToPopupWeapon", &ASCodeGame::onBackToPopupWeapon)
                                                .command("onClickPlayAgain", &ASCodeGame::onClickPlayAgain)
                                                .command("onClickQuit", &ASCodeGame::onClickQuit);
    return info;
}

ASCodeGame::ASCodeGame() = default;
ASCodeGame::~ASCodeGame() = default;

// Works from the inside out: weapon definitions, display tree, characters, camera, engine,
// controllers, view and at last the sequencer, because the later constructors take the earlier
// objects. The interface parts fetched by id must have been registered before this runs. It ends
// with the scene built but hidden.
void ASCodeGame::exec() {
    framework::Profiler::start("exec", "ASCodeGame");
    sim::AngleResolution::init();
    _weaponDefinitions = std::make_shared<sim::WeaponDefinitionList>(sim::makeWeaponTable(
        {std::make_shared<scene::BananaWeapon_symbol>(), std::make_shared<scene::BananaHold>()},
        {std::make_shared<scene::AnanasWeapon_symbol>(), std::make_shared<scene::AnanasHold>()},
        {std::make_shared<scene::ShurikenWeapon_symbol>(), std::make_shared<scene::ShurikenHold>()}));

    // Holds three layers, added from back to front: the background, the world with map and
    // characters, and the top layer with the fire zone. Hiding this one node therefore hides the
    // whole scene, which is how `hideGame` works; the interface sprites are separate and are
    // switched beside it.
    _gamestage = std::make_shared<platform::Sprite>();
    _gamestage->setName("gamestage");
    records::DataGlobal::gpuRoot()->addChild(_gamestage);

    _gameui = ObjectSearch::getID<framework::InterfaceSprite>("gameui");
    _gameui2 = ObjectSearch::getID<framework::InterfaceSprite>("gameui2");
    _gameinfo = ObjectSearch::getID<framework::InterfaceSprite>("gameinfo");
    _gameui->setName("gameui");
    _gameui2->setName("gameui2");
    _gameinfo->setName("gameinfo");
    framework::ClickableSprite::preventMouseEvent(*_gameinfo, true);

    auto background = std::make_shared<platform::Sprite>();
    auto mapBG = std::make_shared<sim::MapBG>();
    // The backgrounds are opaque: they need no blending with the stage colour behind them.
    mapBG->setBlendMode(platform::Node::BLEND_NONE);
    background->addChild(mapBG);
    // Drawn as one picture, made again only when a match picks its background; the clouds that the scene's
    // animation adds above it later are drawn apart, since they drift on most frames.
    background->flatten();
    // It takes neither the pointer nor a touch: a touch on the sky reaches the scene's root, where the player's
    // controller hears it as on any other spot that holds nothing.
    background->setTouchable(false);
    background->setMouseEnabled(false);
    background->setMouseChildren(false);
    _gamestage->addChild(background);
    auto world = std::make_shared<platform::Sprite>();
    _gamestage->addChild(world);
    auto top = std::make_shared<platform::Sprite>();
    _gamestage->addChild(top);
    // Transparent, yet a real node of the scene: the player's controller receives it further down,
    // together with the shoot button.
    auto fireZone = std::make_shared<platform::Shape>(FIRE_ZONE_WIDTH, FIRE_ZONE_HEIGHT, platform::Rgb{0xFF0000});
    fireZone->setAlpha(0);
    // Bottom right corner of the layout: at 480 x 320 the zone starts at x = 480 - 100 = 380 and y
    // = 320 - 47 = 273. The size is read at this moment, so `ScreenSizeDerir::fitScreen` must have
    // run before if the screen differs from the design.
    fireZone->setX(records::ScreenSizeDerir::width() - FIRE_ZONE_WIDTH);
    fireZone->setY(records::ScreenSizeDerir::height() - FIRE_ZONE_HEIGHT);
    top->addChild(fireZone);
    _fireZone = fireZone;
    // Created here but added to the world after the map, the weapons and the characters, so that
    // it lies in front of them.
    auto effects = std::make_shared<platform::Sprite>();

    // Without the downloaded maps the generator gets an empty but well-formed document instead of
    // no text at all.
    const std::optional<std::string> maps = framework::URLLoaderManager::getData("maps");
    play::MapGenerator::init(records::readLevelFile(maps.value_or("<maps/>")));

    _map = std::make_shared<sim::Map>();
    world->addChild(_map);
    auto weapons = std::make_shared<platform::Sprite>();
    weapons->setName("spWeapons");
    world->addChild(weapons);

    _charA = std::make_shared<game::Character>("A");
    _charB = std::make_shared<game::Character>("B");
    world->addChild(_charA->display());
    world->addChild(_charB->display());
    // The groups become children of the characters' displays, so they move and hide with them and
    // need no positioning of their own in the world.
    _dinfoGroupA = std::make_shared<scene::DisplayInfoGroup>();
    _dinfoGroupB = std::make_shared<scene::DisplayInfoGroup>();
    _charA->display()->addChild(_dinfoGroupA);
    _charB->display()->addChild(_dinfoGroupB);
    ObjectSearch::registerID(_dinfoGroupA->tankInfo(), "tankInfoA", true);
    ObjectSearch::registerID(_dinfoGroupB->tankInfo(), "tankInfoB", true);
    ObjectSearch::registerID(_charA->vederaGraphic(), "vederaGraphicA_ingame", true);
    ObjectSearch::registerID(_charB->vederaGraphic(), "vederaGraphicB_ingame", true);

    auto windbar = ObjectSearch::getID<scene::WindBar>("windbar");
    auto windbar2 = ObjectSearch::getID<scene::WindBar>("windbar2");
    windbar->init("_bg");
    windbar2->init("_bg2");

    auto timerContainer = ObjectSearch::getID<framework::InterfaceSprite>("gametimer_container");
    auto gameTimer = ObjectSearch::getID<scene::GameTimer>("gametimer");
    static_cast<void>(ObjectSearch::getID<scene::InfoTopKeyValue>("game_ptscounter")); // must be there
    ObjectSearch::getID<scene::InfoTopKeyValue>("windbar_text")->update("Wind", "0%");
    auto worldCounter = ObjectSearch::getID<scene::InfoTopKeyValue>("game_mapcounter");
    // Unlike the first timer, this one is not fetched from the interface but made here. The
    // information display and the view both receive the same object.
    auto gameTimer2 = std::make_shared<scene::GameTimer>();
    ObjectSearch::getID<scene::InfoTopKeyValue>("btn_weapon_label")->update("Weapons", "");
    auto weaponLabel = ObjectSearch::getID<framework::InterfaceSprite>("btn_weapon_label_container");
    auto btnPause = ObjectSearch::getID<framework::TouchButton>("btn_pause");
    auto btnWeapon = ObjectSearch::getID<framework::TouchButton>("btn_weapon_container");
    auto windContainer = ObjectSearch::getID<framework::InterfaceSprite>("windbar_container");
    framework::ClickableSprite::preventMouseEvent(*windContainer, true);
    framework::ClickableSprite::preventMouseEvent(*timerContainer, true);
    auto btnShoot = ObjectSearch::getID<framework::TouchButton>("btn_shoot");
    auto shootBar = ObjectSearch::getID<scene::ShootBar>("shoot_bar");
    world->addChild(effects);

    // The world has the factor 1 and the background 0.3, so the two layers respond to the camera
    // by different amounts. The top layer is not handed over, which leaves the fire zone out of
    // the camera's reach.
    scene::Camera camera({{world, 1}, {background, 0.3}});
    _cameraman = std::make_shared<scene::Cameraman>(
        camera, platform::Point{records::ScreenSizeDerir::width(), records::ScreenSizeDerir::height()});

    auto shotScene = std::make_shared<scene::MatchShotScene>(_dinfoGroupA, _dinfoGroupB, shootBar);
    _gameEngine = std::make_shared<sim::GameEngine>(Const::FRAME_RATE, world.get(), _charA, _charB, shotScene);
    // Gives the engine a weapon definition from the start, so that it is not without one before a
    // match or the picker sets another.
    _gameEngine->setCurWeaponDef(_weaponDefinitions->get(sim::BananaWeapon::ID));
    // The scene objects are passed dereferenced, not as shared pointers. What keeps them alive is
    // the display tree and the members of this class, so neither may drop them while the
    // controller is in use.
    _humanCont = std::make_shared<play::HumanController>(*stage(), *btnShoot, *fireZone, *_cameraman, *_gamestage);
    _computerCont = std::make_shared<play::ComputerController>();
    _humanCont->setShootBar(*shootBar);
    _computerCont->setShootBar(*shootBar);

    auto picker = ObjectSearch::getID<ASCodeWeapon>("ascodeweapon");
    picker->initWeapons(_weaponDefinitions);
    play::AIComputer::init(*_gameEngine);

    scene::AnimManager::init({effects, effects, world, top, background}, {_charA, _charB}, false);
    scene::InfoDisplayManager::init(*_gameinfo, gameTimer2);
    // The wind texts come from the map generator, so this must stay after `MapGenerator::init`.
    scene::HelpManager::init(
        {_gameinfo, _humanCont, btnShoot, shootBar, _cameraman, windContainer, play::MapGenerator::windTexts()});

    _view = std::make_shared<game::SceneMatchView>(
        game::SceneMatchView::Widgets{world, _cameraman, mapBG, _dinfoGroupA, _dinfoGroupB, shootBar, windbar, windbar2,
                                      weaponLabel, gameTimer, gameTimer2, btnShoot, btnPause, btnWeapon, worldCounter});
    // Last of the set-up calls, because it takes the finished engine, map, characters,
    // controllers, picker and view. From here on this class runs a match through the sequencer's
    // static functions and leaves turns and shots to it.
    game::LocalGameSequencer::init({_gameEngine, _map, _charA, _charB, _humanCont, _computerCont, picker, _view});

    using events::BroadCaster;
    using events::OnlineGameEvent;
    // The listeners are bound to `this`, so the object must live as long as events can be
    // dispatched. The game-over event comes here for both modes, and `onGameOver` tells them apart
    // by the event's own mode.
    BroadCaster::addEventListener(events::MainEvent::GAME_OVER, {this, &ASCodeGame::onGameOver});
    BroadCaster::addEventListener(OnlineGameEvent::OPPONENT_IDDLE, {this, &ASCodeGame::onOpponentIddle});
    BroadCaster::addEventListener(OnlineGameEvent::MAX_WAITING_INVITATION, {this, &ASCodeGame::onMaxWaitingInvitation});
    BroadCaster::addEventListener(OnlineGameEvent::OPPONENT_QUIT_GAME, {this, &ASCodeGame::onOpponentQuitGame});
    BroadCaster::addEventListener(OnlineGameEvent::CONNEXION_LOST_INGAME, {this, &ASCodeGame::onConnexionLostIngame});
    BroadCaster::addEventListener(OnlineGameEvent::INVITATION_CANCEL, {this, &ASCodeGame::onInvitationCancel});
    BroadCaster::addEventListener(OnlineGameEvent::INFO_GAMEOVER_SENT, {this, &ASCodeGame::onInfoGameOverSent});
    BroadCaster::addEventListener(OnlineGameEvent::TIMEOUT, {this, &ASCodeGame::onTimeout});
    BroadCaster::addEventListener(OnlineGameEvent::HERO_KICKOUT, {this, &ASCodeGame::onHeroKickout});
    // On a phone or tablet the program can go to the background while it still runs: the music
    // stops and the check for invitations is switched off until the program is active again. A
    // computer gets neither listener.
    if (framework::DeviceType::getType() != framework::DeviceType::COMPUTER) {
        stage()->addEventListener("activate", [] { net::NetworkManager::enableCheckInvite2(true, true); });
        stage()->addEventListener("deactivate", [] {
            framework::SoundPlayer::stopChannel(MUSIC_CHANNEL);
            net::NetworkManager::enableCheckInvite2(false);
        });
    }
    _ascodelm = ObjectSearch::getID<ASCodeLocalMode>("ascodelm");
    // With false the menu's background is not told to play, as no match has paused it yet.
    hideGame(false);
    framework::Profiler::end("exec", "ASCodeGame");
    if constexpr (framework::Profiler::ENABLED) {
        tr(framework::Profiler::getBilan());
    }
}

// Before `exec` there is no scene, and the answer is false rather than a null access.
bool ASCodeGame::sceneVisible() const {
    return _gamestage && _gamestage->visible();
}

// Switches from menu to match: the menu's background is paused while the scene covers it, and the
// loading screen goes. `hideGame` is the reverse, so a node added to one belongs in the other too.
void ASCodeGame::showGame() {
    _gamestage->setVisible(true);
    _gameui->setVisible(true);
    _gameui2->setVisible(true);
    ObjectSearch::getID<BackgroundUI>("backgroundUI")->pause(true);
    ObjectSearch::getID<platform::Node>("mainLoadingScreen")->setVisible(false);
    InterfaceUpdate::setPopupOverVisible(true);
}

// Changes what is seen, not the match: ending it is left to `quitGame`. Since it sets fixed
// values, a second call does no harm, as when `onClickQuit` calls it after `quitGame` has.
void ASCodeGame::hideGame(bool playBG) {
    _gamestage->setVisible(false);
    _gameui->setVisible(false);
    _gameui2->setVisible(false);
    if (playBG) {
        ObjectSearch::getID<BackgroundUI>("backgroundUI")->pause(false);
    }
    ObjectSearch::getID<platform::Node>("mainLoadingScreen")->setVisible(true);
    InterfaceUpdate::setPopupOverVisible(false);
}

void ASCodeGame::startMusic() {
    framework::SoundPlayer::play(MUSIC, 1, true, MUSIC_CHANNEL);
}

// The hero takes side A, the computer side B. The work is split by time: the screen changes at
// once, the scene appears and the match is set up after 250 ms, and it starts after 750 ms. The
// start must stay later than the set-up, which creates what it starts.
void ASCodeGame::startLocalGame(int indexmap) {
    screens().goto_screen("game", -1, false);
    _curindexmap = indexmap;
    net::NetworkManager::enableCheckInvite(true);
    _dataA = heroFromStore("nb_pts");
    // The computer has level 0, and `onGameOver` leaves a level of 0 as it is instead of working
    // one out from the points.
    _dataB = std::make_shared<records::PlayerData>("Computer", 0, 0, 0, 0);
    _dataHero = _dataA;
    _dataOpponent = _dataB;
    _gameMode = Const::MODE_LOCAL;
    InterfaceUpdate::setPopupReplayInfoPlayer(*_dataA, *_dataB, false, false);
    InterfaceUpdate::setIngameVederaInfo(*_dataA, *_dataB, *_dataOpponent);
    InterfaceUpdate::setPtsCounterInGame(*_dataA);
    InterfaceUpdate::displaySessionScore(false);
    startMusic();
    InterfaceUpdate::setHeaderGameMode(Const::MODE_LOCAL);
    game::LocalGameSequencer::resetSession();
    game::LocalGameSequencer::resetGame();
    DelayManager::add("", 250, [this, indexmap] {
        showGame();
        game::LocalGameSequencer::initGame("A", indexmap, true, _dataA, _dataB, false, Const::MODE_LOCAL, nullptr);
    });
    DelayManager::add("", 750, [] { game::LocalGameSequencer::startGame(); });
}

// The session scores are not reset here, so they go on counting when the same two players meet
// again. They return to 0 when a game is quit, when the opponent leaves or when a new opponent is
// sought.
void ASCodeGame::startOnlineGame(std::shared_ptr<records::GameData> gameData,
                                 std::shared_ptr<records::PlayerData> opponent) {
    screens().goto_screen("game", -1, false);
    _dataHero = heroFromStore("nb_pts_save");
    _dataHero->id = Cookie::getValue("id_user").toText();
    _dataOpponent = std::move(opponent);
    // Against a bot the check for other invitations stays on; against a person it is switched off
    // for the match.
    net::NetworkManager::enableCheckInvite(_dataOpponent->is_bot);
    InterfaceUpdate::displaySessionScore(true);
    InterfaceUpdate::setSessionScore(std::to_string(_sessionScoreA), std::to_string(_sessionScoreB));
    // Both sides point at the records of hero and opponent, not at copies, so the points and
    // levels that `onGameOver` writes through `_dataHero` also appear in `_dataA` or `_dataB`. The
    // id must be "A" or "B": with another value both sides would be the opponent.
    _dataA = gameData->id_hero == "A" ? _dataHero : _dataOpponent;
    _dataB = gameData->id_hero == "B" ? _dataHero : _dataOpponent;
    _gameData = std::move(gameData);
    _gameMode = Const::MODE_ONLINE;
    // 0 means that no bot has accepted a replay yet. A time left from an earlier match would make
    // `onClickPlayAgain` take the new bot's offer for an expired one.
    _tsFakebotAccept = 0;
    InterfaceUpdate::setPopupReplayInfoPlayer(*_dataHero, *_dataOpponent, true, true);
    InterfaceUpdate::setIngameVederaInfo(*_dataA, *_dataB, *_dataOpponent);
    InterfaceUpdate::setPtsCounterInGame(*_dataHero);
    startMusic();
    InterfaceUpdate::setHeaderGameMode(Const::MODE_ONLINE);
    game::LocalGameSequencer::resetSession();
    game::LocalGameSequencer::resetGame();
    showGame();
    // No practice map applies, hence the index -1; the game data goes along instead.
    game::LocalGameSequencer::initGame(_gameData->id_hero, -1, true, _dataA, _dataB, false, Const::MODE_ONLINE,
                                       _gameData);
    // The popup that was open during the invitation closes after the start, so the player does not
    // see a scene that has not begun.
    DelayManager::add("", 10, [] {
        game::LocalGameSequencer::startGame();
        screens().goto_popup(std::string(ASCodeState::POPUP_NONE));
    });
}

// With -1 the page shown is that of the furthest map reached, as stored; `quitGame` passes the map
// just played instead.
void ASCodeGame::gotoLocalScreen(int indexmapcomplete) {
    screens().goto_screen("local_mode", -1);
    if (indexmapcomplete == -1) {
        indexmapcomplete = Cookie::getValue("index_map_complete").toInt();
    }
    _ascodelm->gotoLevelPage(indexmapcomplete);
}

// The match stops before the popup opens, so no time runs behind it. The music is paused, not
// stopped, which lets `onClickResume` go on from the same place.
void ASCodeGame::onClickPause() {
    game::LocalGameSequencer::pause(true);
    InterfaceUpdate::setPopupGameConfig("pause");
    screens().goto_popup("popup_game");
    framework::SoundPlayer::pauseChannel(MUSIC_CHANNEL);
}

void ASCodeGame::onClickResume() {
    screens().goto_popup(std::string(ASCodeState::POPUP_NONE));
    game::LocalGameSequencer::pause(false);
    framework::SoundPlayer::playChannel(MUSIC_CHANNEL);
}

// Besides being shown, the two scores serve `fakebotAnswerPlayAgain` as a measure of how long the
// session with this opponent has lasted.
void ASCodeGame::resetSessionScores() {
    _sessionScoreA = 0;
    _sessionScoreB = 0;
}

void ASCodeGame::quitGameFromOutside() {
    quitGame(std::string(Const::MODE_ONLINE));
}

// Settles a finished match in this order: winner, progress and points, levels, store, message to
// the server, session scores, perhaps an advertisement, and after a delay the popup. It is reached
// again through `onAfterOpponentIddle`, which dispatches a kept event once the player has closed
// the warning.
void ASCodeGame::onGameOver(events::MainEvent& event) {
    const bool online = event.gameMode == Const::MODE_ONLINE;
    const std::string heroSide = online && event.gameData ? event.gameData->id_hero : "A";
    // A draw has an empty winner. As the hero's side is a letter, the first test then fails, so a
    // draw is not also a win.
    _herowon = event.idwinner == heroSide;
    _draw = event.idwinner.empty();
    net::NetworkManager::enableCheckInvite(false);
    if (ObjectSearch::idExists("ascoderank")) {
        ObjectSearch::getID("ascoderank")->setProperty("needUpdateRank", true);
    }
    if (!online) {
        // Whatever a sync or a share brought meanwhile counts, not the points of the match's start.
        const std::shared_ptr<records::PlayerData> stored = heroFromStore("nb_pts");
        _dataHero->nb_pts = stored->nb_pts;
        _dataHero->level = stored->level;
    }
    int ptsHero = event.ptsHero;
    if (_herowon) {
        // Counts of the store are held before they are summed, as its points are.
        Cookie::setValue("index_rate_popup", platform::clampToInt(Cookie::getValue("index_rate_popup").toNumber()) + 1);
        if (!online) {
            const int progress = Cookie::getValue("index_map_complete").toInt();
            // A win moves on to the next map, so "play again" starts that one, while a loss
            // repeats the same map. With a stored progress of 4, winning map 4 gives 5, which is
            // stored and unlocked; winning map 2 again gives 3 and unlocks nothing.
            ++_curindexmap;
            if (_curindexmap > progress) {
                Cookie::setValue("index_map_complete", _curindexmap);
                _ascodelm->unlockMap(_curindexmap);
            }
            const double max = Cookie::getValue("max_pts_local").toNumber();
            // Cuts a practice win at the limit. With a limit of 100, a player at 95 who wins 10
            // gets 5; one who already has 120 gets 0, not -20. A limit that is not a finite number
            // sets no bound.
            if (std::isfinite(max) && _dataHero->nb_pts + ptsHero > max) {
                ptsHero = std::max(0, platform::clampToInt(max, 0) - _dataHero->nb_pts);
            }
        }
    }
    // The index was already raised by a win, so `NB_MAP` means one past the last map, `NB_MAP -
    // 1`: the last map has been won.
    _endGame = !online && _curindexmap == ASCodeLocalMode::NB_MAP;
    InterfaceUpdate::setPopupGameConfig("replay");
    InterfaceUpdate::setPopupReplayInfoRound(_herowon, _draw, ptsHero, event.ptsOpponent, event.opponent_iddle,
                                             event.hero_kickout, *_dataHero, *_dataOpponent, event.gameMode, _endGame);
    const int heroPoints = std::max(Const::NB_PTS_MIN, _dataHero->nb_pts + ptsHero);
    // The lower bound holds for the hero in both modes but for the opponent online alone, as the
    // computer's points are a plain sum that starts at 0.
    const int opponentPoints = online ? std::max(Const::NB_PTS_MIN, _dataOpponent->nb_pts + event.ptsOpponent)
                                      : _dataOpponent->nb_pts + event.ptsOpponent;
    // In these members A means the hero and B the opponent, whichever side the hero played. The
    // same holds for the level changes and the session scores, but not for `_dataA` and `_dataB`,
    // which are the sides of the match.
    _ptstartA = _dataHero->nb_pts;
    _ptendA = heroPoints;
    _ptstartB = _dataOpponent->nb_pts;
    _ptendB = opponentPoints;
    // The hero's old level comes from the store, while the opponent's comes from its record. A
    // level of 0 stays 0; otherwise going from 3 to a calculated 4 gives a change of 1, and from 3
    // to 2 gives -1.
    const int oldLevelA = platform::clampToInt(Cookie::getValue("level").toNumber());
    const int oldLevelB = _dataOpponent->level;
    const int newLevelA = oldLevelA == 0 ? 0 : records::LevelCalculation::getLevel(heroPoints);
    const int newLevelB = oldLevelB == 0 ? 0 : records::LevelCalculation::getLevel(opponentPoints);
    _deltaLevelA = newLevelA - oldLevelA;
    _deltaLevelB = newLevelB - oldLevelB;
    _dataHero->level = newLevelA;
    _dataOpponent->level = newLevelB;
    // Must stand between the two updates: the levels are already new, but the points are still the
    // old ones, because the popup later counts them up or down to the new values.
    InterfaceUpdate::setPopupReplayInfoPlayer(*_dataHero, *_dataOpponent, true, online);
    _dataHero->nb_pts = heroPoints;
    _dataOpponent->nb_pts = opponentPoints;
    Cookie::setValue("nb_pts", heroPoints);
    Cookie::setValue("level", newLevelA);
    // The level-up popup offers the picker at once: the weapon that it announces must be free there.
    ObjectSearch::getID<ASCodeWeapon>("ascodeweapon")->setLevel(heroSide, newLevelA);
    if (online && event.gameData) {
        // Filled now and captured by value, so the delayed message describes this match even if
        // the records are replaced before it goes.
        net::GameOverInfo info;
        info.idUser = _dataHero->id.value_or("");
        info.idOpponent = _dataOpponent->id.value_or("");
        info.idHero = event.gameData->id_hero;
        info.idGame = event.gameData->id;
        info.idWinner = event.idwinner;
        // Here the sides are those of the match, as the server is also told which of them is the
        // hero. They already hold the new points and levels, since they share the records changed
        // above.
        info.sideA = {_dataA->nb_pts, _dataA->level, _dataA->nb_shoot_game};
        info.sideB = {_dataB->nb_pts, _dataB->level, _dataB->nb_shoot_game};
        info.opponentIddle = event.opponent_iddle;
        info.timeout = event.hero_kickout;
        DelayManager::add("", 5, [info] { net::NetworkManager::sendGameOverInfo(info); });
        // A draw counts as a won game in the player's statistics.
        Cookie::addValue(_herowon || _draw ? "nb_game_won" : "nb_game_lost", 1);
        Cookie::addValue("nb_shoot", _dataHero->nb_shoot_game);
        // A bot answers the question of a replay by itself after 1 to 5 seconds, as a person would
        // take some time.
        if (_dataOpponent->is_bot) {
            // Taken now: by the time the answer goes, another opponent may be on the screen.
            DelayManager::add("", framework::Math2::random(1000, 5000),
                              [this, idBot = _dataOpponent->id.value_or(""), botLevel = _dataOpponent->level,
                               idPlayer = _dataHero->id.value_or(""), idGame = event.gameData->id] {
                                  fakebotAnswerPlayAgain(idBot, botLevel, idPlayer, idGame);
                              });
        }
        // A draw raises both scores, so the sum that the bot's answer looks at grows by 2 instead
        // of 1.
        if (_draw) {
            ++_sessionScoreA;
            ++_sessionScoreB;
        } else if (_herowon) {
            ++_sessionScoreA;
        } else {
            ++_sessionScoreB;
        }
        InterfaceUpdate::displaySessionScore(true);
        InterfaceUpdate::setSessionScore(std::to_string(_sessionScoreA), std::to_string(_sessionScoreB));
    } else {
        InterfaceUpdate::displaySessionScore(false);
    }
    // One save after the changes above, so that progress, points, level and statistics go to the
    // store together.
    Cookie::save();

    double chance = 0;
    if (online) {
        chance = onlineConstNumber(_herowon ? "frad_on_w" : "frad_on_l");
    } else {
        chance = onlineConstNumber(_herowon ? "frad_of_w" : "frad_of_l");
        // The index counts after the rise of a win: winning map 2 leaves 3 and shows no
        // advertisement, winning map 3 leaves 4 and may show one.
        if (_curindexmap <= 3) {
            chance = 0;
        }
    }
    // A match that ended by turn 2 was too short to be followed by an advertisement, whatever the
    // chance was.
    if (game::LocalGameSequencer::indexTurn() <= 2) {
        chance = 0;
    }
    if (framework::Math2::getRandProbability(chance) &&
        framework::DeviceType::getType() != framework::DeviceType::COMPUTER) {
        net::AdsUtils::showInterstitial();
    }

    // The callback reads the members when it runs, not as they were when it was scheduled. It then
    // opens one popup of three: rating first, then level-up, then replay.
    DelayManager::add("", event.time_before_popup, [this] {
        InterfaceUpdate::setIngameVederaInfo(*_dataA, *_dataB, *_dataOpponent);
        InterfaceUpdate::setPtsCounterInGame(*_dataHero);
        // With the stored rank: an empty one would hide it from the home screen until the next sync, which a practice
        // match never brings.
        InterfaceUpdate::updateInfoUser("", Cookie::getValue("rank").toText(),
                                        Cookie::getValue("total_player").toText(), std::to_string(_dataHero->nb_pts),
                                        _dataHero->level);
        InterfaceUpdate::setPopupOverVisible(false);
        const int newLevel = _dataHero->level;
        // "max_level" keeps a level from being announced twice: after reaching 5, falling to 4 and
        // climbing back to 5, the test 5 > 5 fails and nothing is posted.
        if (framework::DeviceType::getType() == framework::DeviceType::COMPUTER &&
            ObjectSearch::hostvars("is_online") == "1" && _herowon && _deltaLevelA > 0 &&
            newLevel > Cookie::getValue("max_level").toInt()) {
            Cookie::setValue("max_level", newLevel);
            net::FacebookUtils::postLevelWall(_dataHero->nickname, newLevel, _dataHero->rank);
        }
        // Counts wins of both modes. The rating popup comes when the count equals one of the
        // listed numbers, not when it passes it, and no longer once "rate" is set in the store.
        const int rateIndex = Cookie::getValue("index_rate_popup").toInt();
        const auto& rates = Const::TAB_INDEXES_RATE_POPUP;
        const auto& unlocks = Const::TAB_LEVEL_UNLOCK_WEAPON;
        // The two tables run in parallel: a level found at position 1 unlocks the weapon id at
        // position 1. They must keep the same length and order, as `at` throws when the id is
        // missing.
        const auto unlock = std::find(unlocks.begin(), unlocks.end(), newLevel);
        if (_herowon && !Cookie::getValue("rate").toBool() &&
            std::find(rates.begin(), rates.end(), rateIndex) != rates.end()) {
            screens().goto_popup("popup_rate");
        } else if (_deltaLevelA > 0 && unlock != unlocks.end()) {
            InterfaceUpdate::setPopupLevel1Detail(
                Const::TAB_WEAPONS_ID.at(static_cast<std::size_t>(std::distance(unlocks.begin(), unlock))));
            // The points animation is not started here, as the replay popup is not on the screen.
            // `onBackToPopupWeapon` starts it from the kept numbers when the player gets there.
            screens().goto_popup("popup_levelup");
            InterfaceUpdate::showClickBtnWeapon(true);
        } else {
            screens().goto_popup("popup_game");
            onDisplayPopupReplay(_ptstartA, _ptendA, _ptstartB, _ptendB, _deltaLevelA, _deltaLevelB);
        }
    });
}

// Plays the result in steps that do not overlap at their start: points after 350 ms, the hero's
// level after 900 ms, the opponent's after 1600 ms. An unchanged level is skipped, and a lost one
// is shown without the sound of winning.
void ASCodeGame::onDisplayPopupReplay(double startA, double endA, double startB, double endB, int deltaA, int deltaB) {
    DelayManager::add("", 350, [=] { InterfaceUpdate::tweenAllPts(startA, endA, startB, endB); });
    if (deltaA != 0) {
        DelayManager::add("", 900, [deltaA] {
            InterfaceUpdate::setPopupReplayLevelChange("A", deltaA);
            if (deltaA > 0) {
                framework::SoundPlayer::play("sound/ui/win_level.mp3");
            }
        });
    }
    if (deltaB != 0) {
        DelayManager::add("", 1600, [deltaB] {
            InterfaceUpdate::setPopupReplayLevelChange("B", deltaB);
            if (deltaB > 0) {
                framework::SoundPlayer::play("sound/ui/win_level.mp3");
            }
        });
    }
}

void ASCodeGame::onBackToPopupWeapon() {
    screens().goto_popup("popup_game");
    onDisplayPopupReplay(_ptstartA, _ptendA, _ptstartB, _ptendB, _deltaLevelA, _deltaLevelB);
    InterfaceUpdate::showClickBtnWeapon(false);
}

// Brings the ranks after the match. The records still hold the ranks from its start, which gives
// the popup an old and a new value to show; without a record the old rank is 0.
void ASCodeGame::onInfoGameOverSent(events::OnlineGameEvent& event) {
    Cookie::setValue("rank", event.rank);
    Cookie::setValue("total_player", event.total_player);
    InterfaceUpdate::updateInfoUser("", event.rank, event.total_player, "", -1);
    const std::string oldRank = std::to_string(_dataHero ? _dataHero->rank : 0);
    const std::string oldRankOp = std::to_string(_dataOpponent ? _dataOpponent->rank : 0);
    const std::string total = event.total_player;
    const std::string rankOp = event.rank_op;
    // If the hero's rank changed, it is shown at 100 ms and the opponent's waits until 1500 ms, so
    // that one follows the other. If not, the opponent's comes at 400 ms without an empty pause.
    double opponentAt = 400;
    if (oldRank != event.rank) {
        // These calls belong to the group "game", which `quitGame` resets, so they do not touch
        // the popup after the player has left. Calls with the empty group name are not covered by
        // that reset.
        DelayManager::add("game", 100, [oldRank, rank = event.rank, total] {
            InterfaceUpdate::setPopupReplayRank("A", oldRank, rank, total);
        });
        opponentAt = 1500;
    }
    DelayManager::add("game", opponentAt, [oldRankOp, rankOp, total] {
        InterfaceUpdate::setPopupReplayRank("B", oldRankOp, rankOp, total);
    });
}

// 1 means yes, and other values leave the game. A yes in practice starts the next match here;
// online it sends an invitation and waits for the answer.
void ASCodeGame::onClickPlayAgain(int answer) {
    if (answer == 1) {
        // Remembered for `onMaxWaitingInvitation`: if this invitation stays unanswered, a search
        // for another opponent begins by itself.
        _replayAfterGameOver = true;
        setLoadingTextVisible(true);
        DelayManager::add("", 1000, [] { setLoadingTextVisible(false); });
        if (game::LocalGameSequencer::gameMode() == Const::MODE_LOCAL) {
            // After the last map there is nothing left to play: the game is quit, which leads to
            // the practice screen, and the online screen then takes its place.
            if (_curindexmap >= ASCodeLocalMode::NB_MAP) {
                onClickQuit();
                setLoadingTextVisible(false);
                screens().goto_screen("online_mode", 1);
            } else {
                screens().goto_popup(std::string(ASCodeState::POPUP_NONE));
                // The game is reset but not the session, unlike in `startLocalGame`, and the same
                // two records go on. The index is read in the delayed call and already points at
                // the next map after a win.
                game::LocalGameSequencer::resetGame();
                DelayManager::add("", 250, [this] {
                    showGame();
                    game::LocalGameSequencer::initGame("A", _curindexmap, false, _dataA, _dataB, false,
                                                       Const::MODE_LOCAL, nullptr);
                });
                DelayManager::add("", 750, [] { game::LocalGameSequencer::startGame(); });
            }
        } else if (_dataOpponent->is_bot && _tsFakebotAccept != 0 &&
                   platform::Loop::unixTimeMs() - _tsFakebotAccept > FAKEBOT_ACCEPT_LIFE_MS) {
            // The bot did accept, but too long ago: 15001 ms after its answer the case is handled
            // as if it had left, at 15000 ms the invitation still goes out. A time of 0, no answer
            // yet, also leads to the invitation.
            events::BroadCaster::dispatchEvent(events::OnlineGameEvent(events::OnlineGameEvent::OPPONENT_QUIT_GAME));
        } else {
            // The finished game's id goes with the invitation, or -1 when there is none.
            net::NetworkManager::inviteFriend(Cookie::getValue("id_user").toText(), Cookie::getValue("level").toInt(),
                                              Cookie::getValue("nb_pts").toInt(), _dataOpponent->id.value_or(""),
                                              Const::MAX_STEP_INVITATION_LOOP_INGAME, _gameData ? _gameData->id : -1,
                                              Const::INVITE_INGAME);
            screens().goto_popup("popup_waiting");
            InterfaceUpdate::setPopupWaitingTitle(framework::Constantes::get("texts.TEXT_WAITING_INVITE").toText() +
                                                  framework::StrUtils::escapeHtml(_dataOpponent->nickname));
            // A filled id tells `onMaxWaitingInvitation` that a known opponent was asked, and the
            // nickname goes into its text. A random search is recognised by an empty id.
            framework::Sessions::set("id_opponent", _dataOpponent->id.value_or(""));
            framework::Sessions::set("nickname_opponent", _dataOpponent->nickname);
        }
    } else {
        // Copied before `quitGame`, which finishes the match in the sequencer: the test after it
        // needs the mode that the match had.
        const std::string mode = game::LocalGameSequencer::gameMode();
        quitGame(mode);
        if (mode == Const::MODE_ONLINE && _gameData) {
            net::NetworkManager::quitOnlineGame(Cookie::getValue("id_user").toText(), _dataOpponent->id.value_or(""),
                                                _gameData->id);
        }
    }
    // Holds for both answers. In a practice replay the scene disappears now and comes back when
    // the delayed `showGame` runs after 250 ms.
    hideGame();
}

void ASCodeGame::onClickQuit() {
    const std::string mode = game::LocalGameSequencer::gameMode();
    quitGame(mode);
    if (mode == Const::MODE_ONLINE && _gameData && _dataOpponent) {
        // Sent after `quitGame`, whose `stopAll` has then already run and cannot stop this
        // message.
        net::NetworkManager::quitOnlineGame(Cookie::getValue("id_user").toText(), _dataOpponent->id.value_or(""),
                                            _gameData->id);
    }
    hideGame();
}

// The common way out of a match. A mode other than the two known ones changes no screen, but the
// scores, the store, the delayed calls and the music are still cleaned up.
void ASCodeGame::quitGame(const std::string& mode) {
    endReplay();
    if (InterfaceUpdate::weaponButtonLifted()) {
        InterfaceUpdate::showClickBtnWeapon(false);
    }
    if (mode == Const::MODE_ONLINE) {
        screens().goto_popup(std::string(ASCodeState::POPUP_NONE));
        screens().goto_screen("online_mode", 1);
        net::NetworkManager::stopAll();
        // Must follow `stopAll`, so that the check for invitations is on again when the player is
        // back on the online screen.
        net::NetworkManager::enableCheckInvite(true, true);
    } else if (mode == Const::MODE_LOCAL) {
        screens().goto_popup(std::string(ASCodeState::POPUP_NONE));
        // After the last map the index is one too high for a page, so it is taken back to the last
        // one, `NB_MAP - 1`.
        gotoLocalScreen(_curindexmap >= ASCodeLocalMode::NB_MAP ? ASCodeLocalMode::NB_MAP - 1 : _curindexmap);
    }
    if (framework::Math2::getRandProbability(0.6)) {
        screens().goto_popup("popup_promotion");
    }
    resetSessionScores();
    // Works the level out again from the stored points, so that the store and the home screen
    // agree whichever way the match ended.
    const int level = records::LevelCalculation::getLevel(Cookie::getValue("nb_pts").toInt());
    Cookie::setValue("level", level);
    Cookie::save();
    InterfaceUpdate::updateInfoUser("", Cookie::getValue("rank").toText(), Cookie::getValue("total_player").toText(),
                                    Cookie::getValue("nb_pts").toText(), level);
    scene::InfoDisplayManager::hide_round_info();
    DelayManager::resetGroup("game");
    game::LocalGameSequencer::finishGame();
    framework::SoundPlayer::stopChannel(MUSIC_CHANNEL);
    hideGame();
}

// Sends a bot's answer to a replay. The arguments are copies taken at the end of the match,
// because the members may belong to another match by now; the session scores are read when it
// runs.
void ASCodeGame::fakebotAnswerPlayAgain(std::string idBot, int botLevel, std::string idPlayer, int idGame) {
    const int games = _sessionScoreA + _sessionScoreB;
    // After one decided game the sum is 1 and the bot accepts without a draw of chance; from 2 on
    // the constant decides. If the player has quit meanwhile, the scores are 0 and the bot accepts
    // too.
    if (games <= 1 || framework::Math2::getRandProbability(onlineConstNumber("fb_replay"))) {
        // The answer goes even after the player has left its game, but its time belongs to that game's replay: a
        // match against another bot, started meanwhile, would take it for its own bot's acceptance, and a replay
        // asked for before that bot answers would say that it left.
        if (_gameData && _gameData->id == idGame) {
            _tsFakebotAccept = platform::Loop::unixTimeMs();
        }
        net::NetworkManager::fakeBotInvite(idBot, botLevel, idPlayer);
    } else {
        // A refusal is sent as the bot leaving the game, so the bot's id stands in the first place
        // and the player's in the second.
        net::NetworkManager::quitOnlineGame(idBot, idPlayer, idGame);
    }
}

// The match ends at once, but its result waits: closing the warning runs `onAfterOpponentIddle`,
// which dispatches the game-over event. An event without opponent data gives an empty nickname.
void ASCodeGame::onOpponentIddle(events::OnlineGameEvent& event) {
    net::NetworkManager::stopAll();
    game::LocalGameSequencer::finishGame();
    const std::string nickname = event.data_opponent ? event.data_opponent->nickname : "";
    InterfaceUpdate::setPopupWarning(
        framework::StrUtils::escapeHtml(nickname) + framework::Constantes::get("texts.local_replay.iddle").toText(),
        [this] { onAfterOpponentIddle(); }, nullptr, 1);
    screens().goto_popup("popup_warning");
}

void ASCodeGame::onHeroKickout(events::OnlineGameEvent& /*event*/) {
    net::NetworkManager::stopAll();
    InterfaceUpdate::setPopupWarning(
        framework::Constantes::get("texts.network.hero_kickout").toText(), [this] { onAfterOpponentIddle(); }, nullptr,
        1);
    screens().goto_popup("popup_warning");
}

void ASCodeGame::onAfterOpponentIddle() {
    screens().goto_popup("popup_game");
    if (const std::shared_ptr<events::MainEvent>& gameOver = game::LocalGameSequencer::evt_gameover_iddle()) {
        // A copy, because the handlers receive an event they may change and the sequencer's own
        // could be replaced while they run. `onGameOver` then settles the match as usual; without
        // a kept event nothing is dispatched.
        events::MainEvent copy = *gameOver;
        events::BroadCaster::dispatchEvent(copy);
    }
}

void ASCodeGame::onMaxWaitingInvitation() {
    screens().goto_popup("popup_warning");
    // Three cases: an empty id is a random search without result, a known opponent asked for a
    // replay is replaced by a new search, and a known opponent invited otherwise just gets the
    // warning closed. A missing id counts as a known opponent.
    if (framework::Sessions::isset("id_opponent") && framework::Sessions::get("id_opponent").toText().empty()) {
        InterfaceUpdate::setPopupWarning(
            framework::Constantes::get("texts.network.no_answer_invite_random").toText(),
            [this] { clickAfterErrorOnlineGame(); }, nullptr, 1);
    } else {
        const std::string text =
            framework::Constantes::get("texts.network.no_answer_invite_friend").toText() +
            framework::StrUtils::escapeHtml(framework::Sessions::isset("nickname_opponent")
                                                ? framework::Sessions::get("nickname_opponent").toText()
                                                : "");
        if (_replayAfterGameOver) {
            InterfaceUpdate::setPopupWarning(text, nullptr, nullptr, 0);
            // The search finds another opponent: a score kept from this one would be shown against the next, and
            // would count as games of that session in a bot's answer to a replay.
            DelayManager::add("", 1000, [this] {
                resetSessionScores();
                ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickInviteRandom();
            });
        } else {
            InterfaceUpdate::setPopupWarning(
                text, [] { screens().goto_popup(std::string(ASCodeState::POPUP_NONE)); }, nullptr, 1);
        }
    }
    endReplay();
}

void ASCodeGame::endReplay() {
    // A later unanswered invitation must not start a search by itself.
    _replayAfterGameOver = false;
}

void ASCodeGame::onOpponentQuitGame() {
    endReplay();
    resetSessionScores();
    const std::string nickname = _dataOpponent ? _dataOpponent->nickname : "Your opponent";
    // No callback is given, as the warning needs no click: the search for another opponent starts
    // by itself after a second.
    InterfaceUpdate::setPopupWarning(framework::StrUtils::escapeHtml(nickname) +
                                         framework::Constantes::get("texts.network.opponent_quit").toText(),
                                     nullptr, nullptr, 0);
    screens().goto_popup("popup_warning");
    DelayManager::add("", 1000, [] { ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickInviteRandom(); });
}

void ASCodeGame::onConnexionLostIngame() {
    net::NetworkManager::stopAll();
    InterfaceUpdate::setPopupWarning(
        framework::Constantes::get("texts.network.connexion_lost").toText(), [this] { clickAfterErrorOnlineGame(); },
        nullptr, 1);
    screens().goto_popup("popup_warning");
    // The match is paused, not finished, so that it stands still behind the warning. The click on
    // the warning ends it through `clickAfterErrorOnlineGame`.
    game::LocalGameSequencer::pause(true);
    game::LocalGameSequencer::pauseTimer(true);
    InterfaceUpdate::setPopupOverVisible(false);
}

void ASCodeGame::onInvitationCancel() {
    screens().goto_popup(std::string(ASCodeState::POPUP_NONE));
    // The screen changes only if the player is still in the game; one who has gone elsewhere keeps
    // the screen, and just the popup closes.
    if (screens().curscreen() == "game") {
        screens().goto_screen("online_mode", 1);
    }
}

// A popup must not stay open over a turn that has run out. The game popup closes by resuming the
// match, the weapon picker by confirming its current choice; other popups are left alone.
void ASCodeGame::onTimeout() {
    framework::SoundPlayer::play("sound/game/timeout.mp3");
    if (screens().curpopup() == "popup_game") {
        onClickResume();
    } else if (screens().curpopup() == "popup_weapon") {
        ObjectSearch::getID<ASCodeWeapon>("ascodeweapon")->onClickValid();
    }
}

void ASCodeGame::clickAfterErrorOnlineGame() {
    quitGame(std::string(Const::MODE_ONLINE));
}

} // namespace tamblor::shell
