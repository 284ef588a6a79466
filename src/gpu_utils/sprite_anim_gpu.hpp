#pragma once

#include "platform/picture.hpp"
#include "platform/sprite.hpp"
#include "platform/timer.hpp"

namespace tamblor::gpu {

/// Shows a list of frames one at a time. A run that does not loop sends `Event::COMPLETE` one step after its
/// last frame.
class SpriteAnimGpu : public platform::Sprite {
public:
    static constexpr int NO_FRAME = -1;
    static constexpr int EVERY_FRAME = -1;

    /// Both replace all children with the frames, which are all visible until `gotoImg` or the next step.
    void setListTextures(const std::vector<platform::Texture>& textures);
    void setListbmpd(const std::vector<std::shared_ptr<const platform::Bitmap>>& bitmaps);

    /// Shows that frame alone, or none for `NO_FRAME`.
    void gotoImg(int index);

    /// Goes on from `curimg`: call `gotoImg(0)` first for a whole run.
    void play();
    void stop();

    /// During a run, the frame that the next step shows.
    [[nodiscard]] int curimg() const { return _curimg; }

    void setLoop(bool loop) { _loop = loop; }

    /// Whether the last frame stays once the run has ended.
    void setShowLastImg(bool show) { _showLastImg = show; }

    /// Steps per second, or `EVERY_FRAME` as at first. The first timed `play` fixes the rate for good.
    void setFps(int fps) { _fps = fps; }

    /// The owner's tag.
    [[nodiscard]] const std::string& id() const { return _id; }
    void setId(std::string_view id) { _id = id; }

    /// Of the first frame, whatever the scale.
    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;

private:
    void step();

    std::vector<platform::PicturePtr> _frames;
    int _curimg = 0;
    bool _loop = false;
    bool _showLastImg = false;
    int _fps = EVERY_FRAME;
    std::optional<double> _periodMs;
    platform::Timer _timer;
    std::string _id;
};

} // namespace tamblor::gpu
