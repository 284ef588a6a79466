// From an empty stage to the loading cover: the markup, the styles, the scene and the state tree built, on the
// shipped data. Aim: at most 400 ms (release build); the 1400 ms after it are the launch's own wait.
// It runs once: start-up fills the program's services, which live as long as the process.
#include "platform/loop.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "shell/main_interface.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace tamblor;

void Startup(benchmark::State& state) {
    for (auto _ : state) {
        platform::Settings settings;
        const auto began = std::chrono::steady_clock::now();
        platform::Runtime runtime(settings);
        shell::registerShellClasses();
        auto document = std::make_shared<shell::MainInterface>();
        runtime.stage().addChild(document);
        document->start(runtime.stage());
        // The manual clock moves a frame at a time, as a real one would while the files load.
        for (int frame = 0; frame < 300 && document->step() != "built"; ++frame) {
            runtime.advance(platform::Loop::FRAME_MS);
        }
        runtime.drawFrame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        if (document->step() != "built") {
            state.SkipWithError("start-up did not reach the loading cover");
        }
        state.SetIterationTime(took.count());
    }
}

} // namespace

BENCHMARK(Startup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
