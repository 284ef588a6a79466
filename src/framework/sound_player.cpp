/*
 * Plays sounds by key and controls them by channel, by folder and through events. One shared state
 * holds the sounds, the mute rules, the event bindings and the fades. play adds an unknown key by
 * itself, using the key as the address, and clears the sound's channel before it starts. Mute
 * rules reach a sound when it is added or when updateMute runs, so a call to mute alone leaves the
 * sounds already there as they are.
 */
#include "framework/sound_player.hpp"

#include "framework/easy_sound.hpp"
#include "framework/tween_manager.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/trace.hpp"

#include <algorithm>
#include <map>

namespace tamblor::framework {
namespace {

struct Binding {
    // Tells whether the source still lives. The address alone is not enough, because a later
    // object can be created at the same place.
    platform::Weak<platform::EventDispatcher> source;
    const platform::EventDispatcher* address; ///< Compared only: the source may be gone.
    std::string type;
    std::string key;
};

/// Kept for the life of the program, and never destroyed: playbacks and fades must not outlive the runtime's
/// services in an order that nobody chose.
struct State {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<EasySound>, std::less<>> sounds;
    std::vector<Binding> bindings;
    std::vector<std::string> mutedFolders; ///< Without a trailing "/".
    bool mute = false;
    TweenManager fades;
};

State& state() {
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

/// "sound/ui/win.mp3" lies in "sound/ui"; a key without "/" in "".
std::string_view folderOf(std::string_view key) {
    const std::size_t slash = key.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : key.substr(0, slash);
}

/// Parent folders do not count.
bool mutedByRule(std::string_view key) {
    const State& s = state();
    // A key without "/" has the folder "", which mute never puts in the list, so only the general
    // switch covers it.
    return s.mute || std::find(s.mutedFolders.begin(), s.mutedFolders.end(), folderOf(key)) != s.mutedFolders.end();
}

EasySound& require(std::string_view key) {
    EasySound* sound = SoundPlayer::get(key);
    if (sound == nullptr) {
        throw platform::Error("sound " + std::string(key) + " doesn't exist");
    }
    return *sound;
}

template <class Action>
void onChannel(std::string_view channel, Action action) {
    // Copied: a sound's listeners may add sounds.
    std::vector<std::shared_ptr<EasySound>> members;
    for (const auto& [key, sound] : state().sounds) {
        if (sound->channel() == channel) {
            members.push_back(sound);
        }
    }
    // The shared pointers also keep a sound alive if a listener replaces it under its key during
    // the loop.
    for (const auto& sound : members) {
        action(*sound);
    }
}

void onBoundEvent(platform::Event& event) {
    // The dispatcher that the listener was added to, which is what the bindings record; the
    // event's target may be another object.
    const platform::EventDispatcher* source = event.currentTarget();
    for (const Binding& binding : state().bindings) {
        if (binding.address == source && binding.source && binding.type == event.type()) {
            // The key is copied because listeners that run during play may add bindings, and a
            // growing vector would move the one being read. Returning at once keeps the loop off
            // the old iterators too.
            SoundPlayer::play(std::string(binding.key));
            return;
        }
    }
}

void reportFailure(platform::Event& event) {
    if (const auto* sound = dynamic_cast<const EasySound*>(event.target())) {
        warn(sound->error());
    }
}

} // namespace

const platform::ClassInfo& SoundPlayer::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<SoundPlayer>("framework.SoundPlayer")
                                                .command("play", &SoundPlayer::play, {1.0, false, "", false})
                                                .command("stopChannel", &SoundPlayer::stopChannel)
                                                .command("playChannel", &SoundPlayer::playChannel)
                                                .command("pauseChannel", &SoundPlayer::pauseChannel)
                                                .command("mute", &SoundPlayer::mute)
                                                .command("updateMute", &SoundPlayer::updateMute)
                                                .command("isMuted", &SoundPlayer::isMuted)
                                                .command("addSound", &SoundPlayer::addSound, {false})
                                                .command("exists", &SoundPlayer::exists)
                                                .command("changeVolume", &SoundPlayer::changeVolume)
                                                .command("tweenOut", &SoundPlayer::tweenOut);
    return info;
}

void SoundPlayer::play(std::string_view key, double volume, bool loop, std::string_view channel, bool noMute) {
    if (!exists(key)) {
        addSound(key, key, true);
    }
    // Held: a channel's listeners could replace it under its key.
    const std::shared_ptr<EasySound> sound = state().sounds.find(key)->second;
    // Lifts the sound's own mute even when a rule covers it. The rule stays, and the next
    // updateMute applies it again.
    if (noMute && sound->mute()) {
        sound->setMute(false);
    }
    // Writing the volume would wake a muted sound.
    if (noMute || !sound->mute()) {
        sound->setVolume(volume);
    }
    sound->setLoop(loop);
    sound->setChannel(channel);
    // The sound has already joined the channel, so it is stopped and rewound with the others and
    // has to be played last. An empty channel is left out, as it would match the sounds that have
    // none.
    if (!channel.empty()) {
        stopChannel(channel);
    }
    sound->play();
}

void SoundPlayer::stopChannel(std::string_view channel) {
    onChannel(channel, [](EasySound& sound) {
        sound.stop();
        sound.rewind();
    });
}

void SoundPlayer::playChannel(std::string_view channel) {
    onChannel(channel, [](EasySound& sound) { sound.play(); });
}

void SoundPlayer::pauseChannel(std::string_view channel) {
    onChannel(channel, [](EasySound& sound) { sound.pause(); });
}

void SoundPlayer::mute(bool value, std::string_view folder) {
    // Brings the folder to the form that folderOf returns: "sound/ui/" becomes "sound/ui". A lone
    // "/" becomes empty and so means the general switch.
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    State& s = state();
    const auto found = std::find(s.mutedFolders.begin(), s.mutedFolders.end(), folder);
    if (folder.empty()) {
        s.mute = value;
        // Turning the general mute off also drops the folder rules; turning it on keeps them.
        if (!value) {
            s.mutedFolders.clear();
        }
    } else if (value && found == s.mutedFolders.end()) {
        s.mutedFolders.emplace_back(folder);
    } else if (!value && found != s.mutedFolders.end()) {
        s.mutedFolders.erase(found);
    }
}

void SoundPlayer::updateMute() {
    for (const auto& [key, sound] : state().sounds) {
        // Overwrites the flag of each sound, including one that play had woken with noMute.
        sound->setMute(mutedByRule(key));
    }
}

bool SoundPlayer::isMuted() {
    return state().mute;
}

void SoundPlayer::addSound(std::string_view url, std::string_view key, bool loadinit) {
    auto sound = std::make_shared<EasySound>(url, loadinit);
    sound->addEventListener(EasySound::IO_ERROR, &reportFailure);
    // The rules in force now are applied here, so a sound added to a muted folder starts muted.
    sound->setMute(mutedByRule(key));
    auto& sounds = state().sounds;
    const auto found = sounds.find(key);
    if (found != sounds.end()) {
        // The new sound takes the key before the old one is stopped, so a listener that looks the
        // key up finds the new one. The local pointer keeps the old sound alive until stop
        // returns.
        const std::shared_ptr<EasySound> replaced = std::exchange(found->second, sound);
        replaced->stop();
    } else {
        sounds.emplace(std::string(key), sound);
    }
}

bool SoundPlayer::exists(std::string_view key) {
    return state().sounds.contains(key);
}

EasySound* SoundPlayer::get(std::string_view key) {
    const auto& sounds = state().sounds;
    const auto found = sounds.find(key);
    // The map keeps the ownership. The pointer should not be stored, since addSound under the same
    // key can end the sound behind it.
    return found == sounds.end() ? nullptr : found->second.get();
}

void SoundPlayer::changeVolume(std::string_view key, double volume) {
    require(key).setVolume(volume);
}

void SoundPlayer::tweenOut(std::string_view key, double seconds) {
    EasySound& sound = require(key);
    // The fade runs from the present volume down to 0 and changes nothing but the volume; no stop
    // is asked for here.
    state().fades.tween(sound, "volume", sound.volume(), 0, seconds, 0, platform::easing::linear);
}

void SoundPlayer::addSoundEvent(platform::EventDispatcher* source, std::string_view type, std::string_view key) {
    if (source == nullptr) {
        throw platform::Error("item is null (arg1)");
    }
    auto& bindings = state().bindings;
    const auto first = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& binding) {
        // Bindings of a source that is gone are passed over, or a new object at its address would
        // be taken for a duplicate.
        return binding.address == source && binding.source && binding.type == type;
    });
    if (first != bindings.end() && first->key == key) {
        throw platform::Error("a sound event has allready been added with item " + source->toString() + ", _event " +
                              std::string(type) + ", and key " + std::string(key));
    }
    // Stored before the listener is added, so that onBoundEvent finds it from the first event on.
    bindings.push_back({source, source, std::string(type), std::string(key)});
    // Equal handlers count once, so the first key bound plays once per event.
    source->addEventListener(type, &onBoundEvent);
}

} // namespace tamblor::framework
