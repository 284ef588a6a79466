// Long runs of the whole game on the manual clock, to find what grows or breaks only with time.
//
//   tamblor_endurance matches [COUNT]                      practice matches, one after another, in one run
//   tamblor_endurance matches [COUNT] --online             the same online, against the bot of a stand-in server
//   tamblor_endurance random SEED COUNT [--server URL]     random input: clicks, drags, presses, keys and waits
//   tamblor_endurance online SEED COUNT [--faults]         random input bent towards online play, at a stand-in
//                                                          server of its own with the server's bot; with faults
//                                                          armed at random for some of its requests
//
// Each prints what it measured and exits with 1 when the run went wrong.
#include "framework/cookie.hpp"
#include "framework/sound_player.hpp"
#include "platform/event_dispatcher.hpp"
#include "platform/files.hpp"
#include "platform/loop.hpp"
#include "platform/node.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "support/driver/app_driver.hpp"
#include "support/server/stand_in_server.hpp"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using tamblor::support::AppDriver;
namespace platform = tamblor::platform;

/// The shipped levels' maps, for the stand-in server to deal.
std::vector<std::string> shippedMaps() {
    const platform::Runtime runtime;
    return tamblor::support::readLevelMaps(platform::Files::read("xml/maps.xml"));
}

/// The resident memory of this process, in kilobytes.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

/// How many of the shipped sounds the game holds. A sound is loaded the first time it plays and kept from then on,
/// with two listeners: its own, and that of its last playback.
int soundsHeld() {
    static const std::optional<std::string> known = platform::Files::locate("sound/game/shootbar.mp3");
    if (!known) {
        return 0;
    }
    const std::filesystem::path root = std::filesystem::path(*known).parent_path().parent_path().parent_path();
    int held = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "sound", error)) {
        if (entry.is_regular_file() &&
            tamblor::framework::SoundPlayer::exists(entry.path().lexically_relative(root).generic_string())) {
            ++held;
        }
    }
    return held;
}

struct Counts {
    long memoryKb = 0;
    int timers = 0;
    int frameListeners = 0;
    int listeners = 0;
    int nodes = 0;
    int sounds = 0;

    static Counts now() {
        return {residentKb(),
                platform::Loop::timerCount(),
                platform::Loop::frameListenerCount(),
                platform::EventDispatcher::liveListenerCount(),
                platform::Node::liveCount(),
                soundsHeld()};
    }

    [[nodiscard]] std::string describe() const {
        return "memory " + std::to_string(memoryKb) + " kB, timers " + std::to_string(timers) + ", frame listeners " +
               std::to_string(frameListeners) + ", listeners " + std::to_string(listeners) + ", nodes " +
               std::to_string(nodes) + ", sounds " + std::to_string(sounds);
    }
};

/// Answers a line, and stops the run when the driver refuses it.
nlohmann::json run(AppDriver& driver, const std::string& line) {
    nlohmann::json answer = driver.run(line);
    if (!answer.value("ok", false)) {
        throw std::runtime_error(line + ": " + answer.dump());
    }
    return answer;
}

bool gameOver(AppDriver& driver) {
    const std::string popup = driver.popup();
    return popup == "popup_game" || popup == "popup_rate" || popup == "popup_levelup";
}

/// From a new store to the home screen, with no popup.
void reachHome(AppDriver& driver) {
    run(driver, "wait 2000");
    run(driver, "click text_edit_nickname_init");
    run(driver, "type Kiki");
    run(driver, "click btn_init_ok");
    run(driver, "wait 500");
    run(driver, "click btn_promotion_close");
    run(driver, "wait 500");
}

/// The throws of the first level, from the aim's first place; they win it more often than not.
struct Throw {
    double x;
    double y;
    int holdMs;
};
const Throw THROWS[] = {{200, 130, 1200}, {200, 125, 1150}, {205, 135, 1250}, {195, 130, 1200},
                        {200, 120, 1300}, {210, 140, 1200}, {150, 150, 400}};

