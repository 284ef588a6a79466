/*
 * Checks the friend lists that FacebookFriends keeps in static state, with no fixture to clear
 * them between tests. Each test therefore works on lists of its own: friends and online friends,
 * players met, or invitations.
 */
#include "framework/cookie.hpp"
#include "records/facebook_friends.hpp"

#include <gtest/gtest.h>

namespace tamblor::records {
namespace {

using Ids = FacebookFriends::Ids;

TEST(FacebookFriends, SplitsThePagesListOfIdsAndNames) {
    EXPECT_FALSE(FacebookFriends::isFriend("1"));
    EXPECT_EQ(FacebookFriends::getObjOnlineFriend("1"), std::nullopt);

    // Ids and names alternate, and the closing "3" has no name after it: it still counts as a
    // friend, with nullopt for its name.
    const std::vector<std::string> list{"1", "Ann", "2", "Bob", "3"};
    FacebookFriends::setFriends(list);
    FacebookFriends::setOnlineFriends(list);
    EXPECT_EQ(FacebookFriends::friends(), (Ids{"1", "2", "3"}));
    EXPECT_TRUE(FacebookFriends::isFriend("3"));
    EXPECT_FALSE(FacebookFriends::isFriend("Ann"));
    ASSERT_EQ(FacebookFriends::online_friends().size(), 3U);
    EXPECT_EQ(FacebookFriends::getObjOnlineFriend("2")->name, "Bob");
    EXPECT_EQ(FacebookFriends::getObjOnlineFriend("3")->name, std::nullopt);
    EXPECT_EQ(FacebookFriends::getObjOnlineFriend("Bob"), std::nullopt);
}

TEST(FacebookFriends, KeepsThePlayersMetInTheStore) {
    FacebookFriends::add_PW("a");
    FacebookFriends::add_PW("b");
    // Blanks the stored copy only, so adding the known "a" has to write the whole list again,
    // without a second "a".
    framework::Cookie::setValue("list_PW", "");
    FacebookFriends::add_PW("a"); // Already there, but the store hears of it all the same.
    EXPECT_EQ(FacebookFriends::list_PW, (Ids{"a", "b"}));
    EXPECT_EQ(framework::Cookie::g("list_PW"), platform::Value(platform::Value::List{"a", "b"}));
}

TEST(FacebookFriends, RemovesOneInvitationAtATime) {
    // Each call adds an entry, so two adds take two removals. The third removal finds nothing and
    // must change nothing.
    FacebookFriends::addInvitedFriend("x");
    FacebookFriends::addInvitedFriend("x");
    FacebookFriends::removeInvitedFriend("x");
    EXPECT_TRUE(FacebookFriends::isInvitedFriend("x"));
    FacebookFriends::removeInvitedFriend("x");
    FacebookFriends::removeInvitedFriend("x");
    EXPECT_FALSE(FacebookFriends::isInvitedFriend("x"));
}

} // namespace
} // namespace tamblor::records
