#include "net/network_manager.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/cookie.hpp"
#include "framework/json_value.hpp"
#include "net/ajax_loop.hpp"
#include "net/reply.hpp"
#include "net/server_interface.hpp"
#include "platform/error.hpp"
#include "platform/json_text.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/timer.hpp"
#include "records/const.hpp"
#include "records/game_data.hpp"
#include "records/level_calculation.hpp"
#include "records/player_data.hpp"
#include "records/remote_action.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace tamblor::net {
namespace {

using events::MainEvent;
using events::OnlineGameEvent;
using framework::Cookie;

/// The opponent-move polling leaves the opponent this long before its first poll.
constexpr double CHECK_ACTION_FIRST_DELAY_MS = 2000;
/// A wind of -2 means "no wind this turn"; the server sends it, or nothing, between its changes of wind.
constexpr double NO_WIND = -2;
/// A pending cancel is sent this long after the reply of the poll that it waited for.
constexpr double CANCEL_DELAY_MS = 1;

/// A nickname of the server's, cut as the nickname fields cut what is typed.
std::string nicknameOf(const Reply& user) {
    return std::string(platform::firstCharacters(user.text("nickname"), records::Const::NICKNAME_MAX_CHARS));
}

/// A rank or a total of the server's, as the store keeps it: held as the sync holds its counts, and empty when it is
/// no number. The store and the result popup show it as it is.
std::string countText(const Reply& from, const std::string& key) {
    return from.hasNumber(key) ? std::to_string(platform::clampToInt(from.value(key).toNumber(), 0)) : std::string();
}

/// The loop of the running polling task, and what belongs to it.
struct Current {
    std::unique_ptr<AjaxLoop> loop;
    int id = 0; ///< Raised for each new loop, so that late replies of an old one are known.
    bool cancelPending = false;
};

/// The polling tasks and their gates.
struct State {
    Current current;
    platform::Timer cancelTimer;
    std::unique_ptr<platform::Timer> globalTimer;
    bool stopAllFlag = false;
    /// Counts the calls of `stopAll`: a report's failure after one of them is about a match that has ended.
    int stopAllCount = 0;
    /// The moves under way, each with the count of `stopAll` when it was sent.
    std::vector<std::pair<std::weak_ptr<const framework::Ajax>, int>> moves;
    bool botMode = false;
    int botThinkSeconds = -1;
    double pollingStartMs = 0;

