/*
 * Runs a match as a chain of turns, driven by engine events, broadcast events, a frame listener
 * and delayed calls that share one `State`. `init` comes first, then `initGame`, then `startGame`,
 * which begins the first turn. A turn sets the wind, passes through shoot start, launch and end,
 * and then hands over to the other character or ends the match. Offline, the bot's throw is
 * computed here. Online, the status of the hero's shot is paired with that of the opponent's move,
 * which may then be replayed as a turn of its own. The handlers that advance the match do nothing
 * once `started` is false.
 */
#include "game/local_game_sequencer.hpp"

#include "events/broad_caster.hpp"
#include "events/game_event.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "framework/debug/cross_debug.hpp"
#include "framework/delay_manager.hpp"
#include "framework/math2.hpp"
#include "game/character.hpp"
#include "game/controller/ai_computer.hpp"
#include "game/controller/computer_controller.hpp"
#include "game/controller/human_controller.hpp"
#include "game/engine/game_engine.hpp"
#include "game/generation/map_generator.hpp"
#include "game/generation/wind_generator.hpp"
#include "game/map/map.hpp"
#include "game/match_view.hpp"
#include "game/weapon/weapon_definition.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "game/weapon_picker.hpp"
#include "platform/error.hpp"
#include "platform/loop.hpp"
#include "platform/service_state.hpp"
#include "records/const.hpp"
#include "records/game_data.hpp"
#include "records/player_data.hpp"
#include "records/remote_action.hpp"
#include "records/status_action.hpp"

#include <cmath>
#include <map>
#include <numbers>

namespace tamblor::game {
namespace {

using events::GameEvent;
using events::OnlineGameEvent;
using framework::DelayManager;
using records::Const;
using records::RemoteAction;
using records::StatusAction;

constexpr std::string_view GROUP = "game";
constexpr double PI = std::numbers::pi;
constexpr double AIM_LEFT = -0.85 * PI;  ///< Up and to the left, 27° above the horizontal.
constexpr double AIM_RIGHT = -0.15 * PI; ///< Up and to the right.
constexpr double PAN_UNLOCK_MS = 600;
constexpr double BOT_SHOT_MS = 100;
// From the launch event to the moment the weapon leaves the hand; until then the throw can still
// be cancelled through `throwCall`.
constexpr double THROW_MS = 350;
constexpr double SHOOT_END_WIDGETS_MS = 650;
constexpr double FIRE_HINT_MS = 400;
constexpr double WEAK_SHOT_MS = 3000;
constexpr double DEATH_MS = 100;
constexpr double WATER_DROP_MS = 200;
constexpr double CLOSE_BANANA_MS = 400;
constexpr double WIN_SOUND_MS = 350;
constexpr double GAME_OVER_MS = 1000;
constexpr double POPUP_MS = 600;
constexpr double RESOLUTION_MS = 500;
constexpr double REVIVE_MS = 300;
constexpr int WEAK_SHOT_LEVELS = 8; ///< The fire hint after a weak shot, on the levels up to this index.
constexpr int HERO_WIND_TRIES = 4;
constexpr int BOT_WIND_TRIES = 3;

// How a new wind is picked among the tries: the first one for which the bot reports a
// `nbselection3` above 0, or the one with the highest `nbselection3`.
enum class WindMode { FirstPossible, SelectBest };

// The neutral record. `finishOnlineActionHero` reads its status as a move that has not been made
// or received yet.
RemoteAction waiting() {
    return RemoteAction("", platform::UNSET, platform::UNSET, -1, StatusAction::WAITING);
}

// What the match remembers between events and delayed calls. A delayed lambda reads it afresh
// through `state()` and captures by value what has to stay as it was when the call was scheduled.
struct State {
    LocalGameSequencer::Setup setup;
    bool initialised = false;

    bool started = false;
    bool paused = false;
    std::string gameMode;
    std::shared_ptr<records::GameData> gameData;
    int indexmap = -1;
    records::MapRecord objmap;
    // Turns begun so far. `startTurn` raises it at its end, and two turns make a round, hence the
    // halving elsewhere.
    int indexTurn = 0;
    std::shared_ptr<records::PlayerData> dataA, dataB, dataHero, dataOpponent;
    std::shared_ptr<Character> charHero, charOpponent, firstChar, charPlaying, charTarget;
    // Not owned: it points at `setup.human` or `setup.computer` and has to change together with
    // `heroPlaying`.
    play::Controller* controller = nullptr;
    bool heroPlaying = false;
    double botskill = Const::PRACTICE_BOT_SKILL;
    // The first round for which `successByRound` answers true.
    int turnAISuccess = 0;
    // Offline, the throw of the turn that is starting. Online against a bot, the throw prepared
    // during the hero's turn, which `onRemoteActionSent` puts in place of the received angle and
    // power.
    std::optional<play::AIOutput> aiOutput;
    std::map<std::string, double> saveWind; ///< Kept from match to match.
    // Has to be set before `onGameOver`, which picks the points and the sound by it; there an
    // empty id stands for a draw.
    std::string idwinner;
    /// From "shootStart" to the shot's end. The weapon menu stays open and takes choices while fire is held, and a
    /// choice that reached the engine then would judge the flying shot as the weapon chosen: its kill radius, the
    /// stock taken and the close-banana test. A choice made meanwhile reaches the engine at the player's next turn.
    bool shotUnderway = false;

    // The hero's move as the resolution sees it. It stays waiting until the shot has ended,
    // although `heroActionSend` is filled and sent at launch, so an early answer from the opponent
    // cannot settle the round during the flight.
    RemoteAction heroAction = waiting();
    RemoteAction heroActionSend = waiting();
    RemoteAction opAction = waiting();
    std::optional<RemoteAction> replayAction; ///< The opponent's move that this turn replays.
    std::map<std::string, const sim::WeaponDefinition*, std::less<>> weaponDefs; ///< Each weapon that the menu chose.
    // NaN until the wind of the opponent's next move is known.
    double opWind = platform::UNSET;
    bool windAfterShootEnd = false;
    // Both players killed each other this round. The opponent's kill is still replayed, and
    // `onShootEnd` then clears the winner.
    bool draw = false;
    // Once the hero has begun its shot, the end of the timer no longer costs it the match.
    bool heroStartShoot = false;
    std::shared_ptr<events::MainEvent> evtGameoverIddle;
    std::shared_ptr<framework::CrossDebug> crossDebug;

