#include "platform/tween.hpp"

#include "platform/loop.hpp"

namespace tamblor::platform {

Tween::Tween(Object& target, std::string_view property, Easing easing, double begin, double finish, double seconds)
    : _target(&target), _property(property), _easing(easing), _begin(begin), _finish(finish), _seconds(seconds) {
    target.setProperty(_property, begin);
    resume();
}

void Tween::stop() {
    _playing = false;
    Loop::removeFrameListener({this, &Tween::onFrame});
}

void Tween::resume() {
    _playing = true;
    _originMs = Loop::nowMs() - _elapsedMs;
    Loop::addFrameListener({this, &Tween::onFrame});
}

void Tween::onFrame() {
    if (!_target) {
        stop();
        return;
    }
    _elapsedMs = Loop::nowMs() - _originMs;
    // Frame times are thirds of a millisecond: a rounding error must not cost a whole frame.
    constexpr double TOLERANCE_MS = 1e-6;
    const bool finished = !(_elapsedMs + TOLERANCE_MS < _seconds * 1000);
    if (finished) {
        stop();
    }
    // The setter and the listeners may each destroy this tween.
    const Weak<Tween> self(this);
    const std::string property = _property;
    _target->setProperty(property, finished ? _finish : _easing(_elapsedMs / 1000, _begin, _finish - _begin, _seconds));
    if (self) {
        dispatchEvent(Event::CHANGE);
    }
    if (self && finished) {
        dispatchEvent(FINISH);
    }
}

} // namespace tamblor::platform
