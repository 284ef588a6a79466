/*
 * Controls what happens around a match: account and nickname popups, online invitations, sharing
 * and start-up notices. exec subscribes to broadcast events, and most requests finish there: a
 * click method sends the request and shows a loading or waiting state, and a later event closes
 * it, reports an error or starts the match through ASCodeGame. The session entries id_opponent and
 * nickname_opponent name the other player for the invitation messages, so they are set before an
 * invitation goes out. An incoming inviter stays in members until accepted. Persistent player data
 * is read from the Cookie store.
 */
#include "shell/ascode_main.hpp"

#include "events/broad_caster.hpp"
#include "events/iddle_detection.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "events/share_event.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "framework/delay_manager.hpp"
#include "framework/device_type.hpp"
#include "framework/math2.hpp"
#include "framework/sound_player.hpp"
#include "framework/text/str_utils.hpp"
#include "framework/text/text.hpp"
#include "net/facebook_utils.hpp"
#include "net/network_manager.hpp"
#include "net/online_const.hpp"
#include "net/open_rate_page.hpp"
#include "net/server_interface.hpp"
#include "platform/class_builder.hpp"
#include "platform/host.hpp"
#include "platform/node.hpp"
#include "platform/numeric.hpp"
#include "platform/object.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/text/text_field.hpp"
#include "records/const.hpp"
#include "records/facebook_friends.hpp"
#include "records/game_data.hpp"
#include "records/level_calculation.hpp"
#include "records/player_data.hpp"
#include "shell/ascode_game.hpp"
#include "shell/ascode_ranking.hpp"
#include "shell/ascode_state.hpp"
#include "shell/hosting_page.hpp"
#include "shell/init_process.hpp"
#include "shell/interface_update.hpp"

#include <utility>