/// Plays turns until a result shows: aimed throws, or weak ones that leave the win to the bot.
/// @return whether one came
bool playMatch(AppDriver& driver, std::size_t& next, bool aimed) {
    for (int turn = 0; turn < 30; ++turn) {
        if (!driver.waitUntil([&] { return gameOver(driver) || driver.clickable("btn_shoot"); }, 25'000, 250)) {
            return false;
        }
        if (gameOver(driver)) {
            return true;
        }
        const Throw& t = aimed ? THROWS[next++ % std::size(THROWS)] : Throw{101, 205, 300};
        run(driver, "press 101 205");
        run(driver, "move " + std::to_string(t.x) + " " + std::to_string(t.y));
        run(driver, "release " + std::to_string(t.x) + " " + std::to_string(t.y));
        run(driver, "key Space down");
        run(driver, "wait " + std::to_string(t.holdMs));
        run(driver, "key Space up");
        run(driver, "wait 1000");
    }
    return gameOver(driver);
}

/// Closes the popups that come between matches: an offer, a new rank, a request to rate the game.
void closePopups(AppDriver& driver) {
    for (const char* id : {"btn_promotion_close", "btn_levelup_ok", "popup_rate_later"}) {
        if (driver.clickable(id)) {
            run(driver, std::string("click ") + id);
        }
    }
}

/// After a result: its popups closed, and the first level begun again. @return whether it was a win
bool startAgain(AppDriver& driver) {
    for (int step = 0; step < 6 && driver.popup() != "popup_game"; ++step) {
        closePopups(driver);
        run(driver, "wait 500");
    }
    const bool won = !driver.clickable("btn_replay");
    if (!won) {
        run(driver, "click btn_replay");
    } else {
        // A win: back to the list, and the first level again.
        run(driver, "click btn_next_quit");
        if (!driver.waitUntil(
                [&] {
                    closePopups(driver);
                    return driver.clickable("btn_map_0");
                },
                5000)) {
            throw std::runtime_error("no way back to the first level: " + driver.state().dump() +
                                     driver.buttons().dump());
        }
        run(driver, "click btn_map_0");
    }
    run(driver, "wait 1500");
    return won;
}

/// Whether the counts after the last match are no higher than after the tenth, and memory no more than 5 MB above.
bool judge(const AppDriver& driver, const Counts& tenth, const Counts& last) {
#ifdef __SANITIZE_ADDRESS__
    // The address checker holds freed memory back for a while, so the resident size says nothing here.
    const bool memoryKept = true;
    std::cout << "memory not judged under the address checker" << std::endl;
#else
    const bool memoryKept = last.memoryKb - tenth.memoryKb <= 5 * 1024;
#endif
    // A sound first heard after the tenth match brings its two listeners: they are held once, not per match.
    const int soundListeners = 2 * std::max(0, last.sounds - tenth.sounds);
    const bool kept = memoryKept && last.timers <= tenth.timers && last.frameListeners <= tenth.frameListeners &&
                      last.listeners <= tenth.listeners + soundListeners && last.nodes <= tenth.nodes &&
                      driver.errors() == 0;
    std::cout << (kept ? "kept" : "GREW") << std::endl;
    return kept;
}

/// Takes the counts once a match waits for the player's first throw, so that every reading is taken in the same
/// state, the first two seconds of that turn. @return false when that throw is never asked for
bool readAfter(AppDriver& driver, int match, int count, Counts& tenth, Counts& last) {
    if (!driver.waitUntil([&] { return driver.clickable("btn_shoot"); }, 40'000, 250)) {
        std::cerr << "match " << match + 1 << " did not begin: " << driver.state().dump() << driver.buttons().dump()
                  << "\n";
        return false;
    }
    // The least of each count over the next two seconds of the turn: an animation that plays at one reading and not
    // at another adds its listeners for a moment, while anything kept from match to match stays in the least.
    Counts counts = Counts::now();
    for (int step = 0; step < 20; ++step) {
        run(driver, "wait 100");
        const Counts now = Counts::now();
        counts = {std::min(counts.memoryKb, now.memoryKb),
                  std::min(counts.timers, now.timers),
                  std::min(counts.frameListeners, now.frameListeners),
                  std::min(counts.listeners, now.listeners),
                  std::min(counts.nodes, now.nodes),
                  now.sounds};
    }
    if (match == 10) {
        tenth = counts;
    }
    if (match == count) {
        last = counts;
    }
    if (match == 10 || match % 25 == 0 || match == count) {
        std::cout << "after match " << match << ": " << counts.describe() << std::endl;
    }
    return true;
}

int matches(int count) {
    AppDriver driver;
    reachHome(driver);
    run(driver, "click btn_practice");
    run(driver, "wait 800");
    run(driver, "click btn_map_0");
    run(driver, "wait 1500");
    std::size_t next = 0;
    Counts tenth;
    Counts last;
    int wins = 0;
    for (int match = 1; match <= count; ++match) {
        if (!playMatch(driver, next, match % 3 != 0)) {
            std::cerr << "match " << match << " did not end: " << driver.state().dump() << "\n";
            return 1;
        }
        run(driver, "wait 2500");
        wins += startAgain(driver) ? 1 : 0;
        if (!readAfter(driver, match, count, tenth, last)) {
            return 1;
        }
    }
    std::cout << wins << " won, " << count - wins << " lost, errors " << driver.errors() << std::endl;
    return judge(driver, tenth, last) ? 0 : 1;
}

/// Plays the player's turns of an online match until its result shows, holding fire for times taken in turn, with
/// the aim where each turn puts it. @return whether the result came
bool playOnlineMatch(AppDriver& driver, std::size_t& next) {
    static const int HOLDS[] = {1200, 800, 1500, 1000, 600, 1800, 1100};
    for (int turn = 0; turn < 40; ++turn) {
        if (!driver.waitUntil([&] { return gameOver(driver) || driver.clickable("btn_shoot"); }, 40'000, 250)) {
            return false;
        }
        if (gameOver(driver)) {
            return true;
        }
        run(driver, "key Space down");
        run(driver, "wait " + std::to_string(HOLDS[next++ % std::size(HOLDS)]));
        run(driver, "key Space up");
        run(driver, "wait 1000");
    }
    return gameOver(driver);
}

/// After an online result: its popups closed, the match left, and a new search begun from the online screen.
/// @return whether the result was a win
bool searchAgain(AppDriver& driver) {
    for (int step = 0; step < 6 && driver.popup() != "popup_game"; ++step) {
        closePopups(driver);
        run(driver, "wait 500");
    }
    const bool won = driver.clickable("btn_next_quit");
    for (const char* quit : {"btn_next_quit", "btn_replay_quit", "btn_answer_quit"}) {
        if (driver.clickable(quit)) {
            run(driver, std::string("click ") + quit);
            break;
        }
    }
    if (!driver.waitUntil(
            [&] {
                closePopups(driver);
                for (const char* ok : {"popup_warning_btn", "popup_warning_btn_ok"}) {
                    if (driver.clickable(ok)) {
                        run(driver, std::string("click ") + ok);
                    }
                }
                return driver.clickable("btn_random");
            },
            10'000, 250)) {
        throw std::runtime_error("no way back to the online screen: " + driver.state().dump() +
                                 driver.buttons().dump());
    }
    run(driver, "click btn_random");
    return won;
}

/// A stand-in server with the server's bot, in a process of its own so that what it keeps is not counted here. It deals
/// only the first level's map, so that every match shows the same skyline and the counts can be compared.
class ServerProcess final {
public:
    ServerProcess() {
        int link[2];
        if (pipe(link) != 0) {
            throw std::runtime_error("no pipe");
        }
        // Forked before this process starts any thread.
        _pid = fork();
        if (_pid < 0) {
            throw std::runtime_error("no fork");
        }
        if (_pid == 0) {
            close(link[0]);
            tamblor::support::ServerSettings settings = {.maps = {shippedMaps().front()}};
            settings.bot.emplace();
            const tamblor::support::StandInServer server(std::move(settings));
            const std::string line = server.address() + "\n";
            (void)!write(link[1], line.data(), line.size());
            close(link[1]);
            pause(); // Until the parent ends it.
            _exit(0);
        }
        close(link[1]);
        char buffer[256];
        ssize_t size = 0;
        while (size < 1) {
            size = read(link[0], buffer, sizeof buffer - 1);
            if (size <= 0 && errno != EINTR) {
                break;
            }
        }
        close(link[0]);
        if (size <= 0) {
            throw std::runtime_error("the stand-in server did not start");
        }
        _address.assign(buffer, static_cast<std::size_t>(size));
        _address.erase(_address.find_last_not_of('\n') + 1);
    }
    ~ServerProcess() {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] const std::string& address() const { return _address; }

private:
    pid_t _pid = -1;
    std::string _address;
};

/// Online matches against the server's bot, one after another: each played to its result, then left for a new
/// search. The counts are those of the practice run.
int onlineMatches(int count) {
    const ServerProcess server;
    AppDriver::Options options;
    options.server = server.address();
    AppDriver driver(options);
    reachHome(driver);
    run(driver, "click btn_online");
    run(driver, "wait 800");
    run(driver, "click btn_random");
    std::size_t next = 0;
    Counts tenth;
    Counts last;
    int wins = 0;
    if (!driver.waitUntil([&] { return driver.clickable("btn_shoot"); }, 40'000, 250)) {
        std::cerr << "no first match: " << driver.state().dump() << "\n";
        return 1;
    }
    for (int match = 1; match <= count; ++match) {
        if (!playOnlineMatch(driver, next)) {
            std::cerr << "match " << match << " did not end: " << driver.state().dump() << driver.buttons().dump()
                      << "\n";
            return 1;
        }
        run(driver, "wait 6000"); // The bot answers a replay 1 to 5 s after the result.
        wins += searchAgain(driver) ? 1 : 0;
        if (!readAfter(driver, match, count, tenth, last)) {
            return 1;
        }
    }
    std::cout << wins << " won, " << count - wins << " not won, in " << next << " throws of the player, errors "
              << driver.errors() << std::endl;
    return judge(driver, tenth, last) ? 0 : 1;
}

const char* const KEYS[] = {"Space", "Left", "Right", "Up", "Down", "Return", "Escape", "Tab", "Backspace", "A", "1"};

/// How much more often than another button the online walk picks one of these: they lead to an online match, through
/// it and to its end, to the ranking and to invitations. A button that leaves the way, such as a cancel, stays at 1.
const std::map<std::string, int, std::less<>> LEADING = {
    {"btn_online", 12},       {"btn_random", 12},          {"btn_choose_opponent", 4},
    {"btn_ranking", 3},       {"btn_replay", 6},           {"btn_replay_quit", 3},
    {"btn_next", 4},          {"btn_next_quit", 3},        {"btn_answer_quit", 3},
    {"btn_detail_invite", 8}, {"btn_invite_accept", 6},    {"btn_invite_refuse", 3},
    {"popup_warning_btn", 4}, {"popup_warning_btn_ok", 4}, {"btn_levelup_ok", 6},
    {"popup_rate_later", 6},  {"btn_promotion_close", 6},  {"btn_resume", 4},
    {"rank_row_0", 3},        {"rank_row_1", 3},           {"rank_row_2", 3},
    {"rank_btn_next", 2},     {"btn_init_ok", 4},          {"btn_nickname_ok", 4},
    {"btn_shoot", 0},         {"btn_waiting_cancel", 0},   {"btn_online_back", 1},
    {"btn_ranking_back", 1},  {"btn_local_back", 1},       {"btn_practice", 1},
    {"btn_pause", 1},         {"btn_pause_quit", 1},
};

bool has(const nlohmann::json& list, std::string_view id) {
    return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& b) { return b["id"] == id; });
}

/// Zaza, a second player that the run plays at the server itself: now and then she invites the client, polls her
/// invitation, and sometimes withdraws it. Accepted, she never throws, so the client's match ends by its time-out.
class Inviter final {
public:
    Inviter(tamblor::support::StandInServer& server, std::string guest) : _server(server), _guest(std::move(guest)) {
        _server.addAccount({.id = "zaza", .password = "pw", .nickname = "Zaza"});
    }

    /// One step, taken after an input.
    void step(std::mt19937_64& engine) {
        if (_step < 0) {
            if (std::uniform_int_distribution(0, 299)(engine) == 0) {
                _step = 0;
            }
            return;
        }
        const bool cancel = _step > 2 && std::uniform_int_distribution(0, 9)(engine) == 0;
        const tamblor::support::ServerReply reply = _server.run("invite_friend", {{"id_user", "zaza"},
                                                                                  {"id_opponent", _guest},
                                                                                  {"level", "1"},
                                                                                  {"nb_pts", "1000"},
                                                                                  {"step_limit", "10"},
                                                                                  {"type", "1"},
                                                                                  {"accept_notif", "0"},
                                                                                  {"step", std::to_string(_step)},
                                                                                  {"cancel", cancel ? "1" : ""}});
        ++sent;
        const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
        const std::string state = answer.is_object() ? answer.value("answer", "") : "";
        if (state == "1") {
            ++paired;
        }
        _step = cancel || state != "0" || _step == 9 ? -1 : _step + 1;
    }

    int sent = 0;
    int paired = 0;

private:
    tamblor::support::StandInServer& _server;
    std::string _guest;
    int _step = -1; ///< The next poll; -1 while no invitation is open.
};

/// The online matches as the server saw them: a match begins when a game id first appears, and ends at its first
/// report or when the client quits it.
struct OnlineTally {
    std::size_t begun = 0;
    std::size_t reported = 0;
    std::size_t quit = 0;
    std::size_t moves = 0;

    static OnlineTally of(const tamblor::support::StandInServer& server) {
        std::set<std::string> games;
        std::set<std::string> reported;
        std::set<std::string> quit;
        OnlineTally tally;
        for (const tamblor::support::ReceivedRequest& request : server.requests()) {
            const auto game = request.fields.find("id_game");
            if (game == request.fields.end() || game->second.empty()) {
                continue;
            }
            games.insert(game->second);
            if (request.script == "gameover") {
                reported.insert(game->second);
            } else if (request.script == "quit_online_game") {
                quit.insert(game->second);
            } else if (request.script == "send_game_action") {
                ++tally.moves;
            }
        }
        tally.begun = games.size();
        tally.reported = reported.size();
        for (const std::string& id : reported) {
            quit.erase(id);
        }
        tally.quit = quit.size();
        return tally;
    }
};

/// The lines of one input drawn at random over the whole stage.
std::vector<std::string> anyInput(AppDriver& driver, std::mt19937_64& engine, double width, double height) {
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution(low, high)(engine); };
    const auto point = [&] { return std::to_string(uniform(0, width)) + " " + std::to_string(uniform(0, height)); };
    const int kind = std::uniform_int_distribution(0, 99)(engine);
    if (kind < 40) {
        const nlohmann::json list = driver.buttons();
        if (!list.empty()) {
            const nlohmann::json& button = list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(engine)];
            const std::string at =
                std::to_string(button["x"].get<double>()) + " " + std::to_string(button["y"].get<double>());
            return {"press " + at, "release " + at};
        }
        return {};
    }
    if (kind < 52) {
        const std::string from = point();
        const std::string to = point();
        return {"press " + from, "move " + point(), "wait 33", "move " + to, "release " + to};
    }
    if (kind < 62) {
        const std::string at = point();
        return {"press " + at, "release " + at};
    }
    if (kind < 78) {
        const std::string key = KEYS[std::uniform_int_distribution<std::size_t>(0, std::size(KEYS) - 1)(engine)];
        return {"key " + key + " down", "wait " + std::to_string(std::uniform_int_distribution(0, 1500)(engine)),
                "key " + key + " up"};
    }
    if (kind < 82) {
        return {"type x" + std::to_string(std::uniform_int_distribution(0, 999)(engine))};
    }
    return {"wait " + std::to_string(std::uniform_int_distribution(10, 3000)(engine))};
}

/// The lines of one input of the online walk: it waits out a search, throws when asked, and otherwise clicks a
/// button, the ones of `LEADING` more often.
std::vector<std::string> onlineInput(AppDriver& driver, std::mt19937_64& engine) {
    const nlohmann::json list = driver.buttons();
    if (has(list, "btn_waiting_cancel") || list.empty()) {
        return {"wait " + std::to_string(std::uniform_int_distribution(300, 2500)(engine))};
    }
    if (has(list, "btn_shoot") && std::uniform_int_distribution(0, 5)(engine) != 0) {
        std::vector<std::string> lines;
        if (std::uniform_int_distribution(0, 2)(engine) == 0) {
            lines = {"key " + std::string(std::uniform_int_distribution(0, 1)(engine) == 0 ? "Up" : "Down") + " down",
                     "wait " + std::to_string(std::uniform_int_distribution(50, 600)(engine)), "key Up up",
                     "key Down up"};
        }
        lines.insert(lines.end(),
                     {"key Space down", "wait " + std::to_string(std::uniform_int_distribution(300, 1900)(engine)),
                      "key Space up", "wait 500"});
        return lines;
    }
    std::vector<int> weights;
    for (const nlohmann::json& button : list) {
        const auto leading = LEADING.find(button["id"].get<std::string>());
        weights.push_back(leading == LEADING.end() ? 2 : leading->second);
    }
    if (std::all_of(weights.begin(), weights.end(), [](int w) { return w == 0; })) {
        return {"wait " + std::to_string(std::uniform_int_distribution(100, 1500)(engine))};
    }
    const nlohmann::json& button =
        list[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(engine)];
    const std::string at = std::to_string(button["x"].get<double>()) + " " + std::to_string(button["y"].get<double>());
    return {"press " + at, "release " + at, "wait " + std::to_string(std::uniform_int_distribution(100, 1200)(engine))};
}

/// Random input from the home screen. The online walk plays at a stand-in server of its own, with the server's bot
/// and an inviter; the other runs at `server`, or at the shipped address when it is empty.
/// Now and then, a fault armed at the server for one to three of the next requests to a script: a drop, a status
/// 500, a reply that is not the one asked for, or a late one.
class Saboteur final {
public:
    explicit Saboteur(tamblor::support::StandInServer& server) : _server(server) {}

    void step(std::mt19937_64& engine) {
        if (std::uniform_int_distribution(0, 49)(engine) != 0) {
            return;
        }
        static const char* const SCRIPTS[] = {"random_game",       "invite_friend",    "check_invite_global",
                                              "refuse_invitation", "send_game_action", "check_action",
                                              "gameover",          "quit_online_game", "ranking",
                                              "sync_init",         "update_stats",     "share_friends"};
        static const char* const BODIES[] = {
            "<html>",
            "",
            "null",
            "[]",
            "{}",
            "{\"answer\":\"1\"}",
            R"({"answer":"1","info_opponent":{"id":"x"},"game_data":{"id":"9"}})",
            R"({"played":"1","wind":"7","action":"{\"status\":\"kill\"}"})",
            R"({"data":[{"id":"q","n":"<b>","r":"-1","p":"1e308"}],"total_user":"-5"})"};
        using Fault = tamblor::support::Fault;
        static const Fault::Effect EFFECTS[] = {Fault::DropBefore, Fault::DropAfter, Fault::Http500, Fault::Garbage,
                                                Fault::Delay};
        Fault fault;
        fault.effect = EFFECTS[std::uniform_int_distribution<std::size_t>(0, std::size(EFFECTS) - 1)(engine)];
        fault.script = SCRIPTS[std::uniform_int_distribution<std::size_t>(0, std::size(SCRIPTS) - 1)(engine)];
        fault.count = std::uniform_int_distribution(1, 3)(engine);
        fault.body = BODIES[std::uniform_int_distribution<std::size_t>(0, std::size(BODIES) - 1)(engine)];
        fault.delay = std::chrono::milliseconds(std::uniform_int_distribution(50, 400)(engine));
        _server.arm(fault);
        ++armed;
    }

    int armed = 0;

private:
    tamblor::support::StandInServer& _server;
};

