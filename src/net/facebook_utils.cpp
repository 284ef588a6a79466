/*
 * Turns requests from the game into calls of script functions on the host page. Each public method
 * returns early when no page is available, so cookies, constants and translations are read only
 * when a call will follow. The arguments then go through `callPage` as one list matched by
 * position, so an entry may be blank but not left out. Nothing is kept here between calls.
 */
#include "net/facebook_utils.hpp"

#include "framework/asxml/constantes.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "platform/host.hpp"
#include "platform/services.hpp"
#include "records/facebook_friends.hpp"
#include "records/text_translation.hpp"

#include <algorithm>

namespace tamblor::net {
namespace {

/// The highest level that a wall post names: the page has pictures up to it.
constexpr int MAX_POSTED_LEVEL = 7;

bool hasPage() {
    return platform::Host::page().available();
}

void callPage(std::string_view function, const platform::Value::List& arguments) {
    platform::Host::page().call(std::string(function), arguments);
}

/// Only the first "[x]" stands for the nickname.
std::string withNickname(std::string text, const std::string& nickname) {
    const std::size_t at = text.find("[x]");
    if (at != std::string::npos) {
        // The 3 is the length of "[x]": with "Bob", "[x] beats [x]" becomes "Bob beats [x]". A
        // text without the marker comes back unchanged.
        text.replace(at, 3, nickname);
    }
    return text;
}

std::string translated(std::string_view path) {
    return records::TextTranslation::getTranslation(path);
}

std::string socialPage() {
    return framework::Constantes::get("urls.URL_FACEBOOK").toText();
}

std::string serverAddress() {
    return framework::Sessions::get("URL_MASTER").toText();
}

} // namespace

void FacebookUtils::postLevelWall(const std::string& nickname, int level, int rank) {
    if (!hasPage()) {
        return;
    }
    // Level 9 is posted as 7, in both the number and the "Level 7" text; there is no lower bound.
    const int posted = std::min(level, MAX_POSTED_LEVEL);
    callPage("post_to_wall", {socialPage(), serverAddress(), static_cast<double>(posted), nickname,
                              "Level " + std::to_string(posted), "Rank : " + std::to_string(rank), false});
}

void FacebookUtils::postInvitationWall() {
    if (!hasPage()) {
        return;
    }
    using framework::Cookie;
    const std::string nickname = Cookie::getValue("nickname").toText();
    callPage("post_to_wall",
             {socialPage() + "?id_host=" + Cookie::getValue("id_user").toText(), serverAddress(),
              Cookie::getValue("level").toText(), withNickname(translated("invite_wall.name"), nickname),
              withNickname(translated("invite_wall.caption"), nickname), translated("invite_wall.desc"), true});
}

void FacebookUtils::sendNotification(const std::string& idHost, const std::string& nickname, const std::string& idGuest,
                                     bool friendIsOnline) {
    if (!hasPage()) {
        return;
    }
    // For a friend who is not online the host id is sent as an empty text, which keeps the later
    // arguments in place.
    callPage("send_notification",
             {friendIsOnline ? idHost : std::string(), idGuest, withNickname(translated("notif_online"), nickname)});
}

void FacebookUtils::sendMultipleNotifications() {
    if (!hasPage()) {
        return;
    }
    std::string joined;
    for (const std::string& id : records::FacebookFriends::exclude_share) {
        // The comma goes before every id but the first: "12" and "34" give "12,34". With no ids
        // the call is still made, with an empty text.
        joined += (joined.empty() ? "" : ",") + id;
    }
    callPage("invite_friends", {joined});
}

} // namespace tamblor::net
