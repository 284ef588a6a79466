#pragma once

#include "platform/sprite.hpp"
#include "platform/timer.hpp"

namespace tamblor::platform {
class Bitmap;
class Picture;
} // namespace tamblor::platform

namespace tamblor::framework {

/// Plays bitmap frames on one picture, one frame per display frame or at its own rate. A run of n frames shows
/// frames 0 to n - 1 on n advances; one that does not loop ends on the next advance with "complete".
class SpriteAnim final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    using Frames = std::vector<std::shared_ptr<const platform::Bitmap>>;

    SpriteAnim();
    ~SpriteAnim() override;

    /// Shared, not copied. The size is the first frame's, whichever frame shows.
    void setListbmpd(Frames frames);

    /// -1 advances on every display frame; a positive rate on a timer of round(1000 / fps) ms. Throws for any
    /// other value, and keeps the previous one. A running timer keeps the rate it started with.
    void setFps(double fps);
    void setLoop(bool loop) { _loop = loop; }
    void setShowLastImg(bool show) { _showLastImg = show; }

    /// The frame that the next advance shows; -1 while "complete" of a run that ends empty is being sent.
    [[nodiscard]] int curimg() const { return _current; }

    [[nodiscard]] double width() const override { return _width; }
    [[nodiscard]] double height() const override { return _height; }

    void play();
    void stop();

    /// Shows that frame at once; -1 shows none. Throws for an index below -1 or past the last frame.
    void gotoImg(int index);

    /// One step of the run, as a display frame or a timer tick makes it.
    void advance();

private:
    void show(int index);

    Frames _frames;
    std::shared_ptr<platform::Picture> _picture;
    int _fps = -1;
    bool _loop = false;
    bool _showLastImg = false;
    int _current = 0;
    double _width = 0;
    double _height = 0;
    bool _onFrames = false;
    std::unique_ptr<platform::Timer> _timer; ///< Made at the first `play` on a timer.
    double _timerPeriodMs = 0;               ///< Of the rate at that moment, kept for the timer's life.
};

} // namespace tamblor::framework