int randomInputs(std::uint64_t seed, int count, const std::string& server, bool online, bool faults = false) {
    std::unique_ptr<tamblor::support::StandInServer> standIn;
    AppDriver::Options options;
    options.seed = seed;
    options.server = server;
    if (online) {
        tamblor::support::ServerSettings settings = {.maps = shippedMaps()};
        settings.bot.emplace();
        standIn = std::make_unique<tamblor::support::StandInServer>(std::move(settings));
        options.server = standIn->address();
    }
    AppDriver driver(options);
    reachHome(driver);
    std::unique_ptr<Inviter> inviter;
    std::unique_ptr<Saboteur> saboteur;
    if (online) {
        inviter = std::make_unique<Inviter>(*standIn, tamblor::framework::Cookie::getValue("id_user").toText());
    }
    if (faults) {
        saboteur = std::make_unique<Saboteur>(*standIn);
    }
    const platform::Stage& stage = driver.runtime().stage();
    const double width = stage.stageWidth() / stage.uiScale();
    const double height = stage.stageHeight() / stage.uiScale();
    std::mt19937_64 engine(seed);
    std::vector<std::string> trail; // The last lines, to show what led to a fault.
    int errors = 0;
    std::map<std::string, int> visited; // How many inputs ended on each screen.
    for (int input = 0; input < count; ++input) {
        // The online walk keeps a third of its inputs blind, so that it still presses what no player would.
        const bool blind = !online || std::uniform_int_distribution(0, 2)(engine) == 0;
        const std::vector<std::string> lines =
            blind ? anyInput(driver, engine, width, height) : onlineInput(driver, engine);
        for (const std::string& line : lines) {
            trail.push_back(line);
            if (trail.size() > 40) {
                trail.erase(trail.begin());
            }
            const nlohmann::json answer = driver.run(line);
            if (!answer.value("ok", false)) {
                std::cerr << "seed " << seed << ", input " << input << ": " << line << " refused: " << answer.dump()
                          << "\n";
            }
        }
        if (inviter) {
            inviter->step(engine);
        }
        if (saboteur) {
            saboteur->step(engine);
        }
        ++visited[driver.screen()];
        if (driver.errors() > errors) {
            errors = driver.errors();
            std::cerr << "seed " << seed << ", input " << input << ": a caught error on " << driver.screen() << "/"
                      << driver.popup() << " after:\n";
            for (const std::string& line : trail) {
                std::cerr << "  " << line << "\n";
            }
        }
    }
    std::cout << "seed " << seed << ": " << count << " inputs"
              << (online           ? " online"
                  : server.empty() ? ""
                                   : " against " + server)
              << ", errors " << driver.errors() << ", ends on " << driver.screen() << "/" << driver.popup()
              << std::endl;
    if (standIn) {
        const OnlineTally tally = OnlineTally::of(*standIn);
        const auto requests = [&](const std::string& script) { return standIn->requests(script).size(); };
        std::map<std::string, int> invitations; // By type: 0 a replay, 1 an invitation, 2 an acceptance.
        for (const tamblor::support::ReceivedRequest& request : standIn->requests("invite_friend")) {
            const auto type = request.fields.find("type");
            ++invitations[type == request.fields.end() ? "bot" : type->second];
        }
        std::cout << "  online matches begun " << tally.begun << ", reported over " << tally.reported
                  << ", quit before their end " << tally.quit << "; moves sent " << tally.moves << "\n"
                  << "  searches " << requests("random_game") << " polls, invitations " << requests("invite_friend")
                  << " polls (replays " << invitations["0"] << ", invitations " << invitations["1"] << ", acceptances "
                  << invitations["2"] << ", the bot's " << invitations["bot"] << "), ranking " << requests("ranking")
                  << " requests, invitation checks " << requests("check_invite_global") << ", refusals "
                  << requests("refuse_invitation") << "\n"
                  << "  the inviter sent " << inviter->sent << " polls and was paired " << inviter->paired
                  << " times\n";
        if (saboteur) {
            std::cout << "  faults armed " << saboteur->armed << "\n";
        }
    }
    for (const auto& [screen, inputs] : visited) {
        std::cout << "  " << screen << ": " << inputs << "\n";
    }
    return driver.errors() == 0 ? 0 : 1;
}

