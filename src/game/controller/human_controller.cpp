/*
 * Routes touches and the Space key into aiming, firing and camera pans. A touch is classified
 * once, when it begins, and the gesture kept under its id in `_touchList` decides what its moves
 * and its end do. Pans and the grab test work in the game stage's pixels, while the aim's angle is
 * measured in the marker's own frame. The fire zone and Space both end in the same FIRE input.
 * `lock()` holds back aiming and firing, and `_lockPan` separately holds back new pans.
 */
#include "game/controller/human_controller.hpp"

#include "framework/debug/profiler.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "game/controller/aim_marker.hpp"
#include "game/controller/camera_operator.hpp"
#include "game/controller/controller_event.hpp"
#include "game/engine/physics/character_body.hpp"
#include "platform/container.hpp"
#include "platform/error.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "records/data_global.hpp"

#include <cmath>
#include <numbers>

namespace tamblor::play {
namespace {

constexpr double PI = std::numbers::pi;

/// Into (-pi, pi]. The finger's angle jumps by a full turn where it crosses the horizontal on the left, so a drag
/// that begins on one side of that line and moves to the other gives an aim a whole turn off its direction. The
/// engine holds the aim at most 0.4 rad below the horizontal by comparing the angle as written, and such an angle
/// slips past that test: the player could aim down into the own tower. Written within one turn, it is held.
double normalised(double angle) {
    if (!std::isfinite(angle)) {
        return angle;
    }
    // `fmod` keeps the sign of its argument and gives less than a full turn, so one correction
    // below is enough. An aim of 3.5 becomes 3.5 - 6.283 = -2.783, the same direction.
    double result = std::fmod(angle, 2 * PI);
    if (result > PI) {
        result -= 2 * PI;
    } else if (result <= -PI) {
        result += 2 * PI;
    }
    return result;
}

} // namespace

// The root must exist before this is built. It carries the touch listener, so one handler gets the
// touches on the fire zone and those elsewhere, and `classify` tells them apart by target. The
// fire zone takes no touches until `setLock(false)`.
HumanController::HumanController(platform::Stage& stage, framework::TouchButton& fireButton, platform::Node& fireZone,
                                 CameraOperator& cameraman, const platform::Node& gamestage)
    : _btnshoot(fireButton), _btnshootGpu(fireZone), _cameraman(cameraman), _gamestage(gamestage) {
    const std::shared_ptr<platform::Sprite> root = records::DataGlobal::gpuRoot();
    if (!root) {
        throw platform::Error("HumanController needs the scene's root, which the scene sets when it starts");
    }
    root->addEventListener(platform::TouchEvent::TOUCH, {this, &HumanController::onTouch});
    stage.addEventListener(platform::KeyEvent::KEY_DOWN, {this, &HumanController::onKeyDown});
    stage.addEventListener(platform::KeyEvent::KEY_UP, {this, &HumanController::onKeyUp});
    _btnshootGpu.setTouchable(false);
}

// Gestures in progress stay in `_touchList`. Releasing the button or Space removes FIRE without
// asking for the lock, so a lock that comes during a press does not keep the input set after the
// release.
void HumanController::setLock(bool locked) {
    Controller::setLock(locked);
    framework::ClickableSprite::preventMouseEvent(_btnshoot, locked);
    _btnshootGpu.setTouchable(!locked);
}

void HumanController::lockPan(bool locked) {
    _lockPan = locked;
    if (!locked) {
        _cameraman.lockPanning();
        // A finger may still be down. Turned idle, its later moves and its release no longer reach
        // the camera, though its moves still send PANNING.
        for (auto& [id, gesture] : _touchList) {
            if (gesture == Gesture::Pan) {
                gesture = Gesture::PanIdle;
            }
        }
    }
}

platform::Point HumanController::crossOnScreen() const {
    const AimMarker* marker = shootTarget();
    if (marker == nullptr || _char == nullptr) {
        return {platform::UNSET, platform::UNSET};
    }
    const platform::Node& frame = marker->aimFrame();
    // Adds up the offsets from the world down to the cross: character, frame, cross. The frame's
    // direct parent follows below, and subtracting the camera's position turns the sum into a
    // place on the screen.
    platform::Point cross = _char->position() + platform::Point{frame.x(), frame.y()} + marker->positionCross();
    if (const platform::Container* group = frame.parent()) {
        cross = cross + platform::Point{group->x(), group->y()};
    }
    return cross - _cameraman.cameraPosition();
}

// Needs a marker, which the callers check first. A finger at (10, -10) in the marker's frame gives
// -pi/4, up and to the right.
double HumanController::fingerAngle(platform::Point position) const {
    const platform::Point local = shootTarget()->aimFrame().globalToLocal(position);
    return std::atan2(local.y, local.x);
}

void HumanController::setShootTarget(double x, double y, bool useShift) {
    if (shootTarget() == nullptr) {
        return;
    }
    // The shift keeps the aim from jumping to the finger when a drag begins. With the aim at -0.5
    // and the finger at -0.7 the shift is 0.2, so moving the finger to -0.9 aims at -0.7.
    const double angle = fingerAngle({x, y}) + (useShift ? _deltaAngleTarget : 0);
    setAngleShoot(normalised(angle));
}

HumanController::Gesture HumanController::classify(const Touch& touch) const {
    // Tested first, so a press on the fire zone fires even where the cross lies within grabbing
    // distance.
    if (touch.target.get() == &_btnshootGpu) {
        return Gesture::Shoot;
    }
    const platform::Point p = _gamestage.globalToLocal(touch.position);
    const platform::Point c = crossOnScreen();
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    // Without a marker or a character the cross is UNSET, which is not a number. The comparison is
    // then false, and the touch pans.
    return std::sqrt(dx * dx + dy * dy) < GRAB_DISTANCE ? Gesture::DragTarget : Gesture::Pan;
}

void HumanController::onTouch(const platform::TouchEvent& event) {
    const framework::ProfilerSpan span("exec", "humanController");
    const Touch& touch = event.touch;
    if (touch.phase == platform::TouchEvent::Step::Began) {
        beginTouch(touch);
        return;
    }
    const auto found = _touchList.find(touch.id);
    if (found == _touchList.end()) {
        return;
    }
    const Gesture gesture = found->second;
    if (touch.phase == platform::TouchEvent::Step::Moved) {
        moveTouch(gesture, touch.position);
    } else {
        // The gesture was copied above because erasing invalidates `found`. The entry goes first,
        // so whatever `endTouch` sets off finds this touch already gone.
        _touchList.erase(found);
        endTouch(gesture, touch.position);
    }
}

void HumanController::beginTouch(const Touch& touch) {
    Gesture gesture = classify(touch);
    if (gesture == Gesture::Pan) {
        if (_lockPan) {
            gesture = Gesture::PanIdle;
        } else {
            // In the game stage's pixels, which the camera counts in: with the scene scaled up to a large window,
            // window pixels would move the view further than the finger and make a flick glide too fast.
            const platform::Point p = _gamestage.globalToLocal(touch.position);
            _cameraman.startPanning(p.x, p.y);
        }
    }
    // Stored before the lock is looked at, because panning stays possible while aiming and firing
    // are locked, and later phases need the entry.
    _touchList[touch.id] = gesture;
    if (lock()) {
        return;
    }
    if (gesture == Gesture::DragTarget && shootTarget() != nullptr) {
        _deltaAngleTarget = shootTarget()->rotation() - fingerAngle(touch.position);
        shootTarget()->setMouseOver();
    } else if (gesture == Gesture::Shoot) {
        dispatchEvent(ControllerEvent(ControllerEvent::START_SHOOT));
        getInputs().add(sim::UserInput::FIRE);
    }
}

// A Shoot touch does nothing here, so a finger that slides off the button goes on firing until it
// lifts. A drag stands still while locked, or when the marker is gone.
void HumanController::moveTouch(Gesture gesture, platform::Point position) {
    if (gesture == Gesture::Pan || gesture == Gesture::PanIdle) {
        if (gesture == Gesture::Pan) {
            const platform::Point p = _gamestage.globalToLocal(position);
            _cameraman.panning(p.x, p.y);
        }
        dispatchEvent(ControllerEvent(ControllerEvent::PANNING));
    } else if (gesture == Gesture::DragTarget && !lock() && shootTarget() != nullptr) {
        setShootTarget(position.x, position.y, true);
        dispatchEvent(ControllerEvent(ControllerEvent::UPDATE_SHOOT_TARGET));
    }
}

void HumanController::endTouch(Gesture gesture, platform::Point position) {
    if (gesture == Gesture::Pan) {
        const platform::Point p = _gamestage.globalToLocal(position);
        _cameraman.stopPanning(p.x, p.y);
    } else if (gesture == Gesture::PanIdle) {
        return;
    } else if (gesture == Gesture::DragTarget) {
        if (shootTarget() != nullptr) {
            shootTarget()->setMouseOut();
        }
        ControllerEvent drop(ControllerEvent::DROP_SHOOT_TARGET);
        // Read before `resetUserInputAngle` below, so that the event carries the angle at which
        // the player let go.
        drop.angle = getInputs().angleShoot();
        dispatchEvent(drop);
        resetUserInputAngle();
    } else {
        getInputs().remove(sim::UserInput::FIRE);
    }
}

void HumanController::onKeyDown(const platform::KeyEvent& event) {
    if (event.keyCode != platform::key::SPACE || lock()) {
        return;
    }
    dispatchEvent(ControllerEvent(ControllerEvent::START_SHOOT));
    // The key does not touch the drawn button, so its pressed look is set by hand and undone in
    // `onKeyUp`.
    _btnshoot.setState("over");
    getInputs().add(sim::UserInput::FIRE);
}

void HumanController::onKeyUp(const platform::KeyEvent& event) {
    if (event.keyCode != platform::key::SPACE) {
        return;
    }
    _btnshoot.setState("out");
    getInputs().remove(sim::UserInput::FIRE);
}

} // namespace tamblor::play
