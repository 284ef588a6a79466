// From the program's start to the settled menu, on the shipped data and a new store: the process started, then the
// markup, the styles, the scene and the state tree built up to the loading cover, then the launch and the first
// nickname's popup, ready for the player's input. Each frame is drawn, uploaded and shown by the software renderer.
// Aim: at most 400 ms to the cover (release build). The 1,400 ms that the cover stays before the launch are the
// start-up's own wait: they pass on the manual clock here, and a player waits them on top of the time measured.
// It runs once: start-up fills the program's services, which live as long as the process.
#include "platform/runtime.hpp"
#include "support/driver/app_driver.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <unistd.h>

namespace {

using tamblor::support::AppDriver;
using Clock = std::chrono::steady_clock;

/// Milliseconds since this process started, to the kernel's tick (10 ms).
double sinceProcessStartMs() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) { // Up to the start time, the 22nd field.
        fields >> field;
    }
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime * 1000 - std::stod(field) * 1000 / double(sysconf(_SC_CLK_TCK));
}

void Startup(benchmark::State& state) {
    for (auto _ : state) {
        const double beforeMs = sinceProcessStartMs();
        const auto began = Clock::now();
        AppDriver driver({.offscreen = true});
        tamblor::platform::Runtime& runtime = driver.runtime();
        double frames = 0;
        // A frame at a time, as a real clock would move while the files load and the cover waits.
        for (; frames < 300 && !driver.clickable("btn_init_ok"); ++frames) {
            runtime.advanceFrames(1);
            runtime.drawFrame();
        }
        const double tookMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        if (!driver.clickable("btn_init_ok")) {
            state.SkipWithError("start-up did not reach the first nickname's popup");
        }
        state.counters["process_start_ms"] = beforeMs;
        state.counters["in_process_ms"] = tookMs;
        state.counters["frames"] = frames;
        state.SetIterationTime((beforeMs + tookMs) / 1000);
    }
}

} // namespace

BENCHMARK(Startup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
