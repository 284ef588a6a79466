#include "platform/desktop/window.hpp"
#include "platform/error.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/screen.hpp"
#include "platform/stage.hpp"
#include "support/virtual_display.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Last: Xlib defines None, True, False and Bool as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tamblor::platform {
namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 120;
constexpr const char* TITLE = "Damage";

/// The game's window as the X server shows it, over a connection of the test's own.
class ServerSide final {
public:
    explicit ServerSide(const std::string& display) : _display(XOpenDisplay(display.c_str())) {
        if (!_display) {
            throw Error("cannot reach " + display);
        }
        _window = find(DefaultRootWindow(_display));
        if (!_window) {
            throw Error(std::string("no window is titled ") + TITLE);
        }
    }
    ~ServerSide() { XCloseDisplay(_display); }
    ServerSide(const ServerSide&) = delete;
    ServerSide& operator=(const ServerSide&) = delete;

    /// The whole window, row by row, as 0xRRGGBB.
    [[nodiscard]] std::vector<std::uint32_t> pixels(int width, int height) const {
        XImage* image = XGetImage(_display, _window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image) {
            throw Error("the window cannot be read");
        }
        std::vector<std::uint32_t> read;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                read.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return read;
    }

    /// Fills a part of the window behind the game's back, as another window's shadow would: no exposure follows.
    void scribble(const PixelRect& area) const {
        const GC gc = XCreateGC(_display, _window, 0, nullptr);
        XSetForeground(_display, gc, SCRIBBLE);
        XFillRectangle(_display, _window, gc, area.x, area.y, unsigned(area.width), unsigned(area.height));
        XFreeGC(_display, gc);
        XSync(_display, 0);
    }

    /// Paints the whole window over and tells the game that it must draw it again.
    void expose() const {
        XSetWindowBackground(_display, _window, SCRIBBLE);
        XClearArea(_display, _window, 0, 0, 0, 0, 1);
        XSync(_display, 0);
    }

    void resize(int width, int height) const {
        XResizeWindow(_display, _window, unsigned(width), unsigned(height));
        XSync(_display, 0);
    }

    static constexpr std::uint32_t SCRIBBLE = 0x00FF00;

private:
    [[nodiscard]] ::Window find(::Window parent) const {
        ::Window root = 0;
        ::Window ancestor = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(_display, parent, &root, &ancestor, &children, &count);
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(_display, children[i], &name) && name) {
                found = std::string_view(name) == TITLE ? children[i] : 0;
                XFree(name);
            }
            found = found ? found : find(children[i]);
        }
        if (children) {
            XFree(children);
        }
        return found;
    }

    Display* _display;
    ::Window _window = 0;
};

/// Different at every pixel and in every generation, so that a part shown at a wrong place or from a wrong frame
/// differs from the right one.
Argb pattern(int x, int y, int generation) {
    return 0xFF000000 |
           ((std::uint32_t(x) * 0x010307 + std::uint32_t(y) * 0x0B0500 + std::uint32_t(generation) * 0x5F3A91) &
            0xFFFFFF);
}

void paint(Bitmap& frame, const PixelRect& area, int generation) {
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            frame.setPixel(x, y, pattern(x, y, generation));
        }
    }
}

/// "" when the server shows `expected` (0xRRGGBB, row by row), or the first pixel that differs and how many do.
std::string differences(const std::vector<std::uint32_t>& shown,
                        const std::function<std::uint32_t(int, int)>& expected) {
    int count = 0;
    std::string first;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint32_t want = expected(x, y);
            const std::uint32_t got = shown[std::size_t(y) * WIDTH + std::size_t(x)];
            if (got != want && count++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + std::to_string(got) +
                        " for " + std::to_string(want);
            }
        }
    }
    return count == 0 ? "" : first + ", " + std::to_string(count) + " pixels in all";
}

/// The game's window on the test's own X server, and the server's view of it.
class OnDisplay final {
public:
    OnDisplay() {
        setenv("DISPLAY", display.name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        // Away from the user's own bus, as the real programs' tests are; SDL's video asks it for the screen saver.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        window.emplace(settings, stage, input);
        settle();
        server.emplace(display.name());
    }

    /// Lets the window take what the server has sent it.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            window->handleEvents(10);
        }
    }

    support::VirtualDisplay display;
    const Settings settings{.window = Settings::Window::Fitted, .title = TITLE, .width = WIDTH, .height = HEIGHT};
    Stage stage{WIDTH, HEIGHT};
    Input input{stage};
    std::optional<Window> window;
    std::optional<ServerSide> server;
};

