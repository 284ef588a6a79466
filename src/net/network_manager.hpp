#pragma once

#include <string>

namespace tamblor::framework {
class Ajax;
}

namespace tamblor::records {
struct RemoteAction;
}

namespace tamblor::net {

/// The result of an online game, as one of its players reports it.
struct GameOverInfo {
    struct Side {
        int points = 0; ///< After the game.
        int level = 0;
        int shots = 0; ///< In this game.
    };

    std::string idUser;
    std::string idOpponent;
    std::string idHero; ///< The reporting player's side.
    int idGame = 0;
    std::string idWinner; ///< "A" or "B"; empty for a draw.
    Side sideA;
    Side sideB;
    bool opponentIddle = false;
    bool timeout = false; ///< The reporting player's turn time ran out.
};

/// The client side of online play: finding an opponent, exchanging moves and watching for invitations.
/// One polling loop runs at a time, and starting one stops the last. Outcomes are events on the bus.
class NetworkManager final {
public:
    NetworkManager() = delete;

    /// The types of `inviteFriend`, numbered as the server knows them.
    static constexpr int INVITE_REPLAY = 0;
    static constexpr int INVITE_FRIEND = 1;
    static constexpr int INVITE_ANSWER = 2;

    static constexpr int NO_LAST_GAME = -1;

    /// Sets up a game. A server's bot is played on this device, so its moves are not polled for.
    static void init(bool opponentIsBot);

    /// Stops the loop, and ignores replies until the next loop or report starts. The invitation check goes on.
    static void stopAll();

    /// Both close gate 1 and poll until "startGameOnline", with the stake already charged, or another end.
    /// Every other end but "connexionLostWaitinglist" opens the gate again.
    static void joinWaitingList(const std::string& idUser, int level);
    static void inviteFriend(const std::string& idUser, int level, int points, const std::string& idOpponent,
                             int stepLimit, int idLastGame, int type, bool acceptNotif = false);

    /// Tells the server as soon as no poll is in flight, even if the loop has been stopped.
    /// A loop that still runs ends with "invitationCancel".
    static void cancelInvitation(const std::string& idUser);

    /// Polls for the opponent's move of one turn, until "remoteActionSent", "heroQuitGame" or "connexionLostIngame".
    /// A move that is announced is safe to play.
    /// @param botThinkSeconds  how long a bot seems to hesitate
    static void startCheckAction(int idGame, const std::string& idUser, const std::string& idOpponent,
                                 const std::string& idHero, int botThinkSeconds = -1);

    /// A failure raises "connexionLostIngame", unless `stopAll` has been called since.
    static void sendGameAction(int idGame, const records::RemoteAction& move, double wind, const std::string& idHero);

    /// Whether the request is a move of `sendGameAction` after which `stopAll` has been called: its loss is no news.
    [[nodiscard]] static bool isStaleMove(const framework::Ajax& request);

    /// The reply raises "infoGameoverSent".
    static void sendGameOverInfo(const GameOverInfo& info);

    static void quitOnlineGame(const std::string& idUser, const std::string& idOpponent, int idGame);

    /// Accepts a replay in a bot's name.
    static void fakeBotInvite(const std::string& idBot, int botLevel, const std::string& idPlayer);

    static void refuseIncomingInvite(const std::string& idUser);
    static void updateStats(const std::string& name, int value);

    /// Raises "accountAlreadyExists" if the master server knows the id.
    static void check_id_exist(const std::string& idUser);

    /// Opens both gates and, for the rest of the run, raises "incomingInvite" whenever both are open and somebody
    /// invites the player.
    static void startCheckInvite(const std::string& idUser);

    /// Gate 1 is closed while the player is busy, gate 2 while the player is away.
    /// @param straight  when opening, check at once and restart the period
    static void enableCheckInvite(bool enabled, bool straight = false);
    static void enableCheckInvite2(bool enabled, bool straight = false);

    /// A developer's switch: turning it off makes the current loop's address wrong.
    [[nodiscard]] static bool connexionActiveSimulation();
    static void setConnexionActiveSimulation(bool active);
};

} // namespace tamblor::net
