#pragma once

#include "platform/event_dispatcher.hpp"
#include "platform/timer.hpp"

namespace tamblor::platform {

class SoundOutput;

/// One run of a sound. It sends `Event::COMPLETE` when it reaches the end by itself. Destroying it stops it.
class Playback final : public EventDispatcher {
public:
    Playback(const std::string& path, double lengthMs, double startMs, double volume, bool loop);
    ~Playback() override;

    /// It stays where it was once the playback has stopped or ended.
    [[nodiscard]] double positionMs() const;

    /// 0 to 1.
    void setVolume(double volume);

    /// A looping playback goes from its end to 0 without a gap, and sends no "complete".
    void setLoop(bool loop);

    void stop();

private:
    void onEnd();

    std::shared_ptr<SoundOutput> _output;
    int _voice = 0;
    double _lengthMs;
    double _volume;
    bool _loop;
    double _stoppedAtMs = 0;
    Timer _end;
};

/// A sound file of the program's data. Several playbacks may run at once.
class Sound final {
public:
    /// A file that is missing or malformed logs one line, and gives a sound of length 0.
    explicit Sound(std::string_view path);

    [[nodiscard]] double lengthMs() const { return _lengthMs; }

    /// Null for a sound of length 0.
    [[nodiscard]] std::shared_ptr<Playback> play(double startMs, double volume, bool loop = false) const;

private:
    std::string _path;
    double _lengthMs;
};

} // namespace tamblor::platform