namespace tamblor::shell {
namespace {

using events::MainEvent;
using framework::Cookie;
using framework::ObjectSearch;

// A key that was never set reads as empty text, so callers need no check of their own.
std::string sessionText(std::string_view key) {
    return framework::Sessions::isset(key) ? framework::Sessions::get(key).toText() : "";
}

struct State {
    /// The popup that an incoming invitation covered, such as the pause of a match; a decline brings it back.
    std::string popupBeforeInvite;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

std::string constant(std::string_view key) {
    return framework::Constantes::get(key).toText();
}

/// A password field shows one "*" per typed character, while its hint stays readable.
void maskWhileTyping(framework::Text& text) {
    const std::shared_ptr<platform::TextField> field = text.textField();
    if (!field) {
        return;
    }
    // Raw pointers, as the listeners are stored on the field itself and a shared pointer there
    // would keep it alive through its own listener. The box must live as long as the field can
    // lose focus.
    platform::TextField* raw = field.get();
    const framework::Text* box = &text;
    field->addEventListener("focusIn", [raw] { raw->setMasked(true); });
    // Asked of the box, whose own listener, older than this one, has just put its hint back or not: a password
    // that reads like the hint is still a password.
    field->addEventListener("focusOut", [raw, box] { raw->setMasked(!box->legendActive()); });
}

} // namespace

// Commands that markup and the hosting page can call by name. Methods reached only from C++, such
// as onClickSendNotification, are not in the table.
const platform::ClassInfo& ASCodeMain::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ASCodeMain, framework::ASCode>("shell.ASCodeMain")
            .command("validInitPopup", &ASCodeMain::validInitPopup)
            .command("clickUpdateNickname", &ASCodeMain::clickUpdateNickname)
            .command("validUpdateNickname", &ASCodeMain::validUpdateNickname)
            .command("clickLogin", &ASCodeMain::clickLogin)
            .command("validLogin", &ASCodeMain::validLogin)
            .command("clickDisplayPassword", &ASCodeMain::clickDisplayPassword)
            .command("clickBtnSound", &ASCodeMain::clickBtnSound)
            .command("clickPopupPromotion", &ASCodeMain::clickPopupPromotion)
            .command("clickInputInit", &ASCodeMain::clickInputInit)
            .command("func", &ASCodeMain::func)
            .command("clickInviteRandom", &ASCodeMain::clickInviteRandom)
            .command("clickConfirmInvite", &ASCodeMain::clickConfirmInvite, {false})
            .command("cancelInvitation", &ASCodeMain::cancelInvitation)
            .command("clickAcceptInvitation", &ASCodeMain::clickAcceptInvitation)
            .command("clickDeclineInvitation", &ASCodeMain::clickDeclineInvitation)
            .command("onClickShare", &ASCodeMain::onClickShare)
            .command("clickInviteFacebookFriend", &ASCodeMain::clickInviteFacebookFriend)
            .command("postFacebookInvitation", &ASCodeMain::postFacebookInvitation)
            .command("confirmPostFacebookInvitation", &ASCodeMain::confirmPostFacebookInvitation)
            .command("cancelPostFacebookInvitation", &ASCodeMain::cancelPostFacebookInvitation)
            .command("onShareSent", &ASCodeMain::onShareSent)
            .command("onNotificationSent", &ASCodeMain::onNotificationSent)
            .command("onNotificationMultipleSent", &ASCodeMain::onNotificationMultipleSent);
    return info;
}

// The server interface was given this object as its listener in exec and must not keep the pointer
// once the object is gone.
ASCodeMain::~ASCodeMain() {
    net::ServerInterface::setListener(nullptr);
}

void ASCodeMain::exec() {
    (void)ObjectSearch::getID<framework::Text>("text_edit_nickname");
    maskWhileTyping(*ObjectSearch::getID<framework::Text>("text_password"));
    net::ServerInterface::setListener(this);
    using events::BroadCaster;
    // The end of both ways into an online match, the waiting list and an invitation. The
    // answer_host mark is dropped even when the event lacks its data, so that it cannot affect a
    // later unanswered invitation.
    BroadCaster::addEventListener(MainEvent::START_GAME_ONLINE, [](MainEvent& event) {
        framework::Sessions::set("answer_host", false);
        if (event.gameData && event.data_opponent) {
            ObjectSearch::getID<ASCodeGame>("ascodegame")->startOnlineGame(event.gameData, event.data_opponent);
        }
    });
    BroadCaster::addEventListener(MainEvent::ERROR_RANDOM_INVITATION,
                                  [this] { showMatchmakingError(constant("texts.network.waitinglist_error")); });
    BroadCaster::addEventListener(MainEvent::CONNEXION_LOST_WAITINGLIST,
                                  [this] { showMatchmakingError(constant("texts.network.connexion_lost")); });
    BroadCaster::addEventListener(MainEvent::NICKNAME_UPDATED, [] {
        ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
        // Only the name changes: the zones keep the rank that an empty one would hide until the next sync, and the
        // password is shown under the new name.
        InterfaceUpdate::updateInfoUser(Cookie::getValue("nickname").toText(), Cookie::getValue("rank").toText(),
                                        Cookie::getValue("total_player").toText(), "", -1);
        InitProcess::showPassword();
        InterfaceUpdate::setPopupNicknameLoading(false);
        // The player's own row shows the new name only once the ranking is loaded again.
        if (ASCodeState::get().curscreen() == "ranking") {
            ObjectSearch::getID<ASCodeRanking>("ascoderank")->reset();
        }
    });
    // The popup stays open, so the player can correct the name or try again; only success closes
    // it.
    BroadCaster::addEventListener(MainEvent::NICKNAME_IOERROR, [] {
        InterfaceUpdate::setPopupNicknameLoading(false);
        InterfaceUpdate::setPopupNicknameError();
    });
    BroadCaster::addEventListener(MainEvent::USER_DOESNT_EXIST, {this, &ASCodeMain::onUserDoesntExist});
    BroadCaster::addEventListener(MainEvent::SYNC_INIT_COMPLETE, {this, &ASCodeMain::onSyncInitComplete});
    BroadCaster::addEventListener(MainEvent::LOGIN_IOERROR, [] {
        InterfaceUpdate::setPopupPasswordLoading(false);
        InterfaceUpdate::setPopupPasswordError(constant("texts.network.ranking_no_connexion"));
    });
    BroadCaster::addEventListener(MainEvent::LOGIN_ACCOUNT_ERROR, [] {
        InterfaceUpdate::setPopupPasswordLoading(false);
        InterfaceUpdate::setPopupPasswordError(constant("texts.network.login_error"));
    });
    BroadCaster::addEventListener(MainEvent::LOGIN_ACCOUNT_OK, [] {
        InterfaceUpdate::setPopupPasswordLoading(false);
        // The login stored the password of the request that succeeded, not that of the last one typed.
        InitProcess::setLoginPassword(Cookie::getValue("password").toText());
        InitProcess::attachAccount(Cookie::getValue("id_user").toText());
    });
    // Shows an invitation from another player. Checking for invitations stays off until a decline
    // turns it on again; the inviter is held in members for clickAcceptInvitation to move into the
    // session.
    BroadCaster::addEventListener(MainEvent::INCOMING_INVITE, [this](MainEvent& event) {
        if (!event.data_opponent) {
            return;
        }
        // Busy with the answer: no second invitation over this one.
        net::NetworkManager::enableCheckInvite(false);
        const std::string& covered = ASCodeState::get().curpopup();
        // If a second invitation arrives while this popup is up, the covered popup noted first is
        // kept. Storing the invitation popup itself would make a decline reopen it.
        if (covered != "popup_incoming_invite") {
            state().popupBeforeInvite = covered;
        }
        // The session keeps naming the player of the current match until the invitation is accepted.
        _idopponentInvite = event.data_opponent->id.value_or("");
        _nicknameOpponentInvite = event.data_opponent->nickname;
        records::FacebookFriends::add_PW(_idopponentInvite);
        // Heard even with the sound switched off.
        framework::SoundPlayer::play("sound/ui/notification.mp3", 1, false, "", true);
        // The popup text is HTML and the nickname is chosen by another player, so its special
        // characters are escaped before the two are joined.
        InterfaceUpdate::setTextIncomingInvite(framework::StrUtils::escapeHtml(_nicknameOpponentInvite) + " " +
                                               constant("texts.INCOMING_INVITATION"));
        ASCodeState::get().goto_popup("popup_incoming_invite");
    });
    // A refusal, a withdrawal or no answer names the other player, from the session: it names the player of every
    // invitation, a replay's too, while `_nicknameOpponentInvite` knows only those that this controller sent or
    // received and would name an earlier player after a replay's. Over a finished match (a replay) the popup hides
    // the scene, so closing it also leaves the game.
    for (const auto& [type, key] : {std::pair{events::OnlineGameEvent::GUEST_CANCEL_INCOMING_INVITE,
                                              "texts.network.guest_refuse_incoming_invite"},
                                    std::pair{events::OnlineGameEvent::HOST_CANCEL_INCOMING_INVITE,
                                              "texts.network.host_cancel_incoming_invite"}}) {
        BroadCaster::addEventListener(type, [key] {
            InterfaceUpdate::setPopupWarning(
                framework::StrUtils::escapeHtml(sessionText("nickname_opponent")) + " " + constant(key),
                [] {
                    ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
                    if (ASCodeState::get().curscreen() == "game") {
                        ObjectSearch::getID<ASCodeGame>("ascodegame")->quitGameFromOutside();
                    }
                },
                nullptr, 1);
            ASCodeState::get().goto_popup("popup_warning");
        });
    }
    // Invitation checks stop while the player is idle and resume on return. This is a separate
    // switch from enableCheckInvite, which the incoming invitation uses, so neither overrides the
    // other's setting here.
    events::IddleDetection::addEventListener(events::IddleEvent::START_IDDLE,
                                             [] { net::NetworkManager::enableCheckInvite2(false); });
    events::IddleDetection::addEventListener(events::IddleEvent::STOP_IDDLE,
                                             [] { net::NetworkManager::enableCheckInvite2(true, true); });
    BroadCaster::addEventListener(events::OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE,
                                  {this, &ASCodeMain::onGuestIddleIncomingInvite});
    // The reply to shareToFriends. The totals are stored before the display is refreshed from
    // them. The event brings the points won but not the number of shares, so that comes from
    // _nbshare, which onShareSent has set.
    BroadCaster::addEventListener(events::ShareEvent::SHARE_FRIENDS, [this](events::ShareEvent& event) {
        Cookie::setValue("nb_pts", event.nb_pts);
        Cookie::setValue("rank", event.rank);
        Cookie::setValue("total_player", event.total_player);
        InterfaceUpdate::updateInfoUser("", std::to_string(event.rank), std::to_string(event.total_player),
                                        std::to_string(event.nb_pts),
                                        records::LevelCalculation::getLevel(event.nb_pts));
        displayCallbackShare(_nbshare, event.nb_pts_won, event.max_reach);
    });
    InterfaceUpdate::init();
    InterfaceUpdate::setPopupDetailFooter("introgame");
}

void ASCodeMain::validInitPopup() {
    InitProcess::onClickValidNickname();
}

// Fills the detail popup from the stored counts. With 3 won, 1 lost and 12 shots it shows 4 games,
// 75 percent won, 25 percent lost and 25 for shots, which is games won per hundred shots.
void ASCodeMain::clickUpdateNickname() {
    // Counts of the store, which a server or a hand may have filled with anything: held where sums stay sane.
    const auto count = [](std::string_view key) { return platform::clampToInt(Cookie::getValue(key).toNumber(), 0); };
    const int won = count("nb_game_won");
    const int lost = count("nb_game_lost");
    const int shots = count("nb_shoot");
    const int games = won + lost;
    // No games or no shots gives 0 instead of a division by zero. The lost share is the rest to
    // 100, not rounded by itself, so the two add up to 100 whenever a game was played.
    const int percentWon = games == 0 ? 0 : platform::clampToInt(framework::Math2::round(won * 100.0 / games, 1));
    const int percentLost = games == 0 ? 0 : 100 - percentWon;
    const int percentShots = shots == 0 ? 0 : platform::clampToInt(framework::Math2::round(won * 100.0 / shots, 1));
    ASCodeState::get().goto_popup("popup_detail");
    InterfaceUpdate::setPopupDetailFooter("nickname");
    InterfaceUpdate::updateInfoUserDetail("zone_user_info_detail", Cookie::getValue("nickname").toText(),
                                          Cookie::getValue("level").toInt(), Cookie::getValue("nb_pts").toText(),
                                          Cookie::getValue("rank").toText(), Cookie::getValue("total_player").toText(),
                                          true, Cookie::getValue("date_creation").toText(), games, percentWon,
                                          percentLost, percentShots, true);
}

// Sends a request only for a name that is neither empty nor the current one; otherwise the popup
// just closes. After a request it stays open in its loading state until NICKNAME_UPDATED or
// NICKNAME_IOERROR arrives.
void ASCodeMain::validUpdateNickname() {
    const std::string text = InterfaceUpdate::fieldText("text_edit_nickname");
    if (!text.empty() && text != Cookie::getValue("nickname").toText()) {
        net::ServerInterface::updateNickname(Cookie::getValue("id_user").toText(), text);
        InterfaceUpdate::setPopupNicknameLoading(true);
        return;
    }
    ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
}

void ASCodeMain::clickLogin() {
    ASCodeState::get().goto_popup("popup_login");
}

void ASCodeMain::validLogin() {
    const std::string password = InterfaceUpdate::fieldText("text_password");
    // An empty field sends nothing and leaves the popup as it is. After a request, one of the
    // three LOGIN events handled in exec ends the loading state.
    if (password.empty()) {
        return;
    }
    net::ServerInterface::loginAccount(password);
    InterfaceUpdate::setPopupPasswordLoading(true);
}

void ASCodeMain::clickDisplayPassword() {
    InterfaceUpdate::revealPassword();
}

void ASCodeMain::clickBtnSound() {
    // The state to switch to, not the present one. The cookie and the button hold the opposite
    // sense, sound on, so muting stores false in sound_active.
    const bool nowMuted = !framework::SoundPlayer::isMuted();
    framework::SoundPlayer::mute(nowMuted, "");
    framework::SoundPlayer::updateMute();
    Cookie::setValue("sound_active", !nowMuted);
    InterfaceUpdate::setSoundBtnActive(!nowMuted);
}

void ASCodeMain::clickPopupPromotion() {
    // Everything that is not iOS, a computer included, gets the second address.
    const bool ios = framework::DeviceType::getType() == framework::DeviceType::IOS;
    platform::Host::openUrl(net::OnlineConst::get(ios ? "url_v2.ios" : "url_v2.and"));
}

// Clearing the flag gives each click one registration attempt of its own. The retry calls the
// private method instead of this one: clearing the flag again there would let an unregistered
// player register every 1500 ms without end.
void ASCodeMain::clickInviteRandom() {
    _tryReconnect = false;
    clickInviteRandom_private();
}

// Returns true when it has taken over the call: the caller must then stop, as retry will run the
// same action later. On that second pass the flag is set, so it returns false and the action goes
// ahead, even if the cookie still does not say "1".
bool ASCodeMain::registerFirst(platform::Handler retry) {
    if (Cookie::getValue("registered").toText() == "1" || _tryReconnect) {
        return false;
    }
    // Not known to the server yet: register once, then go on whatever the answer.
    _tryReconnect = true;
    net::ServerInterface::registerUser(Cookie::getValue("id_user").toText(), Cookie::getValue("nickname").toText(),
                                       Cookie::getValue("nb_pts").toInt(), false,
                                       Cookie::getValue("password").toText());
    // The wait is a fixed time, not tied to the server's answer, so retry must not count on the
    // registration having succeeded.
    framework::DelayManager::add("", 1500, std::move(retry));
    return true;
}

void ASCodeMain::clickInviteRandom_private() {
    if (registerFirst([this] { clickInviteRandom_private(); })) {
        return;
    }
    ASCodeState::get().goto_popup("popup_waiting");
    // The other player is not known yet. Clearing both entries keeps the messages that read the
    // session from naming the opponent of an earlier invitation.
    framework::Sessions::set("id_opponent", "");
    framework::Sessions::set("nickname_opponent", "");
    InterfaceUpdate::setPopupWaitingTitle(constant("texts.TEXT_WAITING_INVITE") + "random player");
    net::NetworkManager::joinWaitingList(Cookie::getValue("id_user").toText(), Cookie::getValue("level").toInt());
}

// Invites the player named in the session, so id_opponent and nickname_opponent must be set first.
// acceptNotif is true when the player answers an invitation brought by the hosting page, and then
// the opponent is not passed to add_PW.
void ASCodeMain::clickConfirmInvite(bool acceptNotif) {
    _tryReconnect = false;
    clickConfirmInvite_private(acceptNotif);
    if (!acceptNotif) {
        records::FacebookFriends::add_PW(sessionText("id_opponent"));
    }
}

void ASCodeMain::clickConfirmInvite_private(bool acceptNotif) {
    // The retry carries acceptNotif along but not the opponent: the session is read below, on the
    // pass that sends, so the invitation goes to whoever it names at that moment.
    if (registerFirst([this, acceptNotif] { clickConfirmInvite_private(acceptNotif); })) {
        return;
    }
    const std::string opponent = sessionText("id_opponent");
    _nicknameOpponentInvite = sessionText("nickname_opponent");
    net::NetworkManager::inviteFriend(
        Cookie::getValue("id_user").toText(), Cookie::getValue("level").toInt(), Cookie::getValue("nb_pts").toInt(),
        opponent, records::Const::MAX_STEP_INVITATION_LOOP_OUTGAME, -1, records::Const::INVITE_OUTGAME, acceptNotif);
    const std::string nickname = framework::StrUtils::escapeHtml(_nicknameOpponentInvite);
    // An answer to a host puts the name after one text; an invitation to a friend puts it between
    // two.
    InterfaceUpdate::setPopupWaitingTitle(acceptNotif ? constant("texts.TEXT_WAITING_INVITE_HOST") + " " + nickname
                                                      : constant("texts.TEXT_WAITING_INVITE_FRIEND") + " " + nickname +
                                                            " " + constant("texts.TEXT_WAITING_INVITE_FRIEND2"));
    ASCodeState::get().goto_popup("popup_waiting");
}

// Tells the player that the invited one did not answer and, on a computer, may offer to send a
// notification. The order of the cases matters: an invitation made from the ranking gets the offer
// even if the invited player is no friend, while an answer to a host gets none even if the host is
// one.
void ASCodeMain::onGuestIddleIncomingInvite() {
    bool offer = false;
    const std::string opponent = sessionText("id_opponent");
    const ASCodeRanking* ranking = ASCodeRanking::instance();
    if (framework::DeviceType::getType() != framework::DeviceType::COMPUTER) {
        offer = false;
    } else if (ranking && ranking->inviteFriend()) {
        offer = true;
        // Outside the ranking case the same question decides whether there is an offer at all;
        // here it only picks the wording and the kind of notification.
        _notifRightnow = records::FacebookFriends::getObjOnlineFriend(opponent).has_value();
    } else if (framework::Sessions::isset("answer_host") && framework::Sessions::get("answer_host").toBool()) {
        // The mark is used up here, so the next unanswered invitation is judged by friendship
        // again.
        framework::Sessions::set("answer_host", false);
    } else if (records::FacebookFriends::getObjOnlineFriend(opponent)) {
        offer = true;
        _notifRightnow = true;
    } else if (records::FacebookFriends::isFriend(opponent)) {
        offer = true;
        _notifRightnow = false;
    }
    // The notification goes through the hosting page: without one, the offer could do nothing.
    offer = offer && hostingPageServes();
    // The session names the player invited last, also for a replay, which this controller did not send.
    const std::string nickname = framework::StrUtils::escapeHtml(sessionText("nickname_opponent"));
    // Over a finished match (a replay) the popup hides the scene, so closing it also leaves the game.
    auto close = [] {
        ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
        if (ASCodeState::get().curscreen() == "game") {
            ObjectSearch::getID<ASCodeGame>("ascodegame")->quitGameFromOutside();
        }
    };
    if (offer) {
        const std::string key =
            _notifRightnow ? "texts.share.text_suggest_notif_online" : "texts.share.text_suggest_notif_offline";
        // Two buttons: the first sends the notification, the second closes. Without an offer the
        // popup has one button, and close takes the first place.
        InterfaceUpdate::setPopupWarning(
            nickname + " " + constant(key), [this] { onClickSendNotification(); }, close, 2, "popup_message_small");
    } else {
        InterfaceUpdate::setPopupWarning(nickname + " " + constant("texts.network.guest_iddle_incoming_invite"), close,
                                         nullptr, 1);
    }
    ASCodeState::get().goto_popup("popup_warning");
}

// Reached from the first button of the offer. It does not close the popup itself:
// onNotificationSent closes it or puts the thanks in its place.
void ASCodeMain::onClickSendNotification() {
    net::NetworkManager::updateStats(_notifRightnow ? "send_notif_online" : "send_notif_offline", 1);
    net::FacebookUtils::sendNotification(Cookie::getValue("id_user").toText(), Cookie::getValue("nickname").toText(),
                                         sessionText("id_opponent"), _notifRightnow);
}

void ASCodeMain::cancelInvitation() {
    // A replay invitation waits over the finished match: leave it first. The reply to the cancel ends the loop.
    if (ASCodeState::get().curscreen() == "game") {
        ObjectSearch::getID<ASCodeGame>("ascodegame")->quitGameFromOutside();
    }
    // The waiting popup is not closed by this method itself; it only asks the server to withdraw
    // the invitation.
    net::NetworkManager::cancelInvitation(Cookie::getValue("id_user").toText());
}

// Answers the invitation last shown. The covered popup is forgotten, since the match it belonged
// to is left and a later decline must not bring it back.
void ASCodeMain::clickAcceptInvitation() {
    state().popupBeforeInvite.clear();
    if (ASCodeState::get().curscreen() == "game") {
        // Leaving comes before the two session writes below, so the running match is quit while
        // the session still names its own opponent.
        ObjectSearch::getID<ASCodeGame>("ascodegame")->quitGameFromOutside();
    }
    // From now on the messages of this game and of its replay name the inviter.
    framework::Sessions::set("id_opponent", _idopponentInvite);
    framework::Sessions::set("nickname_opponent", _nicknameOpponentInvite);
    // An answer has no step limit and no last game of its own: the server reads neither.
    constexpr int ANSWER_STEP_LIMIT = -1;
    constexpr int ANSWER_LAST_GAME = 99;
    // The answer goes out as an invitation back to the inviter, marked as an answer by its type.
    // The match itself starts later, when START_GAME_ONLINE arrives.
    net::NetworkManager::inviteFriend(Cookie::getValue("id_user").toText(), Cookie::getValue("level").toInt(),
                                      Cookie::getValue("nb_pts").toInt(), _idopponentInvite, ANSWER_STEP_LIMIT,
                                      ANSWER_LAST_GAME, records::Const::INVITE_OUTGAME_ANSWER);
    InterfaceUpdate::setPopupWaitingTitle("Loading");
    ASCodeState::get().goto_popup("popup_waiting");
}

void ASCodeMain::clickDeclineInvitation() {
    // Reads the covered popup and clears it in one step, so a later decline does not reopen it. An
    // invitation that covered nothing leads to no popup.
    const std::string covered = std::exchange(state().popupBeforeInvite, "");
    ASCodeState::get().goto_popup(covered.empty() ? std::string(ASCodeState::POPUP_NONE) : covered);
    net::NetworkManager::refuseIncomingInvite(Cookie::getValue("id_user").toText());
    // Undoes the switch-off made when the invitation came in; without this no further invitation
    // would be looked for.
    net::NetworkManager::enableCheckInvite(true);
    if (hostingPageServes()) {
        platform::Host::page().call("stopBlinkWindowTitle", {});
    }
}

void ASCodeMain::onClickShare() {
    // Stored before the choice below, so it is set whether the player shares or rates.
    Cookie::setValue("rate", true);
    if (hostingPageServes()) {
        net::FacebookUtils::sendMultipleNotifications();
    } else {
        net::OpenRatePage::rateMe();
    }
}

// Asks before sharing, with the reward worked out from the constants: at 20 points a share and at
// most 5 shares, the text would promise 100 points maximum.
void ASCodeMain::clickInviteFacebookFriend() {
    const std::string text = "Share to your friends<br />1 share = " + std::to_string(records::Const::NB_PTS_SHARE) +
                             " pts<br />(" + std::to_string(records::Const::NB_PTS_SHARE * records::Const::MAX_SHARE) +
                             " pts maximum)";
    InterfaceUpdate::setPopupWarning(
        text, [] { net::FacebookUtils::sendMultipleNotifications(); },
        [] { ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE)); }, 2);
    ASCodeState::get().goto_popup("popup_warning");
}

