#pragma once

#include "platform/event.hpp"

namespace tamblor::records {
struct GameData;
struct PlayerData;
} // namespace tamblor::records

namespace tamblor::events {

/// The account, match-making, and the start and end of a game. Sent on the bus.
class MainEvent final : public platform::EventOf<MainEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view START_GAME_ONLINE = "startGameOnline"; ///< With `data_opponent`, `gameData`.
    static constexpr std::string_view ERROR_RANDOM_INVITATION = "errorRandomInvitation";
    static constexpr std::string_view GAME_OVER = "gameOver";
    static constexpr std::string_view NICKNAME_UPDATED = "nicknameUpdated";
    static constexpr std::string_view NICKNAME_IOERROR = "nicknameIoerror";
    static constexpr std::string_view USER_DOESNT_EXIST = "userDoesntExist";
    static constexpr std::string_view SYNC_INIT_COMPLETE = "syncInitComplete";
    static constexpr std::string_view CONNEXION_LOST_WAITINGLIST = "connexionLostWaitinglist";
    static constexpr std::string_view ACCOUNT_ALREADY_EXISTS = "accountAlreadyExists";
    static constexpr std::string_view LOGIN_ACCOUNT_OK = "loginAccountOk";
    static constexpr std::string_view LOGIN_ACCOUNT_ERROR = "loginAccountError";
    static constexpr std::string_view LOGIN_IOERROR = "loginIoerror";
    static constexpr std::string_view INCOMING_INVITE = "incomingInvite"; ///< With the opponent's nickname and id.

    std::string idwinner;      ///< "A" or "B"; empty for a draw.
    std::string idkiller;      ///< The side whose turn it was.
    int time_before_popup = 0; ///< Milliseconds.
    int indexmap = 0;
    int ptsHero = 0; ///< Won, or lost when negative.
    int ptsOpponent = 0;
    std::shared_ptr<records::PlayerData> data_opponent;
    std::shared_ptr<records::GameData> gameData; ///< Null in practice.
    bool opponent_iddle = false;                 ///< The opponent ran out of time or stopped answering.
    bool hero_kickout = false;                   ///< This player ran out of time.
    std::string gameMode;                        ///< `Const::MODE_LOCAL` or `Const::MODE_ONLINE`.
};

} // namespace tamblor::events
