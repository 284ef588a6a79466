#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamblor::records {

/// The player's friends as the hosting page lists them, and the players met through invitations.
class FacebookFriends final {
public:
    FacebookFriends() = delete;

    using Ids = std::vector<std::string>;

    struct Friend {
        std::string id;
        std::optional<std::string> name;
    };

    static inline Ids exclude_share; ///< Already shared to.
    static inline Ids list_PW;       ///< Played with.

    /// Both setters take the page's list, in which ids and names alternate.
    [[nodiscard]] static const Ids& friends();
    static void setFriends(const std::vector<std::string>& idsAndNames);

    /// The friends who play the game.
    [[nodiscard]] static const std::vector<Friend>& online_friends();
    static void setOnlineFriends(const std::vector<std::string>& idsAndNames);

    [[nodiscard]] static std::optional<Friend> getObjOnlineFriend(std::string_view id);
    [[nodiscard]] static bool isFriend(std::string_view id);

    /// Adds the id to `list_PW` once, and puts the list in the store without saving it.
    static void add_PW(std::string_view id);

    /// An id that was added twice must be removed twice.
    static void addInvitedFriend(std::string_view id);
    [[nodiscard]] static bool isInvitedFriend(std::string_view id);
    static void removeInvitedFriend(std::string_view id);
};

} // namespace tamblor::records