// Takes the result of a share: the number of shares and the ids as a comma-separated list. The
// count is kept in _nbshare because the server's reply, handled in exec, needs it for its message.
void ASCodeMain::onShareSent(int nbshare, const std::string& listidshare) {
    _nbshare = nbshare;
    for (const std::string& id : platform::split(listidshare, ",")) {
        // Empty pieces are skipped: "12,,15" adds 12 and 15, and an empty list adds nothing. Ids
        // are appended without a look at those already there.
        if (!id.empty()) {
            records::FacebookFriends::exclude_share.push_back(id);
        }
    }
    if (nbshare > 0) {
        net::ServerInterface::shareToFriends(Cookie::getValue("id_user").toText(), nbshare, listidshare);
    } else {
        // Nothing was shared, so no request is sent and no SHARE_FRIENDS event will follow; the
        // result is shown at once.
        displayCallbackShare(0, 0, false);
    }
}

void ASCodeMain::displayCallbackShare(int shares, int won, bool maxReached) {
    // The plural starts at two: "3 shares", but "1 share" and "0 share".
    std::string text = "You did " + std::to_string(shares) + " share" + (shares > 1 ? "s" : "") + "<br />You win " +
                       std::to_string(won) + " pts";
    if (maxReached) {
        text += "<br />(Maximum reached)";
    }
    InterfaceUpdate::setPopupWarning(
        text,
        [] {
            // During a match this message took the place of the game's popup, so closing it
            // returns there; elsewhere it closes to nothing.
            const bool inGame = ASCodeState::get().curscreen() == "game";
            ASCodeState::get().goto_popup(inGame ? "popup_game" : std::string(ASCodeState::POPUP_NONE));
        },
        nullptr, 1);
    ASCodeState::get().goto_popup("popup_warning");
}

