/*
 * Keeps the players in order of registration and answers the requests that concern one account.
 * Replies are put together from shared pieces: a standing is part of a career, which is part of a
 * profile. Ranks are not stored but worked out from the current points, so a reply built after a
 * change shows the new rank. The scripts read their fields with at(), so these must be present
 * beforehand.
 */
#include "support/server/accounts.hpp"

#include "platform/numeric.hpp"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace tamblor::support {
namespace {

constexpr int POINTS_PER_SHARE = 50;
constexpr int REWARDED_SHARES = 20;

// The day in UTC, from milliseconds: 86400000 becomes 86400 seconds and so 1970-01-02.
std::string dateOf(std::int64_t timeMs) {
    return fmt::format("{:%Y-%m-%d}", fmt::gmtime(static_cast<std::time_t>(timeMs / 1000)));
}

} // namespace

Accounts::Accounts(const ServerSettings& settings, std::string address)
    : _settings(settings), _address(std::move(address)) {
    for (const Account& account : settings.accounts) {
        add(account);
    }
    // The bot joins last, so it ranks below listed accounts with equal points. If its id is
    // already listed, the listed account is kept, and isBot() holds for that one.
    if (settings.bot) {
        add(settings.bot->account);
    }
}

Account& Accounts::add(const Account& account) {
    Account* known = find(account.id);
    return known ? *known : _accounts.emplace_back(account);
}

Account* Accounts::find(const std::string& id) {
    const auto found = std::ranges::find(_accounts, id, &Account::id);
    return found == _accounts.end() ? nullptr : &*found;
}

bool Accounts::isBot(const Account& account) const {
    return _settings.bot && _settings.bot->account.id == account.id;
}

int Accounts::count() const {
    return static_cast<int>(_accounts.size());
}

std::vector<const Account*> Accounts::ranked() const {
    std::vector<const Account*> order;
    for (const Account& account : _accounts) {
        order.push_back(&account);
    }
    // The sort has to be stable, to leave equal points in order of registration.
    std::ranges::stable_sort(order, std::greater(), &Account::points);
    return order;
}

// Looks for the account by address, so it must be the stored one and not a copy. With points of
// 300, 500 and 300 in order of registration, the ranks are 2, 1 and 3.
int Accounts::rankOf(const Account& account) const {
    const std::vector<const Account*> order = ranked();
    return static_cast<int>(std::ranges::find(order, &account) - order.begin()) + 1;
}

Json Accounts::profile(const Account& account) const {
    Json reply = career(account);
    reply["id"] = account.id;
    reply["is_bot"] = flag(isBot(account));
    reply["botskill"] = platform::numberToText(isBot(account) ? _settings.bot->skill : 0);
    return reply;
}

Json Accounts::registerUser(const Form& form) {
    // For a known id, add() gives back the stored account, and the password, nickname and points
    // sent are ignored.
    Json reply = standing(add({.id = form.at("id_user"),
                               .password = form.at("password"),
                               .nickname = form.at("nickname"),
                               .points = integerField(form, "nb_pts"),
                               .created = dateOf(_settings.clockMs())}));
    reply.update(globals());
    reply["url_slave"] = _address;
    return reply;
}

Json Accounts::sync(const Form& form) {
    const Account* account = find(form.at("id_user"));
    if (!account) {
        return {{"error", "1"}};
    }
    Json reply = career(*account);
    reply.update(globals());
    reply["error"] = "0";
    reply["online_const"] = _settings.onlineConstants;
    reply["password"] = account->password;
    return reply;
}

Json Accounts::login(const Form& form) {
    const std::string& password = form.at("password");
    // The password alone picks the account; if several have the same one, the first registered is
    // found. An empty password is refused even if an account has an empty one.
    const auto found = std::ranges::find(_accounts, password, &Account::password);
    if (password.empty() || found == _accounts.end()) {
        return {{"er", "1"}};
    }
    return {{"er", "0"}, {"info_user", {{"id", found->id}, {"nb_pts", text(found->points)}}}};
}

Json Accounts::checkId(const Form& form) {
    return {{"answer", flag(find(form.at("id_user")) != nullptr)}};
}

Json Accounts::updateNickname(const Form& form) {
    Account* account = find(form.at("id_user"));
    if (!account || form.at("nickname").empty()) {
        return {{"er", "1"}};
    }
    account->nickname = form.at("nickname");
    return {{"er", "0"}, {"ni", account->nickname}};
}

Json Accounts::share(const Form& form) {
    Account* account = find(form.at("id_user"));
    if (!account) {
        throw BadRequest("unknown player");
    }
    // Only shares up to the limit earn points. With 18 shares counted and 5 sent, 2 are rewarded,
    // which gives 100 points and reaches the limit; a negative number counts as 0.
    const int rewarded = std::max(0, std::min(integerField(form, "nb_share"), REWARDED_SHARES - account->shares));
    account->shares += rewarded;
    account->points += rewarded * POINTS_PER_SHARE;
    return {{"nb_pts", text(account->points)},
            {"rank", text(rankOf(*account))},
            {"total_player", text(count())},
            {"nb_pts_won", text(rewarded * POINTS_PER_SHARE)},
            {"max", flag(account->shares >= REWARDED_SHARES)}};
}

Json Accounts::standing(const Account& account) const {
    return {{"nickname", account.nickname},
            {"nb_pts", text(account.points)},
            {"rank", text(rankOf(account))},
            {"date_creation", account.created}};
}

Json Accounts::career(const Account& account) const {
    Json reply = standing(account);
    reply["nb_game_won"] = text(account.won);
    reply["nb_game_lost"] = text(account.lost);
    reply["nb_shoot"] = text(account.shots);
    return reply;
}

Json Accounts::globals() const {
    return {{"total_user", text(count())},
            {"level_slice_pts", text(_settings.levelSlicePoints)},
            {"max_pts_local", text(_settings.maxLocalPoints)}};
}

} // namespace tamblor::support
