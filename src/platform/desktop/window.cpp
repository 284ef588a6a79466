/*
 * Opens the window or an offscreen surface, passes SDL's events to the input and the stage, and
 * shows finished frames. A frame reaches the display in one of two ways: its changed parts go
 * straight into the window's surface, where a software renderer keeps its picture, or it is
 * uploaded to a texture and rendered. `canvas` offers the surface's own memory to draw in, which
 * saves even the copy. `_exposed` and `_textureBehind` record when changed parts alone would not
 * be enough.
 */
#include "platform/desktop/window.hpp"

#include "platform/desktop/key_codes.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/loop.hpp"
#include "platform/stage.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tamblor::platform {
namespace {

constexpr int LINES_PER_NOTCH = 3;

/// Without a render node SDL would load an emulated OpenGL, which costs about 85 MB and 170 ms.
bool hasGpu() {
    std::error_code missing;
    // With the error code, a missing directory gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", missing)) {
        if (entry.path().filename().string().starts_with("render")) {
            return true;
        }
    }
    return false;
}

/// The Wayland library finds its socket under XDG_RUNTIME_DIR, unless WAYLAND_DISPLAY is a whole path. Without
/// either it cannot connect, and only writes a line of its own to standard error; so it is not tried.
void skipUnreachableWayland() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    // A driver that was chosen explicitly is left alone too.
    if ((runtimeDir && *runtimeDir) || (display && *display == '/') || SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        return;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view driver = SDL_GetVideoDriver(i);
        if (driver != "wayland") {
            // Keeps SDL's own order: "x11", "wayland" and "offscreen" become "x11,offscreen".
            drivers += (drivers.empty() ? "" : ",") + std::string(driver);
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

[[noreturn]] void refuse(const std::string& what) {
    throw Error("cannot open " + what + ": " + SDL_GetError());
}

} // namespace

Window::Video::Video() {
    // The hints come before SDL starts, because the choice of the driver is made there.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, hasGpu() ? "1" : "0");
    // Fingers have events of their own here; as mouse events too, each touch would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that gives the window the focus also arrives as a press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    skipUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        refuse("a display");
    }
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        // SDL can fall back on a driver that shows nothing, which counts as a failure here. A
        // constructor that throws gets no destructor call, so the subsystem is closed by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("cannot open a display: is DISPLAY or WAYLAND_DISPLAY set?");
    }
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const Settings& settings, Stage& stage, Input& input)
    : _settings(settings), _stage(stage), _input(input) {
    if (settings.window == Settings::Window::Offscreen) {
        _offscreen.reset(
            SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGB888));
        // The renderer draws into `_offscreen`, so that surface must stay for as long as the
        // renderer is used.
        _renderer.reset(_offscreen ? SDL_CreateSoftwareRenderer(_offscreen.get()) : nullptr);
        if (!_renderer) {
            refuse("the software renderer");
        }
        _keepsPicture = true;
        return;
    }
    // Video must be up before the window is made.
    _video.emplace();
    _window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, SDL_WINDOW_RESIZABLE));
    if (_window) {
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, hasGpu() ? 0 : SDL_RENDERER_SOFTWARE));
    }
    // Catches both failures, since without a window no renderer was made.
    if (!_renderer) {
        refuse("a window");
    }
    SDL_RendererInfo info{};
    _keepsPicture = SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // With a logical size, SDL also gives the positions of the mouse and of fingers on the stage.
    if (settings.window == Settings::Window::Fitted) {
        SDL_RenderSetLogicalSize(_renderer.get(), settings.width, settings.height);
    }
    if (Files::locate("icon.png")) {
        SDL_SetWindowIcon(_window.get(), sdl::view(*Bitmap::load("icon.png")).get());
    }
}

