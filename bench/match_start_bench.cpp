// The frame that builds a practice match, with the sound on as at a first launch: from the click on the first level
// to the first frames of the match, each updated, then drawn, uploaded and shown by the software renderer at
// 960 x 640. Aim: at most 20 ms for the dearest frame, and at most 57 MB resident once the match is under way
// (release build). It runs once: the first match is the one that pays for what is kept afterwards.
#include "platform/desktop/desktop_services.hpp"
#include "platform/runtime.hpp"
#include "support/driver/app_driver.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

using tamblor::support::AppDriver;
using Clock = std::chrono::steady_clock;

/// Frames timed after the match screen shows, so that work that the build leaves to a later frame counts too.
constexpr int FRAMES_AFTER = 15;

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
    return 0;
}

void MatchStart(benchmark::State& state) {
    // A machine without a sound card still opens a device that consumes what is played, so that sounds are
    // decoded as on a player's.
    setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
    AppDriver driver({.offscreen = true, .sound = tamblor::platform::makeDesktopSound()});
    for (const char* line : {"wait 2000", "click text_edit_nickname_init", "type Kiki", "click btn_init_ok", "wait 500",
                             "click btn_promotion_close", "wait 500", "click btn_practice", "wait 800"}) {
        if (!driver.run(line).value("ok", false)) {
            state.SkipWithError("could not reach the list of levels");
            return;
        }
    }
    tamblor::platform::Runtime& runtime = driver.runtime();
    runtime.drawFrame();
    const double before = residentMb();
    double worstSeconds = 0;
    double worstUpdateSeconds = 0;
    int worstFrame = 0;
    int frame = 0;
    for (auto _ : state) {
        driver.click("btn_map_0");
        for (int after = 0; after < FRAMES_AFTER && frame < 300; ++frame) {
            const auto start = Clock::now();
            runtime.advanceFrames(1);
            const auto updated = Clock::now();
            const tamblor::platform::Bitmap* picture = &runtime.drawFrame();
            benchmark::DoNotOptimize(picture);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (seconds > worstSeconds) {
                worstSeconds = seconds;
                worstUpdateSeconds = std::chrono::duration<double>(updated - start).count();
                worstFrame = frame;
            }
            after += driver.screen() == "game" ? 1 : 0;
        }
        state.SetIterationTime(worstSeconds);
    }
    if (driver.screen() != "game") {
        state.SkipWithError("the match did not start");
    }
    state.counters["worst_frame"] = worstFrame;
    state.counters["update_ms"] = worstUpdateSeconds * 1000;
    state.counters["resident_mb"] = residentMb();
    state.counters["growth_mb"] = residentMb() - before;
    state.counters["errors"] = driver.errors();
}

} // namespace

BENCHMARK(MatchStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