void ASCodeMain::postFacebookInvitation() {
    net::FacebookUtils::postInvitationWall();
    net::NetworkManager::updateStats("post_invitation_wall", 1);
}

// The popup is closed first, so whatever the posting opens is not closed along with it.
void ASCodeMain::confirmPostFacebookInvitation() {
    ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
    postFacebookInvitation();
}

void ASCodeMain::cancelPostFacebookInvitation() {
    ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
}

// An answer of 1 means the notification went out; any other value only closes the popup. A post on
// the wall has no single addressee, so the thanks then says "someone".
void ASCodeMain::onNotificationSent(int answer, int isWall) {
    if (answer != 1) {
        ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
        return;
    }
    // The session names the invited player, also for a replay's invitation (see the refusal's message).
    const std::string who = isWall == 1 ? "someone" : framework::StrUtils::escapeHtml(sessionText("nickname_opponent"));
    InterfaceUpdate::setPopupWarning(
        "Thank you<br />When " + who + " accepts your invitation, you will be notified",
        [] { ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE)); }, nullptr, 1);
    ASCodeState::get().goto_popup("popup_warning");
}

// This method and the two after it pass their values on unchanged; the work on the display is done
// in InterfaceUpdate.
void ASCodeMain::updateInfoUser(const std::string& nickname, const std::string& rank, const std::string& total,
                                const std::string& points, int level) {
    InterfaceUpdate::updateInfoUser(nickname, rank, total, points, level);
}