    // The calls that must not reach a finished match.
    DelayManager::CallId throwCall{};
    DelayManager::CallId botShotCall{};
    DelayManager::CallId turnChangeCall{};
    std::vector<DelayManager::CallId> resolutionCalls; ///< A round may have both of its resolutions pending.
};

/// Never destroyed: the scene that it points to lives until the program ends, and must not die before it.
State& state() {
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

MatchView& view() {
    return *state().setup.view;
}

sim::GameEngine& engine() {
    return *state().setup.engine;
}

/// Moves the developer's cross to a shot's first explosion point, when it has one.
void markFirstExplosion(const std::vector<platform::Point>& points) {
    State& s = state();
    if (s.crossDebug && !points.empty()) {
        s.crossDebug->setX(points.front().x);
        s.crossDebug->setY(points.front().y);
    }
}

bool isOnline() {
    return state().gameMode == Const::MODE_ONLINE;
}

// Offline the human has side A; online the game record names the side.
std::string heroSide() {
    return isOnline() && state().gameData ? state().gameData->id_hero : std::string("A");
}

const std::string& nickname(const std::shared_ptr<records::PlayerData>& data) {
    // Static, so that the returned reference stays valid when there is no player record.
    static const std::string none;
    return data ? data->nickname : none;
}

std::shared_ptr<Character> other(const std::shared_ptr<Character>& character) {
    return character == state().setup.charA ? state().setup.charB : state().setup.charA;
}

std::shared_ptr<Character> byId(std::string_view id) {
    return id == "A" ? state().setup.charA : state().setup.charB;
}

// With `turnAISuccess` at 2, turns 0 to 3 belong to rounds 0 and 1 and give false; turn 4 opens
// round 2 and is the first to give true.
bool successByRound() {
    return std::floor(state().indexTurn / 2.0) >= state().turnAISuccess;
}

// Each caller sets the engine's wind first. Who throws at whom is read from `charPlaying` and
// `charTarget`, which is why `prepareFakebotWind` swaps the two for a while.
play::AIOutput runBot(bool success) {
    return play::AIComputer::getOutput(*state().charPlaying, *state().charTarget, state().botskill, success);
}

// A slot keeps the id of the call, so that `finishGame` can cancel it. A null slot is for calls
// that may still run after the match has ended, such as the win sound or the game-over event.
void later(DelayManager::CallId* slot, double ms, std::function<void()> work) {
    const DelayManager::CallId call = DelayManager::add(GROUP, ms, platform::Handler(std::move(work)));
    if (slot != nullptr) {
        *slot = call;
    }
}

/// The wind of the record: NaN for none.
double recordWind() {
    return state().objmap.wind;
}

/// Sets the engine's wind for the turn of `charPlaying` and, when asked, the bot's throw for it.
std::optional<play::AIOutput> setWindAndAIOutput(double givenWind, bool runTheBot = true,
                                                 WindMode mode = WindMode::FirstPossible, bool isHero = false,
                                                 double firstWind = platform::UNSET) {
    State& s = state();
    // A given wind goes before the record's. Either one skips the draw below and leaves `saveWind`
    // as it is.
    const double fixed = std::isnan(givenWind) ? recordWind() : givenWind;
    if (!std::isnan(fixed)) {
        engine().setWind(fixed);
        if (!runTheBot) {
            return std::nullopt;
        }
        play::AIComputer::resetListWind();
        return runBot(successByRound());
    }

    // The winds handed out are forgotten at each draw, whereas the impossible ones last for the
    // whole match and are therefore given to the bot again after its own list is reset.
    play::WindGenerator::reset();
    play::AIComputer::resetListWind();
    play::AIComputer::addWindImpossible(play::WindGenerator::impossibleWind());
    const int round = static_cast<int>(std::floor(s.indexTurn / 2.0));
    // A count of 0, which is also what a game without one reads, would divide by zero: it draws every round, as
    // -1 does. Any other count draws when the round is a multiple of it, whatever its sign.
    int repeat = s.gameData ? s.gameData->repeat_wind : -1;
    if (repeat == 0) {
        repeat = -1;
    }
    const std::string& id = s.charPlaying->id();
    const auto saved = s.saveWind.find(id);
    // With `repeat` at 2, rounds 0, 2 and 4 draw, and rounds 1 and 3 take the wind saved for this
    // character. A character that has none saved draws in any round.
    const bool newWind = round % repeat == 0 || saved == s.saveWind.end();
    if (!newWind) {
        engine().setWind(saved->second);
        // The hero aims for itself, so a wind taken from the saved ones needs no run of the bot.
        if (isHero) {
            return std::nullopt;
        }
        return runBot(successByRound());
    }

    std::optional<play::AIOutput> result;
    if (mode == WindMode::FirstPossible) {
        const int tries = isHero ? HERO_WIND_TRIES : BOT_WIND_TRIES;
        for (int k = 0; k < tries; ++k) {
            // `firstWind`, when given, takes the place of the first random draw. If each try ends
            // with a count of 0, the last wind stays in the engine and its output is returned, so
            // `result` is not empty after the loop.
            const double wind = k == 0 && !std::isnan(firstWind) ? firstWind : play::WindGenerator::getValue({-1, 1});
            engine().setWind(wind);
            result = runBot(isHero || successByRound());
            play::AIComputer::addWind(wind, result->nbselection3);
            // The wind goes on the match's list, so that `getValue` avoids it in later turns, for
            // both characters.
            if (result->nbselection3 == 0) {
                play::WindGenerator::addImpossibleWind(wind);
            } else {
                break;
            }
        }
    } else {
        double bestWind = 0;
        for (int k = 0; k < BOT_WIND_TRIES; ++k) {
            const double wind = play::WindGenerator::getValue({-1, 1});
            engine().setWind(wind);
            play::AIOutput output = runBot(true);
            play::AIComputer::addWind(wind, output.nbselection3);
            if (output.nbselection3 == 0) {
                play::WindGenerator::addImpossibleWind(wind);
            }
            // Decided before `output` is moved into `result`, since it must not be read after
            // that. The comparison is strict, so the earlier of two equal winds is kept: counts of
            // 2, 5 and 5 give the second wind.
            const bool better = !result || output.nbselection3 > result->nbselection3;
            if (better) {
                bestWind = wind;
                result = std::move(output);
            }
            // Ends the tries early, but only on a wind that has just become the best and exceeds
            // the limit.
            if (result->nbselection3 > Const::MAX_SELECT_BEST && better) {
                break;
            }
        }
        // The engine still holds the last wind tried, which need not be the best, so the chosen
        // one is set again to match the returned output.
        engine().setWind(bestWind);
    }
    // Stored under the character's id, so each side repeats its own wind in the rounds that draw
    // none.
    s.saveWind[id] = engine().wind();
    return result;
}

void setButtons(bool shoot, bool weapon, bool pause) {
    view().enableButton(MatchView::Button::Shoot, shoot);
    view().enableButton(MatchView::Button::Weapon, weapon);
    view().enableButton(MatchView::Button::Pause, pause);
}

void startTurn(const std::shared_ptr<Character>& character);
void onGameOver(std::optional<double> popupMs = std::nullopt);

void onChangeTurn() {
    State& s = state();
    // The locks go on the controller that is leaving, so they come before the switch; `startTurn`
    // then unlocks the new one.
    s.controller->setLock(true);
    s.controller->setLockMove(true);
    s.heroPlaying = !s.heroPlaying;
    s.controller = s.heroPlaying ? static_cast<play::Controller*>(s.setup.human.get())
                                 : static_cast<play::Controller*>(s.setup.computer.get());
    // The engine's focus still names the character that has just played, so the next turn goes to
    // the other. `startTurn` moves the focus.
    startTurn(engine().focusCharStr() == "A" ? s.setup.charB : s.setup.charA);
}

void onTurnEnd() {
    // This call has run, so its id is dropped before the next turn can store another.
    state().turnChangeCall = {};
    onChangeTurn();
}

// Works out, during the hero's turn, the wind and the throw that a bot opponent will use in its
// replay. The characters are swapped so that the opponent counts as the thrower, and swapped back
// afterwards. The hero's wind is put back into the engine as well; without that, the hero would
// play its turn under the opponent's wind.
void prepareFakebotWind() {
    State& s = state();
    std::swap(s.charPlaying, s.charTarget);
    const double heroWind = engine().wind();
    const double previous = play::AIComputer::getPreviousWind(1);
    // The first try is the opposite of the value just read: 0.4 leads to -0.4. With NaN there is
    // no such wind and the first try is random. The value is read beforehand because this call
    // runs `resetListWind`.
    s.aiOutput = setWindAndAIOutput(platform::UNSET, true, WindMode::FirstPossible, false,
                                    std::isnan(previous) ? platform::UNSET : -previous);
    s.opWind = engine().wind();
    std::swap(s.charPlaying, s.charTarget);
    engine().setWind(heroWind);
}

void startHeroOnlineTurn() {
    State& s = state();
    s.heroAction = waiting();
    s.opWind = platform::UNSET;
    s.windAfterShootEnd = false;
    const double p = framework::Math2::getProgressionValue(s.dataHero ? s.dataHero->nb_pts : 0, 2000, 5000, 1, 0.7);
    const WindMode mode = framework::Math2::getRandProbability(p) ? WindMode::SelectBest : WindMode::FirstPossible;
    // The returned throw is dropped: here the bot serves to judge the winds, and the hero throws
    // by hand.
    setWindAndAIOutput(platform::UNSET, true, mode, true);
    const bool fakeBot = s.dataOpponent && s.dataOpponent->is_bot;
    if (fakeBot) {
        // Comes after the hero's wind is set, since it saves that wind and restores it.
        prepareFakebotWind();
    }
    view().resetTimers(Const::GAME_TIME_ROUND);
    s.heroStartShoot = false;
    // For a bot, a random time cut to whole seconds; -1 goes with any other opponent.
    const int botSeconds =
        fakeBot
            ? static_cast<int>(framework::Math2::random(Const::TIME_FAKEBOT_PLAY[0], Const::TIME_FAKEBOT_PLAY[1], 0.1))
            : -1;
    view().netStartCheckAction(s.gameData ? s.gameData->id : 0, s.dataOpponent ? s.dataOpponent->id.value_or("") : "",
                               heroSide(), botSeconds);
}

void startReplayTurn() {
    State& s = state();
    const std::string weapon = s.opAction.id_weapon;
    const int seconds = s.opAction.nbsec;
    double changeMs = 0;
    // A move without a weapon (only a timeout has none, and it is never replayed) keeps the weapon in hand.
    if (!weapon.empty() && (weapon != engine().curWeaponDef().id ||
                            (s.setup.weapons->isTimer(weapon) && seconds != engine().weaponTimerSeconds()))) {
        changeMs = s.setup.weapons->simulateChangeWeapon(weapon, seconds);
    }
    view().showAimMarker(*s.charOpponent, true);
    // A copy, because `opAction` goes back to waiting as soon as the throw is simulated, while
    // `onShootLaunch` still needs the exact values. `onShootEnd` clears it.
    s.replayAction = s.opAction;
    const double angle = s.opAction.angle;
    const double power = s.opAction.power;
    // The throw waits for the weapon change, or runs with a delay of 0 when the weapon stays.
    // `opAction` is reset with it: a status left over from this round would otherwise be paired
    // with the hero's next shot.
    later(&s.botShotCall, changeMs, [angle, power] {
        state().botShotCall = {};
        state().setup.computer->simulateAction(angle, power);
        state().opAction = waiting();
    });
}

void startTurn(const std::shared_ptr<Character>& character) {
    State& s = state();
    view().animResetTurn();
    // The focus, `charPlaying` and `charTarget` come first, because the camera and the choice of
    // the wind below read them.
    engine().setFocusCharStr(character->id());
    s.charPlaying = character;
    s.charTarget = other(character);
    s.charPlaying->anim_goto(0);
    s.charTarget->anim_goto(0);
    s.setup.weapons->startTurn(character->id());
    view().cameraUnlockTracking();
    view().cameraTrack(engine().focusTank(), s.charTarget, false);
    view().showShootBar(false);
    view().emptyShootBar();
    view().showWindDetails(true);
    later(nullptr, PAN_UNLOCK_MS, [] { state().setup.human->lockPan(false); });
    s.controller->setLock(false);
    s.controller->setLockMove(false);
    engine().setRemoteplaying(!s.heroPlaying);

    if (!isOnline()) {
        // `runTheBot` matters for a fixed wind alone. A drawn wind is tried out with the bot on
        // the human's turn as well, and the throw found is then not played.
        s.aiOutput = setWindAndAIOutput(platform::UNSET, !s.heroPlaying);
        if (!s.heroPlaying && s.aiOutput) {
            // Copied into the delayed call, so that the throw does not depend on what `aiOutput`
            // holds by then.
            const play::DataAction shot = s.aiOutput->dataAction;
            later(&s.botShotCall, BOT_SHOT_MS, [shot] {
                state().botShotCall = {};
                state().setup.computer->simulateAction(shot.angle, shot.power);
            });
        }
    } else if (s.heroPlaying) {
        startHeroOnlineTurn();
    } else {
        startReplayTurn();
    }

    // Shown after the branches above, as they may change the engine's wind. For a replay,
    // `prepareNextTurn` has already set it.
    view().windBarsTo(engine().wind());
    view().setSceneWind(engine().wind());

    std::string text;
    if (s.heroPlaying) {
        view().startLocateVedera(s.charTarget, s.charPlaying);
        view().helpStartTurn(s.indexmap, s.indexTurn, s.gameMode, s.objmap.curvePoints);
        setButtons(true, true, true);
        text = "You play";
        if (isOnline()) {
            view().setTimerSound(true);
            view().runTimers(true);
        }
    } else {
        setButtons(false, false, true);
        text = nickname(s.dataOpponent) + (s.draw ? " also killed you !" : " plays");
        if (isOnline()) {
            view().setTimerSound(false);
        }
    }
    view().roundInfo(text, true);
    // Raised last, because the wind and the help above use the index of the turn that starts, 0
    // for the first.
    ++s.indexTurn;
    // A turn change that was due while the player paused keeps the match paused behind the popup.
    LocalGameSequencer::pause(s.paused);
}

// ---- Online resolution ----

/// Ends an online match that a player's silence decided: the game-over event, with no wait for its popup, is
/// kept in `evtGameoverIddle` and `flag` tells which way it went. The match is finished here, before the popup, so
/// that a move, a timeout or a last empty poll that still comes can neither resolve the round nor end it twice.
void finishByForfeit(const std::string& idwinner, int ptsHero, int ptsOpponent, bool events::MainEvent::*flag) {
    State& s = state();
    auto event = std::make_shared<events::MainEvent>(events::MainEvent::GAME_OVER);
    event->idwinner = idwinner;
    event->ptsHero = ptsHero;
    event->ptsOpponent = ptsOpponent;
    event->time_before_popup = 0;
    (*event).*flag = true;
    event->gameData = s.gameData;
    event->gameMode = s.gameMode;
    event->indexmap = s.indexmap;
    // Kept and not dispatched; it is read through `evt_gameover_iddle`.
    s.evtGameoverIddle = event;
    LocalGameSequencer::finishGame();
}

// The hero wins. As side B it takes `bonus_ptsB` and the opponent `malus_ptsA`. The record must
// exist, which `initGame` enforces for an online match.
void setOpponentIddle(const std::string& idError = "") {
    State& s = state();
    const records::GameData& data = *s.gameData;
    const bool heroIsA = data.id_hero == "A";
    finishByForfeit(data.id_hero, heroIsA ? data.bonus_ptsA : data.bonus_ptsB,
                    heroIsA ? data.malus_ptsB : data.malus_ptsA, &events::MainEvent::opponent_iddle);
    OnlineGameEvent iddle(OnlineGameEvent::OPPONENT_IDDLE);
    iddle.data_opponent = s.dataOpponent;
    iddle.id_error = idError;
    events::BroadCaster::dispatchEvent(iddle);
}

// The mirror of `setOpponentIddle`: the opponent wins. A hero on side A takes `malus_ptsA` and the
// opponent `bonus_ptsB`.
void setHeroKickout() {
    State& s = state();
    const records::GameData& data = *s.gameData;
    const bool heroIsA = data.id_hero == "A";
    finishByForfeit(data.id_vilain, heroIsA ? data.malus_ptsA : data.malus_ptsB,
                    heroIsA ? data.bonus_ptsB : data.bonus_ptsA, &events::MainEvent::hero_kickout);
    OnlineGameEvent kickout(OnlineGameEvent::HERO_KICKOUT);
    kickout.data_opponent = s.dataOpponent;
    events::BroadCaster::dispatchEvent(kickout);
}

/// The opponent's wind for the replay of its shot; until it is known, it is applied when it comes.
void prepareNextTurn() {
    State& s = state();
    if (std::isnan(s.opWind)) {
        s.windAfterShootEnd = true;
        return;
    }
    view().cameraUnlockTracking();
    view().cameraTrack(s.charOpponent, s.charHero, false);
    // With a wind given and the bot not asked for, this only sets the engine's wind; the throw
    // itself comes from `opAction`.
    setWindAndAIOutput(s.opWind, false);
    view().windBarsTo(engine().wind());
    view().setSceneWind(engine().wind());
}

// Settles a round from two statuses and is called from both ends: at the end of the hero's shot
// and when the opponent's move arrives. Whichever comes second finds both statuses known. While
// the hero's shot is still to end, `heroAction` is waiting, no decision is made, and the
// opponent's move simply stays in `opAction` for the later call.
void finishOnlineActionHero(std::string_view origin) {
    State& s = state();
    if (origin == "hero_shootend") {
        s.heroAction = s.heroActionSend;
    }
    s.draw = false;
    const std::string& hero = s.heroAction.status;
    const std::string& op = s.opAction.status;
    enum class Decision { None, OpponentWins, DoubleKill, HeroWins, WaitLastShot, Replay, WaitOpponent };
    Decision decision = Decision::None;
    // The hero killed itself, so the opponent's answer no longer counts and the network checks
    // stop.
    if (hero == StatusAction::AUTOKILL) {
        decision = Decision::OpponentWins;
        view().netStopAll();
    } else if (hero == StatusAction::KILL) {
        if (op == StatusAction::KILL) {
            decision = Decision::DoubleKill;
            s.draw = true;
        } else if (op == StatusAction::MISS || op == StatusAction::AUTOKILL) {
            decision = Decision::HeroWins;
        } else if (op == StatusAction::WAITING) {
            // A kill is not yet a win, as the opponent may kill too and make it a draw. The next
            // call, made with the opponent's move, decides.
            decision = Decision::WaitLastShot;
        }
    } else if (hero == StatusAction::MISS) {
        // After a miss, the opponent's move is replayed whether it killed, missed or killed its
        // own thrower; the end of that replay then decides the match or passes the turn.
        decision =
            op == StatusAction::WAITING || op == StatusAction::TIMEOUT ? Decision::WaitOpponent : Decision::Replay;
    }
    if (decision == Decision::None) {
        return;
    }
    const bool fromShotEnd = origin == "hero_shootend";
    DelayManager::CallId call{};
    later(&call, RESOLUTION_MS, [decision, fromShotEnd] {
        State& st = state();
        if (!st.started) {
            return;
        }
        switch (decision) {
        case Decision::OpponentWins:
            view().roundInfo(nickname(st.dataOpponent) + " wins", true);
            st.idwinner = st.gameData->id_vilain;
            onGameOver();
            return;
        case Decision::HeroWins:
            view().roundInfo("You win !", true);
            st.idwinner = st.gameData->id_hero;
            onGameOver();
            return;
        case Decision::WaitLastShot:
            view().roundInfo("Waiting for last shot", false);
            return;
        case Decision::DoubleKill:
            // The opponent was killed by the hero's shot but still has its own to throw, so its
            // figure is restored for the replay.
            later(nullptr, REVIVE_MS, [] { state().charOpponent->resetGraph(); });
            break;
        default:
            break;
        }
        // Two ways lead to the replay. After a miss, the shot's end prepares the wind at once,
        // even while the opponent is awaited, so the later call with its move skips this. After a
        // kill, the wait returned above without preparing anything, so a double kill does it now.
        if (decision == Decision::DoubleKill || fromShotEnd) {
            prepareNextTurn();
        }
        if (decision == Decision::WaitOpponent) {
            view().roundInfo("Waiting for " + nickname(st.dataOpponent), false);
        } else {
            // Turns the match over to the opponent, whose move `startReplayTurn` then plays.
            onChangeTurn();
        }
    });
    // Kept in a list, so that a second decision in the same round does not overwrite the id of the
    // first and both can be cancelled.
    s.resolutionCalls.push_back(call);
}

// ---- Handlers ----

void onEnterframe() {
    State& s = state();
    if (!s.started || s.paused) {
        return;
    }
    // The inputs come from the controller of the current turn, so what the other one holds does
    // not reach the engine.
    engine().step(s.controller->getInputs());
    view().followLocateVedera();
    view().setOffsetCamera(view().cameraPosition());
}

void onShootStart() {
    State& s = state();
    if (!s.started) {
        return;
    }
    s.heroStartShoot = true;
    s.shotUnderway = true;
    s.charPlaying->updateWeaponHold(engine().curWeaponDef().holdIcon);
    view().playAnimVederaShoot1(s.charPlaying);
    if (view().isPhone()) {
        view().animPause(true);
    }
    s.controller->setLockMove(true);
    // Pausing is barred while the shot is charged. Offline it returns at launch, online with the
    // next turn.
    view().enableButton(MatchView::Button::Pause, false);
    view().enableButton(MatchView::Button::Weapon, false);
    if (s.controller == s.setup.computer.get()) {
        view().cameraUnlockTracking();
    }
    s.setup.human->lockPan(true);
    if (!s.heroPlaying) {
        view().runTimers(false);
    }
    view().showShootBar(true);
    view().showWindDetails(false);
}

// Leaves the status empty; `onShootLaunch` fills it in once the silent flight has been judged.
records::RemoteAction buildHeroAction(double angle, double power) {
    const double seconds = engine().weaponTimerSeconds();
    // A fuse that was never set goes as 0, as peers expect it.
    return RemoteAction(engine().curWeaponDef().id, angle, power, std::isnan(seconds) ? 0 : static_cast<int>(seconds),
                        "");
}

/// A replayed move flies exactly as it was sent, whatever the aim's tween or the weapon menu did meanwhile, so that
/// both devices see the same shot.
void replayRecord(GameEvent& event, const RemoteAction& record) {
    // A weapon that the menu has not reported is not in the map, and the engine then keeps the one
    // in hand.
    const auto known = state().weaponDefs.find(record.id_weapon);
    if (known != state().weaponDefs.end()) {
        engine().setCurWeaponDef(*known->second);
    }
    if (state().setup.weapons->isTimer(record.id_weapon)) {
        engine().setWeaponTimerSeconds(record.nbsec);
    }
    event.angle = framework::Math2::round(record.angle, 0.001);
    event.power = framework::Math2::round(record.power, 0.01);
}

void onShootLaunch(GameEvent& event) {
    State& s = state();
    if (!s.started) {
        return;
    }
    s.controller->setLock(true);
    if (view().isPhone()) {
        view().animPause(false);
    }
    // Comes before the minimum power is applied and before the values are copied, so that a replay
    // flies with the recorded move.
    if (s.replayAction) {
        replayRecord(event, *s.replayAction);
    }
    if (event.power < Const::MIN_POWER_SHOOTBAR) {
        event.power = Const::MIN_POWER_SHOOTBAR;
        view().setShootBarProgress(Const::MIN_POWER_SHOOTBAR);
    }
    if (!isOnline()) {
        view().enableButton(MatchView::Button::Pause, true);
    }
    // Copied out of the event, because the throw below runs after this handler has returned.
    const double angle = event.angle;
    const double power = event.power;
    if (isOnline() && s.heroPlaying) {
        s.heroActionSend = buildHeroAction(angle, power);
        // The status that this device's own silent flight gives the shot.
        const std::vector<platform::Point> points = engine().launchWeapon(angle, power, true);
        markFirstExplosion(points);
        // Judged before sending, as the status travels with the move. The same record becomes
        // `heroAction` when the visible flight ends, so this status is also the one that settles
        // the round here.
        s.heroActionSend.status = std::string(sim::toText(engine().evaluateOutcome(points)));
        view().netSendGameAction(s.gameData ? s.gameData->id : 0, s.heroActionSend, engine().wind(), heroSide());
    }
    later(&s.throwCall, THROW_MS, [angle, power] {
        State& st = state();
        st.throwCall = {};
        view().playAnimVederaShoot2(st.charPlaying);
        view().startCurveRealTime();
        engine().removeWeapons();
        // The visible flight, with the same angle and power as the silent one. Its points are
        // ignored here, since `onShootEnd` receives them with its event.
        static_cast<void>(engine().launchWeapon(angle, power, false));
        view().cameraTrack(engine().curWeapon(), st.charTarget, false);
    });
}

void onShootEnd(GameEvent& event) {
    State& s = state();
    if (!s.started) {
        return;
    }
    s.shotUnderway = false;
    s.replayAction.reset();
    view().cameraStopTracking();
    view().stopLocateVedera();
    view().hideCurve();
    // Takes the stock from the weapon that was thrown: no menu choice could replace it in the
    // engine while `shotUnderway` was set.
    s.setup.weapons->decrement(engine().curWeaponDef().id);
    later(nullptr, SHOOT_END_WIDGETS_MS, [] {
        view().showShootBar(false);
        view().showWindDetails(true);
    });
    if (isOnline()) {
        const auto& shooter = s.heroPlaying ? s.dataHero : s.dataOpponent;
        if (shooter) {
            ++shooter->nb_shoot_game;
        }
    }
    double delayMs = s.heroPlaying ? Const::TIME_AFTER_SHOOT_HERO : Const::TIME_AFTER_SHOOT_OP;
    std::optional<double> popupMs;
    // A weak shot by the hero on an early level shows the fire hint, so the next turn, or the
    // popup if the match ends, waits longer. For the turn, 3000 ms are added to the usual delay.
    if (s.heroPlaying && s.indexmap <= WEAK_SHOT_LEVELS && engine().lastShootPower() < Const::SHOOT_POWER_HELP) {
        later(nullptr, FIRE_HINT_MS, [] { view().helpAnimShoot(true); });
        delayMs += WEAK_SHOT_MS;
        popupMs = WEAK_SHOT_MS;
    }
    const std::vector<platform::Point>& points = event.positions_explode;
    markFirstExplosion(points);
    const bool deadA = engine().evaluateDeath(points, 0);
    const bool deadB = engine().evaluateDeath(points, 1);
    const bool someoneDead = deadA || deadB;
    if (someoneDead) {
        // Both dead counts as A dead: only A plays its death and B wins. A replayed move that kills both outside a
        // draw is its thrower's own death on this device too, as on the device that threw it.
        const bool shooterDies = isOnline() && !s.heroPlaying && deadA && deadB && !s.draw;
        // If B's replay kills both outside a draw, B plays its death and A wins. If an offline
        // shot kills both, A plays its death and B wins.
        const std::shared_ptr<Character> dead = shooterDies ? s.charPlaying : deadA ? s.setup.charA : s.setup.charB;
        later(nullptr, DEATH_MS, [dead] { dead->playAnimDeath(); });
        s.idwinner = other(dead)->id();
    } else if (engine().curWeaponDef().id == sim::BananaWeapon::ID && engine().isShootCloseToTarget()) {
        // Held by the lambda itself, as `charTarget` may name the other character later on.
        const std::shared_ptr<Character> target = s.charTarget;
        later(nullptr, WATER_DROP_MS, [target] { view().showWaterDrop(target); });
        delayMs += CLOSE_BANANA_MS;
    }
    // The hero's online shot is not settled here, because its outcome also depends on the
    // opponent's move. Offline shots and replays are final and end the match or change the turn
    // directly.
    if (!isOnline() || !s.heroPlaying) {
        if (someoneDead) {
            // The replay of a double kill has just named a winner above; clearing it makes
            // `onGameOver` award the draw points.
            if (isOnline() && s.draw) {
                s.idwinner.clear();
            }
            onGameOver(popupMs);
        } else {
            later(&s.turnChangeCall, delayMs, [] { onTurnEnd(); });
        }
    } else {
        finishOnlineActionHero("hero_shootend");
    }
}

void onPlayerOut(GameEvent& event) {
    State& s = state();
    if (!s.started) {
        return;
    }
    // The one who leaves the map loses at once, online too, without waiting for the other's move.
    s.idwinner = event.charOut == s.setup.charA.get() ? "B" : "A";
    onGameOver();
}

void onChangeWeapon(GameEvent& event) {
    if (event.weaponDef == nullptr) {
        return;
    }
    // Noted before the check below, so that a weapon chosen during a shot can still be found by
    // `replayRecord`. The map keeps the pointer, so the definition has to outlive it.
    state().weaponDefs[event.weaponDef->id] = event.weaponDef;
    if (state().shotUnderway) {
        return;
    }
    engine().setCurWeaponDef(*event.weaponDef);
}

void onChangeSeconds(GameEvent& event) {
    if (state().shotUnderway) {
        return;
    }
    engine().setWeaponTimerSeconds(event.nbsec);
}

void onWindActionSent(OnlineGameEvent& event) {
    State& s = state();
    if (!s.started || !isOnline()) {
        return;
    }
    s.opWind = event.wind;
    if (s.windAfterShootEnd) {
        prepareNextTurn();
        s.windAfterShootEnd = true;
    }
}

void onRemoteActionSent(OnlineGameEvent& event) {
    State& s = state();
    if (!s.started || !isOnline() || !event.remoteAction) {
        return;
    }
    s.opAction = *event.remoteAction;
    // A bot's move is replaced by the throw prepared in `prepareFakebotWind`. Marked as a miss, it
    // is replayed after a miss by the hero, and the flight shows whether it kills. As this comes
    // before the timeout check, a bot with a prepared throw does not time out.
    if (s.dataOpponent && s.dataOpponent->is_bot && s.aiOutput) {
        s.opAction.angle = s.aiOutput->dataAction.angle;
        s.opAction.power = s.aiOutput->dataAction.power;
        s.opAction.status = StatusAction::MISS;
    }
    if (s.opAction.status == StatusAction::TIMEOUT) {
        view().roundInfo("Time up !", true);
        LocalGameSequencer::pauseTimer(true);
        setOpponentIddle();
    } else {
        finishOnlineActionHero("get_opaction");
    }
}

void onHeroQuitGame(OnlineGameEvent& event) {
    if (!state().started || !isOnline()) {
        return;
    }
    setOpponentIddle(event.id_error);
}

void onGameOver(std::optional<double> popupMs) {
    State& s = state();
    if (!s.started) {
        return;
    }
    // Clears `started` first, so that a second cause of the same ending stops at the check above.
    // It also cancels the pending turn calls, while the calls added below have no slot and still
    // run.
    LocalGameSequencer::finishGame();
    // A match can end while the opponent's move is still awaited (this player's monkey off the map in its own
    // shot): the polls that went on would end it again, as an idle opponent, behind the result.
    if (isOnline()) {
        view().netStopAll();
    }
    const std::string hero = heroSide();
    const double popup = popupMs.value_or(POPUP_MS);
    if (s.idwinner == hero) {
        later(nullptr, WIN_SOUND_MS, [] { view().playSound("sound/ui/win.mp3"); });
    } else {
        view().playSound("sound/ui/gameover.mp3");
    }
    auto event = std::make_shared<events::MainEvent>(events::MainEvent::GAME_OVER);
    // Offline there is no record to take points from, so the event keeps its own defaults.
    if (isOnline() && s.gameData) {
        const records::GameData& data = *s.gameData;
        const bool heroA = data.id_hero == "A";
        if (s.idwinner.empty()) {
            event->ptsHero = heroA ? data.draw_ptsA : data.draw_ptsB;
            event->ptsOpponent = heroA ? data.draw_ptsB : data.draw_ptsA;
        } else if (s.idwinner == hero) {
            event->ptsHero = heroA ? data.bonus_ptsA : data.bonus_ptsB;
            event->ptsOpponent = heroA ? data.malus_ptsB : data.malus_ptsA;
        } else {
            event->ptsHero = heroA ? data.malus_ptsA : data.malus_ptsB;
            event->ptsOpponent = heroA ? data.bonus_ptsB : data.bonus_ptsA;
        }
    }
    event->gameData = isOnline() ? s.gameData : nullptr;
    event->idwinner = s.idwinner;
    event->idkiller = s.charPlaying ? s.charPlaying->id() : "";
    event->indexmap = s.indexmap;
    // The event itself goes out after `GAME_OVER_MS`, so that time is taken off the popup's delay.
    // A popup at 3000 ms leaves 2000; the default of 600 would give -400 and is raised to 1.
    event->time_before_popup = static_cast<int>(std::max(1.0, popup - GAME_OVER_MS));
    event->gameMode = s.gameMode;
    // The lambda shares ownership of the event, which therefore lives until it is sent and keeps
    // this match's result even if the state has changed by then.
    later(nullptr, GAME_OVER_MS, [event] { events::BroadCaster::dispatchEvent(*event); });
}

void require() {
    if (!state().initialised) {
        throw platform::Error("LocalGameSequencer.init() must come first");
    }
}

} // namespace

void LocalGameSequencer::init(Setup setup) {
    State& s = state();
    // Stored before the listeners are added, because `engine()` reads the setup.
    s.setup = std::move(setup);
    s.initialised = true;
    s.crossDebug = std::make_shared<framework::CrossDebug>(0, 0);
    sim::GameEngine& e = engine();
    e.addEventListener(GameEvent::SHOOT_START, &onShootStart);
    e.addEventListener(GameEvent::SHOOT_LAUNCH, &onShootLaunch);
    e.addEventListener(GameEvent::SHOOT_END, &onShootEnd);
    e.addEventListener(GameEvent::PLAYER_OUT, &onPlayerOut);
    platform::Loop::addFrameListener(&onEnterframe);
    events::BroadCaster::addEventListener(GameEvent::SELECT_WEAPON, &onChangeWeapon);
    events::BroadCaster::addEventListener(GameEvent::CHANGE_WEAPON_SEC, &onChangeSeconds);
    events::BroadCaster::addEventListener(OnlineGameEvent::REMOTE_ACTION_SENT, &onRemoteActionSent);
    events::BroadCaster::addEventListener(OnlineGameEvent::REMOTE_WIND_SENT, &onWindActionSent);
    events::BroadCaster::addEventListener(OnlineGameEvent::HERO_QUIT_GAME, &onHeroQuitGame);
}

void LocalGameSequencer::resetSession() {}

void LocalGameSequencer::resetGame() {
    require();
    view().resetTimers(Const::GAME_TIME_ROUND);
    engine().removeWeapons();
    view().setBackground(-1);
    view().showAimMarker(*state().setup.charA, false);
    view().showAimMarker(*state().setup.charB, false);
}

void LocalGameSequencer::initGame(std::string_view idFirst, int indexmap, bool /*firstGame*/,
                                  std::shared_ptr<records::PlayerData> dataA,
                                  std::shared_ptr<records::PlayerData> dataB, bool /*points*/,
                                  std::string_view gameMode, std::shared_ptr<records::GameData> gameData) {
    require();
    State& s = state();
    const Setup& setup = s.setup;
    // Nothing held or pending in the last match may throw or charge in this one.
    for (play::Controller* controller :
         {static_cast<play::Controller*>(setup.human.get()), static_cast<play::Controller*>(setup.computer.get())}) {
        controller->setLock(true);
        controller->setLockMove(true);
    }
    // Drops a simulated throw that the last match may have left unfinished.
    setup.computer->cancelAction();

    s.indexmap = indexmap;
    // The mode and the record are stored before `isOnline` and `heroSide` are asked, as both read
    // them from the state.
    s.gameMode = gameMode;
    s.gameData = std::move(gameData);
    s.dataA = std::move(dataA);
    s.dataB = std::move(dataB);
    s.indexTurn = 0;
    s.draw = false;
    s.shotUnderway = false;
    s.replayAction.reset();
    s.idwinner.clear();
    s.evtGameoverIddle.reset();
    // Impossible winds belong to one match, unlike `saveWind`, which is not cleared here.
    play::WindGenerator::resetImpossibleWinds();

    const bool online = isOnline();
    // Online code further on, such as the forfeits and the resolution, uses the record without
    // testing it for null.
    if (online && !s.gameData) {
        throw platform::Error("an online match needs its game record");
    }
    const std::string hero = heroSide();
    s.charHero = byId(hero);
    s.charOpponent = other(s.charHero);
    s.dataHero = hero == "A" ? s.dataA : s.dataB;
    s.dataOpponent = hero == "A" ? s.dataB : s.dataA;
    s.heroPlaying = idFirst == hero;
    s.controller = s.heroPlaying ? static_cast<play::Controller*>(setup.human.get())
                                 : static_cast<play::Controller*>(setup.computer.get());
    if (online) {
        view().netInit(s.dataOpponent && s.dataOpponent->is_bot);
    }

    setup.human->setShootTarget(view().aimMarker(*s.charHero));
    setup.computer->setShootTarget(view().aimMarker(*s.charOpponent));
    setup.human->setChar(*s.charHero);
    view().helpInitGame(s.charHero, s.charOpponent);

    if (online) {
        if (!s.gameData->data_map) {
            throw platform::Error("the online game " + std::to_string(s.gameData->id) + " has no map");
        }
        // Copied, so the match has its own map record in both modes.
        s.objmap = *s.gameData->data_map;
        // A skill that is not a number would make every throw of the bot, and its killing round, not a number.
        const double skill = s.dataOpponent ? s.dataOpponent->botskill : platform::UNSET;
        s.botskill = std::isnan(skill) ? Const::PRACTICE_BOT_SKILL : skill;
        s.heroAction = waiting();
        s.opAction = waiting();
        s.heroActionSend = waiting();
    } else {
        std::optional<records::MapRecord> record = play::MapGenerator::getDataMap(indexmap, 0, true);
        if (!record) {
            throw platform::Error("map index " + std::to_string(indexmap) + " is not defined");
        }
        s.objmap = std::move(*record);
        s.botskill = Const::PRACTICE_BOT_SKILL;
    }
    // Comes after `botskill` is set for this match, since the round is derived from it.
    if (!online || (s.dataOpponent && s.dataOpponent->is_bot)) {
        s.turnAISuccess = play::AIComputer::getTurnAISuccess(s.botskill, s.gameMode);
    }
    if (!online) {
        view().showLevelCounter(indexmap + 1);
    }

    const sim::RenderedMap rendered = play::MapGenerator::getBitmapData(s.objmap.content);
    const auto [posA, posB] = s.objmap.content.pos;
    view().setBackground(s.objmap.bg);
    setup.map->init(rendered);
    setup.weapons->initGame(s.dataA ? s.dataA->level : 0, s.dataB ? s.dataB->level : 0);
    engine().init(setup.map);
    view().cameraUpdate({static_cast<double>(s.objmap.content.dataMap.mapWidth), setup.map->height()});

    // The positions have to be set before the sides are worked out below, as these depend on who
    // stands further right.
    setup.charA->setPosition(posA);
    setup.charB->setPosition(posB);
    view().placeNameTag(*setup.charA);
    view().placeNameTag(*setup.charB);
    setup.charA->resetGraph();
    setup.charB->resetGraph();

    view().hideSecondTimer();
    view().showShootBar(false);
    view().showWindBars(true);

    // The map decides the directions, not the ids: the character further right gets side "l" and
    // `AIM_LEFT`, the other "r" and `AIM_RIGHT`. At equal x, the hero gets "r".
    const bool heroOnRight = s.charHero->position().x > s.charOpponent->position().x;
    s.charHero->setSide(heroOnRight ? "l" : "r");
    s.charOpponent->setSide(heroOnRight ? "r" : "l");
    const double heroAngle = heroOnRight ? AIM_LEFT : AIM_RIGHT;
    const double opponentAngle = heroOnRight ? AIM_RIGHT : AIM_LEFT;
    setup.human->setAngleShoot(heroAngle);
    view().setAimRotation(*s.charHero, heroAngle);
    view().setAimRotation(*s.charOpponent, opponentAngle);
    setup.computer->setSimulateAngleShoot(opponentAngle);
    setup.human->resetUserInputAngle();
    setup.computer->resetUserInputAngle();

    view().animResetGame();

    // Remembered for `startGame`, which refuses to run without it.
    s.firstChar = byId(idFirst == "B" ? "B" : "A");
    view().cameraUnlockTracking();
    view().cameraTrack(s.firstChar, nullptr, true);
}

void LocalGameSequencer::startGame() {
    require();
    State& s = state();
    if (!s.firstChar) {
        throw platform::Error("LocalGameSequencer.initGame() must come before startGame()");
    }
    s.started = true;
    // Cleared before `startTurn`, which ends by applying the current value of `paused`.
    s.paused = false;
    startTurn(s.firstChar);
}

void LocalGameSequencer::finishGame() {
    require();
    State& s = state();
    // Has to come before `started` is cleared, because `pauseTimer` does nothing on a match that
    // is not running.
    pauseTimer(true);
    s.started = false;
    s.shotUnderway = false;
    s.replayAction.reset();
    engine().removeWeapons();
    // A throw or turn change still pending would otherwise act on a finished match, or on the next
    // one if that begins first.
    for (DelayManager::CallId* call : {&s.throwCall, &s.botShotCall, &s.turnChangeCall}) {
        DelayManager::cancel(*call);
        *call = {};
    }
    for (const DelayManager::CallId call : s.resolutionCalls) {
        DelayManager::cancel(call);
    }
    s.resolutionCalls.clear();
    // A match that ends while the player aims (the opponent gone idle or away) would leave the coach's idle timer
    // running, and its hints would keep coming over the popups and the screens that follow.
    view().helpStopTurn(true);
}

void LocalGameSequencer::pause(bool value) {
    require();
    view().cameraPause(value);
    view().animPause(value);
    if (value) {
        view().helpStopTurn(false);
    }
    // While this is set, `onEnterframe` returns early and the engine is not stepped.
    state().paused = value;
    view().setViewportTouchable(!value);
}

void LocalGameSequencer::pauseTimer(bool value) {
    require();
    if (!state().started) {
        return;
    }
    view().runTimers(!value);
}

void LocalGameSequencer::onTimerComplete() {
    State& s = state();
    // A hero that has already begun its shot may finish it after the time has run out.
    if (!s.started || !isOnline() || s.heroStartShoot) {
        return;
    }
    events::BroadCaster::dispatchEvent(OnlineGameEvent(OnlineGameEvent::TIMEOUT));
    // Sent before `setHeroKickout` ends the match here. A receiver running this code takes the
    // timeout as an idle opponent and wins.
    view().netSendGameAction(s.gameData->id,
                             RemoteAction("", platform::UNSET, platform::UNSET, -1, StatusAction::TIMEOUT),
                             engine().wind(), heroSide());
    s.controller->setLockMove(true);
    s.controller->setLock(true);
    view().cameraStopTracking();
    s.setup.human->lockPan(true);
    view().helpStopTurn(false);
    view().roundInfo("Time up !", true);
    setHeroKickout();
}

const std::string& LocalGameSequencer::gameMode() {
    return state().gameMode;
}

// Counts the turn in progress: 1 once the first turn has been set up.
int LocalGameSequencer::indexTurn() {
    return state().indexTurn;
}

// Null unless a forfeit ended the match; the next `initGame` clears it.
const std::shared_ptr<events::MainEvent>& LocalGameSequencer::evt_gameover_iddle() {
    return state().evtGameoverIddle;
}

bool LocalGameSequencer::started() {
    return state().started;
}

bool LocalGameSequencer::paused() {
    return state().paused;
}

// Empty until a first turn has begun. After a match it still names the last one to play.
std::string LocalGameSequencer::playingId() {
    return state().charPlaying ? state().charPlaying->id() : "";
}

const std::string& LocalGameSequencer::idwinner() {
    return state().idwinner;
}

// The state keeps ownership; null before `init`.
const platform::Node* LocalGameSequencer::crossDebug() {
    return state().crossDebug.get();
}

int LocalGameSequencer::turnAISuccess() {
    return state().turnAISuccess;
}

} // namespace tamblor::game
