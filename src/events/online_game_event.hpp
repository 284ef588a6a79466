#pragma once

#include "platform/event.hpp"
#include "platform/numeric.hpp"

namespace tamblor::records {
struct PlayerData;
struct RemoteAction;
} // namespace tamblor::records

namespace tamblor::events {

/// What happens in an online game or to an invitation. Sent on the bus.
class OnlineGameEvent final : public platform::EventOf<OnlineGameEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view REMOTE_ACTION_SENT = "remoteActionSent"; ///< With `remoteAction`.
    static constexpr std::string_view REMOTE_WIND_SENT = "remoteWindSent";     ///< With `wind`.
    static constexpr std::string_view OPPONENT_IDDLE = "opponentIddle";        ///< With `data_opponent`, `id_error`.
    static constexpr std::string_view MAX_WAITING_INVITATION = "maxWaitingInvitation";
    static constexpr std::string_view OPPONENT_QUIT_GAME = "opponentQuitGame";
    /// Despite its name: the wait for the opponent's move has ended without one. With `id_error`.
    static constexpr std::string_view HERO_QUIT_GAME = "heroQuitGame";
    static constexpr std::string_view CONNEXION_LOST_INGAME = "connexionLostIngame"; ///< With `id_error`.
    static constexpr std::string_view INVITATION_CANCEL = "invitationCancel";
    static constexpr std::string_view INFO_GAMEOVER_SENT = "infoGameoverSent"; ///< With the three ranks.
    static constexpr std::string_view TIMEOUT = "timeOut";
    static constexpr std::string_view HERO_KICKOUT = "heroKickout"; ///< With `data_opponent`.
    static constexpr std::string_view GUEST_CANCEL_INCOMING_INVITE = "guestCancelIncomingInvite";
    static constexpr std::string_view HOST_CANCEL_INCOMING_INVITE = "hostCancelIncomingInvite";
    static constexpr std::string_view GUEST_IDDLE_INCOMING_INVITE = "guestIddleIncomingInvite";

    std::shared_ptr<records::RemoteAction> remoteAction;
    double wind = platform::UNSET; ///< Of the opponent's turn.
    std::shared_ptr<records::PlayerData> data_opponent;
    std::string rank; ///< As the server wrote it, like the next two.
    std::string rank_op;
    std::string total_player;
    std::string id_error; ///< "send_action", "check_action", "opponent_quit", "end_checkaction" or "".
};

} // namespace tamblor::events