void ASCodeMain::setLockWeaponNumbers(int pointsPerLevel) {
    InterfaceUpdate::setLockWeaponNumbers(pointsPerLevel);
}

void ASCodeMain::setDisplayPassword(const std::string& label, const std::string& password) {
    InterfaceUpdate::setDisplayPassword(label, password);
}

void ASCodeMain::onUserDoesntExist() {
    // Registered again from scratch: a second refusal in the same run would only loop.
    Cookie::setValue("registered", "0");
    // The stored identity is emptied before init runs, so start-up does not go on with the id the
    // server refused. Both cookies are reset on a repeat as well.
    Cookie::setValue("id_user", platform::Value());
    // The first refusal brings the count to 1 and starts again; the second brings it to 2 and
    // stops here.
    if (++_unknownUserLaunches > 1) {
        return;
    }
    InitProcess::init();
}

// Runs after a sync with the server: starts the check for invitations, answers one brought by the
// hosting page, then shows the server's notice if it is new.
void ASCodeMain::onSyncInitComplete() {
    net::NetworkManager::startCheckInvite(Cookie::getValue("id_user").toText());
    // Come through an invitation on the wall of the hosting page: answer it, after every sync of the run.
    if (framework::DeviceType::getType() == framework::DeviceType::COMPUTER) {
        const std::string host = ObjectSearch::hostvars("id_host");
        if (!host.empty()) {
            // Must be set before the invitation goes out: if the host does not respond,
            // onGuestIddleIncomingInvite uses this mark to leave out the notification offer. The
            // two session entries below are what clickConfirmInvite reads.
            framework::Sessions::set("answer_host", true);
            framework::Sessions::set("id_opponent", host);
            framework::Sessions::set("nickname_opponent", ObjectSearch::hostvars("nickname_host"));
            clickConfirmInvite(true);
        }
    }
    std::string id;
    std::string description;
    if (framework::Sessions::isset("online_const")) {
        // If the entry is not a record, id stays empty and the case counts as no notice.
        if (const auto constants = framework::Sessions::get("online_const").object<platform::Record>()) {
            id = constants->getProperty("wi_id").toText();
            // The text comes from the server, so its length is capped before it goes into the
            // popup.
            description = std::string(platform::firstCharacters(constants->getProperty("wi_desc").toText(),
                                                                records::Const::ONLINE_CONST_MAX_CHARS));
        }
    }
    // With no notice the remembered id is cleared, so a notice that is withdrawn and later returns
    // under the same id is shown again.
    if (id.empty()) {
        Cookie::setValue("warninit_id", "");
        Cookie::save();
        return;
    }
    // A notice is shown once per id: after "7" has been shown, later syncs with "7" end here,
    // while "8" opens the popup again.
    if (Cookie::getValue("warninit_id").toText() == id) {
        return;
    }
    InterfaceUpdate::setPopupWarning(
        description, [] { ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE)); }, nullptr, 1,
        "popup_message_small");
    ASCodeState::get().goto_popup("popup_warning");
    // The id is remembered when the popup opens, not when it is closed, and saved at once so that
    // the next launch knows it too.
    Cookie::setValue("warninit_id", id);
    Cookie::save();
}

// Common end of a failed search and of a lost connection. Network activity is stopped before the
// message appears, so no match starts behind it. The text is used as HTML without escaping; both
// callers pass fixed texts from the constants.
void ASCodeMain::showMatchmakingError(const std::string& html) {
    framework::Sessions::set("answer_host", false);
    net::NetworkManager::stopAll();
    InterfaceUpdate::setPopupWarning(
        html,
        [] {
            ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
            // Over a finished match (a replay) this also leaves the game, as the other ends of an invitation do.
            if (ASCodeState::get().curscreen() == "game") {
                ObjectSearch::getID<ASCodeGame>("ascodegame")->quitGameFromOutside();
            }
            // The change of screen waits half a second, so it comes after the popup has closed and
            // a finished match has been left.
            framework::DelayManager::add("game", 500, [] { ASCodeState::get().goto_screen("online_mode", 1); });
        },
        nullptr, 1);
    ASCodeState::get().goto_popup("popup_warning");
}

} // namespace tamblor::shell
