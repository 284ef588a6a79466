#pragma once

#include "game/camera/camera.hpp"
#include "game/controller/camera_operator.hpp"
#include "game/engine/physics/physics_engine_object.hpp"

#include <deque>

namespace tamblor::scene {

/// Decides on every frame where the camera goes: it frames a monkey or a projectile, stays within the map, and lets
/// the player pan sideways with a finger. Lengths are layout pixels.
class Cameraman final : public platform::Trackable, public play::CameraOperator {
public:
    static constexpr double RALENT = 5;              ///< Each frame covers this fraction of the way left: 1/5.
    static constexpr double MARGIN_TOP_CHAR = 140;   ///< A followed monkey stands this far below the top edge.
    static constexpr double MARGIN_TOP_WEAPON = 40;  ///< A followed projectile flies this far below it.
    static constexpr double MARGIN_TRACK_CHAR = 120; ///< The view leans this far toward where the monkey faces.
    static constexpr double MARGIN_TRACK_WEAPON = 120;
    static constexpr double MARGIN_KEEP_IN_VIEW = 50; ///< The target stays this far above the bottom edge.
    static constexpr int NB_DELAY_GLISSANDO = 3;      ///< Frames of finger movement that measure a glide.
    static constexpr double STRENGTH_GLISSANDO = 3;   ///< Factor on the finger's speed when a glide starts.

    /// Follows the frames of the loop from now on.
    Cameraman(Camera camera, platform::Point screenSize);
    ~Cameraman() override;

    [[nodiscard]] const Camera& camera() const { return _camera; }
    [[nodiscard]] platform::Point cameraPosition() const override { return _camera.position(); }
    [[nodiscard]] platform::Point screenSize() const { return _dimScreen; }
    /// The camera's x at the left and at the right end of the map, at the current zoom.
    [[nodiscard]] double leftmostX() const;
    [[nodiscard]] double rightmostX() const;

    /// A new map: the camera comes within it at once, at zoom 1.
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
    void startPanning(double x, double y) override;
    void panning(double x, double y) override;
    void stopPanning(double x, double y) override;

    /// Ends a pan without a glide.
    void lockPanning() override { _isPanning = false; }

    /// One frame's work: following, gliding and sampling the finger.
    void onFrame();

private:
    void follow();
    void glide();
    void sampleFinger();
    [[nodiscard]] double horizontalOffset(std::string_view side) const;

    [[nodiscard]] double boundX(double x) const;
    [[nodiscard]] double boundY(double y) const;

    Camera _camera;
    platform::Point _dimScreen;
    platform::Point _dimMap;

    sim::BodyPtr _trackObject;
    bool _trackStraight = false;
    bool _trackIsWeapon = false;
    platform::Point _trackSavePos; ///< Of the followed body, at the previous frame.
    std::string _trackSaveSide;
    platform::Point _deltaTrack; ///< From the followed body to the framing position.
    bool _lockTracking = false;
    bool _paused = false;

    bool _hasTarget = false;
    double _keepInViewBound = 0; ///< The smallest camera y that shows the target.
    int _sideShoot = 1;          ///< 1 when the target lay to the right when the follow began.

    bool _isPanning = false;
    platform::Point _posBeforePan;
    platform::Point _posMousePan;
    std::optional<platform::Point> _curposPan; ///< The finger's last known position.
    std::deque<double> _savePositionPan;       ///< The finger's x at the last few frames, oldest first.
    bool _justDropPan = false;                 ///< A glide is running.
    double _deltaDrop = 0;                     ///< The glide's movement for the next frame.
};

} // namespace tamblor::scene
