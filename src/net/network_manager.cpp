#include "net/network_manager.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "framework/cookie.hpp"
#include "net/reply.hpp"
#include "net/server_interface.hpp"
#include "records/const.hpp"

namespace tamblor::net {
namespace {

bool gate1 = true;
bool gate2 = true;
bool checkStarted = false;
bool connexionActive = true;
int generation = 0; ///< Raised by `stopAll`, so that late replies of a stopped search are dropped.

void raiseOnline(std::string_view type) {
    events::BroadCaster::dispatchEvent(events::OnlineGameEvent(type));
}

/// One poll of a search for an opponent. A failed poll ends the search as a lost connection; the replies that pair
/// two players are not read on this side yet, so a search that gets an answer ends as unanswered.
void poll(std::string_view file, const platform::FormFields& fields) {
    const int started = generation;
    ServerInterface::callScript(
        ServerInterface::SLAVE, file, fields,
        [started](const Reply&) {
            if (started != generation) {
                return;
            }
            gate1 = true;
            raiseOnline(events::OnlineGameEvent::MAX_WAITING_INVITATION);
        },
        [started] {
            if (started != generation) {
                return;
            }
            events::BroadCaster::dispatchEvent(events::MainEvent(events::MainEvent::CONNEXION_LOST_WAITINGLIST));
        });
}

void post(std::string_view file, const platform::FormFields& fields) {
    ServerInterface::callScript(ServerInterface::SLAVE, file, fields);
}

} // namespace

void NetworkManager::init(bool /*opponentIsBot*/) {}

void NetworkManager::stopAll() {
    ++generation;
}

void NetworkManager::joinWaitingList(const std::string& idUser, int level) {
    ++generation;
    gate1 = false;
    poll("random_game.php", {{"id_user", idUser},
                             {"level", std::to_string(level)},
                             {"nb_pts", framework::Cookie::getValue("nb_pts").toText()},
                             {"step_limit", std::to_string(records::Const::MAX_STEP_INVITATION_LOOP_RANDOM)},
                             {"step", "0"}});
}

void NetworkManager::inviteFriend(const std::string& idUser, int level, int points, const std::string& idOpponent,
                                  int stepLimit, int idLastGame, int type, bool acceptNotif) {
    ++generation;
    gate1 = false;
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
    fields.emplace_back("step", "0");
    poll("invite_friend.php", fields);
}

void NetworkManager::cancelInvitation(const std::string& idUser) {
    post("invite_friend.php", {{"id_user", idUser}, {"cancel", "1"}});
}

void NetworkManager::startCheckAction(int, const std::string&, const std::string&, const std::string&, int) {}

void NetworkManager::sendGameAction(int, const records::RemoteAction&, double, const std::string&) {}

void NetworkManager::sendGameOverInfo(const GameOverInfo& info) {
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
                                    events::OnlineGameEvent event(events::OnlineGameEvent::INFO_GAMEOVER_SENT);
                                    const std::optional<Reply> rank = reply.object("info_rank");
                                    const std::optional<Reply> rankOp = reply.object("info_rank_op");
                                    event.rank = rank ? rank->text("rank") : "";
                                    event.total_player = rank ? rank->text("total") : "";
                                    event.rank_op = rankOp ? rankOp->text("rank") : "";
                                    events::BroadCaster::dispatchEvent(event);
                                });
}

void NetworkManager::quitOnlineGame(const std::string& idUser, const std::string& idOpponent, int idGame) {
    post("quit_online_game.php",
         {{"id_user", idUser}, {"id_opponent", idOpponent}, {"id_game", std::to_string(idGame)}});
}

void NetworkManager::fakeBotInvite(const std::string& idBot, int botLevel, const std::string& idPlayer) {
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
    ServerInterface::callScript(
        ServerInterface::MASTER, "check_id_exist.php", {{"id_user", idUser}}, [](const Reply& reply) {
            if (reply.text("result") == "1" || reply.text("exists") == "1") {
                events::BroadCaster::dispatchEvent(events::MainEvent(events::MainEvent::ACCOUNT_ALREADY_EXISTS));
            }
        });
}

void NetworkManager::startCheckInvite(const std::string& /*idUser*/) {
    checkStarted = true;
    gate1 = true;
    gate2 = true;
}

void NetworkManager::enableCheckInvite(bool enabled, bool /*straight*/) {
    gate1 = enabled;
}

void NetworkManager::enableCheckInvite2(bool enabled, bool /*straight*/) {
    gate2 = enabled;
}

bool NetworkManager::connexionActiveSimulation() {
    return connexionActive;
}

void NetworkManager::setConnexionActiveSimulation(bool active) {
    connexionActive = active;
}

} // namespace tamblor::net
