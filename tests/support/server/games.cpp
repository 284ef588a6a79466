/*
 * Runs matches between two accounts, from the stake through the exchange of moves to the final
 * points. A move waits in its sender's seat until the other player asks for it. The scripts pass
 * through caller(), which ties a form to a game and to one of its two players. The stake is taken
 * early and given back on a win or a draw, so a loser has already paid when the result comes in.
 */
#include "support/server/games.hpp"

#include "support/server/accounts.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tamblor::support {
namespace {

// In step with the seats: side A is seat 0, side B is seat 1.
const std::array<std::string, 2> SIDES = {"A", "B"};

} // namespace

bool Game::includes(const Account& player) const {
    return seats[0].player == &player || seats[1].player == &player;
}

// Whoever is not in seat 0 is taken to be in seat 1, so includes() has to hold for the player.
Seat& Game::seatOf(const Account& player) {
    return seats[0].player == &player ? seats[0] : seats[1];
}

Seat& Game::seatFacing(const Account& player) {
    return seats[0].player == &player ? seats[1] : seats[0];
}

Games::Games(const ServerSettings& settings, Accounts& accounts) : _settings(settings), _accounts(accounts) {}

Game& Games::start(Account& first, Account& second) {
    Game& game = _games.emplace_back();
    // Ids count from 1 and give the place in the list, which find() relies on: game 1 is at index
    // 0.
    game.id = static_cast<int>(_games.size());
    // The profiles are taken before this game's stakes, so they show the points from before the
    // match.
    game.seats = {Seat{&first, _accounts.profile(first)}, Seat{&second, _accounts.profile(second)}};
    // Puts a bot on side B. Its stake is taken below at once, while other players pay in handTo().
    if (_accounts.isBot(first)) {
        std::swap(game.seats[0], game.seats[1]);
    }
    game.record = describe(game);
    if (_accounts.isBot(*game.seats[1].player)) {
        chargeStake(game.seats[1]);
    }
    return game;
}

// Each call takes a stake and overwrites the one noted before, so it is meant for one call per
// player and game.
Json Games::handTo(Game& game, Account& player) const {
    chargeStake(game.seatOf(player));
    return {{"info_opponent", game.seatFacing(player).profile}, {"game_data", game.record}};
}

Game* Games::find(int id) {
    return id >= 1 && id <= std::ssize(_games) ? &_games[id - 1] : nullptr;
}

Game* Games::latestBetween(const Account& one, const Account& other) {
    const auto found = std::find_if(_games.rbegin(), _games.rend(),
                                    [&](const Game& game) { return game.includes(one) && game.includes(other); });
    return found == _games.rend() ? nullptr : &*found;
}

Json Games::sendMove(const Form& form) {
    auto [game, player] = caller(form);
    game.seatOf(player).moves.push_back(form);
    return Json::object();
}

Json Games::takeMove(const Form& form) {
    auto [game, player] = caller(form);
    Seat& opponent = game.seatFacing(player);
    // Moves sent before quitting are still delivered; the quit shows only once the queue is empty.
    if (opponent.moves.empty()) {
        return {{"played", "0"}, {"wind", "-2"}, {"opponent_quit_game", flag(opponent.gone)}};
    }
    const Form move = std::move(opponent.moves.front());
    opponent.moves.pop_front();

    // Echoed as received, so that both clients simulate the same numbers.
    Json action;
    for (const char* name : {"id_weapon", "angle", "power", "nbsec", "status"}) {
        action[name] = move.at(name);
    }
    return {{"played", "1"}, {"wind", move.at("wind_hero")}, {"opponent_quit_game", "0"}, {"action", encode(action)}};
}

Json Games::reportResult(const Form& form) {
    auto [game, player] = caller(form);
    // The first valid report settles the game; later ones, such as the other player's, only read
    // the ranks.
    if (!game.settled) {
        settle(game, form);
    }
    return {{"info_rank", {{"rank", text(_accounts.rankOf(player))}, {"total", text(_accounts.count())}}},
            {"info_rank_op", {{"rank", text(_accounts.rankOf(*game.seatFacing(player).player))}}}};
}

Json Games::quit(const Form& form) {
    auto [game, player] = caller(form);
    game.seatOf(player).gone = true;
    return Json::object();
}

std::pair<Game&, Account&> Games::caller(const Form& form) {
    Game* game = find(integerField(form, "id_game"));
    Account* player = _accounts.find(form.at("id_user"));
    if (!game || !player || !game->includes(*player)) {
        throw BadRequest("no such game for this player");
    }
    return {*game, *player};
}

Json Games::describe(const Game& game) const {
    // The maps take turns: with three of them, games 1 to 4 get indexes 0, 1, 2 and 0. There must
    // be at least one, as the index is a remainder by their number.
    Json record = {{"id", text(game.id)},
                   {"id_userA", game.seats[0].player->id},
                   {"data_map", _settings.maps.at((game.id - 1) % _settings.maps.size())},
                   {"repeat_wind", text(_settings.repeatWind)},
                   {"date_update", text(_settings.clockMs() / 1000)},
                   {"action", ""}};
    for (const std::string& side : SIDES) {
        record["wind" + side] = "0";
        record["bonus_pts" + side] = text(_settings.bonus);
        record["malus_pts" + side] = text(_settings.malus);
        record["draw_pts" + side] = text(_settings.draw);
    }
    return record;
}

void Games::chargeStake(Seat& seat) const {
    // The malus is added, so it costs points when negative. At -50, a player with 200 keeps 150
    // and stakes 50, while one with 30 keeps 0 and stakes 30.
    const int left = std::max(0, seat.player->points + _settings.malus);
    seat.stake = seat.player->points - left;
    seat.player->points = left;
}

void Games::settle(Game& game, const Form& report) const {
    const std::string& winner = report.at("id_winner");
    const bool drawn = winner.empty();
    if (!drawn && std::ranges::count(SIDES, winner) == 0) {
        throw BadRequest("id_winner names no side");
    }
    const std::array shots = {integerField(report, "nbshootA"), integerField(report, "nbshootB")};

    // Set only after the report has been read, so that a refused one changes nothing and a valid
    // one can still follow.
    game.settled = true;
    // From 200 points, with a stake of 50 and a bonus of 30, the winner gets 150 + 50 + 30 = 230.
    // The loser stays at 150.
    for (std::size_t side = 0; side < SIDES.size(); ++side) {
        Account& player = *game.seats[side].player;
        player.shots += shots[side];
        if (drawn || winner == SIDES[side]) {
            // Summed wide and held within an int: tests set bonuses as large as an int holds.
            const std::int64_t points =
                std::int64_t(player.points) + game.seats[side].stake + (drawn ? _settings.draw : _settings.bonus);
            player.points =
                int(std::clamp<std::int64_t>(points, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            ++player.won;
        } else {
            ++player.lost;
        }
    }
}

} // namespace tamblor::support
