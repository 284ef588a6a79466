#pragma once

#include "platform/strings.hpp"

#include <functional>
#include <memory>

namespace tamblor::framework {
class Ajax;
}

namespace tamblor::net {

class AccountListener;
class Reply;

/// The game server's addresses, and the requests that concern the player's account.
/// Outcomes are events on the bus. Nothing is retried, and a reply that lacks its core counts as a failed request.
class ServerInterface final {
public:
    ServerInterface() = delete;

    static constexpr std::string_view MASTER = "master"; ///< At the session value URL_MASTER.
    static constexpr std::string_view SLAVE = "slave";   ///< The player's own server, at the stored url_slave.

    using ReplyHandler = std::function<void(const Reply&)>;

    /// @param listener  not owned; null for none
    static void setListener(AccountListener* listener);

    /// The address of a script such as "ranking.php".
    [[nodiscard]] static std::string getURL(std::string_view server, std::string_view file);

    /// Posts a form once, tagged with the file's name. The handler runs later with the reply; a failure, or a reply
    /// that is no JSON object, goes to the failure handler that all requests share, which tells them apart by tag:
    /// only "send_game_action.php" has an effect there ("connexionLostIngame").
    /// @return the request, which the caller may recognise in the failure handler; it lives until it reports
    static std::weak_ptr<const framework::Ajax> callScript(std::string_view server, std::string_view file,
                                                           const platform::FormFields& fields,
                                                           ReplyHandler onReply = {});

    /// Stores the account and goes on with a sync. Raises nothing itself; a failure shows what is stored.
    static void registerUser(const std::string& idUser, const std::string& nickname, int points, bool socialConnect,
                             const std::string& password);

    /// Raises "syncInitComplete" or "userDoesntExist"; on failure nothing, and shows what is stored.
    /// @param points  not sent: the server's count rules
    static void syncInit(const std::string& idUser, int points, const std::string& deviceType,
                         const std::string& appVersion);

    /// Raises "nicknameUpdated" or "nicknameIoerror".
    static void updateNickname(const std::string& idUser, const std::string& nickname);

    /// Raises "loginAccountOk", once the account's id, points and this password are stored;
    /// else "loginAccountError" or "loginIoerror".
    static void loginAccount(const std::string& password);

    /// Raises "shareFriends", and stores nothing. Where the reply has no rank or total, the event has the stored one.
    /// @param sharedIds  joined by ","
    static void shareToFriends(const std::string& idUser, int shareCount, const std::string& sharedIds);

    /// A developer's switch: while it is off every address is wrong, as if the connection were lost.
    [[nodiscard]] static bool connexionActiveSimulation();
    static void setConnexionActiveSimulation(bool active);
};

} // namespace tamblor::net
