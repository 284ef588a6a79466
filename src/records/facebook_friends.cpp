/*
 * Keeps the friends, the online friends and the invited players in one service state, and answers
 * lookups by scanning a list for an id. The setters replace a whole list with what the page sent,
 * while invitations are added and removed singly. `list_PW` lies outside that state, as a static
 * member that `add_PW` copies to the cookie store.
 */
#include "records/facebook_friends.hpp"

#include "framework/cookie.hpp"
#include "platform/service_state.hpp"

#include <algorithm>

namespace tamblor::records {
namespace {

struct Lists {
    FacebookFriends::Ids friends;
    std::vector<FacebookFriends::Friend> online;
    FacebookFriends::Ids invited;
};

Lists& lists() {
    static platform::ServiceState<Lists> instance;
    return *instance;
}

bool holds(const FacebookFriends::Ids& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

const FacebookFriends::Ids& FacebookFriends::friends() {
    return lists().friends;
}

void FacebookFriends::setFriends(const std::vector<std::string>& idsAndNames) {
    Ids ids;
    // Steps over the names: "7", "Ann", "9", "Bob" gives the ids "7" and "9".
    for (std::size_t i = 0; i < idsAndNames.size(); i += 2) {
        ids.push_back(idsAndNames[i]);
    }
    lists().friends = std::move(ids);
}

const std::vector<FacebookFriends::Friend>& FacebookFriends::online_friends() {
    return lists().online;
}

void FacebookFriends::setOnlineFriends(const std::vector<std::string>& idsAndNames) {
    std::vector<Friend> online;
    for (std::size_t i = 0; i < idsAndNames.size(); i += 2) {
        // With an odd count the last id has no name after it; the bounds test keeps the read
        // inside the list and leaves that name unset.
        online.push_back(
            {idsAndNames[i], i + 1 < idsAndNames.size() ? std::optional(idsAndNames[i + 1]) : std::nullopt});
    }
    lists().online = std::move(online);
}

// Returns a copy, which stays valid when `setOnlineFriends` replaces the list.
std::optional<FacebookFriends::Friend> FacebookFriends::getObjOnlineFriend(std::string_view id) {
    for (const Friend& online : lists().online) {
        if (online.id == id) {
            return online;
        }
    }
    return std::nullopt;
}

bool FacebookFriends::isFriend(std::string_view id) {
    return holds(lists().friends, id);
}

void FacebookFriends::add_PW(std::string_view id) {
    if (!holds(list_PW, id)) {
        list_PW.emplace_back(id);
    }
    // The whole list is stored again, even if the id was already in it.
    platform::Value::List stored(list_PW.begin(), list_PW.end());
    framework::Cookie::setValue("list_PW", std::move(stored));
}

void FacebookFriends::addInvitedFriend(std::string_view id) {
    lists().invited.emplace_back(id);
}

bool FacebookFriends::isInvitedFriend(std::string_view id) {
    return holds(lists().invited, id);
}

void FacebookFriends::removeInvitedFriend(std::string_view id) {
    Ids& invited = lists().invited;
    // Erases the first match alone; an unknown id changes nothing.
    if (const auto found = std::find(invited.begin(), invited.end(), id); found != invited.end()) {
        invited.erase(found);
    }
}

} // namespace tamblor::records
