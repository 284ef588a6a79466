/*
 * Runs the launch: puts the device and server values in the session, opens the local store, works
 * out from it whether the player is new, unregistered or known, and registers or synchronises the
 * account. `init` comes first; on a first launch it may stop at the nickname popup, and
 * `onClickValidNickname` then finishes the same path. These paths and `attachAccount` meet in
 * `registerAccount`, which switches on the launch step and ends in `afterRegistration`, where the
 * stored values reach the screens. Id, password and step stay in one shared `Process`, so later
 * clicks and callbacks find what `init` chose.
 */
#include "shell/init_process.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "framework/device_type.hpp"
#include "framework/sound_player.hpp"
#include "framework/text/str_utils.hpp"
#include "framework/text/text.hpp"
#include "framework/url_loader_manager.hpp"
#include "net/network_manager.hpp"
#include "net/online_const.hpp"
#include "net/server_interface.hpp"
#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/random.hpp"
#include "platform/service_state.hpp"
#include "platform/services.hpp"
#include "platform/strings.hpp"
#include "records/const.hpp"
#include "records/facebook_friends.hpp"
#include "records/level_calculation.hpp"
#include "records/level_color.hpp"
#include "records/text_translation.hpp"
#include "shell/ascode_local_mode.hpp"
#include "shell/ascode_state.hpp"
#include "shell/hosting_page.hpp"
#include "shell/interface_update.hpp"

namespace tamblor::shell {
namespace {

using framework::Cookie;
using framework::ObjectSearch;

// What `init` finds out and later entry points still need: the nickname click, an attach and the
// keyring's answer can come after `init` has returned.
struct Process {
    std::string deviceType;
    std::string appVersion;
    int launchStep = InitProcess::FIRST_LAUNCH;
    // Sent with each registration; nothing here changes it.
    bool socialConnect = true;
    std::string idUser;
    // Empty means not chosen yet: `ensurePassword` then looks in the store before it makes one up.
    std::string password;
    std::string loginPassword; ///< Of the last login by password; registered by `attachAccount`.
    // Set once the account listener is added, so that a second `init` does not add it again.
    bool listening = false;
};

Process& process() {
    static auto& instance = *new platform::ServiceState<Process>;
    return *instance;
}

/// Names and ids that stand in for a social page's friends when there is none.
const std::vector<std::string> TEST_FRIENDS{"tf00000001", "Kiri", "tf00000002", "Bongo", "tf00000003", "Mali"};

// Cuts at each separator and keeps empty parts: "a;;b" gives "a", "" and "b". An empty text gives
// no parts rather than one empty part, so an empty host variable becomes an empty list.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // With no separator left, `at` is npos; npos less `start` still exceeds what remains, so
        // the last part runs to the end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return parts;
        }
        // After a trailing separator this equals the length of the text, a position that `substr`
        // accepts: "a;" ends with an empty part.
        start = at + 1;
    }
}

// Changes the 26 ASCII capitals only, whatever the locale; the bytes of accented characters pass
// through as they are.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The run counts ASCII letters and falls back to 0 at anything else: "a1b2" never gets past 1 and
// fails, "x9ab" reaches 2 at its last letter. Accented and non-Latin letters break a run too, so
// `init` asks the player for a nickname when the host's is written wholly in them.
bool hasTwoLettersInARow(const std::string& text) {
    int run = 0;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        run = letter ? run + 1 : 0;
        if (run >= 2) {
            return true;
        }
    }
    return false;
}

/// The keys of a new account. Only those that the store lacks when `onlyMissing`.
void writeFirstLaunchKeys(const std::string& nickname, bool onlyMissing, bool resetProgress) {
    // `resetProgress` concerns the map index alone; the other keys do not look at it.
    Process& p = process();
    // Without `onlyMissing` the stored nickname, points and sound choice are replaced; with it, a
    // stored value wins over the default.
    const auto put = [onlyMissing](std::string_view key, const platform::Value& value) {
        if (!onlyMissing || Cookie::getValue(key).isNothing()) {
            Cookie::setValue(key, value);
        }
    };
    put("id_user", p.idUser);
    if (!p.password.empty()) {
        // Left to `ensurePassword` otherwise, once the keyring has answered.
        put("password", p.password);
    }
    // On the next `init`, anything but "1" here makes the step FIRST_CONNECT, so an account stays
    // unregistered until this key changes.
    put("registered", "0");
    put("nickname", nickname);
    put("total_player", "0");
    put("rank", "0");
    put("nb_pts", std::to_string(records::Const::NB_PTS_INIT));
    put("date_creation", "");
    put("nb_game_won", 0);
    put("nb_game_lost", 0);
    put("nb_shoot", 0);
    put("nb_share_fb", 0);
    put("sound_active", true);
    // Progress belongs to this device: only a login by password starts it again.
    if (resetProgress || Cookie::getValue("index_map_complete").isNothing()) {
        Cookie::setValue("index_map_complete", 0);
    }
    put("use_scroll", false);
    put("index_rate_popup", 0);
    put("rate", false);
    put("bAnimHelpInit", false);
    put("max_level", 1);
    put("level_slice_pts", framework::Constantes::get("game.level_slice_pts").toInt());
    put("max_pts_local", framework::Constantes::get("game.max_pts_local").toInt());
    if (!onlyMissing || Cookie::getValue("list_PW").isNothing()) {
        Cookie::setValue("list_PW", platform::Value::List{});
    }
}

