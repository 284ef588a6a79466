/*
 * Gives the server tests a game service with a clock they move by hand, and short forms of the
 * requests they repeat. The request helpers fill in the usual fields and end in call, which runs
 * the script and turns the reply into JSON. Accounts, games and open requests live in the service
 * and carry over between calls until restart replaces it.
 */
#pragma once

#include "support/server/game_service.hpp"
#include "support/server/wire.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tamblor::support {

/// The rules on a manual clock, with three players of 1000 points: "ann", "bob" and "cat".
class ServiceFixture : public testing::Test {
protected:
    ServiceFixture() { restart(); }

    // Accounts given in the settings come before the three players. The clock is not set back:
    // nowMs keeps the value the test gave it.
    void restart(ServerSettings settings = {}) {
        for (const char* id : {"ann", "bob", "cat"}) {
            // The passwords differ because login_account is sent a password without an id.
            settings.accounts.push_back({.id = id, .password = std::string(id) + "-secret", .nickname = id});
        }
        settings.clockMs = [this] { return nowMs; };
        service = std::make_unique<GameService>(std::move(settings), "http://127.0.0.1:1/");
    }

    /// @param usual  the fields that `form` does not give
    Json call(const std::string& script, Form form, Form usual = {}) {
        // merge leaves the keys that form already has, so the caller's fields win over the usual
        // ones.
        form.merge(usual);
        const ServerReply reply = service->run(script, form);
        return reply.status == 200 ? Json::parse(reply.body) : Json{{"status", reply.status}};
    }

    Json seek(const std::string& player, int step, const Form& more = {}) {
        return call("random_game", more, poll(player, step));
    }

    Json invite(const std::string& player, const std::string& opponent, int type, int step, Form more = {}) {
        more.insert({{"id_opponent", opponent}, {"type", text(type)}, {"accept_notif", "0"}, {"id_last_game", "1"}});
        return call("invite_friend", more, poll(player, step));
    }

    /// Game 1, with "ann" as side A, handed to both.
    void startGame(const Form& annsFields = {}) {
        seek("ann", 0, annsFields);
        seek("bob", 0);
        // Bob's call got the game at once; ann needs this second poll to receive it and pay her
        // stake.
        seek("ann", 1);
    }

    Json pollMove(const std::string& player) {
        return call("check_action",
                    {{"id_game", "1"}, {"id_user", player}, {"id_opponent", ""}, {"id_hero", ""}, {"step", "0"}});
    }

    void quit(const std::string& player) {
        call("quit_online_game", {{"id_user", player}, {"id_opponent", ""}, {"id_game", "1"}});
    }

    // The player must have an account, since the result is dereferenced.
    [[nodiscard]] int pointsOf(const std::string& player) const { return service->account(player)->points; }

    std::int64_t nowMs = 86'400'000;
    std::unique_ptr<GameService> service;

private:
    static Form poll(const std::string& player, int step) {
        // Under this limit the steps run from 0 to 8.
        return {{"id_user", player}, {"level", "1"}, {"nb_pts", "1000"}, {"step_limit", "9"}, {"step", text(step)}};
    }
};

} // namespace tamblor::support
