/*
 * Plays one sound file through at most one current playback and reports loading and the end of
 * each pass as events. The file is loaded on construction or at the first play, and startPlayback
 * then begins at _startMs, which pause, seeking and the end of a pass set. Changes of volume, mute
 * and loop are passed on to the running playback by updatePlayback. Whether a pass wraps without a
 * gap or ends depends on wraps, which needs the loop on and the sound not muted.
 */
#include "framework/easy_sound.hpp"

#include "platform/class_builder.hpp"
#include "platform/files.hpp"
#include "platform/loop.hpp"

#include <algorithm>

namespace tamblor::framework {

const platform::ClassInfo& EasySound::reflection() {
    // The lambdas for "channel" and "url" return copies, because a lambda without a stated return
    // type drops the reference that the getter gives.
    static const platform::ClassInfo info =
        platform::ClassBuilder<EasySound, platform::EventDispatcher>("framework.EasySound")
            .property("volume", &EasySound::volume, &EasySound::setVolume)
            .property("mute", &EasySound::mute, &EasySound::setMute)
            .property("loop", &EasySound::loop, &EasySound::setLoop)
            .property(
                "channel", [](const EasySound& sound) { return sound.channel(); }, &EasySound::setChannel)
            .property("progress", &EasySound::progress, &EasySound::setProgress)
            .readOnly("isPlaying", &EasySound::isPlaying)
            .readOnly("url", [](const EasySound& sound) { return sound.url(); })
            .readOnly("duration", &EasySound::duration)
            .command("play", &EasySound::play)
            .command("stop", &EasySound::stop)
            .command("pause", &EasySound::pause)
            .command("playPause", &EasySound::playPause)
            .command("rewind", &EasySound::rewind)
            .command("gotoPercent", &EasySound::gotoPercent);
    return info;
}

EasySound::EasySound(std::string_view url, bool loadinit) : _url(url) {
    if (loadinit) {
        load();
    }
}

void EasySound::load() {
    _requested = true;
    // Like any load, it reports on a later turn of the loop.
    if (!platform::Files::locate(_url)) {
        _error = "url " + _url + " has not been found";
        platform::Loop::post({this, [this] { dispatchEvent(IO_ERROR); }});
        return;
    }
    // The sound exists from here on, so play can start it in the same call, before "complete" is
    // sent.
    _sound.emplace(_url);
    platform::Loop::post({this, [this] {
                              dispatchEvent(OPEN);
                              if (!_sound->tags().empty()) {
                                  _id3 = _sound->tags();
                                  dispatchEvent(ID3);
                              }
                              dispatchEvent(PROGRESS);
                              dispatchEvent(platform::Event::COMPLETE);
                          }});
}

void EasySound::play() {
    if (_isPlaying || _mute) {
        return;
    }
    _isPlaying = true;
    // After a pause or a stop the old playback is still held, and startPlayback is about to
    // replace it.
    if (_playback) {
        _playback->stop();
    }
    if (!_requested) {
        load();
    }
    startPlayback();
}

void EasySound::startPlayback() {
    // A missing file leaves _sound empty and the playback null, which is why the other methods
    // test _playback before using it.
    _playback = _sound ? _sound->play(_startMs, _appliedVolume, wraps()) : nullptr;
    if (_playback) {
        _playback->addEventListener(platform::Event::COMPLETE, {this, &EasySound::onPlaybackEnd});
        _playback->addEventListener(platform::Playback::WRAP, {this, &EasySound::onPlaybackWrap});
    }
}

void EasySound::stop() {
    if (!_isPlaying) {
        return;
    }
    if (_playback) {
        _playback->stop();
    }
    // Unlike pause, this leaves _startMs alone, so the next play begins where the last one began,
    // unless a pass has ended since.
    _isPlaying = false;
}

void EasySound::pause() {
    if (!_isPlaying) {
        return;
    }
    if (_playback) {
        // The position is read before the playback stops, and the next play resumes from it.
        _startMs = _playback->positionMs();
        _playback->stop();
    }
    _isPlaying = false;
}

void EasySound::playPause() {
    if (_isPlaying) {
        pause();
    } else {
        play();
    }
}

void EasySound::gotoPercent(double fraction) {
    // A fraction of 0.25 in a sound of 8000 ms gives 2000, and 1.5 counts as 1. Before loading the
    // length is 0, so the start is 0 too.
    _startMs = lengthMs() * std::clamp(fraction, 0.0, 1.0);
    if (_isPlaying) {
        if (_playback) {
            _playback->stop();
        }
        startPlayback();
    }
}

void EasySound::setVolume(double volume) {
    _volume = volume;
    _appliedVolume = volume;
    updatePlayback();
}

void EasySound::setMute(bool mute) {
    _mute = mute;
    // _volume keeps the wanted level, so turning mute off brings it back.
    _appliedVolume = mute ? 0 : _volume;
    updatePlayback();
}

void EasySound::setLoop(bool loop) {
    _loop = loop;
    updatePlayback();
}

double EasySound::progress() const {
    const double length = lengthMs();
    return _playback && length > 0 ? _playback->positionMs() / length : 0;
}

void EasySound::updatePlayback() {
    if (_playback) {
        _playback->setVolume(_appliedVolume);
        // A muted loop ends its pass, and then stays stopped.
        _playback->setLoop(wraps());
    }
}

void EasySound::onPlaybackWrap() {
    // As at the end of any pass, with the playback carried on in place of a new one, so that no gap is heard.
    _startMs = 0;
    // A listener may destroy this sound or seek during the event. The weak pointer reveals the
    // first, and the kept playback the second, whose new playback must not be stopped here.
    const platform::Weak<EasySound> self(this);
    const std::shared_ptr<platform::Playback> playback = _playback;
    dispatchEvent(SOUND_COMPLETE);
    if (self && !_loop && _isPlaying && _playback == playback) {
        // The listener turned the loop off: the pass that ended was the last.
        _playback->stop();
        _isPlaying = false;
    }
}

void EasySound::onPlaybackEnd() {
    // Cleared before play is called below, which returns at once while the flag is set. For a
    // muted sound play does nothing, so a muted loop ends here.
    _isPlaying = false;
    _startMs = 0;
    const platform::Weak<EasySound> self(this);
    dispatchEvent(SOUND_COMPLETE);
    if (self && _loop) {
        play();
    }
}

} // namespace tamblor::framework