    bool gate1 = true;
    bool gate2 = true;
    std::string globalIdUser;
    bool connexionActive = true;
};

State& state() {
    // Never destroyed, since its timers outlive every runtime: the clock they would unhook from may be gone first.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

void raise(MainEvent event) {
    events::BroadCaster::dispatchEvent(event);
}

void raise(OnlineGameEvent event) {
    events::BroadCaster::dispatchEvent(event);
}

void raiseOnline(std::string_view type) {
    raise(OnlineGameEvent(type));
}

/// A polling period from the constants file, read at each start of a loop. Throws for a missing key, and for one
/// that holds no period of at least 1 ms: a zero would poll without a pause, and the move loop divides by it.
double periodMs(std::string_view key) {
    const std::string name = "network.timers." + std::string(key);
    const double value = framework::Constantes::get(name).toNumber();
    if (!(value >= 1) || !std::isfinite(value)) {
        throw platform::Error("constant " + name + " holds no period in milliseconds: \"" +
                              framework::Constantes::get(name).toText() + "\"");
    }
    return value;
}

bool isCurrent(int loopId) {
    return state().current.loop && state().current.id == loopId;
}

void stopCurrent() {
    if (state().current.loop) {
        state().current.loop->stop();
    }
}

/// Makes the next loop the current one, which stops and forgets the last.
AjaxLoop& newLoop(double delayMs) {
    stopCurrent();
    state().cancelTimer.stop();
    state().current.loop = std::make_unique<AjaxLoop>(delayMs);
    ++state().current.id;
    state().current.cancelPending = false;
    return *state().current.loop;
}

/// The reply of the loop's last request, when it is one JSON object.
std::optional<Reply> replyOf(const AjaxLoop& loop) {
    return Reply::decode(loop.ajax().outputData());
}

// ---- Match-making

void onMatchmakingError(int loopId) {
    // A stopped loop's failure is no news: the player has moved on. A cancel clears the stop-all flag, and the
    // failure of a poll or cancel sent before it may come 10 s later; its popup would then quit whatever game the
    // player has started since.
    if (!isCurrent(loopId) || !state().current.loop->isPlaying() || state().stopAllFlag) {
        return;
    }
    state().current.loop->stop();
    raise(MainEvent(MainEvent::CONNEXION_LOST_WAITINGLIST));
}

/// Whether a pairing names its opponent and its game. One that does not is as good as lost.
bool hasPairingCore(const Reply& reply) {
    const std::optional<Reply> info = reply.object("info_opponent");
    const std::optional<Reply> data = reply.object("game_data");
    return info && !info->value("id").isNothing() && data && !data->value("id").isNothing();
}

/// Fills the opponent and the game of a pairing. Nothing when the pairing cannot be played.
bool readPairing(const Reply& reply, records::PlayerData& opponent, std::shared_ptr<records::GameData>& game) {
    if (!hasPairingCore(reply)) {
        return false;
    }
    const std::optional<Reply> info = reply.object("info_opponent");
    const std::optional<Reply> data = reply.object("game_data");
    const std::string side = data->text("id_userA") == Cookie::getValue("id_user").toText() ? "A" : "B";
    game = std::make_shared<records::GameData>(side);
    try {
        game->update(data->json());
    } catch (const std::exception&) {
        return false;
    }
    if (!game->data_map) {
        return false;
    }
    game->malus = side == "A" ? game->malus_ptsA : game->malus_ptsB;
    game->bonus = side == "A" ? game->bonus_ptsA : game->bonus_ptsB;

    opponent.nickname = nicknameOf(*info);
    const auto count = [&](const char* key) { return platform::clampToInt(info->value(key).toNumber(), 0); };
    opponent.nb_pts = count("nb_pts");
    opponent.rank = count("rank");
    opponent.level = records::LevelCalculation::getLevel(opponent.nb_pts);
    opponent.total_player = Cookie::getValue("total_player").toInt();
    opponent.nb_game_won = count("nb_game_won");
    opponent.nb_game_lost = count("nb_game_lost");
    opponent.nb_game = opponent.nb_game_won + opponent.nb_game_lost;
    opponent.nb_shoot = count("nb_shoot");
    opponent.is_bot = info->text("is_bot") == "1";
    opponent.botskill = info->value("botskill").toNumber();
    if (const platform::Value date = info->value("date_creation"); !date.isNothing()) {
        opponent.date_creation = date.toText();
    }
    opponent.id = info->text("id");
    return true;
}

/// Charges the stake and announces the match.
void startMatch(const Reply& reply) {
    auto opponent = std::make_shared<records::PlayerData>();
    std::shared_ptr<records::GameData> game;
    if (!readPairing(reply, *opponent, game)) {
        // Nothing is charged for a match that cannot be played; gate 1 stays off, as after any lost search.
        raise(MainEvent(MainEvent::CONNEXION_LOST_WAITINGLIST));
        return;
    }
    // The store's points may be anything a hand wrote; the stake is summed with them.
    const int before = platform::clampToInt(Cookie::getValue("nb_pts").toNumber(), 0);
    Cookie::setValue("nb_pts", std::max(records::Const::NB_PTS_MIN, before + game->malus));
    Cookie::setValue("nb_pts_save", before);
    Cookie::save();
    MainEvent event(MainEvent::START_GAME_ONLINE);
    event.data_opponent = std::move(opponent);
    event.gameData = std::move(game);
    raise(event);
}

void onMatchmakingReply(int loopId) {
    if (!isCurrent(loopId) || !state().current.loop->isPlaying() || state().stopAllFlag) {
        return;
    }
    AjaxLoop& loop = *state().current.loop;
    const std::optional<Reply> reply = replyOf(loop);
    const bool paired = reply && reply->text("error") != "1" && reply->text("answer") == "1";
    if (!reply || (paired && !hasPairingCore(*reply))) {
        // Nothing of it is stored.
        onMatchmakingError(loopId);
        return;
    }
    if (loop.step() == 1) {
        if (reply->hasNumber("total_user")) {
            Cookie::setValue("total_player", reply->value("total_user").toInt());
        }
        if (!reply->value("rank").isNothing()) {
            Cookie::setValue("rank", reply->text("rank"));
        }
    }
    const std::string answer = reply->text("answer");
    if (reply->text("error") == "1") {
        state().gate1 = true;
        loop.stop();
        raise(MainEvent(MainEvent::ERROR_RANDOM_INVITATION));
    } else if (answer == "1") {
        // The core is checked before anything is charged.
        loop.stop();
        startMatch(*reply);
    } else if (answer == "-1" || answer == "-2" || answer == "-3") {
        state().gate1 = true;
        loop.stop();
        raiseOnline(answer == "-1"   ? OnlineGameEvent::GUEST_CANCEL_INCOMING_INVITE
                    : answer == "-2" ? OnlineGameEvent::HOST_CANCEL_INCOMING_INVITE
                                     : OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE);
    }
    // A handler of the first event may have started another loop: this one's reply then says nothing more.
    if (!isCurrent(loopId)) {
        return;
    }
    AjaxLoop& still = *state().current.loop;
    if (still.isPlaying() && still.repeatCount() != 0 && still.step() >= still.repeatCount()) {
        state().gate1 = true;
        still.stop();
        raiseOnline(OnlineGameEvent::MAX_WAITING_INVITATION);
    } else if (reply->text("opponent_quit_game") == "1") {
        state().gate1 = true;
        still.stop();
        raiseOnline(OnlineGameEvent::OPPONENT_QUIT_GAME);
    } else if (reply->text("canceled") == "1") {
        state().gate1 = true;
        still.stop();
        raiseOnline(OnlineGameEvent::INVITATION_CANCEL);
    }
}

/// After the reply of a poll that a cancel waited for, the cancel goes out on its own.
void sendPendingCancel(int loopId) {
    if (!isCurrent(loopId) || !state().current.cancelPending) {
        return;
    }
    state().current.cancelPending = false;
    if (state().current.loop->isPlaying()) {
        return; // The loop sends it with its next request.
    }
    state().cancelTimer.startOnce(CANCEL_DELAY_MS, [loopId] {
        if (isCurrent(loopId)) {
            state().current.loop->nextCallStraight();
        }
    });
}

void startMatchmaking(std::string_view file, const platform::FormFields& fields, double delayMs, int requests) {
    state().gate1 = false;
    state().stopAllFlag = false;
    AjaxLoop& loop = newLoop(delayMs);
    const int loopId = state().current.id;
    loop.setRepeatCount(requests);
    loop.setOutputMode(framework::Ajax::OUTPUT_DATA);
    for (const auto& [name, value] : fields) {
        loop.addInput(name, value);
    }
    loop.setParams(ServerInterface::getURL(ServerInterface::SLAVE, file));
    loop.addEventListener(platform::Event::COMPLETE, [loopId] {
        onMatchmakingReply(loopId);
        sendPendingCancel(loopId);
    });
    loop.addEventListener(platform::Event::IO_ERROR, [loopId] { onMatchmakingError(loopId); });
    loop.start(0);
}

// ---- The opponent's move

void onMoveError(int loopId) {
    // As for the search: a report after `stopAll` clears the flag, and a poll of the game that the player has left
    // may fail up to 10 s later; its lost connection would pause and end the next game.
    if (!isCurrent(loopId) || !state().current.loop->isPlaying() || state().stopAllFlag) {
        return;
    }
    state().current.loop->stop();
    OnlineGameEvent event(OnlineGameEvent::CONNEXION_LOST_INGAME);
    event.id_error = "check_action";
    raise(event);
}

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> allowed) {
    for (std::string_view one : allowed) {
        if (text == one) {
            return true;
        }
    }
    return false;
}

/// The opponent's move, when it is one that this device can replay.
std::optional<records::RemoteAction> usableMove(const Reply& reply) {
    const nlohmann::json& field = reply.json().contains("action") ? reply.json().at("action") : nlohmann::json();
    nlohmann::json action;
    if (field.is_object()) {
        action = field;
    } else if (field.is_string()) {
        action = platform::readJson(field.get_ref<const std::string&>());
    }
    if (!action.is_object()) {
        return std::nullopt;
    }
    const std::string status = framework::textField(action, "status");
    if (status == "timeout") {
        return records::RemoteAction("", platform::UNSET, platform::UNSET, -1, "timeout");
    }
    records::RemoteAction move;
    move.update(action);
    const bool fused = move.id_weapon == "grenade";
    const bool usable = isOneOf(move.status, {"miss", "kill", "autokill"}) &&
                        isOneOf(move.id_weapon, {"banana", "grenade", "shuriken"}) && move.power >= 0 &&
                        move.power <= 1 && move.angle >= -1000 && move.angle <= 1000 &&
                        (!fused || (move.nbsec >= 1 && move.nbsec <= 5));
    if (!usable) {
        return std::nullopt;
    }
    return move;
}

/// The turn's wind: -2 for none, and nothing for one that cannot be used.
std::optional<double> windOf(const Reply& reply) {
    const auto found = reply.json().find("wind");
    if (found == reply.json().end() || found->is_null() ||
        (found->is_string() && found->get_ref<const std::string&>().empty())) {
        return NO_WIND;
    }
    // A number, or a text that spells one; a list, an object or a flag is none.
    if (!found->is_number() && !found->is_string()) {
        return std::nullopt;
    }
    const double wind = reply.value("wind").toNumber();
    if (wind == NO_WIND || (wind >= -1 && wind <= 1)) {
        return wind;
    }
    return std::nullopt;
}

void onMove(int loopId, bool simulated) {
    if (state().stopAllFlag || !isCurrent(loopId) || !state().current.loop->isPlaying()) {
        return;
    }
    AjaxLoop& loop = *state().current.loop;
    std::optional<Reply> reply;
    double wind = NO_WIND;
    std::string played;
    std::optional<records::RemoteAction> move;
    if (simulated) {
        const double seconds = (platform::Loop::nowMs() - state().pollingStartMs) / 1000;
        played = seconds >= state().botThinkSeconds ? "1" : "0";
        // The placeholder is the sequencer's cue to take its own computer shot.
        move = records::RemoteAction("banana", platform::UNSET, platform::UNSET, -1, "");
    } else {
        reply = replyOf(loop);
        const std::optional<double> given = reply ? windOf(*reply) : std::nullopt;
        if (!given) {
            onMoveError(loopId);
            return;
        }
        wind = *given;
        played = reply->text("played");
        if (played == "1") {
            move = usableMove(*reply);
            if (!move) {
                onMoveError(loopId);
                return;
            }
        }
    }
    if (wind != NO_WIND) {
        OnlineGameEvent event(OnlineGameEvent::REMOTE_WIND_SENT);
        event.wind = wind;
        raise(event);
        if (!isCurrent(loopId) || !state().current.loop->isPlaying()) {
            return;
        }
    }
    if (played == "1") {
        state().current.loop->stop();
        OnlineGameEvent event(OnlineGameEvent::REMOTE_ACTION_SENT);
        event.remoteAction = std::make_shared<records::RemoteAction>(*move);
        raise(event);
    } else if (reply && reply->text("opponent_quit_game") == "1") {
        state().current.loop->stop();
        OnlineGameEvent event(OnlineGameEvent::HERO_QUIT_GAME);
        event.id_error = "opponent_quit";
        raise(event);
    } else if (state().current.loop->step() >= state().current.loop->repeatCount()) {
        state().current.loop->stop();
        OnlineGameEvent event(OnlineGameEvent::HERO_QUIT_GAME);
        event.id_error = "end_checkaction";
        raise(event);
    }
}

// ---- The global invitation check

void checkInviteTick() {
    if (!state().gate1 || !state().gate2) {
        return;
    }
    ServerInterface::callScript(ServerInterface::SLAVE, "check_invite_global.php", {{"id_user", state().globalIdUser}},
                                [](const Reply& reply) {
                                    if (!state().gate1 || !state().gate2 || reply.text("answer") != "1") {
                                        return;
                                    }
                                    const std::optional<Reply> user = reply.object("info_user");
                                    if (!user || user->value("id").isNothing()) {
                                        return;
                                    }
                                    MainEvent event(MainEvent::INCOMING_INVITE);
                                    event.data_opponent = std::make_shared<records::PlayerData>(nicknameOf(*user));
                                    event.data_opponent->id = user->text("id");
                                    raise(event);
                                });
}

void restartCheckInvite() {
    if (!state().globalTimer) {
        return;
    }
    state().globalTimer->startRepeating(periodMs("TIMER_CHECK_INVITE_GLOBAL"), &checkInviteTick);
    checkInviteTick();
}

void post(std::string_view file, const platform::FormFields& fields) {
    ServerInterface::callScript(ServerInterface::SLAVE, file, fields);
}

} // namespace

