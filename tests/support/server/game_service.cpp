/*
 * Routes a request to the code that answers it, first by the script's name and then by the fields
 * it carries. Accounts, games and lobby are built once for each service and work on the same
 * settings, and a table binds the scripts to them. The chosen entry returns JSON, which is encoded
 * as the body of the reply, or throws BadRequest, which becomes status 400.
 */
#include "support/server/game_service.hpp"

#include "platform/strings.hpp"
#include "support/server/accounts.hpp"
#include "support/server/games.hpp"
#include "support/server/lobby.hpp"
#include "support/server/ranking.hpp"

#include <algorithm>

namespace tamblor::support {
namespace {

/// One form of a script. A request runs the first form whose fields it has.
struct Script {
    std::string name;
    std::string required; ///< Separated by blanks.
    std::function<Json(const Form&)> run;
};

// Forms of the same name are tried from top to bottom, so their order counts: an invite_friend
// with the fields of both forms goes to inviteFriend, and one without nb_pts can only fit
// answerForBot. The bound pointers need the three objects to outlive the table and to stay where
// they are. The accounts go to the ranking through cref, since bind_front would otherwise store a
// copy.
std::vector<Script> scriptsOf(Accounts& accounts, Games& games, Lobby& lobby) {
    using std::bind_front;
    return {
        {"register_master", "id_user password nickname nb_pts connect_fb",
         bind_front(&Accounts::registerUser, &accounts)},
        {"sync_init", "id_user device_type app_version", bind_front(&Accounts::sync, &accounts)},
        {"login_account", "password", bind_front(&Accounts::login, &accounts)},
        {"check_id_exist", "id_user", bind_front(&Accounts::checkId, &accounts)},
        {"update_nickname", "id_user nickname", bind_front(&Accounts::updateNickname, &accounts)},
        {"share_friends", "id_user nb_share listidshare", bind_front(&Accounts::share, &accounts)},
        {"random_game", "id_user level nb_pts step_limit step", bind_front(&Lobby::randomGame, &lobby)},
        {"invite_friend", "id_user id_opponent level nb_pts step_limit type accept_notif step",
         bind_front(&Lobby::inviteFriend, &lobby)},
        {"invite_friend", "id_user id_opponent level step step_limit og", bind_front(&Lobby::answerForBot, &lobby)},
        {"check_invite_global", "id_user", bind_front(&Lobby::checkInvitation, &lobby)},
        {"refuse_invitation", "id_user", bind_front(&Lobby::refuseInvitation, &lobby)},
        {"send_game_action", "id_weapon angle power nbsec status id_user id_game id_hero wind_hero",
         bind_front(&Games::sendMove, &games)},
        {"check_action", "id_game id_user id_opponent id_hero step", bind_front(&Games::takeMove, &games)},
        {"gameover", "id_user id_op id_hero id_game id_winner ptA lvlA nbshootA ptB lvlB nbshootB iddle timeout",
         bind_front(&Games::reportResult, &games)},
        {"quit_online_game", "id_user id_opponent id_game", bind_front(&Games::quit, &games)},
        {"ranking", "id_hero indexload nickname_search nbentryload nbentrypage mode uprank",
         bind_front(listRanking, std::cref(accounts))},
        {"ranking", "nickname_hero indexload nickname_search nbentryload nbentrypage uprank",
         bind_front(searchRanking, std::cref(accounts))},
        {"update_stats", "name value", [](const Form&) { return Json::object(); }},
    };
}

bool accepts(const Script& script, const Form& form) {
    // Only presence is checked: an empty value passes, and extra fields are ignored.
    return std::ranges::all_of(platform::split(script.required, " "),
                               [&](const std::string& name) { return form.contains(name); });
}

} // namespace

struct GameService::State {
    // The accounts refer to the member, since the parameter has been moved from by then.
    State(ServerSettings given, const std::string& address) : settings(std::move(given)), accounts(settings, address) {}

    // Members are built in the order of their declaration, and later ones refer to earlier ones,
    // so this order must stay.
    ServerSettings settings;
    Accounts accounts;
    Games games{settings, accounts};
    Lobby lobby{settings, accounts, games};
    std::vector<Script> scripts = scriptsOf(accounts, games, lobby);
};

GameService::GameService(ServerSettings settings, const std::string& address)
    : _state(std::make_unique<State>(std::move(settings), address)) {}

// Defined where State is complete, which unique_ptr needs to delete it.
GameService::~GameService() = default;

ServerReply GameService::run(const std::string& script, const Form& form) {
    // Tells an unknown name, 404, from a known one of which no form has all its fields, 400.
    if (std::ranges::count(_state->scripts, script, &Script::name) == 0) {
        return {404, "no such script"};
    }
    const auto found = std::ranges::find_if(
        _state->scripts, [&](const Script& candidate) { return candidate.name == script && accepts(candidate, form); });
    if (found == _state->scripts.end()) {
        return {400, "a required field is missing"};
    }
    try {
        return {200, encode(found->run(form))};
    } catch (const BadRequest& error) {
        return {400, error.what()};
    }
}

void GameService::addAccount(const Account& account) {
    _state->accounts.add(account);
}

std::optional<Account> GameService::account(const std::string& id) const {
    const Account* found = _state->accounts.find(id);
    // Hands out a copy, so later requests do not change what the caller holds.
    return found ? std::optional(*found) : std::nullopt;
}

} // namespace tamblor::support
