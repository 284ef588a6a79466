#pragma once

#include "platform/settings.hpp"

namespace tamblor::platform {

class Bitmap;
class Input;
class Screen;
class Stage;
class Window;

/// The platform, started: the clock, the stage, the window if there is one, and the services.
/// There is one at a time, and everything else in this folder but plain data needs it.
class Runtime final {
public:
    enum class Requests {
        Await,  ///< A request under way completes before the clock moves on.
        Ignore, ///< Requests are left under way, and their time limit runs on the manual clock.
    };

    /// Throws when a window is asked for and there is no display.
    explicit Runtime(Settings settings = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    /// Throws when there is none.
    [[nodiscard]] static Runtime& current();
    [[nodiscard]] static bool exists();

    /// A whole program: opens the window, calls `start` and runs until the window is closed. An error during
    /// start-up gives one line on standard error. @return the exit status
    [[nodiscard]] static int runProgram(Settings settings, const std::function<void(Stage&)>& start);

    /// Without a window: runs that many milliseconds of timers and frames, at once. 0 delivers what is ready.
    void advance(double ms, Requests requests = Requests::Await);

    /// Advances to the end of the next `count` frames.
    void advanceFrames(int count = 1, Requests requests = Requests::Await);

    /// Brings the picture of the stage up to date, and shows it offscreen when the settings ask for that. It is
    /// valid until the next call.
    const Bitmap& drawFrame();

    [[nodiscard]] Stage& stage() const { return *_stage; }
    [[nodiscard]] Input& input() const { return *_input; }
    [[nodiscard]] Settings& settings() { return _settings; }

private:
    void run();
    void runFrame();
    void advanceTo(double endMs, Requests requests);

    Settings _settings;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Screen> _screen;
    std::unique_ptr<Window> _window;
    std::int64_t _framesRun = 0;
};

} // namespace tamblor::platform
