#include "net/facebook_utils.hpp"

#include "framework/asxml/constantes.hpp"
#include "framework/cookie.hpp"
#include "platform/host.hpp"
#include "platform/services.hpp"
#include "records/facebook_friends.hpp"

namespace tamblor::net {
namespace {

void callPage(std::string_view function, platform::Value::List arguments) {
    platform::Host::page().call(std::string(function), arguments);
}

std::string withNickname(std::string text, const std::string& nickname) {
    const std::size_t at = text.find("[x]");
    if (at != std::string::npos) {
        text.replace(at, 3, nickname);
    }
    return text;
}

std::string translated(std::string_view key) {
    return framework::Constantes::get("translate.en." + std::string(key)).toText();
}

} // namespace

void FacebookUtils::postLevelWall(const std::string& nickname, int level, int rank) {
    callPage("post_to_wall", {nickname, static_cast<double>(std::min(level, 7)), static_cast<double>(rank)});
}

void FacebookUtils::postInvitationWall() {
    const std::string nickname = framework::Cookie::getValue("nickname").toText();
    callPage("post_to_wall",
             {framework::Constantes::get("urls.URL_FACEBOOK").toText() +
                  "?id_host=" + framework::Cookie::getValue("id_user").toText(),
              framework::Constantes::get("network.URL_MASTER_ONLINE").toText(),
              framework::Cookie::getValue("level").toText(), withNickname(translated("invite_wall.name"), nickname),
              withNickname(translated("invite_wall.caption"), nickname), translated("invite_wall.desc"), true});
}

void FacebookUtils::sendNotification(const std::string& idHost, const std::string& nickname, const std::string& idGuest,
                                     bool friendIsOnline) {
    callPage("send_notification",
             {friendIsOnline ? idHost : std::string(), idGuest, withNickname(translated("notif_online"), nickname)});
}

void FacebookUtils::sendMultipleNotifications() {
    std::string joined;
    for (const std::string& id : records::FacebookFriends::exclude_share) {
        joined += (joined.empty() ? "" : ",") + id;
    }
    callPage("invite_friends", {joined});
}

} // namespace tamblor::net
