// What a frame costs before it is drawn while the player aims on the first level, untouched: the frame listeners,
// then the hit test under the still pointer, which the loop makes every frame. The screen is not drawn. The time
// is the hit test's with what the pointer's hover adds; the counters give both, in microseconds a frame. With
// AimFrameCold each frame starts with the caches emptied, as in the real loop, where the rest of the frame pushes the
// tree out of them: in a window the cold figures are the ones that count.
#include "first_level.hpp"
#include "platform/input.hpp"
#include "platform/runtime.hpp"
#include "platform/scheduler.hpp"
#include "platform/stage.hpp"
#include "support/driver/app_driver.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace {

using tamblor::support::AppDriver;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool reachAiming(AppDriver& driver) {
    if (!tamblor::bench::startFirstLevel(driver)) {
        return false;
    }
    // Where a player's pointer stays after the click on the first level.
    driver.run("move 172 69");
    return tamblor::bench::untilPlayersTurn(driver);
}

void aimFrame(benchmark::State& state, bool cold) {
    AppDriver driver(AppDriver::Options{});
    if (!reachAiming(driver)) {
        state.SkipWithError("could not reach the player's turn");
        return;
    }
    tamblor::platform::Runtime& runtime = driver.runtime();
    tamblor::platform::Scheduler& scheduler = tamblor::platform::Scheduler::instance();
    double listenerSeconds = 0;
    double hoverSeconds = 0;
    // Larger than the last-level cache.
    std::vector<char> elsewhere(std::size_t(32) << 20);
    for (auto _ : state) {
        if (cold) {
            // What the rest of a frame does to the caches: the draw list, the composition and the window's copy.
            for (std::size_t i = 0; i < elsewhere.size(); i += 64) {
                elsewhere[i] = char(elsewhere[i] + 1);
            }
            benchmark::ClobberMemory();
        }
        // As `Runtime::runFrame` makes a frame; the clock stands still, so that no timer ends the turn.
        auto start = Clock::now();
        scheduler.runFrameListeners();
        listenerSeconds += secondsSince(start);
        start = Clock::now();
        runtime.input().refreshHover();
        const double hover = secondsSince(start);
        hoverSeconds += hover;
        state.SetIterationTime(hover);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["listeners_us"] = listenerSeconds * 1e6 / frames;
    state.counters["hover_us"] = hoverSeconds * 1e6 / frames;
    state.counters["errors"] = driver.errors();
}

void AimFrameWarm(benchmark::State& state) {
    aimFrame(state, false);
}

void AimFrameCold(benchmark::State& state) {
    aimFrame(state, true);
}

} // namespace

// Two benchmarks rather than two arguments, so that each starts the game in a process of its own.
BENCHMARK(AimFrameWarm)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(AimFrameCold)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
