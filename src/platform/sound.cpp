#include "platform/sound.hpp"

#include "platform/runtime.hpp"
#include "platform/trace.hpp"

#include <algorithm>

namespace tamblor::platform {
namespace {

double clampOrZero(double value, double most) {
    return value > 0 ? std::min(value, most) : 0;
}

} // namespace

// The position and the end follow the loop's clock rather than the device's, so that they are the same
// with a loudspeaker, without one, and in tests.
Playback::Playback(const std::string& path, double lengthMs, double startMs, double volume, bool loop)
    : _output(Runtime::current().settings().sound), _lengthMs(lengthMs), _volume(clampOrZero(volume, 1)), _loop(loop) {
    const double fromMs = clampOrZero(startMs, lengthMs);
    _voice = _output->start(path, fromMs, _volume, loop);
    _end.startOnce(lengthMs - fromMs, {this, &Playback::onEnd});
}

Playback::~Playback() {
    stop();
}

double Playback::positionMs() const {
    return _end.running() ? _lengthMs - _end.remainingMs() : _stoppedAtMs;
}

void Playback::setVolume(double volume) {
    _volume = clampOrZero(volume, 1);
    if (_end.running()) {
        _output->adjust(_voice, _volume, _loop);
    }
}

void Playback::setLoop(bool loop) {
    _loop = loop;
    setVolume(_volume);
}

void Playback::stop() {
    if (_end.running()) {
        _stoppedAtMs = positionMs();
        _end.stop();
        _output->stop(_voice);
    }
}

void Playback::onEnd() {
    if (_loop) {
        _end.startOnce(_lengthMs, {this, &Playback::onEnd});
        return;
    }
    // The voice is left to end by itself: the device is a buffer behind the clock.
    _stoppedAtMs = _lengthMs;
    dispatchEvent(Event::COMPLETE);
}

Sound::Sound(std::string_view path) : _path(path), _lengthMs(Runtime::current().settings().sound->load(_path)) {
    if (_lengthMs <= 0) {
        warn(_path + ": missing, or not a sound");
    }
}

std::shared_ptr<Playback> Sound::play(double startMs, double volume, bool loop) const {
    return _lengthMs > 0 ? std::make_shared<Playback>(_path, _lengthMs, startMs, volume, loop) : nullptr;
}

} // namespace tamblor::platform
