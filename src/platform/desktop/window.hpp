#pragma once

#include "platform/node.hpp"
#include "platform/sdl.hpp"
#include "platform/settings.hpp"

namespace tamblor::platform {

class Input;
class Stage;

/// The desktop window: it shows finished frames, and passes what the devices report on to `Input`.
class Window final {
public:
    /// Throws when there is no display, unless the settings ask for no display but the software renderer's memory.
    /// All three arguments must outlive the window.
    Window(const Settings& settings, Stage& stage, Input& input);

    /// Handles the events that have come, waiting at most `waitMs` for the first.
    /// @return false once the player has closed the window
    bool handleEvents(double waitMs);

    /// Where a frame of `width` x `height` can be drawn straight for the display: the window's own surface, where
    /// the software renderer keeps the picture and shows it pixel for pixel, so that a frame drawn there needs no
    /// copy. Null where the window scales the frame or draws it otherwise. A bitmap other than the last one holds
    /// nothing yet; one is good until the next call.
    BitmapPtr canvas(int width, int height);

    /// Shows the frame, unless nothing has changed and the window still has it. Only the changed rectangles are
    /// uploaded and, where the window keeps its picture between frames and does not scale it, copied and sent to
    /// the display. The whole frame is sent the first time, after an exposure, a resize or a lost device.
    void present(const Bitmap& frame, const std::vector<PixelRect>& changed);

private:
    /// Starts SDL's video, and stops it after everything else here is gone.
    struct Video {
        Video();
        ~Video();
    };

    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleButton(const SDL_MouseButtonEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void updateCursor();

    /// The window's own surface, where it can take a frame of that size as it is.
    [[nodiscard]] SDL_Surface* surfaceFor(int width, int height) const;

    /// Copies the parts of the frame to the window's own surface, unless the frame is drawn there, and sends only
    /// them to the display.
    /// @return false when the surface cannot take them or the display refused them, so that the whole frame must
    ///         be shown
    bool showParts(const Bitmap& frame, const std::vector<PixelRect>& parts);

    const Settings& _settings;
    Stage& _stage;
    Input& _input;

    std::optional<Video> _video; ///< None offscreen.
    sdl::Surface _offscreen;
    sdl::Owned<SDL_Window, SDL_DestroyWindow> _window;
    sdl::Owned<SDL_Renderer, SDL_DestroyRenderer> _renderer;
    sdl::Owned<SDL_Texture, SDL_DestroyTexture> _texture;
    sdl::Owned<SDL_Cursor, SDL_FreeCursor> _cursor;
    BitmapPtr _canvas; ///< Over the surface's pixels, while frames are drawn there.
    PixelRect _textureRect;
    std::vector<SDL_Rect> _parts; ///< Kept from frame to frame, to spare an allocation.
    bool _keepsPicture = false;   ///< The software renderer draws into the window's own surface, which stays.
    bool _textureBehind = false;  ///< Parts were shown without the texture, which lacks them.
    Cursor _cursorShape = Cursor::Arrow;
    bool _exposed = true; ///< The window has lost its picture.
    bool _open = true;
};

} // namespace tamblor::platform
