// One frame of a practice match with an explosion on screen: the game updated, then drawn and shown by the
// software renderer at 960 x 640, as in a window. Aim: at most 16 ms a frame, of which at most 1 ms of update
// (release build).
#include "first_level.hpp"
#include "platform/runtime.hpp"
#include "support/driver/app_driver.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace {

using tamblor::support::AppDriver;
using Clock = std::chrono::steady_clock;

/// The frames measured after each blast, while it is on screen.
constexpr int FRAMES_PER_BLAST = 12;

std::string terrainOf(AppDriver& driver) {
    return driver.state()["terrain"].get<std::string>();
}

/// Plays on until a throw has just dug the skyline. @return whether one did
bool untilBlast(AppDriver& driver) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (driver.popup() == "popup_game" && driver.clickable("btn_replay")) {
            driver.run("click btn_replay");
            driver.wait(1500);
        } else if (driver.popup() != "popup_none") {
            driver.wait(1000);
            continue;
        }
        if (!driver.waitUntil([&] { return driver.clickable("btn_shoot"); }, 20'000, 100)) {
            continue;
        }
        const std::string before = terrainOf(driver);
        // A throw that falls short, on the towers between the monkeys.
        driver.run("press 101 205");
        driver.run("move 200 130");
        driver.run("release 200 130");
        driver.run("key Space down");
        driver.wait(800 + 50 * (attempt % 3));
        driver.run("key Space up");
        for (int frame = 0; frame < 300; ++frame) {
            driver.runtime().advanceFrames(1);
            if (terrainOf(driver) != before) {
                return true;
            }
        }
    }
    return false;
}

void MatchFrame(benchmark::State& state) {
    AppDriver driver({.offscreen = true});
    if (!tamblor::bench::startFirstLevel(driver)) {
        state.SkipWithError("could not start a match");
        return;
    }
    tamblor::platform::Runtime& runtime = driver.runtime();
    runtime.drawFrame();
    int framesLeft = 0;
    double updateSeconds = 0;
    double worstSeconds = 0;
    for (auto _ : state) {
        if (framesLeft == 0) {
            if (!untilBlast(driver)) {
                state.SkipWithError("no throw hit the skyline");
                return;
            }
            runtime.drawFrame();
            framesLeft = FRAMES_PER_BLAST;
        }
        --framesLeft;
        const auto start = Clock::now();
        runtime.advanceFrames(1);
        const auto updated = Clock::now();
        const tamblor::platform::Bitmap* frame = &runtime.drawFrame();
        benchmark::DoNotOptimize(frame);
        const auto drawn = Clock::now();
        const double seconds = std::chrono::duration<double>(drawn - start).count();
        updateSeconds += std::chrono::duration<double>(updated - start).count();
        worstSeconds = std::max(worstSeconds, seconds);
        state.SetIterationTime(seconds);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["update_ms"] = updateSeconds * 1000 / frames;
    state.counters["worst_ms"] = worstSeconds * 1000;
    state.counters["errors"] = driver.errors();
}

} // namespace

BENCHMARK(MatchFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(240);
