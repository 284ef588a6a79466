// Frames of the whole game against a slow server: every reply of the stand-in server is held for a second (none in
// `OnlineFrame`, the same run at full speed), while the game searches for an opponent and plays the server's
// bot. The frames run at their real pace and the game's own step, 30 a second, each updated, then drawn, uploaded
// and shown by the software renderer at 960 x 640. A frame that waited for a reply would take that long. Aim: frames as
// at full speed, none waiting (release build).
#include "platform/loop.hpp"
#include "platform/runtime.hpp"
#include "support/driver/app_driver.hpp"
#include "support/server/stand_in_server.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <set>
#include <thread>

namespace {

using tamblor::support::AppDriver;
using Clock = std::chrono::steady_clock;

constexpr double FRAME_MS = tamblor::platform::Loop::FRAME_MS;

/// What the player does between two frames: it holds fire for a while when a turn asks, leaves a result for a new
/// search, and otherwise lets the game run. Called every few frames, outside the time measured.
class Player final {
public:
    explicit Player(AppDriver& driver) : _driver(driver) {}

    /// Between how many frames it acts: ten times a second.
    static constexpr int FRAMES_PER_ACT = 3;

    void act() {
        if (_holding > 0) {
            if (--_holding == 0) {
                (void)_driver.run("key Space up");
            }
            return;
        }
        for (const char* id : {"btn_replay_quit", "btn_next_quit", "btn_answer_quit", "popup_warning_btn",
                               "btn_promotion_close", "btn_levelup_ok", "popup_rate_later", "btn_random"}) {
            if (_driver.clickable(id)) {
                (void)_driver.run(std::string("click ") + id);
                return;
            }
        }
        if (_driver.clickable("btn_shoot")) {
            (void)_driver.run("key Space down");
            _holding = 6 + static_cast<int>(++_throws % 5); // A hold of 0.6 to 1 s, in steps of 0.1 s.
        }
    }

    [[nodiscard]] int throws() const { return _throws; }

private:
    AppDriver& _driver;
    int _holding = 0; ///< Calls of `act` left before fire is let go.
    int _throws = 0;
};

void playOnline(benchmark::State& state, std::chrono::milliseconds replyDelay) {
    tamblor::support::ServerSettings settings;
    settings.bot.emplace();
    tamblor::support::StandInServer server(std::move(settings));
    AppDriver::Options options;
    options.server = server.address();
    options.offscreen = true;
    AppDriver driver(options);
    driver.reachHome();
    for (const char* line : {"click btn_online", "wait 800"}) {
        if (!driver.run(line).value("ok", false)) {
            state.SkipWithError("could not reach the online screen");
            return;
        }
    }
    // From here on every reply is late.
    if (replyDelay.count() > 0) {
        server.arm({.effect = tamblor::support::Fault::Delay, .count = 1'000'000, .delay = replyDelay});
    }
    const std::size_t requestsBefore = server.requests().size();
    tamblor::platform::Runtime& runtime = driver.runtime();
    Player player(driver);
    std::set<std::string> screens;
    int gameFrames = 0;
    int firstGameFrame = 0; // The frame that builds the first match.
    int worstFrame = 0;
    double worstSeconds = 0;
    int longFrames = 0; // Above 16 ms.
    int frame = 0;
    auto next = Clock::now();
    for (auto _ : state) {
        if (++frame % Player::FRAMES_PER_ACT == 0) {
            player.act();
            screens.insert(driver.screen());
        }
        if (driver.screen() == "game") {
            firstGameFrame = gameFrames++ == 0 ? frame : firstGameFrame;
        }
        std::this_thread::sleep_until(next);
        const auto start = Clock::now();
        // The requests under way are left under way.
        runtime.advanceFrames(1, tamblor::platform::Runtime::Requests::Ignore);
        const tamblor::platform::Bitmap* picture = &runtime.drawFrame();
        benchmark::DoNotOptimize(picture);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds > worstSeconds) {
            worstSeconds = seconds;
            worstFrame = frame;
        }
        longFrames += seconds > 0.016 ? 1 : 0;
        state.SetIterationTime(seconds);
        next = start + std::chrono::microseconds(static_cast<int>(FRAME_MS * 1000));
    }
    server.release();
    std::set<std::string> games;
    for (const tamblor::support::ReceivedRequest& request : server.requests()) {
        const auto game = request.fields.find("id_game");
        if (game != request.fields.end() && !game->second.empty()) {
            games.insert(game->second);
        }
    }
    state.counters["worst_ms"] = worstSeconds * 1000;
    state.counters["worst_frame"] = worstFrame;
    state.counters["first_game_frame"] = firstGameFrame;
    state.counters["long_frames"] = longFrames;
    state.counters["replies"] = static_cast<double>(server.requests().size() - requestsBefore);
    state.counters["matches"] = static_cast<double>(games.size());
    state.counters["game_frames"] = gameFrames;
    state.counters["throws"] = player.throws();
    state.counters["errors"] = driver.errors();
}

void OnlineFrame(benchmark::State& state) {
    playOnline(state, std::chrono::milliseconds(0));
}

void OnlineFrameSlowServer(benchmark::State& state) {
    playOnline(state, std::chrono::milliseconds(1000));
}

} // namespace

// Forty seconds of real time each, 1,200 frames: a search of four polls, then matches against the bot. Each starts the
// whole game, so scripts/bench runs them in processes of their own.
BENCHMARK(OnlineFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(OnlineFrameSlowServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);
