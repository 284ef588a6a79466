#pragma once

#include "framework/asxml/as_code.hpp"
#include "net/account_listener.hpp"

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
    void cancelInvitation();
    void clickAcceptInvitation();
    void clickDeclineInvitation();
    void onClickShare();

    // The hosting page's callbacks.
    void onShareSent() {}
    void onNotificationSent() {}
    void onNotificationMultipleSent() {}

    // Account listener.
    void updateInfoUser(const std::string& nickname, const std::string& rank, const std::string& total,
                        const std::string& points, int level) override;
    void setLockWeaponNumbers(int pointsPerLevel) override;
    void setDisplayPassword(const std::string& label, const std::string& password) override;

private:
    void onUserDoesntExist();
    void onSyncInitComplete();
    void onConnexionLost();
    void showMessage(const std::string& html);

    int _unknownUserLaunches = 0;
};

} // namespace tamblor::shell