/// A password for a registration that finds none.
void ensurePassword() {
    // Three sources in order: the password in memory, the stored one, then a fresh one. Only the
    // fresh one is written here, since the second came from the store and `writeFirstLaunchKeys`
    // writes the first.
    Process& p = process();
    if (p.password.empty()) {
        p.password = Cookie::getValue("password").toText();
    }
    if (p.password.empty()) {
        // Lower case folds the 62 characters of an id to 36: 26 letters and 10 digits.
        p.password = lowerCase(InitProcess::generateId());
        Cookie::setValue("password", p.password);
    }
}

// The id that `init` sent to be checked belongs to an account already, so that account is
// attached. The argument refers to the very field that `attachAccount` assigns, and a string
// assigned to itself keeps its value.
void onAccountAlreadyExists() {
    InitProcess::attachAccount(process().idUser);
}

// The end of a launch and of the nickname popup. `attachAccount` also goes home, but without the
// promotion.
void showHome() {
    ASCodeState::get().goto_screen("home", 1);
    ASCodeState::get().goto_popup("popup_promotion");
}

struct State {
    // True only while `attachAccount` registers after a login by password; the map index then goes
    // back to 0 even if one is stored.
    bool resetProgressOnAttach = false;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

} // namespace

// Serves for user ids and for first passwords, which the callers put in lower case.
std::string InitProcess::generateId() {
    return platform::Random::secureText(records::Const::LENGTH_UNIQ_ID, CHARS_UNIQ_ID);
}

int InitProcess::launchStep() {
    return process().launchStep;
}

void InitProcess::setLoginPassword(const std::string& password) {
    process().loginPassword = password;
}

