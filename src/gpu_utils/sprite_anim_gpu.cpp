#include "gpu_utils/sprite_anim_gpu.hpp"

#include "gpu_utils/gpu_conversion.hpp"
#include "platform/bitmap.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"

namespace tamblor::gpu {

void SpriteAnimGpu::setListTextures(const std::vector<platform::Texture>& textures) {
    // The old pictures go, and with them the textures made for bitmap frames; atlas textures stay the atlas's.
    removeChildren();
    _frames.clear();
    for (const platform::Texture& texture : textures) {
        _frames.push_back(GpuConversion::texture_2_image(texture));
        addChild(_frames.back());
    }
}

void SpriteAnimGpu::setListbmpd(const std::vector<std::shared_ptr<const platform::Bitmap>>& bitmaps) {
    std::vector<platform::Texture> textures;
    textures.reserve(bitmaps.size());
    for (const auto& bitmap : bitmaps) {
        // Shared rather than copied: the figures of one level all show the same recoloured frames.
        textures.emplace_back(bitmap);
    }
    setListTextures(textures);
}

void SpriteAnimGpu::gotoImg(int index) {
    _curimg = index;
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        _frames[i]->setVisible(static_cast<int>(i) == index);
    }
}

void SpriteAnimGpu::play() {
    if (_fps == EVERY_FRAME) {
        // Equal handlers count once, so a second `play` does not double the pace.
        platform::Loop::addFrameListener({this, &SpriteAnimGpu::step});
        return;
    }
    if (!_periodMs) {
        _periodMs = platform::roundHalfUp(1000.0 / _fps);
    }
    if (!_timer.running()) {
        _timer.startRepeating(*_periodMs, {this, &SpriteAnimGpu::step});
    }
}

void SpriteAnimGpu::stop() {
    platform::Loop::removeFrameListener({this, &SpriteAnimGpu::step});
    _timer.stop();
}

void SpriteAnimGpu::step() {
    const int last = static_cast<int>(_frames.size()) - 1;
    if (_curimg > last) {
        if (!_loop) {
            stop();
            if (!_showLastImg) {
                gotoImg(NO_FRAME);
            }
            // The step is counted after the event, as for every step: a listener that starts the run again with
            // `gotoImg(0)` sees its next step show frame 1. The listener may also drop the last owner.
            const platform::Weak<SpriteAnimGpu> self(this);
            dispatchEvent(platform::Event::COMPLETE);
            if (self) {
                ++_curimg;
            }
            return;
        }
        _curimg = 0;
    }
    const int shown = _curimg;
    gotoImg(shown);
    _curimg = shown + 1;
}

double SpriteAnimGpu::width() const {
    return _frames.empty() ? 0 : _frames.front()->texture().width();
}

double SpriteAnimGpu::height() const {
    return _frames.empty() ? 0 : _frames.front()->texture().height();
}

} // namespace tamblor::gpu
