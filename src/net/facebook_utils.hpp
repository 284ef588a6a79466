#pragma once

#include <string>

namespace tamblor::net {

/// Calls into the scripts of the social page that hosts the game. Without a page they do nothing.
class FacebookUtils final {
public:
    FacebookUtils() = delete;

    /// Boasts of a level on the player's wall.
    static void postLevelWall(const std::string& nickname, int level, int rank);

    /// Posts a link through which friends can challenge the player.
    static void postInvitationWall();

    /// Tells a friend of an invitation.
    static void sendNotification(const std::string& idHost, const std::string& nickname, const std::string& idGuest,
                                 bool friendIsOnline);

    /// Opens the page's dialog for inviting friends, without those already invited.
    static void sendMultipleNotifications();
};

} // namespace tamblor::net