bool Window::handleEvents(double waitMs) {
    SDL_Event event;
    // Only the first event is waited for; the rest of the queue is then drained without waiting.
    // Rounding up turns 0.4 ms into 1, where 0 would make the caller spin.
    for (int got = SDL_WaitEventTimeout(&event, waitMs > 0 ? int(std::ceil(waitMs)) : 0); got != 0;
         got = SDL_PollEvent(&event)) {
        Loop::guard([&] { handle(event); });
    }
    return _open;
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        _open = false;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_RENDER_DEVICE_RESET:
        // The texture's content is lost with the device. Without a texture, the next `present`
        // makes one and uploads the whole frame.
        _texture.reset();
        _stage.dispatchEvent(Stage::SCENE_READY);
        break;
    case SDL_MOUSEMOTION:
        _input.move({double(event.motion.x), double(event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        _input.wheel(event.wheel.y * LINES_PER_NOTCH);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
        _input.keyDown(key::fromSdl(event.key.keysym.sym));
        break;
    case SDL_KEYUP:
        _input.keyUp(key::fromSdl(event.key.keysym.sym));
        break;
    case SDL_TEXTINPUT:
        _input.type(event.text.text);
        break;
    default:
        break;
    }
}

void Window::handleWindow(const SDL_WindowEvent& event) {
    // Whatever happened to the window, the next `present` shows the whole frame, even when nothing
    // in it changed.
    _exposed = true;
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_RESIZED) {
        // SDL makes the surface again, and it may lie where the last one did: it holds no picture yet.
        _canvas.reset();
    }
    // Only a plain window gives the stage its new size; a fitted one keeps the stage and scales
    // the picture.
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED && _settings.window == Settings::Window::Plain) {
        _stage.resize(event.data1, event.data2);
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        _stage.dispatchEvent(Stage::ACTIVATE);
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Cancelled first, so that whoever hears DEACTIVATE finds the input already cancelled.
        _input.cancel();
        _stage.dispatchEvent(Stage::DEACTIVATE);
    }
}

void Window::handleButton(const SDL_MouseButtonEvent& event) {
    const Point position{double(event.x), double(event.y)};
    if (event.button == SDL_BUTTON_LEFT && event.state == SDL_PRESSED) {
        _input.press(position);
    } else if (event.button == SDL_BUTTON_LEFT) {
        // The left button acts on both press and release, the right one only on its press, and
        // other buttons do nothing.
        _input.release(position);
    } else if (event.button == SDL_BUTTON_RIGHT && event.state == SDL_PRESSED) {
        _input.rightClick(position);
    }
}

void Window::handleFinger(const SDL_TouchFingerEvent& event) {
    // SDL gives fingers as fractions: 0.5 on a stage 800 wide is 400.
    const Point position{double(event.x) * _stage.stageWidth(), double(event.y) * _stage.stageHeight()};
    // Starting one above MOUSE keeps fingers apart from the mouse. The mask makes SDL's 64-bit id
    // fit an int: 0x1000005 becomes 5, and so MOUSE + 6.
    const int id = Input::MOUSE + 1 + int(event.fingerId & 0xFFFFFF);
    if (event.type == SDL_FINGERDOWN) {
        _input.press(position, id);
    } else if (event.type == SDL_FINGERMOTION) {
        _input.move(position, id);
    } else {
        _input.release(position, id);
    }
}

SDL_Surface* Window::surfaceFor(int width, int height) const {
    SDL_Surface* surface = _window ? SDL_GetWindowSurface(_window.get()) : _offscreen.get();
    // Only a surface whose pixels can be written directly as Argb, without conversion or locking,
    // and which matches the frame in size is returned.
    return surface && surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->w == width &&
                   surface->h == height && !SDL_MUSTLOCK(surface)
               ? surface
               : nullptr;
}

BitmapPtr Window::canvas(int width, int height) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_Surface* surface = nullptr;
    // `_keepsPicture` is tested first, because SDL does not allow a window's surface to be used
    // beside an accelerated renderer.
    if (_keepsPicture && SDL_GetRendererOutputSize(_renderer.get(), &outputWidth, &outputHeight) == 0 &&
        outputWidth == width && outputHeight == height) {
        surface = surfaceFor(width, height);
    }
    // A bitmap has no padding between its rows: at a width of 800 the pitch must be exactly 3200
    // bytes.
    if (!surface || surface->pitch != width * int(sizeof(Argb))) {
        _canvas.reset();
    } else if (!_canvas || _canvas->row(0) != surface->pixels) {
        _canvas = Bitmap::over(width, height, static_cast<Argb*>(surface->pixels));
    }
    return _canvas;
}

