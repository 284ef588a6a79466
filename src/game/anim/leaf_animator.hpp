#pragma once

#include "platform/sprite.hpp"

namespace tamblor::scene {

/// One falling leaf: a picture centred on the origin, and how it sways. Set all four, then call `init`.
class LeafObject final : public platform::Sprite {
public:
    [[nodiscard]] const platform::NodePtr& sprite() const { return _sprite; }
    void setSprite(platform::NodePtr sprite) { _sprite = std::move(sprite); }

    /// From 0.7 to 1.3: the picture's size, and a factor on the leaf's speeds.
    [[nodiscard]] double scale() const { return _scale; }
    void setLeafScale(double scale) { _scale = scale; }

    /// The strength of the sway, and its frequency per frame.
    [[nodiscard]] double amplitude() const { return _amplitude; }
    void setAmplitude(double amplitude) { _amplitude = amplitude; }
    [[nodiscard]] double cadence() const { return _cadence; }
    void setCadence(double cadence) { _cadence = cadence; }

    void init();

private:
    platform::NodePtr _sprite;
    double _scale = 1;
    double _amplitude = 0;
    double _cadence = 0;
};

/// The leaves that fall through the view and drift with the wind. A pool made once, on a grid one field high
/// that follows the camera sideways. Positions are world pixels.
class LeafAnimator final {
public:
    LeafAnimator() = delete;

    static constexpr double GRAVITY = 1.2;            ///< Pixels per frame at leaf scale 1.
    static constexpr double AUGMNTATION_WIND = 0.015; ///< How fast the leaves' wind follows the turn's.
    static constexpr double WIND_POWER = 3;           ///< Pixels per frame at wind 1 and leaf scale 1.

    /// Makes the hidden, paused pool.
    /// @param field  the screen in device pixels
    static void init(const platform::SpritePtr& viewport, platform::Point field);

    /// Shows every leaf one field height above its grid point.
    static void reset();

    /// From -1 (to the left) to 1. The leaves' own wind reaches it gradually.
    static void setWind(double wind);

    static void pause(bool value);

    /// The camera's position: only its x is read.
    static void setOffsetCamera(platform::Point camera);

    /// The leaves of the pool, in grid order.
    [[nodiscard]] static const std::vector<std::shared_ptr<LeafObject>>& items();
    /// The wind that the leaves feel now.
    [[nodiscard]] static double currentWind();

private:
    static void onFrame();
};

} // namespace tamblor::scene
