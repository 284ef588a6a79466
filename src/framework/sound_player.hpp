#pragma once

#include <string_view>

namespace tamblor::platform {
class ClassInfo;
class EventDispatcher;
} // namespace tamblor::platform

namespace tamblor::framework {

class EasySound;

/// The program's only way to make sound. A sound's key is its file's path unless `addSound` gave it another.
class SoundPlayer final {
public:
    SoundPlayer() = delete;

    /// For click commands.
    [[nodiscard]] static const platform::ClassInfo& reflection();

    /// A muted sound does not start, and one that is playing only takes the new volume.
    /// @param channel  when not empty, everything on it is stopped first, so the sound restarts
    /// @param noMute   unmutes this sound until the next `updateMute`
    static void play(std::string_view key, double volume = 1, bool loop = false, std::string_view channel = "",
                     bool noMute = false);

    /// Stopping also rewinds; playing resumes after a pause.
    static void stopChannel(std::string_view channel);
    static void playChannel(std::string_view channel);
    static void pauseChannel(std::string_view channel);

    /// Changes the rule; sounds already known follow it at the next `updateMute`.
    /// @param folder  without its subfolders; "" mutes everything, or lifts every mute
    static void mute(bool value, std::string_view folder);
    static void updateMute();

    /// Whether everything is muted, whatever the folders.
    [[nodiscard]] static bool isMuted();

    /// Stops and replaces any sound of that key. A file that cannot be read logs one line that names it, later.
    static void addSound(std::string_view url, std::string_view key, bool loadinit = false);
    [[nodiscard]] static bool exists(std::string_view key);

    /// The sound of that key; null when there is none.
    [[nodiscard]] static EasySound* get(std::string_view key);

    /// Both throw for an unknown key. A sound that has faded out plays on at volume 0.
    static void changeVolume(std::string_view key, double volume);
    static void tweenOut(std::string_view key, double seconds);

    /// Plays the key whenever the source sends that type. The first key bound to a source and type stays.
    /// Throws for a null source, and for binding the same key again.
    static void addSoundEvent(platform::EventDispatcher* source, std::string_view type, std::string_view key);
};

} // namespace tamblor::framework
