// The draw list of a frame while the player aims on the first level: the stage's tree flattened, as the screen does
// it every frame, with the bounds of each item. Aim: well under 20 us (release build).
#include "first_level.hpp"
#include "platform/painter.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "support/driver/app_driver.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using tamblor::support::AppDriver;
namespace platform = tamblor::platform;

/// What the screen does first each frame. Apart, so that a profiler can count it alone.
[[gnu::noinline]] void recordFrame(const platform::Stage& stage, const platform::PixelRect& whole,
                                   platform::DrawList& list, std::vector<platform::PixelRect>& bounds) {
    list.clear();
    bounds.clear();
    platform::Painter::record(stage.scene(), {}, whole, list, &bounds);
    platform::Painter::record(stage, {}, whole, list, &bounds);
}

void RecordAimingFrame(benchmark::State& state) {
    AppDriver driver({.offscreen = true});
    if (!tamblor::bench::startFirstLevel(driver)) {
        state.SkipWithError("could not start a match");
        return;
    }
    if (!tamblor::bench::untilPlayersTurn(driver)) {
        state.SkipWithError("the player's turn did not come");
        return;
    }
    platform::Runtime& runtime = driver.runtime();
    const platform::Stage& stage = runtime.stage();
    const platform::PixelRect whole{0, 0, stage.stageWidth(), stage.stageHeight()};
    platform::DrawList list;
    std::vector<platform::PixelRect> bounds;
    int frame = 0;
    for (auto _ : state) {
        // A new frame now and then, so that the leaves move as they do while aiming.
        if (++frame % 64 == 0) {
            state.PauseTiming();
            runtime.advanceFrames(1);
            state.ResumeTiming();
        }
        recordFrame(stage, whole, list, bounds);
        benchmark::DoNotOptimize(bounds.data());
    }
    state.counters["items"] = double(list.size());
}

} // namespace

// Fixed, since the game can be started only once in a process.
BENCHMARK(RecordAimingFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