void Window::present(const Bitmap& frame, const std::vector<PixelRect>& changed) {
    if (_window) {
        updateCursor();
        if (_settings.title != SDL_GetWindowTitle(_window.get())) {
            SDL_SetWindowTitle(_window.get(), _settings.title.c_str());
        }
    }
    bool whole = std::exchange(_exposed, false);
    const std::vector<PixelRect> all{frame.rect()};
    // The frame was drawn in the surface itself, so its parts only need sending to the display. If
    // that fails, the whole frame goes through the texture below.
    if (_canvas && &frame == _canvas.get()) {
        const std::vector<PixelRect>& parts = whole ? all : changed;
        if (parts.empty() || showParts(frame, parts)) {
            _textureBehind = true;
            return;
        }
        whole = true;
    }
    if (!_texture || _textureRect != frame.rect()) {
        _texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                         frame.width(), frame.height()));
        SDL_SetTextureScaleMode(_texture.get(), SDL_ScaleModeLinear);
        _textureRect = frame.rect();
        // A new texture holds nothing yet, so the changed parts alone would leave the rest
        // undefined.
        whole = true;
    }
    const std::vector<PixelRect>& upload = whole ? all : changed;
    if (upload.empty()) {
        return;
    }
    // Sent rectangle by rectangle only where nothing scales them: a scaled, smoothed copy of a part would differ
    // at its edges from the same part of a whole one.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &outputWidth, &outputHeight);
    if (_keepsPicture && !whole && outputWidth == frame.width() && outputHeight == frame.height() &&
        showParts(frame, upload)) {
        // These parts never reached the texture, so it must be filled whole before it is next
        // shown.
        _textureBehind = true;
        return;
    }
    // After two frames shown by parts, a third with one changed rectangle still uploads
    // everything, and the flag is cleared.
    for (const PixelRect& rect : std::exchange(_textureBehind, false) ? all : upload) {
        const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
        // The source starts at the rectangle's first pixel but steps by the full frame's row: for
        // x 10 and y 20 that is `row(20) + 10`.
        SDL_UpdateTexture(_texture.get(), &area, frame.row(rect.y) + rect.x, frame.width() * int(sizeof(Argb)));
    }
    // The whole target is redrawn, since its content is not kept after presenting; clearing also
    // blanks any margins beside a fitted stage.
    SDL_RenderClear(_renderer.get());
    SDL_RenderCopy(_renderer.get(), _texture.get(), nullptr, nullptr);
    SDL_RenderPresent(_renderer.get());
}

bool Window::showParts(const Bitmap& frame, const std::vector<PixelRect>& parts) {
    // The software renderer draws into the window's own surface, which keeps its picture: the parts are copied
    // straight into it, and only they are sent to the display. Presenting would send the whole surface and wait
    // for it. Offscreen, the surface is the end of the way.
    SDL_Surface* surface = surfaceFor(frame.width(), frame.height());
    if (!surface) {
        return false;
    }
    // When the frame is the canvas, source and target are the same memory, which `memcpy` does not
    // allow.
    const bool drawnThere = frame.row(0) == surface->pixels;
    _parts.clear();
    for (const PixelRect& rect : parts) {
        _parts.push_back({rect.x, rect.y, rect.width, rect.height});
        for (int y = rect.y; y < rect.bottom() && !drawnThere; ++y) {
            // The pitch counts bytes, hence the byte pointer: x 10 lies 40 bytes into the row.
            std::memcpy(static_cast<std::byte*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch +
                            std::ptrdiff_t(rect.x) * std::ptrdiff_t(sizeof(Argb)),
                        frame.row(y) + rect.x, std::size_t(rect.width) * sizeof(Argb));
        }
    }
    // A refused update returns false, and `present` then takes the way through the texture.
    return !_window || SDL_UpdateWindowSurfaceRects(_window.get(), _parts.data(), int(_parts.size())) == 0;
}

void Window::updateCursor() {
    const Cursor shape = _input.cursor();
    // The shape is asked for at each `present`, but a system cursor is made only when it differs
    // from the last.
    if (std::exchange(_cursorShape, shape) != shape) {
        _cursor.reset(SDL_CreateSystemCursor(shape == Cursor::Hand   ? SDL_SYSTEM_CURSOR_HAND
                                             : shape == Cursor::Text ? SDL_SYSTEM_CURSOR_IBEAM
                                                                     : SDL_SYSTEM_CURSOR_ARROW));
        SDL_SetCursor(_cursor.get());
    }
}

} // namespace tamblor::platform