void NetworkManager::init(bool opponentIsBot) {
    state().botMode = opponentIsBot;
}

void NetworkManager::stopAll() {
    state().stopAllFlag = true;
    ++state().stopAllCount;
    stopCurrent();
}

void NetworkManager::joinWaitingList(const std::string& idUser, int level) {
    startMatchmaking("random_game.php",
                     {{"id_user", idUser},
                      {"level", std::to_string(level)},
                      {"nb_pts", std::to_string(Cookie::getValue("nb_pts").toInt())},
                      {"step_limit", std::to_string(records::Const::MAX_STEP_INVITATION_LOOP_RANDOM)}},
                     periodMs("TIMER_CHECK_RANDOM"), records::Const::MAX_STEP_INVITATION_LOOP_RANDOM);
}

void NetworkManager::inviteFriend(const std::string& idUser, int level, int points, const std::string& idOpponent,
                                  int stepLimit, int idLastGame, int type, bool acceptNotif) {
    platform::FormFields fields{{"id_user", idUser},
                                {"id_opponent", idOpponent},
                                {"level", std::to_string(level)},
                                {"nb_pts", std::to_string(points)},
                                {"step_limit", std::to_string(stepLimit)},
                                {"type", std::to_string(type)},
                                {"accept_notif", acceptNotif ? "1" : "0"}};
    if (idLastGame != NO_LAST_GAME) {
        fields.emplace_back("id_last_game", std::to_string(idLastGame));
    }
    const bool replay = type == INVITE_REPLAY;
    startMatchmaking("invite_friend.php", fields,
                     replay ? periodMs("TIMER_CHECK_INVITE_INGAME") : periodMs("TIMER_CHECK_INVITE_OUTGAME"),
                     replay ? records::Const::MAX_STEP_INVITATION_LOOP_INGAME
                            : records::Const::MAX_STEP_INVITATION_LOOP_OUTGAME);
}

