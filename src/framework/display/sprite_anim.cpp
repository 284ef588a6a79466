/*
 * Steps through a list of bitmaps by swapping the texture of a single child picture. `play` picks
 * the source of the steps, the display loop or a timer, and both call `advance`. `_current` holds
 * the frame due next, not the one on screen, and one past the last frame means that the run is
 * over. `stop` leaves it alone, so a stopped run resumes where it was.
 */
#include "framework/display/sprite_anim.hpp"

#include "platform/bitmap.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/picture.hpp"

namespace tamblor::framework {

const platform::ClassInfo& SpriteAnim::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<SpriteAnim, platform::Sprite>("framework.display.SpriteAnim")
            .writeOnly("listbmpd", &SpriteAnim::setListbmpd)
            .writeOnly("fps", &SpriteAnim::setFps)
            .writeOnly("loop", &SpriteAnim::setLoop)
            .writeOnly("showLastImg", &SpriteAnim::setShowLastImg)
            .readOnly("curimg", &SpriteAnim::curimg)
            .command("play", &SpriteAnim::play)
            .command("stop", &SpriteAnim::stop)
            .command("gotoImg", &SpriteAnim::gotoImg);
    return info;
}

SpriteAnim::SpriteAnim() : _picture(std::make_shared<platform::Picture>()) {
    addChild(_picture);
}

// Ends the run so that neither the loop nor the timer goes on calling `advance` for this object.
SpriteAnim::~SpriteAnim() {
    stop();
}

// Neither the picture nor `_current` changes here: the new frames show from the next `advance` or
// `gotoImg`.
void SpriteAnim::setListbmpd(Frames frames) {
    _frames = std::move(frames);
    _width = _frames.empty() ? 0 : _frames.front()->width();
    _height = _frames.empty() ? 0 : _frames.front()->height();
}

void SpriteAnim::setFps(double fps) {
    // Anything else gives no timer delay that means something. A rate that truncates to 0 is refused too, and
    // the previous rate stays.
    const int rate = fps > std::numeric_limits<int>::max() ? 0 : platform::toInt32(fps);
    if (!(fps == -1 || fps > 0) || rate == 0) {
        throw platform::Error("wrong value for property fps (" + platform::numberToText(fps) +
                              "), it must be -1 or positive");
    }
    // The truncated rate is stored: 29.97 becomes 29, while 0.5 would become 0 and has been
    // refused above.
    _fps = rate;
}

void SpriteAnim::play() {
    if (_fps == -1) {
        // The flag keeps a second `play` from registering the listener twice.
        if (!_onFrames) {
            _onFrames = true;
            platform::Loop::addFrameListener({this, &SpriteAnim::advance});
        }
        return;
    }
    if (!_timer) {
        _timer = std::make_unique<platform::Timer>();
        // 25 frames per second give 40 ms.
        _timerPeriodMs = platform::roundHalfUp(1000.0 / _fps);
    }
    if (!_timer->running()) {
        _timer->startRepeating(_timerPeriodMs, {this, &SpriteAnim::advance});
    }
}

// Checks both sources whatever `_fps` says, as the rate may have changed since `play`.
void SpriteAnim::stop() {
    if (_onFrames) {
        _onFrames = false;
        platform::Loop::removeFrameListener({this, &SpriteAnim::advance});
    }
    if (_timer) {
        _timer->stop();
    }
}

void SpriteAnim::gotoImg(int index) {
    // The cast keeps the comparison signed. Against the unsigned size, -1 would count as past the
    // end and be refused.
    if (index < -1 || index >= static_cast<int>(_frames.size())) {
        throw platform::Error("index " + std::to_string(index) + " is out of bounds (" +
                              std::to_string(_frames.size()) + " frames only)");
    }
    // The next `advance` shows this same frame once more before moving on; after -1 it shows an
    // empty picture, then frame 0.
    _current = index;
    show(index);
}

void SpriteAnim::show(int index) {
    if (index < 0 || index >= static_cast<int>(_frames.size())) {
        _picture->setTexture({});
    } else {
        _picture->setTexture(platform::Texture(_frames[static_cast<std::size_t>(index)]));
    }
}

void SpriteAnim::advance() {
    const int count = static_cast<int>(_frames.size());
    // With 3 frames, three calls show 0, 1 and 2 and leave 3, so the fourth gets here. A loop
    // shows frame 0 in that same call, without a gap.
    if (_current > count - 1) {
        if (_loop) {
            _current = 0;
            show(0);
        } else {
            // Stopping comes before the event, so a listener may call `play` again without having
            // its new run cancelled.
            stop();
            if (!_showLastImg) {
                _current = -1;
                show(-1);
            }
            dispatchEvent(platform::Event::COMPLETE);
        }
    } else {
        show(_current);
    }
    // Also runs after "complete": the -1 of a run that ends empty becomes 0, and the next `play`
    // starts at the first frame.
    ++_current;
}

} // namespace tamblor::framework
