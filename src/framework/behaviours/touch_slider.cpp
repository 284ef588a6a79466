#include "framework/behaviours/touch_slider.hpp"

#include "framework/display/interface_sprite.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/stage.hpp"

#include <cmath>

namespace tamblor::framework {

using platform::PointerEvent;

const platform::ClassInfo& TouchSlider::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<TouchSlider, Behaviour>("framework.behaviours.TouchSlider")
            .property("mode", &TouchSlider::modeName, &TouchSlider::setModeName)
            .writeOnly("visiblesize", &TouchSlider::setVisiblesize);
    return info;
}

void TouchSlider::setModeName(std::string_view mode) {
    if (mode == HORIZONTAL) {
        _mode = Axis::Horizontal;
    } else if (mode == VERTICAL) {
        _mode = Axis::Vertical;
    } else {
        throw platform::Error("wrong value for TouchSlider.mode (horizontal or vertical)");
    }
}

void TouchSlider::init() {
    if (std::isnan(_visiblesize)) {
        throw platform::Error("you must set param visiblesize for Behaviour TouchSlider");
    }
    InterfaceSprite& sprite = owner();
    sprite.addEventListener(PointerEvent::MOUSE_DOWN, {this, &TouchSlider::onPress});
    sprite.addEventListener(PointerEvent::MOUSE_UP, {this, &TouchSlider::onRelease});
    sprite.addEventListener(PointerEvent::ROLL_OUT, {this, &TouchSlider::onRelease});
    sprite.addEventListener(PointerEvent::MOUSE_MOVE, {this, &TouchSlider::onMove});
    platform::Loop::addFrameListener({this, &TouchSlider::onFrame});
    _pressed = false;
    _wasPressed = false;
    _axis = _mode;
    // A transparent fill over the whole box, so that a press anywhere in it reaches the owner, and a drag goes
    // on across the gaps between the children.
    sprite.setBackgroundColor("0xFF0000,0.0");
    sprite.setBackgroundCatchesPointer();
}

double TouchSlider::pointer() const {
    // Taken in the owner's parent, where its position lives. Stage pixels are twice as long at UI scale 2: added to
    // the owner's position, they would make it run twice as far as the finger, and throw it twice as fast.
    const InterfaceSprite& sprite = owner();
    const platform::Node* space = sprite.parent();
    const platform::Point point = space ? space->pointerPosition() : sprite.pointerPosition();
    return along(_axis, point);
}

double TouchSlider::position() const {
    const InterfaceSprite& sprite = owner();
    return _axis == Axis::Horizontal ? sprite.x() : sprite.y();
}

void TouchSlider::moveTo(double position) {
    InterfaceSprite& sprite = owner();
    if (_axis == Axis::Horizontal) {
        sprite.setX(position);
    } else {
        sprite.setY(position);
    }
}

void TouchSlider::onPress() {
    InterfaceSprite& sprite = owner();
    if (!_track) {
        sprite.disable();
        const double nearBound = position();
        const double total = _axis == Axis::Horizontal ? sprite.width() : sprite.height();
        _track = Track{nearBound, nearBound + _visiblesize - total, nearBound + _visiblesize};
    }
    _pressed = true;
    _pointerAtPress = pointer();
    _positionAtPress = position();
}

void TouchSlider::onMove() {
    if (!_hasMoved) {
        _hasMoved = true;
        _previousPointer = pointer();
    }
    if (_pressed) {
        moveTo(_positionAtPress + pointer() - _pointerAtPress);
        updateVisibility();
    }
}

void TouchSlider::onFrame() {
    if (!_track) {
        return;
    }
    const double now = pointer();
    if (!_pressed && _wasPressed) {
        _velocity = (now - _previousPointer) * 0.8;
        _locked = false;
    }
    if (!_locked && !_pressed) {
        slide();
    }
    _previousPointer = now;
    _wasPressed = _pressed;
}

void TouchSlider::slide() {
    const double at = position() + _velocity;
    moveTo(at);
    if (at > _track->nearBound) {
        _returningNear = true;
        _velocity -= RALENT_OUTBORNE;
    } else if (at < _track->farBound) {
        _returningFar = true;
        _velocity += RALENT_OUTBORNE;
    }
    // Both ends are checked, the second against the place that the first may have snapped to: a pull from past the
    // near bound that carries the owner below the far one ends both returns in this frame, at the far bound, and
    // leaves no return flagged to snap the owner away at the next tap.
    if (_returningNear && position() <= _track->nearBound) {
        endReturn(_returningNear, _track->nearBound);
    }
    if (_returningFar && position() >= _track->farBound) {
        endReturn(_returningFar, _track->farBound);
    }
    if (!_returningNear && !_returningFar && !_locked) {
        if (_velocity > 0) {
            _velocity -= RALENT;
        } else if (_velocity < 0) {
            _velocity += RALENT;
        }
        if (std::abs(_velocity) < RALENT) {
            _locked = true;
            _velocity = 0;
        }
    }
    updateVisibility();
}

void TouchSlider::endReturn(bool& returning, double bound) {
    returning = false;
    _locked = true;
    _velocity = 0;
    moveTo(bound);
}

void TouchSlider::updateVisibility() {
    const std::vector<platform::NodePtr>& list = childrens();
    // An owner without children has no item size to go by.
    if (list.empty() || !_track) {
        return;
    }
    const double size = _axis == Axis::Horizontal ? list.front()->width() : list.front()->height();
    const double origin = position();
    for (const platform::NodePtr& child : list) {
        if (child->name() == LayoutSprite::GRAPHICS_SPRITE_NAME) {
            continue;
        }
        const double at = origin + (_axis == Axis::Horizontal ? child->x() : child->y());
        const bool shown = at < _track->windowEnd && at + size > _track->nearBound;
        if (child->visible() != shown) {
            child->setVisible(shown);
        }
    }
}

} // namespace tamblor::framework
