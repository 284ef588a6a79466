/*
 * Builds the ranking replies as rows filtered from the full ranking. listRanking and searchRanking
 * both go through rowsWhere, which walks the ranked accounts once and hands each one with its
 * position to a filter. Positions count from 0 inside and from 1 in the replies.
 */
#include "support/server/ranking.hpp"

#include "platform/strings.hpp"
#include "support/server/accounts.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tamblor::support {
namespace {

/// A reply with the rows that `wanted` accepts, given each account and its position from 0.
Json rowsWhere(const Accounts& accounts, const std::function<bool(const Account&, int)>& wanted) {
    Json rows = Json::array();
    int position = 0;
    for (const Account* account : accounts.ranked()) {
        if (wanted(*account, position)) {
            rows.push_back({{"id", account->id},
                            {"n", account->nickname},
                            {"r", text(position + 1)},
                            {"p", text(account->points)},
                            {"reg", "1"},
                            {"gw", text(account->won)},
                            {"gl", text(account->lost)},
                            {"sh", text(account->shots)},
                            {"dc", account->created}});
        }
        // Counts rejected accounts too, so that "r" gives the place in the whole ranking and not
        // in the reply.
        ++position;
    }
    return {{"data", rows}, {"total_user", text(accounts.count())}};
}

int sizeField(const Form& form, const std::string& name) {
    const int size = integerField(form, name);
    // listBlock divides by both of its sizes, so 0 must not pass.
    if (size < 1) {
        throw BadRequest(name + " is below 1");
    }
    return size;
}

std::optional<int> positionOf(const Accounts& accounts, const std::string& id) {
    const std::vector<const Account*> order = accounts.ranked();
    const auto found = std::ranges::find(order, id, &Account::id);
    return found == order.end() ? std::nullopt : std::optional(static_cast<int>(found - order.begin()));
}

Json listBlock(const Accounts& accounts, const Form& form, int heroPosition) {
    const int blockSize = sizeField(form, "nbentryload");
    const int asked = integerField(form, "indexload");
    // -1 asks for the block that holds the hero. At position 23 with blocks of 10 this is block 2,
    // positions 20 to 29; with pages of 5 the hero is on page 4. A block past the end gives no
    // rows.
    const int block = asked == -1 ? heroPosition / blockSize : asked;
    Json reply = rowsWhere(accounts, [&](const Account&, int position) { return position / blockSize == block; });
    reply["indexload"] = text(block);
    reply["indexpagenickname"] = text(heroPosition / sizeField(form, "nbentrypage"));
    return reply;
}

Json listAcquaintances(const Accounts& accounts, const Form& form) {
    const auto ids = platform::split(optionalField(form, "friends") + "," + optionalField(form, "pw"), ",");
    // The rows come from a walk over the accounts, so an id in both lists still gives one row.
    Json reply =
        rowsWhere(accounts, [&](const Account& account, int) { return std::ranges::count(ids, account.id) > 0; });
    reply["indexload"] = "0";
    reply["indexpagenickname"] = "0";
    return reply;
}

} // namespace

Json listRanking(const Accounts& accounts, const Form& form) {
    const std::string& mode = form.at("mode");
    if (mode != "all" && mode != "friends" && mode != "avonly") {
        throw BadRequest("unknown mode");
    }
    const std::optional<int> hero = positionOf(accounts, form.at("id_hero"));
    // With indexload -1, an unknown hero gets the first block, and the reply has no rank.
    Json reply = mode == "all" ? listBlock(accounts, form, hero.value_or(0)) : listAcquaintances(accounts, form);
    if (hero) {
        reply["rank"] = text(*hero + 1);
    }
    return reply;
}

Json searchRanking(const Accounts& accounts, const Form& form) {
    const std::string sought = platform::toLower(form.at("nickname_search"));
    const int limit = sizeField(form, "nbentryload");
    int found = 0;
    return rowsWhere(accounts, [&](const Account& account, int) {
        // The count goes up only on a match, and the best come first, so a limit of 2 with matches
        // at positions 0, 4 and 7 keeps 0 and 4.
        return platform::toLower(account.nickname).find(sought) != std::string::npos && ++found <= limit;
    });
}

} // namespace tamblor::support
