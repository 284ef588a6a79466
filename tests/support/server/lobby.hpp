#pragma once

#include "support/server/server_settings.hpp"
#include "support/server/wire.hpp"

#include <list>
#include <set>

namespace tamblor::support {

class Accounts;
class Games;
struct Game;

/// Pairs players: at random, by invitation, or again after a game.
class Lobby final {
public:
    /// All three outlive this object.
    Lobby(const ServerSettings& settings, Accounts& accounts, Games& games);

    Json randomGame(const Form& form);
    Json inviteFriend(const Form& form);
    /// A client accepts a replay in the name of the bot that it played.
    Json answerForBot(const Form& form);
    Json checkInvitation(const Form& form);
    Json refuseInvitation(const Form& form);

private:
    enum class Kind { Random, Replay, Invitation, Acceptance };

    struct Request {
        Kind kind;
        Account* player = nullptr;
        Account* opponent = nullptr; ///< Null for `Random`.
        Game* lastGame = nullptr;    ///< For `Replay` only.
        std::int64_t expiresMs = 0;
        bool shown = false; ///< The guest has been told of this invitation.
    };
    using Requests = std::list<Request>;

    [[nodiscard]] static bool isValid(const Request& request);
    [[nodiscard]] static bool matches(const Request& one, const Request& other);

    /// The match reply to one poll.
    Json poll(const Request& request, const Form& form);
    /// These give the fields in which that reply differs from "still waiting".
    Json advance(const Request& request, const Form& form);
    Json cancel(const Request& request);
    Json tryToPair(Requests::iterator open, int step, bool lastPoll);
    Json handOver(Game& game, Account& player);

    /// The game that the request leads to now, or null. A player who waited for it gets it at their next poll.
    Game* pair(const Request& request, int step);
    /// Forgets whatever the player was waiting for, and quits a game not yet handed over.
    void withdraw(const Account& player);
    void dropExpired();
    /// The oldest invitation to the guest that the form names.
    Requests::iterator invitationFor(const Form& form);

    const ServerSettings& _settings;
    Accounts& _accounts;
    Games& _games;
    Requests _open; ///< Oldest first.
    std::map<const Account*, Game*> _notHandedOver;
    std::set<const Account*> _refusedHosts;
};

} // namespace tamblor::support
