/*
 * Turns the repeated polls of waiting players into games, by keeping open requests in a list and
 * matching each poll against it. A poll for a game passes through poll, advance and tryToPair;
 * step 0 stores the request, and later polls carry on with the stored one. pair removes the
 * partner's request and starts the game, which the polling player gets at once, while the partner
 * finds it in _notHandedOver at their own next poll. Refusals wait in _refusedHosts in the same
 * way.
 */
#include "support/server/lobby.hpp"

#include "support/server/accounts.hpp"
#include "support/server/games.hpp"

#include <algorithm>

namespace tamblor::support {
namespace {

constexpr int POLL_PATIENCE_MS = 10'000;
/// Nobody polls for a bot, so its acceptance has to outlast the player's hesitation.
constexpr int BOT_PATIENCE_MS = 60'000;

constexpr const char* WAITING = "0";
constexpr const char* PAIRED = "1";
constexpr const char* REFUSED = "-1";
constexpr const char* WITHDRAWN = "-2";
constexpr const char* GUEST_IDLE = "-3";

Json answer(const char* code) {
    return {{"answer", code}};
}

} // namespace

Lobby::Lobby(const ServerSettings& settings, Accounts& accounts, Games& games)
    : _settings(settings), _accounts(accounts), _games(games) {}

Json Lobby::randomGame(const Form& form) {
    return poll({Kind::Random, _accounts.find(form.at("id_user"))}, form);
}

Json Lobby::inviteFriend(const Form& form) {
    // The position in this array is the client's type: 0 asks for a replay, 1 invites and 2
    // accepts.
    constexpr std::array KIND_BY_TYPE = {Kind::Replay, Kind::Invitation, Kind::Acceptance};
    const int type = integerField(form, "type");
    if (type < 0 || type >= std::ssize(KIND_BY_TYPE)) {
        throw BadRequest("unknown type");
    }
    Request request = {KIND_BY_TYPE[type], _accounts.find(form.at("id_user")), _accounts.find(form.at("id_opponent"))};
    if (request.kind == Kind::Replay) {
        request.lastGame = _games.find(integerField(form, "id_last_game"));
    }
    return poll(request, form);
}

Json Lobby::answerForBot(const Form& form) {
    Account* bot = _accounts.find(form.at("id_user"));
    Account* player = _accounts.find(form.at("id_opponent"));
    Game* lastGame = bot && player ? _games.latestBetween(*bot, *player) : nullptr;
    const Request request = {Kind::Replay, bot, player, lastGame, _settings.clockMs() + BOT_PATIENCE_MS};
    if (!isValid(request) || !_accounts.isBot(*bot)) {
        throw BadRequest("no game between this bot and this player");
    }
    dropExpired();
    // One bot serves everybody, so it has a request for each of its opponents.
    _open.remove_if([&](const Request& old) { return old.player == bot && old.opponent == player; });
    // The player may already be waiting, and then gets the game at their next poll. The step does
    // not matter, since pair falls back on the bot only for Random and Invitation.
    if (!pair(request, 0)) {
        _open.push_back(request);
    }
    return Json::object();
}

Json Lobby::checkInvitation(const Form& form) {
    const auto invitation = invitationFor(form);
    if (invitation == _open.end()) {
        return {{"answer", flag(false)}};
    }
    invitation->shown = true;
    const Account& host = *invitation->player;
    return {{"answer", flag(true)}, {"info_user", {{"id", host.id}, {"nickname", host.nickname}}}};
}

Json Lobby::refuseInvitation(const Form& form) {
    // Only the oldest is ever shown, so no other can be the one that the guest means.
    if (const auto invitation = invitationFor(form); invitation != _open.end() && invitation->shown) {
        _refusedHosts.insert(invitation->player);
        _open.erase(invitation);
    }
    return Json::object();
}

bool Lobby::isValid(const Request& request) {
    if (!request.player || request.kind == Kind::Random) {
        return request.player != nullptr;
    }
    if (!request.opponent || request.opponent == request.player) {
        return false;
    }
    const Game* game = request.lastGame;
    return request.kind != Kind::Replay ||
           (game && game->includes(*request.player) && game->includes(*request.opponent));
}

bool Lobby::matches(const Request& one, const Request& other) {
    if (one.kind == Kind::Random) {
        return other.kind == Kind::Random && other.player != one.player;
    }
    // Two invitations match when each names the other as opponent, so players who invite each
    // other need no acceptance. An acceptance is never sought here, because tryToPair does not
    // leave one open.
    const Kind wanted = one.kind == Kind::Replay ? Kind::Replay : Kind::Invitation;
    return other.kind == wanted && other.player == one.opponent && other.opponent == one.player &&
           other.lastGame == one.lastGame;
}

Json Lobby::poll(const Request& request, const Form& form) {
    Json reply = answer(WAITING);
    // Waiting is the base that the other fields overwrite, so an invalid request still answers
    // "0", together with the error.
    reply.update(isValid(request) ? advance(request, form) : Json{{"error", "1"}});
    reply["total_user"] = text(_accounts.count());
    reply["rank"] = text(request.player ? _accounts.rankOf(*request.player) : 0);
    return reply;
}

Json Lobby::advance(const Request& request, const Form& form) {
    Account& player = *request.player;
    const int step = integerField(form, "step");
    const bool lastPoll = step == integerField(form, "step_limit") - 1;
    // Has to run before the new request is stored: that one starts with expiresMs 0 and would
    // count as expired. This same poll then renews or removes it.
    dropExpired();
    if (step == 0) {
        // The client's count rules, so that both players work out the same levels.
        player.points = integerField(form, "nb_pts");
        withdraw(player);
        _open.push_back(request);
    }
    if (optionalField(form, "cancel") == "1") {
        return cancel(request);
    }
    // Pairing by the partner erased this player's open request, so the game has to be looked for
    // before the list. Extracting it makes sure that handTo charges the stake once.
    if (const auto waiting = _notHandedOver.extract(&player)) {
        return handOver(*waiting.mapped(), player);
    }
    if (_refusedHosts.erase(&player) > 0) {
        return answer(REFUSED);
    }
    // A player who is no bot has at most one open request, since step 0 withdraws the older ones.
    // After an expiry there is none, and the polls answer "0" until a new step 0.
    const auto open = std::ranges::find(_open, &player, &Request::player);
    return open == _open.end() ? answer(WAITING) : tryToPair(open, step, lastPoll);
}

Json Lobby::cancel(const Request& request) {
    withdraw(*request.player);
    if (request.kind == Kind::Replay) {
        // The opponent learns of this from tryToPair, as opponent_quit_game, at their next replay
        // poll. isValid has made sure that lastGame is not null.
        request.lastGame->seatOf(*request.player).gone = true;
    }
    return {{"canceled", "1"}};
}

Json Lobby::tryToPair(Requests::iterator open, int step, bool lastPoll) {
    const Request request = *open;
    Json outcome = answer(WAITING);
    if (request.kind == Kind::Replay && request.lastGame->seatFacing(*request.player).gone) {
        outcome["opponent_quit_game"] = "1";
    } else if (Game* game = pair(request, step)) {
        outcome = handOver(*game, *request.player);
    } else if (request.kind == Kind::Acceptance) {
        outcome = answer(WITHDRAWN);
    } else if (!lastPoll) {
        // Each poll buys ten more seconds: one at 5000 moves the expiry to 15000, and dropExpired
        // removes the request once the clock reaches that value.
        open->expiresMs = _settings.clockMs() + POLL_PATIENCE_MS;
        return outcome;
    } else if (request.kind == Kind::Invitation && !request.shown) {
        outcome = answer(GUEST_IDLE);
    }
    // Still valid, because pair erased at most the partner's entry of the list, and matches never
    // accepts the player's own.
    _open.erase(open);
    return outcome;
}

Json Lobby::handOver(Game& game, Account& player) {
    Json outcome = _games.handTo(game, player);
    outcome.update(answer(PAIRED));
    return outcome;
}

Game* Lobby::pair(const Request& request, int step) {
    const auto other = std::ranges::find_if(_open, [&](const Request& open) { return matches(request, open); });
    if (other != _open.end()) {
        Account& partner = *other->player;
        _open.erase(other);
        Game& game = _games.start(partner, *request.player);
        if (!_accounts.isBot(partner)) {
            _notHandedOver[&partner] = &game;
        }
        return &game;
    }

    Account* bot = _settings.bot ? _accounts.find(_settings.bot->account.id) : nullptr;
    // Another waiting player was preferred above. With the default step 3, a lone player gets the
    // bot at the fourth poll, as steps count from 0; an invitation to the bot pairs at once.
    const bool getsBot = bot && ((request.kind == Kind::Random && step >= _settings.bot->step) ||
                                 (request.kind == Kind::Invitation && request.opponent == bot));
    return getsBot ? &_games.start(*request.player, *bot) : nullptr;
}

void Lobby::withdraw(const Account& player) {
    _open.remove_if([&](const Request& request) { return request.player == &player; });
    _refusedHosts.erase(&player);
    if (const auto waiting = _notHandedOver.extract(&player)) {
        waiting.mapped()->seatOf(player).gone = true;
    }
}

void Lobby::dropExpired() {
    _open.remove_if([nowMs = _settings.clockMs()](const Request& request) { return request.expiresMs <= nowMs; });
}

Lobby::Requests::iterator Lobby::invitationFor(const Form& form) {
    dropExpired();
    return std::ranges::find_if(_open, [&](const Request& request) {
        return request.kind == Kind::Invitation && request.opponent->id == form.at("id_user");
    });
}

} // namespace tamblor::support
