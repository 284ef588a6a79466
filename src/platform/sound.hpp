#pragma once

#include "platform/event_dispatcher.hpp"
#include "platform/timer.hpp"

namespace tamblor::platform {

class SoundOutput;

/// The text tags of a sound file, ID3 versions 1 and 2 (2.3 and 2.4); a field that the file lacks is empty.
/// Where a file has both versions, version 2 holds over.
struct SoundTags {
    std::string songName;
    std::string artist;
    std::string album;
    std::string year;
    std::string comment;
    std::string genre; ///< As the file writes it: a name, or a number in version 1.
    std::string track;

    [[nodiscard]] bool empty() const { return *this == SoundTags(); }
    friend bool operator==(const SoundTags&, const SoundTags&) = default;
};

/// Reads the tags from the first and the last bytes of a file: `head` from its start, as long as its version 2 tag
/// or more, and `tail` its last 128 bytes or more. Malformed or cut tags give what could be read, never more.
[[nodiscard]] SoundTags readSoundTags(std::string_view head, std::string_view tail);

/// One run of a sound. It sends `Event::COMPLETE` when it reaches the end by itself. Destroying it stops it.
class Playback final : public EventDispatcher {
public:
    /// Sent by a looping playback at the end of each pass, as it goes back to 0 without a gap.
    static constexpr std::string_view WRAP = "wrap";

    Playback(const std::string& path, double lengthMs, double startMs, double volume, bool loop);
    ~Playback() override;

    /// It stays where it was once the playback has stopped or ended.
    [[nodiscard]] double positionMs() const;

    /// 0 to 1.
    void setVolume(double volume);

    /// A looping playback goes from its end to 0 without a gap, and sends "wrap" rather than "complete".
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

    /// Read at construction; empty when the file has none.
    [[nodiscard]] const SoundTags& tags() const { return _tags; }

    /// Null for a sound of length 0.
    [[nodiscard]] std::shared_ptr<Playback> play(double startMs, double volume, bool loop = false) const;

private:
    std::string _path;
    double _lengthMs;
    SoundTags _tags;
};

} // namespace tamblor::platform
