#pragma once

#include "game/camera/camera.hpp"
#include "game/engine/physics/physics_engine_object.hpp"

#include <deque>

namespace tamblor::scene {

/// Decides on every frame where the camera goes: it frames a monkey or a projectile, stays within the map, and lets
/// the player pan sideways with a finger. Lengths are layout pixels.
class Cameraman final : public platform::Trackable {
public:
    Cameraman(Camera camera, platform::Point screenSize);

    [[nodiscard]] const Camera& camera() const { return _camera; }

    /// A new map: the camera comes within it at once.
    void update(platform::Point mapSize);

    /// Follows a character or a projectile.
    /// @param target    the monkey that is aimed at, to keep in view; a projectile needs one
    /// @param straight  jumps there now and on every frame, instead of easing; it also ends a pause
    void track(sim::BodyPtr object, const sim::BodyPtr& target = nullptr, bool straight = false);
    void stopTracking() { _trackObject.reset(); }

    /// Holds the following. A glide goes on.
    void pause(bool value) { _paused = value; }

    /// A pan suspends the following until the followed body moves, or until this is cleared.
    [[nodiscard]] bool lockTracking() const { return _lockTracking; }
    void setLockTracking(bool locked) { _lockTracking = locked; }

    /// The pan gesture, with the finger's position. The view glides on after the finger lifts.
    void startPanning(double x, double y);
    void panning(double x, double y);
    void stopPanning(double x, double y);

    /// Ends a pan without a glide.
    void lockPanning() { _isPanning = false; }

private:
    void onFrame();
    void follow();
    void glide();
    void stopGlide();

    [[nodiscard]] platform::Point framing() const;
    [[nodiscard]] double boundX(double x) const;
    [[nodiscard]] double boundY(double y) const;

    Camera _camera;
    platform::Point _dimScreen;
    platform::Point _dimMap;

    sim::BodyPtr _trackObject;
    platform::Point _trackSavePos; ///< Of the followed body, at the previous frame.
    platform::Point _deltaTrack;   ///< From the followed body to the centre of the view.
    bool _trackStraight = false;
    bool _lockTracking = false;
    bool _paused = false;

    struct Aim {
        double keepInViewBound; ///< The smallest camera y that shows the target.
        bool toTheRight;
    };
    std::optional<Aim> _aim;

    bool _isPanning = false;
    double _cameraBeforePan = 0;
    double _fingerBeforePan = 0;
    std::optional<double> _fingerX;
    std::deque<double> _fingerSamples; ///< `_fingerX` at the last few frames, oldest first.
    std::optional<double> _glideSpeed; ///< Pixels per frame, in the finger's direction.
};

} // namespace tamblor::scene
