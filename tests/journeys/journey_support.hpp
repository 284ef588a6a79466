#pragma once

#include "support/child_process.hpp"
#include "support/driver/app_driver.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace tamblor::journeys {

/// One run of `app_driver`, on a data folder that outlives it.
class DriverProcess final {
public:
    /// @param server  in place of the master server's address; empty for the shipped one
    DriverProcess(const std::string& dataHome, std::uint64_t seed = 1, const std::string& server = "")
        : _process(arguments(seed, server),
                   {{"XDG_DATA_HOME=" + dataHome, "DBUS_SESSION_BUS_ADDRESS=disabled:", "TAMBLOR_HOSTVARS"}}) {}

    /// Sends a line and fails the test when the answer is not ok.
    nlohmann::json run(const std::string& line) {
        nlohmann::json answer = ask(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }

    nlohmann::json ask(const std::string& line) {
        _process.writeLine(line);
        const std::optional<std::string> reply = _process.readLine();
        if (!reply) {
            ADD_FAILURE() << "no answer to " << line;
            return nlohmann::json::object();
        }
        return nlohmann::json::parse(*reply);
    }

    [[nodiscard]] std::string screen() { return run("state")["screen"]; }
    [[nodiscard]] std::string popup() { return run("state")["popup"]; }
    [[nodiscard]] std::string text(const std::string& id) { return run("text " + id)["text"]; }

    [[nodiscard]] bool hasButton(const std::string& id) {
        const nlohmann::json list = run("buttons")["buttons"];
        return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& b) { return b["id"] == id; });
    }

    /// Closes the window: the game saves, and the program ends.
    int close() { return _process.finish().status; }

private:
    static std::vector<std::string> arguments(std::uint64_t seed, const std::string& server) {
        std::vector<std::string> list{support::ChildProcess::built("app_driver"), "--seed", std::to_string(seed)};
        if (!server.empty()) {
            list.insert(list.end(), {"--server", server});
        }
        return list;
    }

    support::ChildProcess _process;
};

/// A throw of the player: drag the aim's cross to a point, then hold fire. Points are layout pixels.
struct Throw {
    double x;
    double y;
    int holdMs;
};

/// Where the player's aim starts, and throws to try from there, the likeliest first.
struct Plan {
    double crossX;
    double crossY;
    std::vector<Throw> throws;
};

/// The shipped first level, with the seed 1.
inline const Plan FIRST_LEVEL{
    101,
    205,
    {{200, 130, 1200}, {200, 125, 1150}, {205, 135, 1250}, {195, 130, 1200}, {200, 120, 1300}, {210, 140, 1200}}};

/// Throws that end most matches against the server's bot, whose towers the online maps place alike.
inline const Plan ONLINE_MATCH{101, 205, {{200, 130, 1200}, {210, 120, 1000}, {190, 140, 1400}, {220, 110, 900}}};

/// Waits in steps of half a second until the screen is the one asked for. @return whether it came
template <class Driver>
bool waitForScreen(Driver& driver, const std::string& screen, int steps = 40) {
    for (int i = 0; i < steps && driver.screen() != screen; ++i) {
        driver.run("wait 500");
    }
    return driver.screen() == screen;
}

/// Drags the aim from the plan's cross to the throw's point, then holds the space bar for the throw's time.
template <class Driver>
void throwOnce(Driver& driver, const Plan& plan, const Throw& t) {
    driver.run("press " + std::to_string(plan.crossX) + " " + std::to_string(plan.crossY));
    driver.run("move " + std::to_string(t.x) + " " + std::to_string(t.y));
    driver.run("release " + std::to_string(t.x) + " " + std::to_string(t.y));
    driver.run("key Space down");
    driver.run("wait " + std::to_string(t.holdMs));
    driver.run("key Space up");
}

/// Plays turns with the plan's throws, from the `next` one on, until a result popup shows.
/// @return whether one came
template <class Driver>
bool playUntilGameOver(Driver& driver, const Plan& plan, std::size_t& next) {
    const auto over = [&] {
        const std::string popup = driver.popup();
        return popup == "popup_game" || popup == "popup_rate" || popup == "popup_levelup";
    };
    for (int turn = 0; turn < 12; ++turn) {
        for (int wait = 0; wait < 100 && !driver.hasButton("btn_shoot"); ++wait) {
            driver.run("wait 250");
            if (over()) {
                return true;
            }
        }
        throwOnce(driver, plan, plan.throws[next++ % plan.throws.size()]);
        for (int wait = 0; wait < 40; ++wait) {
            driver.run("wait 500");
            if (over()) {
                return true;
            }
            if (driver.hasButton("btn_shoot")) {
                break;
            }
        }
    }
    return false;
}

/// Plays the level again after each loss, until a win. @return whether it came
template <class Driver>
bool winLevel(Driver& driver, const Plan& plan) {
    std::size_t next = 0;
    for (int match = 0; match < 4; ++match) {
        if (!playUntilGameOver(driver, plan, next)) {
            return false;
        }
        driver.run("wait 2500");
        if (driver.popup() != "popup_game" || !driver.hasButton("btn_replay")) {
            return true;
        }
        driver.run("click btn_replay");
        driver.run("wait 1500");
    }
    return false;
}

} // namespace tamblor::journeys

namespace tamblor::journeys {

/// The game in the test's own process, with the same lines as `DriverProcess`.
class InProcess final {
public:
    explicit InProcess(support::AppDriver::Options options = {}) : driver(std::move(options)) {}

    nlohmann::json run(const std::string& line) {
        nlohmann::json answer = driver.run(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    [[nodiscard]] std::string screen() { return driver.screen(); }
    [[nodiscard]] std::string popup() { return driver.popup(); }
    [[nodiscard]] std::string text(const std::string& id) { return driver.text(id); }
    [[nodiscard]] bool hasButton(const std::string& id) { return driver.clickable(id); }

    /// From a new store to the home screen, its promotion closed.
    void enterAsNewPlayer(const std::string& nickname = "Kiki") {
        run("wait 2000");
        run("click text_edit_nickname_init");
        run("type " + nickname);
        run("click btn_init_ok");
        run("wait 500");
        run("click btn_promotion_close");
    }

    /// From a new store to the first level's first turn.
    void startFirstLevel(const std::string& nickname = "Kiki") {
        enterAsNewPlayer(nickname);
        run("wait 500");
        run("click btn_practice");
        run("wait 800");
        run("click btn_map_0");
        run("wait 1500");
    }

    /// From a new store to the search for a random opponent, asked for on the online screen.
    void askForARandomOpponent(const std::string& nickname = "Kiki") {
        enterAsNewPlayer(nickname);
        run("wait 500");
        run("click btn_online");
        run("wait 800");
        EXPECT_EQ(screen(), "online_mode");
        run("click btn_random");
    }

    support::AppDriver driver;
};

} // namespace tamblor::journeys