// The order matters: the store must be open before a key is read, and the host's id must be in it
// before the launch step is worked out.
void InitProcess::init() {
    Process& p = process();
    const bool computer = framework::DeviceType::getType() == framework::DeviceType::COMPUTER;
    p.deviceType = std::string(framework::DeviceType::getType());
    p.appVersion = computer ? "max" : platform::Host::applicationVersion();
    framework::Sessions::set("deviceType", p.deviceType);
    framework::Sessions::set("appVersion", p.appVersion);

    // Only a computer depends on this for its server: a phone takes the online master whatever the
    // host says.
    const bool online = ObjectSearch::hostvars("is_online") == "1";
    framework::Sessions::set(
        "URL_MASTER",
        framework::Constantes::get(online || !computer ? "network.URL_MASTER_ONLINE" : "network.URL_MASTER_LOCAL"));
    // Kept by a device that is neither Android nor iOS.
    std::string_view share = "urls.URL_FACEBOOK";
    if (p.deviceType == framework::DeviceType::ANDROID) {
        share = "urls.URL_GPLAY";
    } else if (p.deviceType == framework::DeviceType::IOS) {
        share = "urls.URL_APPSTORE";
    }
    framework::Sessions::set("URL_SHARE", framework::Constantes::get(share));
    // Only the hosting page can share; without one a computer asks for a rating, as a phone does.
    if (hostingPageServes()) {
        InterfaceUpdate::setPopupRateMode("share");
    }

    try {
        // The host's `id_cookie` is added to the name, so two players on one computer can open two
        // different stores.
        Cookie::init(std::string(records::Const::COOKIE_NAME) + ObjectSearch::hostvars("id_cookie"));
    } catch (const platform::Error& error) {
        // Only a store that another game holds is refused.
        throw platform::Error(std::string(error.what()) + ": a second player on this computer needs an id_cookie "
                                                          "of their own");
    }
    // A nickname that a server once sent whole would cost every launch its measuring.
    if (Cookie::getValue("nickname").isText()) {
        Cookie::setValue("nickname", std::string(platform::firstCharacters(Cookie::getValue("nickname").toText(),
                                                                           records::Const::NICKNAME_MAX_CHARS)));
    }
    net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
    const std::string hostUser = ObjectSearch::hostvars("id_user");
    // An id from the host replaces the stored one; without it the stored id stays.
    if (!hostUser.empty()) {
        Cookie::setValue("id_user", hostUser);
    }
    if (computer) {
        records::TextTranslation::init(ObjectSearch::hostvars("locale"));
        if (online) {
            const std::vector<std::string> friends = split(ObjectSearch::hostvars("list_friends"), ';');
            records::FacebookFriends::setFriends(friends);
            records::FacebookFriends::setOnlineFriends(friends);
            records::FacebookFriends::exclude_share = split(ObjectSearch::hostvars("exclude_share"), ',');
            platform::PageBridge& page = platform::Host::page();
            for (const char* callback : {"onNotificationSent", "onNotificationMultipleSent", "onShareSent"}) {
                // Each callback becomes a command of the same name on "ascodeMain", which is
                // looked up at the call and not now. The captured pointer is to a literal, which
                // lives as long as the program.
                page.addCallback(callback, platform::Value::Function([callback](const platform::Value::List& args) {
                                     ObjectSearch::getID("ascodeMain")->callCommand(callback, args);
                                     return platform::Value();
                                 }));
            }
        } else {
            records::FacebookFriends::setFriends(TEST_FRIENDS);
            records::FacebookFriends::setOnlineFriends(TEST_FRIENDS);
        }
    }
    // A missing value or an empty text becomes an empty list, in memory and in the store. A stored
    // list is copied to memory as texts. Any other kind of value leaves both untouched.
    const platform::Value playedWith = Cookie::getValue("list_PW");
    if (playedWith.isNothing() || (playedWith.isText() && playedWith.toText().empty())) {
        records::FacebookFriends::list_PW.clear();
        Cookie::setValue("list_PW", platform::Value::List{});
    } else if (playedWith.isList()) {
        // Cleared first, or a second `init` would add the same ids again.
        records::FacebookFriends::list_PW.clear();
        for (const platform::Value& id : playedWith.list()) {
            records::FacebookFriends::list_PW.push_back(id.toText());
        }
    }

    // Asked after the host's id was stored, so a new device whose host names the player goes to
    // FIRST_CONNECT and sees no nickname popup.
    if (!Cookie::exists()) {
        p.launchStep = FIRST_LAUNCH;
    } else {
        p.launchStep = Cookie::getValue("registered").toText() == "1" ? LAUCH_CONNECT_OK : FIRST_CONNECT;
    }

    if (p.launchStep == FIRST_LAUNCH) {
        InterfaceUpdate::setPopupInitType(p.deviceType);
        const std::string fbId = ObjectSearch::hostvars("fb_id");
        std::string proposed;
        bool screenShown = false;
        // Without an id from the host, the player gets a random one and must choose a nickname.
        // With one, the popup opens only if the proposed nickname cannot serve.
        if (fbId.empty()) {
            p.idUser = generateId();
            p.password = lowerCase(generateId());
            ASCodeState::get().goto_screen("popup_init", 1);
            screenShown = true;
        } else {
            p.idUser = fbId;
            p.password = lowerCase(generateId());
            proposed = ObjectSearch::hostvars("fb_nickname");
            // Added before the check is sent, so that its answer cannot come unheard.
            if (!p.listening) {
                events::BroadCaster::addEventListener(events::MainEvent::ACCOUNT_ALREADY_EXISTS,
                                                      &onAccountAlreadyExists);
                p.listening = true;
            }
            Cookie::setValue("id_user", p.idUser);
            net::NetworkManager::check_id_exist(p.idUser);
        }
        InterfaceUpdate::fillNicknameInit(proposed);
        // The test is made on what the field holds, not on `proposed`, because `registerAccount`
        // stores the field's text.
        const std::string readBack = InterfaceUpdate::getNicknameInit();
        if (!fbId.empty() && !hasTwoLettersInARow(readBack)) {
            InterfaceUpdate::fillNicknameInit("");
            ASCodeState::get().goto_screen("popup_init", 1);
            screenShown = true;
        }
        // The launch waits here. `onClickValidNickname` takes it up again with the id and password
        // kept in `process()`.
        if (screenShown) {
            return;
        }
    }
    registerAccount();
    showHome();
}

void InitProcess::onClickValidNickname() {
    const std::string nickname = InterfaceUpdate::getNicknameInit();
    // Shown in the field and also refused as a nickname, so a second click cannot register the
    // error itself.
    constexpr std::string_view ERROR_TEXT = " 3 chars minimum";
    // Counts decoded characters and not bytes: an accented e followed by an a takes three bytes in
    // UTF-8 but is two characters, and is refused.
    if (platform::decodeUtf8(nickname).size() < 3 || nickname == "your nickname..." || nickname == ERROR_TEXT) {
        ObjectSearch::getID<framework::Text>("text_edit_nickname_init")->setError(ERROR_TEXT);
        return;
    }
    registerAccount();
    showHome();
}