void NetworkManager::cancelInvitation(const std::string& /*idUser*/) {
    state().stopAllFlag = false;
    if (!state().current.loop) {
        return;
    }
    state().current.loop->addInput("cancel", "1");
    const int sentBefore = state().current.loop->step();
    state().current.loop->nextCallStraight();
    // When a poll is under way, nothing went out now. A stopped loop plans nothing after that poll's reply, so the
    // cancel waits for the reply itself: left to the loop it would never go, and the server would go on offering
    // the withdrawn invitation, and could pair its guest with a player who has left.
    state().current.cancelPending = !state().current.loop->isPlaying() && state().current.loop->step() == sentBefore;
}

void NetworkManager::startCheckAction(int idGame, const std::string& idUser, const std::string& idOpponent,
                                      const std::string& idHero, int thinkSeconds) {
    stopCurrent();
    state().stopAllFlag = false;
    state().pollingStartMs = platform::Loop::nowMs();
    const double delayMs = periodMs("TIMER_CHECK_ACTION");
    AjaxLoop& loop = newLoop(delayMs);
    const int loopId = state().current.id;
    state().botThinkSeconds = thinkSeconds;
    const bool simulated = state().botMode;
    if (simulated) {
        loop.setCallBackSimulation([loopId] { onMove(loopId, true); });
    }
    // The length of a turn bounds how long the opponent's move is waited for.
    loop.setRepeatCount(static_cast<int>(std::ceil(records::Const::GAME_TIME_ROUND / (delayMs / 1000))) + 1);
    loop.setOutputMode(framework::Ajax::OUTPUT_DATA);
    loop.addInput("id_game", std::to_string(idGame));
    loop.addInput("id_user", idUser);
    loop.addInput("id_opponent", idOpponent);
    loop.addInput("id_hero", idHero);
    loop.setParams(ServerInterface::getURL(ServerInterface::SLAVE, "check_action.php"));
    if (!simulated) {
        loop.addEventListener(platform::Event::COMPLETE, [loopId] { onMove(loopId, false); });
        loop.addEventListener(platform::Event::IO_ERROR, [loopId] { onMoveError(loopId); });
    }
    loop.start(CHECK_ACTION_FIRST_DELAY_MS);
}

