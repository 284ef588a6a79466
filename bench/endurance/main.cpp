// Long runs of the whole game on the manual clock, to find what grows or breaks only with time.
//
//   tamblor_endurance matches [COUNT]                      practice matches, one after another, in one run
//   tamblor_endurance random SEED COUNT [--server URL]     random input: clicks, drags, presses, keys and waits
//
// Each prints what it measured and exits with 1 when the run went wrong.
#include "platform/event_dispatcher.hpp"
#include "platform/loop.hpp"
#include "platform/node.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "support/driver/app_driver.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using tamblor::support::AppDriver;
namespace platform = tamblor::platform;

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

struct Counts {
    long memoryKb = 0;
    int timers = 0;
    int frameListeners = 0;
    int listeners = 0;
    int nodes = 0;

    static Counts now() {
        return {residentKb(), platform::Loop::timerCount(), platform::Loop::frameListenerCount(),
                platform::EventDispatcher::liveListenerCount(), platform::Node::liveCount()};
    }

    [[nodiscard]] std::string describe() const {
        return "memory " + std::to_string(memoryKb) + " kB, timers " + std::to_string(timers) + ", frame listeners " +
               std::to_string(frameListeners) + ", listeners " + std::to_string(listeners) + ", nodes " +
               std::to_string(nodes);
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

bool reachable(AppDriver& driver, const std::string& id) {
    const nlohmann::json list = driver.buttons();
    return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& b) { return b["id"] == id; });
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
        if (!driver.waitUntil([&] { return gameOver(driver) || reachable(driver, "btn_shoot"); }, 25'000, 250)) {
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
        if (reachable(driver, id)) {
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
    const bool won = !reachable(driver, "btn_replay");
    if (!won) {
        run(driver, "click btn_replay");
    } else {
        // A win: back to the list, and the first level again.
        run(driver, "click btn_next_quit");
        if (!driver.waitUntil(
                [&] {
                    closePopups(driver);
                    return reachable(driver, "btn_map_0");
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
        // Counted once the next match waits for the first throw, so that every count is taken in the same state.
        if (!driver.waitUntil([&] { return reachable(driver, "btn_shoot"); }, 25'000, 250)) {
            std::cerr << "match " << match + 1 << " did not begin: " << driver.state().dump() << "\n";
            return 1;
        }
        const Counts counts = Counts::now();
        if (match == 10) {
            tenth = counts;
        }
        if (match == count) {
            last = counts;
        }
        if (match == 10 || match % 25 == 0 || match == count) {
            std::cout << "after match " << match << ": " << counts.describe() << std::endl;
        }
    }
    std::cout << wins << " won, " << count - wins << " lost, errors " << driver.errors() << std::endl;
#ifdef __SANITIZE_ADDRESS__
    // The address checker holds freed memory back for a while, so the resident size says nothing here.
    const bool memoryKept = true;
    std::cout << "memory not judged under the address checker" << std::endl;
#else
    const bool memoryKept = last.memoryKb - tenth.memoryKb <= 5 * 1024;
#endif
    const bool kept = memoryKept && last.timers <= tenth.timers && last.frameListeners <= tenth.frameListeners &&
                      last.listeners <= tenth.listeners && last.nodes <= tenth.nodes && driver.errors() == 0;
    std::cout << (kept ? "kept" : "GREW") << std::endl;
    return kept ? 0 : 1;
}

const char* const KEYS[] = {"Space", "Left", "Right", "Up", "Down", "Return", "Escape", "Tab", "Backspace", "A", "1"};

int randomInputs(std::uint64_t seed, int count, const std::string& server) {
    AppDriver::Options options;
    options.seed = seed;
    options.server = server;
    AppDriver driver(options);
    reachHome(driver);
    const platform::Stage& stage = driver.runtime().stage();
    const double width = stage.stageWidth() / stage.uiScale();
    const double height = stage.stageHeight() / stage.uiScale();
    std::mt19937_64 engine(seed);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution(low, high)(engine); };
    const auto point = [&] { return std::to_string(uniform(0, width)) + " " + std::to_string(uniform(0, height)); };
    std::vector<std::string> trail; // The last lines, to show what led to a fault.
    int errors = 0;
    std::map<std::string, int> visited; // How many inputs ended on each screen.
    std::string previous;
    int onlineMatches = 0; // Matches begun from the online screen.
    for (int input = 0; input < count; ++input) {
        std::vector<std::string> lines;
        const int kind = std::uniform_int_distribution(0, 99)(engine);
        if (kind < 40) {
            const nlohmann::json list = driver.buttons();
            if (!list.empty()) {
                const nlohmann::json& button =
                    list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(engine)];
                const std::string at =
                    std::to_string(button["x"].get<double>()) + " " + std::to_string(button["y"].get<double>());
                lines = {"press " + at, "release " + at};
            }
        } else if (kind < 52) {
            const std::string from = point();
            const std::string to = point();
            lines = {"press " + from, "move " + point(), "wait 33", "move " + to, "release " + to};
        } else if (kind < 62) {
            const std::string at = point();
            lines = {"press " + at, "release " + at};
        } else if (kind < 78) {
            const std::string key = KEYS[std::uniform_int_distribution<std::size_t>(0, std::size(KEYS) - 1)(engine)];
            lines = {"key " + key + " down", "wait " + std::to_string(std::uniform_int_distribution(0, 1500)(engine)),
                     "key " + key + " up"};
        } else if (kind < 82) {
            lines = {"type x" + std::to_string(std::uniform_int_distribution(0, 999)(engine))};
        } else {
            lines = {"wait " + std::to_string(std::uniform_int_distribution(10, 3000)(engine))};
        }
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
        const std::string screen = driver.screen();
        ++visited[screen];
        onlineMatches += previous == "online_mode" && screen == "game" ? 1 : 0;
        previous = screen;
        if (driver.errors() > errors) {
            errors = driver.errors();
            std::cerr << "seed " << seed << ", input " << input << ": a caught error on " << driver.screen() << "/"
                      << driver.popup() << " after:\n";
            for (const std::string& line : trail) {
                std::cerr << "  " << line << "\n";
            }
        }
    }
    std::cout << "seed " << seed << ": " << count << " inputs" << (server.empty() ? "" : " against " + server)
              << ", errors " << driver.errors() << ", ends on " << driver.screen() << "/" << driver.popup()
              << std::endl;
    std::cout << "  matches begun online: " << onlineMatches << "\n";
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
        if (!arguments.empty() && arguments[0] == "matches" && arguments.size() <= 2) {
            const int count = arguments.size() == 2 ? number(argv[2]) : 200;
            if (count < 10) {
                throw std::invalid_argument("the counts after the tenth match are the reference: play 10 or more");
            }
            return matches(count);
        }
        if (arguments.size() >= 3 && arguments[0] == "random") {
            std::string server;
            if (arguments.size() == 5 && arguments[3] == "--server") {
                server = arguments[4];
            } else if (arguments.size() != 3) {
                throw std::invalid_argument("unknown options");
            }
            return randomInputs(static_cast<std::uint64_t>(number(argv[2])), number(argv[3]), server);
        }
        std::cerr << "usage: tamblor_endurance matches [COUNT] | random SEED COUNT [--server URL]\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
