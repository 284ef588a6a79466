/*
 * Steers a camera that either follows a body or is dragged by a finger. `track` fixes the framing,
 * and a frame listener then follows the body, carries on the glide after a released drag and
 * samples the finger, in that order. Dragging locks the following until the tracked body moves
 * again. Positions pass through `boundX` and `boundY` before they reach the camera.
 */
#include "game/camera/cameraman.hpp"

#include "platform/loop.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tamblor::scene {
namespace {

constexpr double GLIDE_DECAY = 0.8;
constexpr double GLIDE_STOP = 0.1;

} // namespace

Cameraman::Cameraman(Camera camera, platform::Point screenSize) : _camera(std::move(camera)), _dimScreen(screenSize) {
    platform::Loop::addFrameListener({this, &Cameraman::onFrame});
}

Cameraman::~Cameraman() {
    // Must name the same object and method as the constructor did, or the loop would go on calling
    // a destroyed object.
    platform::Loop::removeFrameListener({this, &Cameraman::onFrame});
}

void Cameraman::update(platform::Point mapSize) {
    _dimMap = mapSize;
    // The zoom is reset before the bounds are taken, because both depend on it.
    _camera.setZoom(1);
    _camera.setX(boundX(_camera.x()));
    _camera.setY(boundY(_camera.y()));
}

double Cameraman::horizontalOffset(std::string_view side) const {
    return side == sim::PhysicsEngineObject::SIDE_LEFT ? -MARGIN_TRACK_CHAR : MARGIN_TRACK_CHAR;
}

void Cameraman::track(sim::BodyPtr object, const sim::BodyPtr& target, bool straight) {
    _trackObject = std::move(object);
    // The object is read at once and must not be null; the target may be.
    _trackSavePos = _trackObject->position();
    _trackSaveSide = _trackObject->side();
    _trackStraight = straight;
    _trackIsWeapon = _trackObject->isProjectile();

    _hasTarget = target != nullptr;
    if (target) {
        // The smallest camera y that keeps the target on screen. With the target at 500 and a
        // screen 400 tall it is 100 plus the margin. It is taken once, so later movement of the
        // target does not shift it.
        _keepInViewBound = target->position().y - _dimScreen.y + MARGIN_KEEP_IN_VIEW;
        _sideShoot = target->position().x > _trackObject->position().x ? 1 : -1;
    }
    if (_trackIsWeapon) {
        const bool rightOfTarget = target && _trackObject->position().x > target->position().x;
        // The half height cancels the one subtracted in `follow`, which leaves the object the top
        // margin below the screen's upper edge, before any bounds.
        _deltaTrack = {rightOfTarget ? -MARGIN_TRACK_WEAPON : MARGIN_TRACK_WEAPON,
                       _dimScreen.y / 2 - MARGIN_TOP_WEAPON};
    } else {
        _deltaTrack = {horizontalOffset(_trackObject->side()), _dimScreen.y / 2 - MARGIN_TOP_CHAR};
    }
    if (straight) {
        _paused = false;
        onFrame();
    }
}

void Cameraman::onFrame() {
    if (_trackObject && !_paused) {
        follow();
    }
    if (_justDropPan) {
        glide();
    }
    sampleFinger();
}

void Cameraman::follow() {
    const platform::Point position = _trackObject->position();
    const bool moved = position.x != _trackSavePos.x || position.y != _trackSavePos.y;
    if (moved) {
        _lockTracking = false;
    }
    bool recordSide = true;
    if (!_lockTracking) {
        const std::string_view side = _trackObject->side();
        if (!_trackIsWeapon && side != _trackSaveSide) {
            // A monkey that turns about where it stands keeps its framing until it walks.
            if (position.x != _trackSavePos.x) {
                _deltaTrack.x = horizontalOffset(side);
            } else {
                // Keeping the old side saved lets the turn still count as new on the later frame
                // when x changes.
                recordSide = false;
            }
        }
        const double zoom = _camera.zoom();
        double x = position.x * zoom - _dimScreen.x / 2 + _deltaTrack.x;
        double y = position.y * zoom - _dimScreen.y / 2 + _deltaTrack.y;
        if (_trackIsWeapon && _hasTarget) {
            // Never back against a projectile on its way to the target; one that bounces back is followed.
            const std::string_view heading = _trackObject->side();
            if (_sideShoot == 1 && heading == sim::PhysicsEngineObject::SIDE_RIGHT && x < _camera.x()) {
                x = _camera.x();
            } else if (_sideShoot == -1 && heading == sim::PhysicsEngineObject::SIDE_LEFT && x > _camera.x()) {
                x = _camera.x();
            }
        }
        // A high shot would otherwise scroll the target off the bottom of the screen.
        if (_hasTarget && y < _keepInViewBound) {
            y = _keepInViewBound;
        }
        x = boundX(x);
        y = boundY(y);
        if (_trackStraight) {
            _camera.setX(x);
            _camera.setY(y);
        } else {
            // Each frame covers 1 / `RALENT` of the remaining gap, so the camera slows as it nears
            // its goal.
            _camera.setX(_camera.x() + (x - _camera.x()) / RALENT);
            _camera.setY(_camera.y() + (y - _camera.y()) / RALENT);
        }
    }
    if (recordSide) {
        _trackSaveSide = _trackObject->side();
    }
    _trackSavePos = position;
}

