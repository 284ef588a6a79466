#include "net/server_interface.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "events/share_event.hpp"
#include "framework/ajax.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "framework/text/str_utils.hpp"
#include "net/account_listener.hpp"
#include "net/network_manager.hpp"
#include "net/online_const.hpp"
#include "net/reply.hpp"
#include "platform/http.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"
#include "records/const.hpp"
#include "records/level_calculation.hpp"

#include <nlohmann/json.hpp>

namespace tamblor::net {
namespace {

using events::MainEvent;
using framework::Cookie;

/// The tags of the account's requests. Those of `callScript` are the scripts' file names.
constexpr std::string_view REGISTER_USER = "register_user";
constexpr std::string_view SYNC_INIT = "sync_init";
constexpr std::string_view UPDATE_NICKNAME = "update_nickname";
constexpr std::string_view LOGIN_ACCOUNT = "login_account";
constexpr std::string_view SEND_GAME_ACTION = "send_game_action.php";

/// A date or a rank is a few characters, and the store keeps it; so is the longest useful address.
constexpr std::size_t SHORT_TEXT_MAX_CHARS = 64;
constexpr std::size_t MAX_ADDRESS_BYTES = 2048;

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

/// Stores a text of the reply, unless it is missing or null, cut to what the field that shows it allows.
void storeCut(const Reply& reply, const std::string& field, std::string_view key, std::size_t maxChars) {
    const platform::Value value = reply.value(field);
    if (!value.isNothing()) {
        Cookie::setValue(key, std::string(platform::firstCharacters(value.toText(), maxChars)));
    }
}

/// Stores a field of the reply as the server gave it, a text cut as `storeCut` cuts it, a number as it is; nothing
/// when it is missing or null. A text "0" stays defined where a number 0 would not. Whoever sums a stored count
/// holds it first, so a count kept as sent overflows nothing.
void storeAsSent(const Reply& reply, const std::string& field, std::string_view key) {
    const platform::Value value = reply.value(field);
    if (value.isText()) {
        storeCut(reply, field, key, SHORT_TEXT_MAX_CHARS);
    } else if (!value.isNothing()) {
        Cookie::setValue(key, value);
    }
}

/// The same for a whole number, which is kept only when it is one. Every such field is a count or a total, held
/// within 0 and the bound of outside numbers so that no sum of them overflows.
void storeInt(const Reply& reply, const std::string& field, std::string_view key) {
    if (reply.hasNumber(field)) {
        Cookie::setValue(key, platform::clampToInt(reply.value(field).toNumber(), 0));
    }
}

void refreshPanels() {
    state().listener->updateInfoUser(Cookie::getValue("nickname").toText(), Cookie::getValue("rank").toText(),
                                     Cookie::getValue("total_player").toText(), Cookie::getValue("nb_pts").toText(),
                                     records::LevelCalculation::getLevel(Cookie::getValue("nb_pts").toInt()));
}

void refreshLockLabels() {
    state().listener->setLockWeaponNumbers(Cookie::getValue("level_slice_pts").toInt());
}

/// Refreshes the screens that show the account from the store after a reply: the weapon-lock labels, then the
/// panels.
void refreshAfterReply() {
    if (state().listener != nullptr) {
        refreshLockLabels();
        refreshPanels();
    }
}

/// The same after a failed request, the panels first.
void refreshAfterFailure() {
    if (state().listener != nullptr) {
        refreshPanels();
        refreshLockLabels();
    }
}

void storeLevel() {
    Cookie::setValue("level", records::LevelCalculation::getLevel(Cookie::getValue("nb_pts").toInt()));
}

void onRegistered(const Reply& reply) {
    storeCut(reply, "nickname", "nickname", records::Const::NICKNAME_MAX_CHARS);
    storeAsSent(reply, "nb_pts", "nb_pts");
    storeAsSent(reply, "total_user", "total_player");
    storeAsSent(reply, "rank", "rank");
    Cookie::setValue("registered", "1");
    Cookie::setValue("url_slave", reply.text("url_slave"));
    storeInt(reply, "level_slice_pts", "level_slice_pts");
    storeInt(reply, "max_pts_local", "max_pts_local");
    storeLevel();
    storeCut(reply, "date_creation", "date_creation", SHORT_TEXT_MAX_CHARS);
    Cookie::save();
    refreshAfterReply();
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
    OnlineConst::syncOnline(constants ? constants->json() : nlohmann::json::object());
    if (constants) {
        // Without constants the session keeps what it had: nothing, or those of an earlier sync.
        framework::Sessions::set("online_const", OnlineConst::decode(constants->json()));
    }
    storeLevel();
    storeInt(reply, "nb_game_won", "nb_game_won");
    storeInt(reply, "nb_game_lost", "nb_game_lost");
    storeInt(reply, "nb_shoot", "nb_shoot");
    storeCut(reply, "date_creation", "date_creation", SHORT_TEXT_MAX_CHARS);
    storeCut(reply, "nickname", "nickname", records::Const::NICKNAME_MAX_CHARS);
    storeCut(reply, "password", "password", records::Const::PASSWORD_MAX_CHARS);
    Cookie::save();
    refreshAfterReply();
    if (state().listener != nullptr) {
        const std::string nickname = Cookie::getValue("nickname").toText();
        // The label is markup: a server's nickname must not add tags, pictures of any address among them.
        state().listener->setDisplayPassword("<span class='center'>Password of " +
                                                 framework::StrUtils::escapeHtml(nickname) + " :</span>",
                                             Cookie::getValue("password").toText());
    }
    raise(MainEvent::SYNC_INIT_COMPLETE);
}

/// The shared handler of every request that fails, or whose reply is no JSON object, told apart by its tag.
/// @param request  the one that failed; null for a reply that lacks its core
void onIoError(std::string_view tag, const framework::Ajax* request = nullptr) {
    // The tag only: neither the reply nor the fields.
    tr("ServerInterface: request " + std::string(tag) + " failed");
    if (tag == REGISTER_USER || tag == SYNC_INIT) {
        // The game goes on with what is stored.
        refreshAfterFailure();
    } else if (tag == UPDATE_NICKNAME) {
        raise(MainEvent::NICKNAME_IOERROR);
    } else if (tag == LOGIN_ACCOUNT) {
        raise(MainEvent::LOGIN_IOERROR);
    } else if (tag == SEND_GAME_ACTION) {
        // Once everything has stopped since the move was sent (the match ended, the player left, an error is
        // shown), its loss is no news: it would put a lost connection over whatever comes next.
        if (request == nullptr || !NetworkManager::isStaleMove(*request)) {
            events::OnlineGameEvent event(events::OnlineGameEvent::CONNEXION_LOST_INGAME);
            event.id_error = "send_action";
            events::BroadCaster::dispatchEvent(event);
        }
    }
}

/// One form posted once, tagged for the shared failure handler.
std::weak_ptr<const framework::Ajax> post(std::string_view server, std::string_view file, std::string_view tag,
                                          const platform::FormFields& fields, ServerInterface::ReplyHandler onReply) {
    auto ajax = std::make_shared<framework::Ajax>();
    ajax->id = tag;
    for (const auto& [name, value] : fields) {
        ajax->varsIn[name] = value;
    }
    ajax->setOutputMode(framework::Ajax::OUTPUT_DATA);
    framework::Ajax* sender = ajax.get();
    ajax->addEventListener(platform::Event::COMPLETE, [sender, onReply = std::move(onReply)] {
        const std::optional<Reply> reply = Reply::decode(sender->outputData());
        if (!reply) {
            onIoError(sender->id, sender);
            return;
        }
        if (onReply) {
            onReply(*reply);
        }
    });
    ajax->addEventListener(platform::Event::IO_ERROR, [sender] { onIoError(sender->id, sender); });
    ajax->call(ServerInterface::getURL(server, file));
    return ajax;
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

std::weak_ptr<const framework::Ajax> ServerInterface::callScript(std::string_view server, std::string_view file,
                                                                 const platform::FormFields& fields,
                                                                 ReplyHandler onReply) {
    return post(server, file, file, fields, std::move(onReply));
}

void ServerInterface::registerUser(const std::string& idUser, const std::string& nickname, int points,
                                   bool socialConnect, const std::string& password) {
    const platform::FormFields fields{{"id_user", idUser},
                                      {"password", password},
                                      {"nickname", nickname},
                                      {"nb_pts", std::to_string(points)},
                                      {"connect_fb", socialConnect ? "1" : "0"}};
    post(MASTER, "master/register_master.php", REGISTER_USER, fields, [](const Reply& reply) {
        // Without its core the reply would leave the account half stored: count it as lost.
        const std::string slave = reply.text("url_slave");
        if (!reply.hasNumber("nb_pts") || !platform::Http::isWebAddress(slave) || slave.size() > MAX_ADDRESS_BYTES) {
            onIoError(REGISTER_USER);
            return;
        }
        onRegistered(reply);
    });
}

void ServerInterface::syncInit(const std::string& idUser, int /*points*/, const std::string& deviceType,
                               const std::string& appVersion) {
    const platform::FormFields fields{{"id_user", idUser}, {"device_type", deviceType}, {"app_version", appVersion}};
    post(SLAVE, "sync_init.php", SYNC_INIT, fields, [](const Reply& reply) {
        if (reply.text("error") != "1" && !reply.hasNumber("nb_pts")) {
            onIoError(SYNC_INIT);
            return;
        }
        onSynced(reply);
    });
}

void ServerInterface::updateNickname(const std::string& idUser, const std::string& nickname) {
    post(SLAVE, "update_nickname.php", UPDATE_NICKNAME, {{"id_user", idUser}, {"nickname", nickname}},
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
         });
}

void ServerInterface::loginAccount(const std::string& password) {
    post(MASTER, "login_account.php", LOGIN_ACCOUNT, {{"password", password}}, [password](const Reply& reply) {
        if (reply.text("er") != "0") {
            raise(MainEvent::LOGIN_ACCOUNT_ERROR);
            return;
        }
        const std::optional<Reply> user = reply.object("info_user");
        if (!user || user->text("id").empty() || !user->hasNumber("nb_pts")) {
            onIoError(LOGIN_ACCOUNT);
            return;
        }
        Cookie::setValue("id_user", user->text("id"));
        Cookie::setValue("nb_pts", user->value("nb_pts").toInt());
        // The account is attached by registering its id with this password; without it the store would keep the
        // old account's password for the new id until a sync succeeds, and show the player a password that fails.
        Cookie::setValue("password", password);
        Cookie::save();
        raise(MainEvent::LOGIN_ACCOUNT_OK);
    });
}

void ServerInterface::shareToFriends(const std::string& idUser, int shareCount, const std::string& sharedIds) {
    callScript(SLAVE, "share_friends.php",
               {{"id_user", idUser}, {"nb_share", std::to_string(shareCount)}, {"listidshare", sharedIds}},
               [](const Reply& reply) {
                   // The home controller stores the event's points, rank and total: a reply without points is lost,
                   // and one without a rank or a total keeps the stored ones rather than setting them to 0.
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
