#pragma once

#include "platform/sprite.hpp"

namespace tamblor::scene {

/// A bar drawn on a piece of artwork: a filling that stretches with the value, or segments that light up in turn.
class ProgressBar final : public platform::Sprite {
public:
    /// The direction in which the bar fills.
    enum Side { SIDE_RIGHT, SIDE_LEFT };

    /// Where the bar lies in the artwork, in pixels.
    struct Track {
        double offset;
        double width;
    };

    struct Segments {
        std::string_view symbol; ///< In the picture library.
        int count;
        int step; ///< Pixels from one to the next.
    };

    /// A bar that stretches the artwork's child "_filling".
    /// @param background  the artwork's child to show, and to mirror with the side; it may be absent
    ProgressBar(const platform::SpritePtr& artwork, std::string_view background, Track track);

    /// A bar of segments, laid over the artwork.
    ProgressBar(const platform::SpritePtr& artwork, std::string_view background, Track track, const Segments& segments);

    [[nodiscard]] Side side() const { return _side; }
    void setSide(Side side);

    /// From 0 to 1, but not clamped.
    [[nodiscard]] double progress() const { return _progress; }
    void setProgress(double progress);

private:
    void addArtwork(const platform::SpritePtr& artwork, std::string_view background);
    [[nodiscard]] double direction() const { return _side == SIDE_RIGHT ? 1 : -1; }

    Track _track;
    Side _side = SIDE_RIGHT;
    double _progress = 0;
    platform::NodePtr _background;
    platform::NodePtr _filling; ///< Null in a bar of segments.
    std::vector<platform::NodePtr> _segments;
    int _segmentStep = 0;
};

} // namespace tamblor::scene