int number(const char* text) {
    int value = 0;
    const std::string_view view(text);
    if (std::from_chars(view.begin(), view.end(), value).ec != std::errc() || value <= 0) {
        throw std::invalid_argument(std::string("not a count: ") + text);
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (!arguments.empty() && arguments[0] == "matches") {
            const bool online = arguments.size() >= 2 && arguments.back() == "--online";
            if (arguments.size() > (online ? 3U : 2U)) {
                throw std::invalid_argument("unknown options");
            }
            const int count = arguments.size() == (online ? 3U : 2U) ? number(argv[2]) : 200;
            if (count < 10) {
                throw std::invalid_argument("the counts after the tenth match are the reference: play 10 or more");
            }
            return online ? onlineMatches(count) : matches(count);
        }
        if (arguments.size() >= 3 && arguments[0] == "random") {
            std::string server;
            if (arguments.size() == 5 && arguments[3] == "--server") {
                server = arguments[4];
            } else if (arguments.size() != 3) {
                throw std::invalid_argument("unknown options");
            }
            return randomInputs(static_cast<std::uint64_t>(number(argv[2])), number(argv[3]), server, false);
        }
        if ((arguments.size() == 3 || (arguments.size() == 4 && arguments[3] == "--faults")) &&
            arguments[0] == "online") {
            return randomInputs(static_cast<std::uint64_t>(number(argv[2])), number(argv[3]), "", true,
                                arguments.size() == 4);
        }
        std::cerr << "usage: tamblor_endurance matches [COUNT] [--online] | random SEED COUNT [--server URL] | "
                     "online SEED COUNT\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
