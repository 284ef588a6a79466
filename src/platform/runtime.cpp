/*
 * Drives the clock, timers, network, posted work and frames in one of two ways. `run` takes turns
 * around the window's events until it closes, while `advance` and `advanceFrames` step a manual
 * clock from one due moment to the next. In both, due timers and then posted work go before the
 * frame. The scheduler and `Http` are shared by the whole process, so the constructor resets the
 * first and the destructor clears both.
 */
#include "platform/runtime.hpp"

#include "platform/desktop/window.hpp"
#include "platform/error.hpp"
#include "platform/http.hpp"
#include "platform/input.hpp"
#include "platform/loop.hpp"
#include "platform/random.hpp"
#include "platform/scheduler.hpp"
#include "platform/screen.hpp"
#include "platform/stage.hpp"
#include "platform/trace.hpp"

#include <algorithm>

namespace tamblor::platform {
namespace {

/// How often the loop looks at the network while a request is under way.
constexpr int REQUEST_POLL_MS = 5;

Runtime* running = nullptr;

double frameTimeMs(std::int64_t frame) {
    // Not a multiple of FRAME_MS, so that every third frame falls exactly on a whole millisecond.
    return double(frame) * 100 / 3;
}

/// Delivers the finished loads, and those that they start in turn.
void deliver(Runtime::Requests requests) {
    Scheduler& scheduler = Scheduler::instance();
    // Past the time limit in real time too, a silent server is left to the manual clock.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(Http::TIME_LIMIT_MS));
    const auto awaited = [&] {
        return requests == Runtime::Requests::Await && Http::pendingCount() > 0 &&
               std::chrono::steady_clock::now() < giveUp;
    };
    Http::pump();
    while (scheduler.hasPosted() || awaited()) {
        scheduler.runPosted();
        // Waits only when nothing is posted, so that ready work is not held up by a slow request.
        Http::pump(awaited() && !scheduler.hasPosted() ? REQUEST_POLL_MS : 0);
    }
}

} // namespace

Runtime::Runtime(Settings settings)
    : _settings(std::move(settings)), _stage(std::make_shared<Stage>(_settings.width, _settings.height)),
      _input(std::make_unique<Input>(*_stage)), _screen(std::make_unique<Screen>()) {
    // Comes before the scheduler's reset, so a refused second runtime leaves the timers of the
    // first alone.
    if (running) {
        throw Error("a runtime is already running");
    }
    if (_settings.window != Settings::Window::None) {
        _window = std::make_unique<Window>(_settings, *_stage, *_input);
    }
    Scheduler::instance().reset(_window != nullptr && _settings.window != Settings::Window::Offscreen);
    Random::seed(_settings.seed);
    // Set last: if the window throws, no pointer to a half-built runtime stays behind.
    running = this;
}

// `running` is cleared last, so that whatever the clearing calls back can still reach `current`.
Runtime::~Runtime() {
    _stage->removeChildren();
    _stage->scene().removeChildren();
    Http::cancelAll();
    Scheduler::instance().reset(false);
    running = nullptr;
}

Runtime& Runtime::current() {
    if (!running) {
        throw Error("no runtime is running");
    }
    return *running;
}

bool Runtime::exists() {
    return running != nullptr;
}

int Runtime::runProgram(Settings settings, const std::function<void(Stage&)>& start) {
    try {
        Runtime runtime(std::move(settings));
        start(runtime.stage());
        runtime.run();
        return 0;
    } catch (const std::exception& error) {
        warn(error.what());
        return 1;
    }
}

void Runtime::run() {
    Scheduler& scheduler = Scheduler::instance();
    double nextFrameMs = 0;
    double sleepMs = 0;
    while (_window->handleEvents(sleepMs)) {
        scheduler.runDueTimers();
        Http::pump();
        scheduler.runPosted();
        if (scheduler.nowMs() >= nextFrameMs) {
            // Keeps the rate through the small delays of waking up, but never makes up for a lost frame.
            const bool onTime = scheduler.nowMs() - nextFrameMs < Loop::FRAME_MS / 2;
            // A frame begun a quarter of a frame late is followed by one three quarters later;
            // after one begun a whole frame late, the wait is a full frame.
            nextFrameMs = (onTime ? nextFrameMs : scheduler.nowMs()) + Loop::FRAME_MS;
            runFrame();
            Loop::guard([this] { drawFrame(); });
        }
        // Handlers may have posted more work, which `runPosted` leaves for the next turn.
        sleepMs = scheduler.hasPosted() ? 0 : std::min(nextFrameMs, scheduler.nextDueMs()) - scheduler.nowMs();
        if (Http::pendingCount() > 0) {
            sleepMs = std::min<double>(sleepMs, REQUEST_POLL_MS);
        }
    }
    Loop::guard([this] { _stage->dispatchEvent(Stage::CLOSE); });
}

// Hover is refreshed after the listeners, since they may have moved what lies under the pointer.
void Runtime::runFrame() {
    ++_framesRun;
    Scheduler::instance().runFrameListeners();
    _input->refreshHover();
}

void Runtime::advance(double ms, Requests requests) {
    advanceTo(Loop::nowMs() + ms, requests);
}

void Runtime::advanceFrames(int count, Requests requests) {
    advanceTo(frameTimeMs(_framesRun + count), requests);
}

// With a timer due at 40, going from 0 to 50 runs frame 1 at 33.3, then the timer, and stops
// because frame 2 is due at 66.7. Due times are read afresh each turn, so timers started on the
// way also run if they fall due by `endMs`.
void Runtime::advanceTo(double endMs, Requests requests) {
    Scheduler& scheduler = Scheduler::instance();
    deliver(requests);
    while (true) {
        const double frameMs = frameTimeMs(_framesRun + 1);
        const double nextMs = std::min(frameMs, scheduler.nextDueMs());
        if (nextMs > endMs) {
            break;
        }
        scheduler.setManualTime(nextMs);
        scheduler.runDueTimers();
        deliver(requests);
        if (nextMs == frameMs) {
            runFrame();
            deliver(requests);
        }
    }
    scheduler.setManualTime(endMs);
}

const Bitmap& Runtime::drawFrame() {
    const std::vector<PixelRect>& changed =
        _screen->update(*_stage, _window ? _window->canvas(_stage->stageWidth(), _stage->stageHeight()) : nullptr);
    if (_window) {
        _window->present(_screen->frame(), changed);
    }
    return _screen->frame();
}

} // namespace tamblor::platform