void NetworkManager::sendGameAction(int idGame, const records::RemoteAction& move, double wind,
                                    const std::string& idHero) {
    state().stopAllFlag = false;
    std::erase_if(state().moves, [](const auto& sent) { return sent.first.expired(); });
    std::weak_ptr<const framework::Ajax> request =
        ServerInterface::callScript(ServerInterface::SLAVE, "send_game_action.php",
                                    {{"id_weapon", move.id_weapon},
                                     {"angle", platform::numberToText(move.angle)},
                                     {"power", platform::numberToText(move.power)},
                                     {"nbsec", std::to_string(move.nbsec)},
                                     {"status", move.status},
                                     {"id_user", Cookie::getValue("id_user").toText()},
                                     {"id_game", std::to_string(idGame)},
                                     {"id_hero", idHero},
                                     {"wind_hero", platform::numberToText(wind)}});
    state().moves.emplace_back(std::move(request), state().stopAllCount);
}

bool NetworkManager::isStaleMove(const framework::Ajax& request) {
    for (const auto& [move, sentAfter] : state().moves) {
        if (move.lock().get() == &request) {
            return sentAfter != state().stopAllCount;
        }
    }
    return false;
}

void NetworkManager::sendGameOverInfo(const GameOverInfo& info) {
    state().stopAllFlag = false;
    const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
    ServerInterface::callScript(ServerInterface::SLAVE, "gameover.php",
                                {{"id_user", info.idUser},
                                 {"id_op", info.idOpponent},
                                 {"id_hero", info.idHero},
                                 {"id_game", std::to_string(info.idGame)},
                                 {"id_winner", info.idWinner},
                                 {"ptA", std::to_string(info.sideA.points)},
                                 {"lvlA", std::to_string(info.sideA.level)},
                                 {"nbshootA", std::to_string(info.sideA.shots)},
                                 {"ptB", std::to_string(info.sideB.points)},
                                 {"lvlB", std::to_string(info.sideB.level)},
                                 {"nbshootB", std::to_string(info.sideB.shots)},
                                 {"iddle", flag(info.opponentIddle)},
                                 {"timeout", flag(info.timeout)}},
                                [](const Reply& reply) {
                                    const std::optional<Reply> rank = reply.object("info_rank");
                                    const std::optional<Reply> rankOp = reply.object("info_rank_op");
                                    // Without both ranks the reply is as good as lost.
                                    if (state().stopAllFlag || !rank || !rankOp) {
                                        return;
                                    }
                                    OnlineGameEvent event(OnlineGameEvent::INFO_GAMEOVER_SENT);
                                    event.rank = countText(*rank, "rank");
                                    event.total_player = countText(*rank, "total");
                                    event.rank_op = countText(*rankOp, "rank");
                                    raise(event);
                                });
}

