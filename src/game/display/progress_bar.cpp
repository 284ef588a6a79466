/*
 * Draws a value either by stretching one filling or by showing a number of segments; whether
 * `_filling` is set decides which. `setSide` mirrors the parts and moves their origins, and
 * `setProgress` applies the value in the current direction.
 */
#include "game/display/progress_bar.hpp"

#include "platform/clip.hpp"
#include "platform/library.hpp"
#include "platform/numeric.hpp"

namespace tamblor::scene {

ProgressBar::ProgressBar(const platform::SpritePtr& artwork, std::string_view background, Track track) : _track(track) {
    addArtwork(artwork, background);
    _filling = artwork->childByName("_filling");
    // Only a filling with several frames is an animation that needs playing.
    if (auto animated = std::dynamic_pointer_cast<platform::Clip>(_filling); animated && animated->frameCount() > 1) {
        animated->gotoAndStop(0);
        animated->play();
    }
    setProgress(0);
}

ProgressBar::ProgressBar(const platform::SpritePtr& artwork, std::string_view background, Track track,
                         const Segments& segments)
    : _track(track), _segmentStep(segments.step) {
    addArtwork(artwork, background);
    for (int index = 0; index < segments.count; ++index) {
        platform::ClipPtr segment = platform::Library::create(segments.symbol);
        segment->setX(index * _segmentStep);
        addChild(segment);
        _segments.push_back(std::move(segment));
    }
    setProgress(0);
}

void ProgressBar::addArtwork(const platform::SpritePtr& artwork, std::string_view background) {
    addChild(artwork);
    _background = background.empty() ? nullptr : artwork->childByName(background);
    if (_background) {
        _background->setVisible(true);
        _background->setAlpha(1);
    }
}

void ProgressBar::setSide(Side side) {
    _side = side;
    const double mirror = direction();
    // A mirrored part extends to the left of its x, so it is anchored at the track's far end:
    // offset 5 and width 231 give 236.
    const double start = side == SIDE_RIGHT ? _track.offset : _track.offset + _track.width;
    for (const platform::NodePtr& part : {_background, _filling}) {
        if (part) {
            part->setScaleX(mirror);
            part->setX(start);
        }
    }
    const int count = static_cast<int>(_segments.size());
    for (int index = 0; index < count; ++index) {
        const platform::NodePtr& segment = _segments[static_cast<std::size_t>(index)];
        segment->setScaleX(mirror);
        // `count - index` for the same reason. With 10 segments 20 pixels apart, the first is
        // anchored at 200 and covers the space before it, so the bar lights up from the right.
        segment->setX((side == SIDE_RIGHT ? index : count - index) * _segmentStep);
    }
}

void ProgressBar::setProgress(double progress) {
    _progress = progress;
    if (_filling) {
        _filling->setScaleX(progress * direction());
        return;
    }
    // Rounds to whole segments: 0.25 of 10 is 2.5, which lights 3. Values above 1 light them all,
    // and negative ones none.
    const double lit = platform::roundHalfUp(progress * static_cast<double>(_segments.size()));
    for (std::size_t index = 0; index < _segments.size(); ++index) {
        _segments[index]->setVisible(static_cast<double>(index) < lit);
    }
}

} // namespace tamblor::scene
