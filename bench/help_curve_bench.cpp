// The frames of a practice level's help curve, from the turn's start until the curve is hidden 3,000 ms after it
// shows: the dots drawn, revealed one by one and dropped. The level's curve has the most points that a levels file
// may give (the longest flight), each frame updated, then drawn and shown by the software renderer at 960 x 640.
// Aim: at most 16 ms for the worst frame (release build). Run each benchmark in its own process: the game's
// services live as long as it.
#include "first_level.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/cookie.hpp"
#include "framework/delay_manager.hpp"
#include "game/anim/curve.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "records/level_file.hpp"
#include "shell/ascode_local_mode.hpp"
#include "support/driver/app_driver.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using tamblor::support::AppDriver;
using Clock = std::chrono::steady_clock;

/// A flight along the screen, one point per step, as long as the longest that a levels file may give.
std::string longCurve(int points) {
    std::string text;
    for (int i = 0; i < points; ++i) {
        text += (i == 0 ? "" : ";") + std::to_string(60 + i % 400) + "," + std::to_string(200 + i % 50);
    }
    return text;
}

/// The shipped levels, the second with the long curve.
std::string levelsWithLongCurve(int points) {
    std::string file = tamblor::platform::Files::read("xml/maps.xml");
    std::size_t at = file.find("<curvePoints>", file.find("</map>")) + 13;
    return file.replace(at, file.find("</curvePoints>", at) - at, longCurve(points));
}

void HelpCurveFrames(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    AppDriver::Options options{.offscreen = true};
    options.data["xml/maps.xml"] = levelsWithLongCurve(points);
    AppDriver driver(options);
    for (const char* line : {"wait 2000", "click text_edit_nickname_init", "type Kiki", "click btn_init_ok", "wait 500",
                             "click btn_promotion_close", "wait 500"}) {
        if (!driver.run(line).value("ok", false)) {
            state.SkipWithError(driver.startupError().value_or("could not reach home").c_str());
            return;
        }
    }
    tamblor::framework::Cookie::setValue("index_map_complete", 1);
    tamblor::framework::ObjectSearch::getID<tamblor::shell::ASCodeLocalMode>("ascodelm")->unlockMap(1);
    driver.run("click btn_practice");
    driver.wait(800);
    driver.run("click btn_map_1");
    if (!tamblor::bench::untilPlayersTurn(driver)) {
        state.SkipWithError("the player's turn did not come");
        return;
    }
    tamblor::platform::Runtime& runtime = driver.runtime();
    runtime.drawFrame();
    double worstSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        runtime.advanceFrames(1);
        const tamblor::platform::Bitmap* frame = &runtime.drawFrame();
        benchmark::DoNotOptimize(frame);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        worstSeconds = std::max(worstSeconds, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worstSeconds * 1000;
    state.counters["errors"] = driver.errors();
}

/// Starts the game once for the process, however often and by whichever benchmark it is asked: the atlas of the
/// dots. The game's services allow one game a process.
void startGameOnce() {
    static AppDriver driver;
    static const bool started = (driver.wait(2000), true);
    benchmark::DoNotOptimize(started);
}

/// The points of a curve, as `Curve::update` takes them.
std::vector<tamblor::platform::Point> curvePoints(std::int64_t count) {
    std::vector<tamblor::platform::Point> points(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = {static_cast<double>(i % 400), static_cast<double>(i % 50)};
    }
    return points;
}

/// Dropping the dots of a curve, which every new curve, hint reset and shot's end does.
void CurveReset(benchmark::State& state) {
    startGameOnce();
    const std::vector<tamblor::platform::Point> points = curvePoints(state.range(0));
    tamblor::scene::Curve curve;
    for (auto _ : state) {
        state.PauseTiming();
        curve.update(points);
        state.ResumeTiming();
        curve.reset();
    }
    state.counters["dots"] = static_cast<double>(points.size() / 2);
}

/// Starting a curve's staged reveal, which registers a delayed call for each dot, then dropping the reveal.
void CurveReveal(benchmark::State& state) {
    startGameOnce();
    const std::vector<tamblor::platform::Point> points = curvePoints(state.range(0));
    tamblor::scene::Curve curve;
    curve.update(points);
    for (auto _ : state) {
        curve.animShow();
        state.PauseTiming();
        tamblor::framework::DelayManager::reset();
        state.ResumeTiming();
    }
    state.counters["dots"] = static_cast<double>(points.size() / 2);
}

} // namespace

// 5 s of frames at 30 a second: the turn's start, the curve shown at 500 ms and hidden at 3,500 ms.
BENCHMARK(HelpCurveFrames)
    ->Arg(tamblor::records::MAX_CURVE_POINTS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK(CurveReset)->Arg(tamblor::records::MAX_CURVE_POINTS)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(CurveReveal)->Arg(tamblor::records::MAX_CURVE_POINTS)->Arg(200'000)->Unit(benchmark::kMillisecond);
