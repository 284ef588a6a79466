#include "net/server_interface.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/share_event.hpp"
#include "framework/ajax.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "framework/text/str_utils.hpp"
#include "net/account_listener.hpp"
#include "net/online_const.hpp"
#include "net/reply.hpp"
#include "platform/http.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "records/const.hpp"
#include "records/level_calculation.hpp"

#include <nlohmann/json.hpp>

namespace tamblor::net {
namespace {

using events::MainEvent;
using framework::Cookie;

struct State {
    AccountListener* listener = nullptr;
    bool connexionActive = true;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

void raise(std::string_view type) {
    events::BroadCaster::dispatchEvent(MainEvent(type));
}

/// Stores a field of the reply as it came, unless it is missing or null.
void storeText(const Reply& reply, const std::string& field, std::string_view key) {
    const platform::Value value = reply.value(field);
    if (!value.isNothing()) {
        Cookie::setValue(key, value.toText());
    }
}

/// The same for a text that a field of the game shows, cut to what that field allows.
void storeCut(const Reply& reply, const std::string& field, std::string_view key, std::size_t maxChars) {
    const platform::Value value = reply.value(field);
    if (!value.isNothing()) {
        Cookie::setValue(key, std::string(platform::firstCharacters(value.toText(), maxChars)));
    }
}

/// The same for a whole number, which is kept only when it is one. Every such field is a count or a total, held
/// within 0 and the bound of outside numbers so that no sum of them overflows.
void storeInt(const Reply& reply, const std::string& field, std::string_view key) {
    if (reply.hasNumber(field)) {
        Cookie::setValue(key, platform::clampToInt(reply.value(field).toNumber(), 0));
    }
}

/// Refreshes the screens that show the account from the store.
void refreshListener() {
    if (state().listener == nullptr) {
        return;
    }
    state().listener->updateInfoUser(Cookie::getValue("nickname").toText(), Cookie::getValue("rank").toText(),
                                     Cookie::getValue("total_player").toText(), Cookie::getValue("nb_pts").toText(),
                                     records::LevelCalculation::getLevel(Cookie::getValue("nb_pts").toInt()));
    state().listener->setLockWeaponNumbers(Cookie::getValue("level_slice_pts").toInt());
}

void storeLevel() {
    Cookie::setValue("level", records::LevelCalculation::getLevel(Cookie::getValue("nb_pts").toInt()));
}

void onRegistered(const Reply& reply) {
    storeCut(reply, "nickname", "nickname", records::Const::NICKNAME_MAX_CHARS);
    storeInt(reply, "nb_pts", "nb_pts");
    storeInt(reply, "total_user", "total_player");
    storeText(reply, "rank", "rank");
    Cookie::setValue("registered", "1");
    Cookie::setValue("url_slave", reply.text("url_slave"));
    storeInt(reply, "level_slice_pts", "level_slice_pts");
    storeInt(reply, "max_pts_local", "max_pts_local");
    storeLevel();
    storeText(reply, "date_creation", "date_creation");
    Cookie::save();
    refreshListener();
    ServerInterface::syncInit(Cookie::getValue("id_user").toText(), Cookie::getValue("nb_pts").toInt(),
                              framework::Sessions::get("deviceType").toText(),
                              framework::Sessions::get("appVersion").toText());
}

void onSynced(const Reply& reply) {
    if (reply.text("error") == "1") {
        raise(MainEvent::USER_DOESNT_EXIST);
        return;
    }
    storeInt(reply, "total_user", "total_player");
    storeInt(reply, "rank", "rank");
    storeInt(reply, "nb_pts", "nb_pts");
    storeInt(reply, "level_slice_pts", "level_slice_pts");
    storeInt(reply, "max_pts_local", "max_pts_local");
    const std::optional<Reply> constants = reply.object("online_const");
    const nlohmann::json tunables = constants ? constants->json() : nlohmann::json::object();
    OnlineConst::syncOnline(tunables);
    framework::Sessions::set("online_const", tunables.dump());
    storeLevel();
    storeInt(reply, "nb_game_won", "nb_game_won");
    storeInt(reply, "nb_game_lost", "nb_game_lost");
    storeInt(reply, "nb_shoot", "nb_shoot");
    storeText(reply, "date_creation", "date_creation");
    storeCut(reply, "nickname", "nickname", records::Const::NICKNAME_MAX_CHARS);
    storeCut(reply, "password", "password", records::Const::PASSWORD_MAX_CHARS);
    Cookie::save();
    refreshListener();
    if (state().listener != nullptr) {
        const std::string nickname = Cookie::getValue("nickname").toText();
        state().listener->setDisplayPassword("<span class='center'>Password of " +
                                                 framework::StrUtils::escapeHtml(nickname) + " :</span>",
                                             Cookie::getValue("password").toText());
    }
    raise(MainEvent::SYNC_INIT_COMPLETE);
}

} // namespace

void ServerInterface::setListener(AccountListener* accountListener) {
    state().listener = accountListener;
}

std::string ServerInterface::getURL(std::string_view server, std::string_view file) {
    std::string base =
        server == MASTER ? framework::Sessions::get("URL_MASTER").toText() : Cookie::getValue("url_slave").toText();
    std::string url = base + "master/" + std::string(file);
    if (!state().connexionActive) {
        // A developer aid: the address no longer names the script, so the request fails as if the line were down.
        url += "_";
    }
    return url;
}

void ServerInterface::callScript(std::string_view server, std::string_view file, const platform::FormFields& fields,
                                 ReplyHandler onReply, FailureHandler onFailure) {
    auto ajax = std::make_shared<framework::Ajax>();
    ajax->id = file;
    for (const auto& [name, value] : fields) {
        ajax->varsIn[name] = value;
    }
    ajax->setOutputMode(framework::Ajax::OUTPUT_DATA);
    framework::Ajax* sender = ajax.get();
    ajax->addEventListener(platform::Event::COMPLETE, [sender, onReply, onFailure] {
        const std::optional<Reply> reply = Reply::decode(sender->outputData());
        if (!reply) {
            if (onFailure) {
                onFailure();
            }
            return;
        }
        if (onReply) {
            onReply(*reply);
        }
    });
    ajax->addEventListener(platform::Event::IO_ERROR, [onFailure] {
        if (onFailure) {
            onFailure();
        }
    });
    ajax->call(getURL(server, file));
}

void ServerInterface::registerUser(const std::string& idUser, const std::string& nickname, int points,
                                   bool socialConnect, const std::string& password) {
    const platform::FormFields fields{{"id_user", idUser},
                                      {"password", password},
                                      {"nickname", nickname},
                                      {"nb_pts", std::to_string(points)},
                                      {"connect_fb", socialConnect ? "1" : "0"}};
    callScript(
        MASTER, "master/register_master.php", fields,
        [](const Reply& reply) {
            // Without its core the reply would leave the account half stored: count it as lost.
            if (!reply.hasNumber("nb_pts") || !platform::Http::isWebAddress(reply.text("url_slave"))) {
                refreshListener();
                return;
            }
            onRegistered(reply);
        },
        &refreshListener);
}

void ServerInterface::syncInit(const std::string& idUser, int /*points*/, const std::string& deviceType,
                               const std::string& appVersion) {
    const platform::FormFields fields{{"id_user", idUser}, {"device_type", deviceType}, {"app_version", appVersion}};
    callScript(
        SLAVE, "sync_init.php", fields,
        [](const Reply& reply) {
            if (reply.text("error") != "1" && !reply.hasNumber("nb_pts")) {
                refreshListener();
                return;
            }
            onSynced(reply);
        },
        &refreshListener);
}

void ServerInterface::updateNickname(const std::string& idUser, const std::string& nickname) {
    callScript(
        SLAVE, "update_nickname.php", {{"id_user", idUser}, {"nickname", nickname}},
        [](const Reply& reply) {
            const platform::Value ni = reply.value("ni");
            if (reply.text("er") != "0" || ni.isNothing()) {
                raise(MainEvent::NICKNAME_IOERROR);
                return;
            }
            Cookie::setValue("nickname",
                             std::string(platform::firstCharacters(ni.toText(), records::Const::NICKNAME_MAX_CHARS)));
            Cookie::save();
            raise(MainEvent::NICKNAME_UPDATED);
        },
        [] { raise(MainEvent::NICKNAME_IOERROR); });
}

void ServerInterface::loginAccount(const std::string& password) {
    callScript(
        MASTER, "login_account.php", {{"password", password}},
        [password](const Reply& reply) {
            if (reply.text("er") != "0") {
                raise(MainEvent::LOGIN_ACCOUNT_ERROR);
                return;
            }
            const std::optional<Reply> user = reply.object("info_user");
            if (!user || user->text("id").empty() || !user->hasNumber("nb_pts")) {
                raise(MainEvent::LOGIN_IOERROR);
                return;
            }
            Cookie::setValue("id_user", user->text("id"));
            Cookie::setValue("nb_pts", user->value("nb_pts").toInt());
            Cookie::setValue("password", password);
            Cookie::save();
            raise(MainEvent::LOGIN_ACCOUNT_OK);
        },
        [] { raise(MainEvent::LOGIN_IOERROR); });
}

void ServerInterface::shareToFriends(const std::string& idUser, int shareCount, const std::string& sharedIds) {
    callScript(SLAVE, "share_friends.php",
               {{"id_user", idUser}, {"nb_share", std::to_string(shareCount)}, {"listidshare", sharedIds}},
               [](const Reply& reply) {
                   if (!reply.hasNumber("nb_pts")) {
                       return;
                   }
                   events::ShareEvent event(events::ShareEvent::SHARE_FRIENDS);
                   event.nb_pts = reply.value("nb_pts").toInt();
                   event.rank =
                       reply.hasNumber("rank") ? reply.value("rank").toInt() : Cookie::getValue("rank").toInt();
                   event.total_player = reply.hasNumber("total_player") ? reply.value("total_player").toInt()
                                                                        : Cookie::getValue("total_player").toInt();
                   event.nb_pts_won = reply.value("nb_pts_won").toInt();
                   event.max_reach = reply.text("max") == "1";
                   events::BroadCaster::dispatchEvent(event);
               });
}

bool ServerInterface::connexionActiveSimulation() {
    return state().connexionActive;
}

void ServerInterface::setConnexionActiveSimulation(bool active) {
    state().connexionActive = active;
}

} // namespace tamblor::net
