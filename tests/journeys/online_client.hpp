#pragma once

#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <string>

namespace tamblor::journeys {

/// One `app_driver` program that plays at the given server, on a store of its own.
class Client final {
public:
    Client(const std::string& server, std::uint64_t seed)
        : _process({support::ChildProcess::built("app_driver"), "--seed", std::to_string(seed), "--server", server},
                   {{"XDG_DATA_HOME=" + _home.path(), "DBUS_SESSION_BUS_ADDRESS=disabled:", "TAMBLOR_HOSTVARS"}}) {}

    nlohmann::json run(const std::string& line) {
        _process.writeLine(line);
        const std::optional<std::string> reply = _process.readLine();
        if (!reply) {
            ADD_FAILURE() << "no answer to " << line;
            return nlohmann::json::object();
        }
        nlohmann::json answer = nlohmann::json::parse(*reply);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }

    [[nodiscard]] std::string screen() { return run("state")["screen"]; }
    [[nodiscard]] std::string popup() { return run("state")["popup"]; }
    [[nodiscard]] int errors() { return run("state")["errors"]; }
    [[nodiscard]] std::string text(const std::string& id) { return run("text " + id)["text"]; }
    [[nodiscard]] bool hasButton(const std::string& id) {
        const nlohmann::json list = run("buttons")["buttons"];
        return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& b) { return b["id"] == id; });
    }

    void registerAs(const std::string& nickname) {
        run("wait 2000");
        run("click text_edit_nickname_init");
        run("type " + nickname);
        run("click btn_init_ok");
        run("wait 500");
        run("click btn_promotion_close");
        run("wait 500");
    }

private:
    support::TemporaryFolder _home;
    support::ChildProcess _process;
};

/// Runs both clients' clocks side by side until `done` holds. @return whether it came
template <class Done>
inline bool together(Client& a, Client& b, Done done, int steps = 200) {
    for (int i = 0; i < steps; ++i) {
        if (done()) {
            return true;
        }
        a.run("wait 250");
        b.run("wait 250");
    }
    return done();
}

/// Pairs two new players at the server; both end on the screen "game".
inline void pair(Client& a, Client& b) {
    a.registerAs("Kiki");
    b.registerAs("Bobo");
    a.run("click btn_online");
    b.run("click btn_online");
    a.run("wait 800");
    b.run("wait 800");
    a.run("click btn_random");
    b.run("click btn_random");
    ASSERT_TRUE(together(a, b, [&] { return a.screen() == "game" && b.screen() == "game"; }));
}

/// Holds fire for a drawn time whenever the client may throw. The aim stays where the turn puts it.
inline void throwWhenAsked(Client& c, std::mt19937& random) {
    if (c.hasButton("btn_shoot")) {
        c.run("key Space down");
        c.run("wait " + std::to_string(std::uniform_int_distribution<int>(300, 1900)(random)));
        c.run("key Space up");
    }
}

} // namespace tamblor::journeys
