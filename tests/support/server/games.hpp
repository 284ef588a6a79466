#pragma once

#include "support/server/server_settings.hpp"
#include "support/server/wire.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <deque>

namespace tamblor::support {

class Accounts;

/// One player's side of a game.
struct Seat {
    Account* player = nullptr;
    Json profile;           ///< As at pairing, before the stake.
    std::deque<Form> moves; ///< Sent, and not yet taken by the other side.
    int stake = 0;          ///< The points actually taken, which a poor player may not have had in full.
    bool gone = false;
};

struct Game {
    int id = 0;
    std::array<Seat, 2> seats; ///< Sides A and B.
    Json record;
    bool settled = false;

    [[nodiscard]] bool includes(const Account& player) const;
    /// Both take one of the game's two players.
    [[nodiscard]] Seat& seatOf(const Account& player);
    [[nodiscard]] Seat& seatFacing(const Account& player);
};

/// Every game since the server started: moves, stakes and results.
/// Games are never removed, because the slower client still needs the last move of a finished one.
class Games final {
public:
    /// Both outlive this object.
    Games(const ServerSettings& settings, Accounts& accounts);

    /// Deals the next map. A bot always takes side B, and pays its stake at once.
    Game& start(Account& first, Account& second);

    /// Charges the player's stake.
    /// @return the two objects that announce the game to that player
    Json handTo(Game& game, Account& player) const;

    /// Null when there is none.
    [[nodiscard]] Game* find(int id);
    [[nodiscard]] Game* latestBetween(const Account& one, const Account& other);

    Json sendMove(const Form& form);
    Json takeMove(const Form& form);
    Json reportResult(const Form& form);
    Json quit(const Form& form);

private:
    /// The game and the player that the form names.
    /// @throws BadRequest  unless that player is in that game
    std::pair<Game&, Account&> caller(const Form& form);
    [[nodiscard]] Json describe(const Game& game) const;
    void chargeStake(Seat& seat) const;
    void settle(Game& game, const Form& report) const;

    const ServerSettings& _settings;
    Accounts& _accounts;
    std::deque<Game> _games;
};

} // namespace tamblor::support