void InitProcess::attachAccount(const std::string& id) {
    Process& p = process();
    p.idUser = id;
    // Whatever step the launch had found, this one makes `registerAccount` overwrite the stored
    // keys with those of the attached account.
    p.launchStep = FIRST_LAUNCH;
    // Used once and then cleared, so that a later attach without a login cannot take it again.
    if (!p.loginPassword.empty()) {
        p.password = p.loginPassword;
        p.loginPassword.clear();
        state().resetProgressOnAttach = true;
    }
    registerAccount();
    // Lowered at once, so that the next registration keeps the map progress of this device.
    state().resetProgressOnAttach = false;
    ASCodeState::get().goto_screen("home", 1);
    ASCodeState::get().goto_popup(std::string(ASCodeState::POPUP_NONE));
}

// Each branch sends its own request or arranges for it, and `afterRegistration` then runs in the
// same call: the screens show what the store holds, not a server's answer.
void InitProcess::registerAccount() {
    Process& p = process();
    switch (p.launchStep) {
    case FIRST_LAUNCH: {
        ensurePassword();
        writeFirstLaunchKeys(InterfaceUpdate::getNicknameInit(), false, state().resetProgressOnAttach);
        // Saved before the request leaves, so that the id and its password are kept even if no
        // answer comes.
        Cookie::save();
        net::ServerInterface::registerUser(p.idUser, Cookie::getValue("nickname").toText(),
                                           Cookie::getValue("nb_pts").toInt(), p.socialConnect, p.password);
        break;
    }
    case FIRST_CONNECT: {
        // An id that is not registered yet: a host's id on a new device, or a registration whose answer was lost.
        // The keyring answers on a later turn; a password it holds belongs to this account and is kept.
        p.idUser = Cookie::getValue("id_user").toText();
        // Empty, it makes `writeFirstLaunchKeys` leave the password key alone.
        p.password.clear();
        // A new device still needs every key of a first launch.
        writeFirstLaunchKeys("", true, false);
        Cookie::setValue("id_user", p.idUser);
        Cookie::save();
        // The id is captured by value, because `process().idUser` may name another account by the
        // time the keyring answers.
        Cookie::whenPasswordKnown([id = p.idUser] {
            Process& current = process();
            // A password set in the meantime would make `ensurePassword` pass over the stored one.
            current.password.clear();
            ensurePassword();
            Cookie::save();
            net::ServerInterface::registerUser(id, Cookie::getValue("nickname").toText(),
                                               Cookie::getValue("nb_pts").toInt(), current.socialConnect,
                                               current.password);
        });
        break;
    }
    default:
        // A known account is synchronised, not registered again. If the store has no slave server
        // yet, the master takes its place.
        if (!Cookie::isDefined("url_slave")) {
            Cookie::setValue("url_slave", framework::Sessions::get("URL_MASTER"));
        }
        net::ServerInterface::syncInit(Cookie::getValue("id_user").toText(), Cookie::getValue("nb_pts").toInt(),
                                       framework::Sessions::get("deviceType").toText(),
                                       framework::Sessions::get("appVersion").toText());
        break;
    }
    afterRegistration();
}

// Both values are read inside the callback, since the password may not be in the store before the
// keyring has answered. The nickname is escaped because the label is markup.
void InitProcess::showPassword() {
    Cookie::whenPasswordKnown([] {
        InterfaceUpdate::setDisplayPassword("<span class='center'>Password of " +
                                                framework::StrUtils::escapeHtml(Cookie::getValue("nickname").toText()) +
                                                " :</span>",
                                            Cookie::getValue("password").toText());
    });
}

// Runs at the end of each registration, so it can run several times in a session.
void InitProcess::afterRegistration() {
    // Without the game data the level colours stay as they are.
    if (const std::optional<std::string> colours = framework::URLLoaderManager::getData("gamedata")) {
        records::LevelColor::addColors(*colours);
    }
    // Worked out again from the points each time, so the stored level follows them.
    const int level = records::LevelCalculation::getLevel(Cookie::getValue("nb_pts").toInt());
    Cookie::setValue("level", level);
    Cookie::save();
    const bool soundActive = Cookie::getValue("sound_active").toBool();
    InterfaceUpdate::setSoundBtnActive(soundActive);
    InterfaceUpdate::updateInfoUser(Cookie::getValue("nickname").toText(), Cookie::getValue("rank").toText(),
                                    Cookie::getValue("total_player").toText(), Cookie::getValue("nb_pts").toText(),
                                    level);
    showPassword();
    // The store keeps "active", the player takes "muted": hence the negation.
    framework::SoundPlayer::mute(!soundActive, "");
    framework::SoundPlayer::updateMute();
    // Comes after the keys were written, so a login by password unlocks from index 0 again.
    ObjectSearch::getID<ASCodeLocalMode>("ascodelm")->unlockMap(Cookie::getValue("index_map_complete").toInt());
    InterfaceUpdate::displayLinksType(process().deviceType);
}

} // namespace tamblor::shell