/// A real window on the test's own X server, shown frames whole and in parts: what the server shows is every time
/// the frame, pixel for pixel.
TEST(RealWindow, ShowsEveryFramePixelForPixelWhereOnlyRectanglesChanged) {
    OnDisplay on;
    Window& window = *on.window;
    const ServerSide& server = *on.server;
    const auto settle = [&] { on.settle(); };
    Bitmap frame(WIDTH, HEIGHT);
    const auto showsTheFrame = [&] {
        return differences(server.pixels(WIDTH, HEIGHT), [&](int x, int y) { return frame.pixel(x, y) & 0xFFFFFF; });
    };

    struct Step {
        const char* name;
        std::function<void()> before; ///< At the X server, before the frame.
        std::vector<PixelRect> changed;
    };
    const std::vector<Step> steps{
        // The window has nothing yet, whatever the screen says has changed.
        {"the first frame", [] {}, {{5, 5, 10, 10}}},
        {"two rectangles apart", [] {}, {{10, 10, 30, 20}, {150, 80, 40, 30}}},
        {"rectangles on the edges, overlapping, and one pixel",
         [] {},
         {{0, 100, WIDTH, 20}, {190, 0, 10, HEIGHT}, {185, 95, 10, 10}, {0, 0, 1, 1}}},
        {"after an exposure", [&] { server.expose(); }, {{60, 40, 8, 8}}},
        {"after the window grew and came back",
         [&] {
             server.resize(WIDTH * 3 / 2, HEIGHT * 3 / 2);
             settle();
             paint(frame, frame.rect(), 100);
             window.present(frame, {frame.rect()});
             server.resize(WIDTH, HEIGHT);
         },
         {{70, 30, 20, 50}}},
        {"and in parts again", [] {}, {{100, 60, 50, 40}, {3, 70, 12, 12}}},
    };
    int generation = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        settle();
        ++generation;
        for (const PixelRect& rect : generation == 1 ? std::vector{frame.rect()} : step.changed) {
            paint(frame, rect, generation);
        }
        window.present(frame, step.changed);
        EXPECT_EQ(showsTheFrame(), "");
    }

    // A part of the window that no frame changed is left as the server has it: only the changed rectangles go to
    // the server, not the whole window each frame.
    const PixelRect scribbled{20, 20, 40, 40};
    const PixelRect changed{120, 10, 30, 30};
    server.scribble(scribbled);
    paint(frame, changed, ++generation);
    window.present(frame, {changed});
    EXPECT_EQ(
        differences(
            server.pixels(WIDTH, HEIGHT),
            [&](int x, int y) {
                return scribbled.contains({x + 0.5, y + 0.5}) ? ServerSide::SCRIBBLE : frame.pixel(x, y) & 0xFFFFFF;
            }),
        "");
}

/// The screen draws frames straight into the window's own surface, which the window then only sends: what the
/// server shows is every time what a screen of its own would draw whole, through moves, an exposure, a resize that
/// makes the window scale for a while, and back.
TEST(RealWindow, ShowsFramesThatTheScreenDrawsInItsOwnSurface) {
    OnDisplay on;
    Window& window = *on.window;
    const ServerSide& server = *on.server;
    Stage& stage = on.stage;
    const auto settle = [&] { on.settle(); };
    auto backdrop = std::make_shared<Bitmap>(WIDTH, HEIGHT);
    paint(*backdrop, backdrop->rect(), 1);
    auto block = std::make_shared<Bitmap>(24, 16);
    paint(*block, block->rect(), 2);
    stage.scene().emplaceChild<Picture>(backdrop);
    const auto moving = stage.scene().emplaceChild<Picture>(block);

    Screen screen;
    const auto show = [&](double x, double y) {
        moving->setX(x);
        moving->setY(y);
        const BitmapPtr canvas = window.canvas(WIDTH, HEIGHT);
        const std::vector<PixelRect>& changed = screen.update(stage, canvas);
        window.present(screen.frame(), changed);
        return canvas != nullptr && &screen.frame() == canvas.get();
    };
    const auto showsTheStage = [&] {
        Screen whole;
        whole.update(stage);
        return differences(server.pixels(WIDTH, HEIGHT),
                           [&](int x, int y) { return whole.frame().pixel(x, y) & 0xFFFFFF; });
    };

    EXPECT_TRUE(show(10, 10)) << "the first frame is drawn in the surface";
    EXPECT_EQ(showsTheStage(), "");
    for (int step = 1; step <= 4; ++step) {
        EXPECT_TRUE(show(10 + 37 * step, 5 + 19 * step));
        EXPECT_EQ(showsTheStage(), "") << "after move " << step;
    }
    server.expose();
    settle();
    EXPECT_TRUE(show(60, 40));
    EXPECT_EQ(showsTheStage(), "") << "after an exposure";

    server.resize(WIDTH * 3 / 2, HEIGHT * 3 / 2);
    settle();
    EXPECT_FALSE(show(70, 50)) << "a scaled window copies the frame";
    server.resize(WIDTH, HEIGHT);
    settle();
    EXPECT_TRUE(show(80, 60));
    EXPECT_EQ(showsTheStage(), "") << "back at its size";
    EXPECT_TRUE(show(20, 90));
    EXPECT_EQ(showsTheStage(), "") << "and moving again";
}

} // namespace
} // namespace tamblor::platform