void NetworkManager::quitOnlineGame(const std::string& idUser, const std::string& idOpponent, int idGame) {
    state().stopAllFlag = false;
    post("quit_online_game.php",
         {{"id_user", idUser}, {"id_opponent", idOpponent}, {"id_game", std::to_string(idGame)}});
}

void NetworkManager::fakeBotInvite(const std::string& idBot, int botLevel, const std::string& idPlayer) {
    state().stopAllFlag = false;
    post("invite_friend.php", {{"id_user", idBot},
                               {"id_opponent", idPlayer},
                               {"level", std::to_string(botLevel)},
                               {"step", "0"},
                               {"step_limit", "99"},
                               {"og", "0"}});
}

void NetworkManager::refuseIncomingInvite(const std::string& idUser) {
    post("refuse_invitation.php", {{"id_user", idUser}});
}

void NetworkManager::updateStats(const std::string& name, int value) {
    post("update_stats.php", {{"name", name}, {"value", std::to_string(value)}});
}

void NetworkManager::check_id_exist(const std::string& idUser) {
    state().stopAllFlag = false;
    ServerInterface::callScript(ServerInterface::MASTER, "check_id_exist.php", {{"id_user", idUser}},
                                [](const Reply& reply) {
                                    if (!state().stopAllFlag && reply.text("answer") == "1") {
                                        raise(MainEvent(MainEvent::ACCOUNT_ALREADY_EXISTS));
                                    }
                                });
}

void NetworkManager::startCheckInvite(const std::string& idUser) {
    state().gate1 = true;
    state().gate2 = true;
    state().globalIdUser = idUser;
    if (!state().globalTimer) {
        state().globalTimer = std::make_unique<platform::Timer>();
    }
    restartCheckInvite();
}

void NetworkManager::enableCheckInvite(bool enabled, bool straight) {
    state().gate1 = enabled;
    if (enabled && straight) {
        restartCheckInvite();
    }
}

void NetworkManager::enableCheckInvite2(bool enabled, bool straight) {
    state().gate2 = enabled;
    if (enabled && straight) {
        restartCheckInvite();
    }
}

bool NetworkManager::connexionActiveSimulation() {
    return state().connexionActive;
}

void NetworkManager::setConnexionActiveSimulation(bool active) {
    if (active == state().connexionActive) {
        return;
    }
    state().connexionActive = active;
    if (!state().current.loop) {
        return;
    }
    std::string url = state().current.loop->getURL();
    if (!active) {
        url += "_";
    } else if (url.ends_with('_')) {
        url.pop_back();
    }
    state().current.loop->setURL(url);
}

} // namespace tamblor::net
