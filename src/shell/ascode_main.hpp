#pragma once

#include "framework/asxml/as_code.hpp"
#include "net/account_listener.hpp"
#include "platform/handler.hpp"

#include <string>

namespace tamblor::shell {

/// The home screen and the account: the first nickname, the nickname and user changes, the sound, the promotion,
/// and the buttons that start online play. Markup id "ascodeMain".
class ASCodeMain final : public framework::ASCode, public net::AccountListener {
    TAMBLOR_REFLECTED

public:
    ~ASCodeMain() override;

    void exec() override;

    void validInitPopup();
    void clickUpdateNickname();
    void validUpdateNickname();
    void clickLogin();
    void validLogin();
    void clickDisplayPassword();
    void clickBtnSound();
    void clickPopupPromotion();
    void clickInputInit() {}
    void func() {}

    // Online play.
    void clickInviteRandom();
    /// Invites the session's "id_opponent"; with `acceptNotif`, as the answer to a wall invitation.
    void clickConfirmInvite(bool acceptNotif = false);
    void clickConfirmInvite_private(bool acceptNotif = false);
    void clickInviteRandom_private();
    void cancelInvitation();
    void clickAcceptInvitation();
    void clickDeclineInvitation();
    void onClickShare();

    // The hosting page's callbacks.
    /// @param listidshare  the ids reached, joined by ","
    void onShareSent(int nbshare, const std::string& listidshare);
    void onNotificationSent(int answer, int isWall);
    void onNotificationMultipleSent(int /*nbshare*/) {}
    void clickInviteFacebookFriend();
    void postFacebookInvitation();
    void confirmPostFacebookInvitation();
    void cancelPostFacebookInvitation();

    // Account listener.
    void updateInfoUser(const std::string& nickname, const std::string& rank, const std::string& total,
                        const std::string& points, int level) override;
    void setLockWeaponNumbers(int pointsPerLevel) override;
    void setDisplayPassword(const std::string& label, const std::string& password) override;

private:
    void onUserDoesntExist();
    void onSyncInitComplete();
    /// A waiting list or an invitation that failed: polling stops, and the button leads back to "online_mode".
    void showMatchmakingError(const std::string& html);

    /// Asks once for the registration of an account that the server does not know yet, and runs `retry` 1500 ms
    /// later whatever its outcome. @return whether it asked
    bool registerFirst(platform::Handler retry);
    void onGuestIddleIncomingInvite();
    void onClickSendNotification();
    void displayCallbackShare(int shares, int won, bool maxReached);

    int _unknownUserLaunches = 0;
    bool _tryReconnect = false;
    bool _notifRightnow = false;
    std::string _idopponentInvite; ///< Of the incoming invitation shown.
    std::string _nicknameOpponentInvite;
    int _nbshare = 0;
};

} // namespace tamblor::shell
