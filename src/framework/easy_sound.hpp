#pragma once

#include "platform/sound.hpp"

#include <optional>

namespace tamblor::framework {

/// One sound file and its one playback. Once the file has loaded it sends "open", "id3" when the file has tags,
/// "progress" and "complete".
class EasySound final : public platform::EventDispatcher {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view ID3 = "id3";
    static constexpr std::string_view PROGRESS = "progress";
    /// The file could not be read: the sound stays silent. `error` names it.
    static constexpr std::string_view IO_ERROR = platform::Event::IO_ERROR;
    /// A pass of the playback has ended by itself. An audible loop sends it at the end of each pass, and goes on
    /// from 0 without a gap, unless a listener stops it or turns the loop off.
    static constexpr std::string_view SOUND_COMPLETE = "soundComplete";

    /// @param loadinit  load now rather than at the first `play`
    EasySound(std::string_view url, bool loadinit);

    /// From where the last pause or seek left it. Does nothing while playing or muted.
    void play();
    void stop();
    void pause();
    void playPause();
    void rewind() { gotoPercent(0); }

    /// @param fraction  of the length; clamped to 0 to 1
    void gotoPercent(double fraction);

    /// 0 to 1. Writing it makes even a muted sound audible.
    [[nodiscard]] double volume() const { return _volume; }
    void setVolume(double volume);

    /// A muted sound plays on in silence, to the end of its pass.
    [[nodiscard]] bool mute() const { return _mute; }
    void setMute(bool mute);

    [[nodiscard]] bool loop() const { return _loop; }
    void setLoop(bool loop);

    [[nodiscard]] const std::string& channel() const { return _channel; }
    void setChannel(std::string_view channel) { _channel = channel; }

    [[nodiscard]] bool isPlaying() const { return _isPlaying; }
    [[nodiscard]] const std::string& url() const { return _url; }

    /// After "ioError": one line that names the file.
    [[nodiscard]] const std::string& error() const { return _error; }

    /// The file's tags, once "id3" has been sent; empty before, and for a file without any.
    [[nodiscard]] const platform::SoundTags& id3() const { return _id3; }

    /// In seconds; 0 until loaded.
    [[nodiscard]] double duration() const { return lengthMs() / 1000; }

    /// Of the last playback, 0 to 1.
    [[nodiscard]] double progress() const;
    void setProgress(double fraction) { gotoPercent(fraction); }

private:
    void load();
    void startPlayback();
    void updatePlayback();
    void onPlaybackEnd();
    void onPlaybackWrap();
    [[nodiscard]] bool wraps() const { return _loop && !_mute; }
    [[nodiscard]] double lengthMs() const { return _sound ? _sound->lengthMs() : 0; }

    std::optional<platform::Sound> _sound;
    std::shared_ptr<platform::Playback> _playback;
    std::string _url;
    std::string _channel;
    std::string _error;
    platform::SoundTags _id3;
    double _volume = 1;
    double _appliedVolume = 1;
    double _startMs = 0;
    bool _mute = false;
    bool _loop = false;
    bool _isPlaying = false;
    bool _requested = false; ///< The file has been read, or found missing.
};

} // namespace tamblor::framework
