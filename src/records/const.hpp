#pragma once

#include "platform/geometry.hpp"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace tamblor::records {

/// The game-wide constants. Distances are map pixels, and powers are fractions of the full bar.
class Const final {
public:
    Const() = delete;

    static constexpr bool DEBUG_MODE = false;    ///< Holds the throwing pose for 4 s.
    static constexpr bool DEBUG_TRACE = false;   ///< Shows traces in the trace zone.
    static constexpr bool DEBUG_CONSOLE = false; ///< A double click shows and hides that zone.

    static constexpr std::string_view MASTER = "master"; ///< The account server.
    static constexpr std::string_view SLAVE = "slave";   ///< The player's own game server.
    static constexpr std::string_view MODE_LOCAL = "modeLocal";
    static constexpr std::string_view MODE_ONLINE = "modeOnline";
    static constexpr std::string_view COOKIE_NAME = "tamblor_cookie"; ///< The host's `id_cookie` is appended.
    static constexpr int LENGTH_UNIQ_ID = 10;                         ///< Of a new user id and password.

    /// Polls for a random opponent, for a replay and for a friend. The server is told the same limits.
    static constexpr int MAX_STEP_INVITATION_LOOP_RANDOM = 9;
    static constexpr int MAX_STEP_INVITATION_LOOP_INGAME = 9;
    static constexpr int MAX_STEP_INVITATION_LOOP_OUTGAME = 10;

    static constexpr int INVITE_INGAME = 0;         ///< Play again after a game.
    static constexpr int INVITE_OUTGAME = 1;        ///< Invite a friend from the menus.
    static constexpr int INVITE_OUTGAME_ANSWER = 2; ///< Answer such an invitation.

    /// The range of a server bot's pretended thinking time, in seconds.
    static constexpr std::array<double, 2> TIME_FAKEBOT_PLAY{3, 6.5};

    static constexpr int FRAME_RATE = 30;                ///< Also the simulation's steps per second.
    static constexpr int GAME_TIME_ROUND = 20;           ///< Seconds of an online turn.
    static constexpr int MAX_TIMEOUT_PER_GAME = 0;       ///< Time-outs that end only the turn, not the game.
    static constexpr double MIN_POWER_SHOOTBAR = 0.1;    ///< Weaker throws are raised to this.
    static constexpr double TIME_AFTER_SHOOT_HERO = 500; ///< Milliseconds from a shot's end to the turn's end.
    static constexpr double TIME_AFTER_SHOOT_OP = 400;
    static constexpr double SHOOT_POWER_HELP = 0.18; ///< A weaker throw on an early level brings the fire hint.
    static constexpr double PRACTICE_BOT_SKILL = 0.24;
    static constexpr int MIN_PTS_WIND_EASY = 1800; ///< Players below it often get a gentler wind.
    static constexpr int NB_BG_MAP = 2;

    /// The first and the last level whose first turn shows the help curve.
    static constexpr std::array<int, 2> SHOW_CURVE_1ST{0, 6};

    // Measured to the centre of a monkey's body.
    static constexpr double DISTANCE_SHOOT_DIE = 27;       ///< The kill radius, times the weapon's hole size.
    static constexpr double DISTANCE_SHOOT_WATERDROP = 38; ///< A near miss.
    static constexpr double DISTANCE_SHOOT_ACCESS = 50;    ///< The bot's access probe aims this far short.
    static constexpr double DISTANCE_SHOOT_SEL2 = 45;      ///< Its probe without collisions must come this close.

    /// The bot stops searching once it has more killing shots than this.
    static constexpr int MAX_SELECT_BEST = 5;

    static constexpr int NB_PTS_INIT = 1000;
    static constexpr int NB_PTS_MIN = 0;
    static constexpr int NB_PTS_SHARE = 50;
    static constexpr int MAX_SHARE = 20; ///< Shares that earn points.

    /// The size that the interface is designed for.
    static constexpr platform::Point SCREEN_SIZE_DERIR{480, 320};

    /// The weapons, and the level that unlocks each.
    static constexpr std::array<std::string_view, 3> TAB_WEAPONS_ID{"banana", "grenade", "shuriken"};
    static constexpr std::array<int, 3> TAB_LEVEL_UNLOCK_WEAPON{1, 2, 3};

    /// The counts of won games at which the player is asked for a rating.
    static constexpr std::array<int, 6> TAB_INDEXES_RATE_POPUP{5, 10, 20, 35, 55, 80};

    // Reserved.
    static constexpr int LEVEL_MAX_SHOOTBAR_MARKER = 5;
    static constexpr double MAX_BOT_SKILL = 0.2;
    static constexpr double SHOOT_DIFFICULTY_SAVE = 0.6;

    /// What the server can tune, with the values that hold until it does.
    static constexpr std::pair<std::string_view, std::string_view> DEFAULT_ONLINE_CONST[] = {
        {"shuriken_new", "false"},
        {"shuriken_ws", "0"},     // Wind sensitivity.
        {"shuriken_ang", "0.05"}, // Radians between the shuriken of one throw.
        {"grenade_bh", "0.6"},    // Speed kept in a bounce off a monkey.
        {"fb_replay", "0.7"},     // Chance that a server bot plays again.
        {"frad_of_l", "0.2"},     // Chance of an advert: offline or online, lost or won.
        {"frad_of_w", "1.0"},
        {"frad_on_l", "0.2"},
        {"frad_on_w", "1.0"},
        {"wi_id", ""}, // A message shown once at launch: its id and its text.
        {"wi_desc", ""},
        {"url_v2.ios", ""}, // Store pages of the promoted application.
        {"url_v2.and", "market://details?id=example.tamblor2"},
    };

    /// Keys of the store that hold the account, the points and the progress, which only the game writes: the
    /// server's constants may set any key but these.
    static constexpr std::string_view PLAYER_STORE_KEYS[] = {
        "id_user",
        "password",
        "registered",
        "nickname",
        "total_player",
        "rank",
        "nb_pts",
        "nb_pts_save",
        "level",
        "max_level",
        "date_creation",
        "nb_game_won",
        "nb_game_lost",
        "nb_shoot",
        "nb_share_fb",
        "level_slice_pts",
        "max_pts_local",
        "url_slave",
        "list_PW",
        "index_map_complete",
        "index_rate_popup",
        "rate",
        "warninit_id",
        "sound_active",
        "use_scroll",
        "bAnimHelpInit",
    };

    /// As the nickname fields allow (`maxChars` in the markup): a nickname from outside is cut to this.
    static constexpr std::size_t NICKNAME_MAX_CHARS = 16;
    /// As the password field allows; every password the game makes has 10 characters.
    static constexpr std::size_t PASSWORD_MAX_CHARS = 10;
    /// A constant of the server is shown whole (the message at launch), so it is cut to what a popup can hold.
    static constexpr std::size_t ONLINE_CONST_MAX_CHARS = 10000;

    /// One of those values; "" for an unknown key.
    [[nodiscard]] static constexpr std::string_view defaultOnlineConst(std::string_view key) {
        for (const auto& [name, value] : DEFAULT_ONLINE_CONST) {
            if (name == key) {
                return value;
            }
        }
        return "";
    }
};

} // namespace tamblor::records