void Cameraman::glide() {
    const double next = boundX(_camera.x() - _deltaDrop);
    _deltaDrop *= GLIDE_DECAY;
    // An unchanged x means that the map's edge is reached or the speed is zero. Otherwise a speed
    // of 10 moves the camera by 10, 8, 6.4 and so on, and ends on the 21st frame.
    if (std::abs(_deltaDrop) < GLIDE_STOP || next == _camera.x()) {
        _justDropPan = false;
        _deltaDrop = 0;
        _savePositionPan.clear();
    }
    _camera.setX(next);
}

void Cameraman::sampleFinger() {
    if (!_curposPan) {
        return;
    }
    // Sampled per frame even if the finger rests, so a finger held still before release fills the
    // queue with equal values and gives no glide.
    _savePositionPan.push_back(_curposPan->x);
    while (_savePositionPan.size() > static_cast<std::size_t>(NB_DELAY_GLISSANDO)) {
        _savePositionPan.pop_front();
    }
}

void Cameraman::startPanning(double x, double y) {
    _isPanning = true;
    _posBeforePan = _camera.position();
    _posMousePan = {x, y};
    _justDropPan = false;
    _deltaDrop = 0;
    _savePositionPan.clear();
    _curposPan = platform::Point{x, y};
}

void Cameraman::panning(double x, double y) {
    if (!_isPanning) {
        return;
    }
    _lockTracking = true;
    _curposPan = platform::Point{x, y};
    // Measured from the start of the drag, so bounding adds no drift. A finger 30 to the right
    // takes the camera from 100 to 70.
    _camera.setX(boundX(_posBeforePan.x - (x - _posMousePan.x)));
}

void Cameraman::stopPanning(double x, double y) {
    if (!_isPanning) {
        return;
    }
    _isPanning = false;
    _curposPan = platform::Point{x, y};
    // Average movement per sampled frame: from 100 to 160 over 5 samples is 12, times the
    // strength. A release before any sample gives 0, which also avoids dividing by zero.
    _deltaDrop = _savePositionPan.empty() ? 0
                                          : (x - _savePositionPan.front()) /
                                                static_cast<double>(_savePositionPan.size()) * STRENGTH_GLISSANDO;
    _justDropPan = true;
}

double Cameraman::leftmostX() const {
    // Infinity is clamped to the limit on its side; for a map narrower than the screen both calls
    // give the same centred x.
    return boundX(-std::numeric_limits<double>::infinity());
}

double Cameraman::rightmostX() const {
    return boundX(std::numeric_limits<double>::infinity());
}

double Cameraman::boundX(double x) const {
    const double zoom = _camera.zoom();
    if (_dimMap.x < _dimScreen.x) {
        // A map 300 wide on a screen of 400 gives -50, leaving 50 free on either side.
        return (_dimMap.x - _dimScreen.x) / 2;
    }
    const double highest = _dimMap.x * zoom - _dimScreen.x;
    return std::min(std::max(x, 0.0), highest);
}

double Cameraman::boundY(double y) const {
    // Only the bottom is limited, so y may go negative to follow a body above the map.
    return std::min(y, _dimMap.y * _camera.zoom() - _dimScreen.y);
}

} // namespace tamblor::scene
