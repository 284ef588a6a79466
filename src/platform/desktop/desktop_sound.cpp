#include "platform/desktop/desktop_services.hpp"
#include "platform/files.hpp"
#include "platform/sdl.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <span>

namespace tamblor::platform {
namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024; // 23 ms

/// SDL2_mixer opens the device and decodes. The voices are summed here, because its own channels can neither
/// start in the middle of a sound nor loop back to the beginning from there.
class DesktopSound final : public SoundOutput {
public:
    ~DesktopSound() override {
        if (_open.value_or(false)) {
            Mix_HookMusic(nullptr, nullptr);
            _chunks.clear();
            Mix_CloseAudio();
        }
    }

    double load(const std::string& path) override {
        if (!openDevice()) {
            return SoundOutput::load(path);
        }
        auto& chunk = _chunks[path];
        if (const std::optional<std::string> file = chunk ? std::nullopt : Files::locate(path)) {
            chunk.reset(Mix_LoadWAV(file->c_str()));
        }
        return chunk ? double(samplesOf(*chunk).size()) * 1000 / (RATE * CHANNELS) : 0;
    }

    int start(const std::string& path, double startMs, double volume, bool loop) override {
        const auto found = _chunks.find(path);
        if (found == _chunks.end() || !found->second) {
            return 0;
        }
        const std::lock_guard lock(_mutex);
        _voices[++_lastVoice] = {samplesOf(*found->second), std::size_t(startMs * RATE / 1000) * CHANNELS, volume,
                                 loop};
        return _lastVoice;
    }

    void adjust(int voice, double volume, bool loop) override {
        const std::lock_guard lock(_mutex);
        if (const auto found = _voices.find(voice); found != _voices.end()) {
            found->second.volume = volume;
            found->second.loop = loop;
        }
    }

    void stop(int voice) override {
        const std::lock_guard lock(_mutex);
        _voices.erase(voice);
    }

private:
    struct Voice {
        std::span<const Sint16> samples;
        std::size_t next;
        double volume;
        bool loop;

        double take() {
            next = loop && next >= samples.size() ? 0 : next;
            return next < samples.size() ? samples[next++] * volume : 0;
        }
    };

    static std::span<const Sint16> samplesOf(const Mix_Chunk& chunk) {
        return {reinterpret_cast<const Sint16*>(chunk.abuf), chunk.alen / sizeof(Sint16)};
    }

    bool openDevice() {
        if (!_open) {
            _open = Mix_OpenAudioDevice(RATE, AUDIO_S16SYS, CHANNELS, BUFFER_FRAMES, nullptr, 0) == 0;
            if (*_open) {
                Mix_HookMusic(fillBuffer, this);
            }
        }
        return *_open;
    }

    /// Runs on the device's thread.
    static void fillBuffer(void* data, Uint8* bytes, int byteCount) {
        auto& self = *static_cast<DesktopSound*>(data);
        const std::lock_guard lock(self._mutex);
        for (Sint16& sample : std::span(reinterpret_cast<Sint16*>(bytes), std::size_t(byteCount) / sizeof(Sint16))) {
            double sum = 0;
            for (auto& [id, voice] : self._voices) {
                sum += voice.take();
            }
            sample = static_cast<Sint16>(std::clamp<double>(sum, SDL_MIN_SINT16, SDL_MAX_SINT16));
        }
        std::erase_if(self._voices, [](const auto& entry) {
            return !entry.second.loop && entry.second.next >= entry.second.samples.size();
        });
    }

    std::optional<bool> _open; ///< Unknown until the first sound.
    std::map<std::string, sdl::Owned<Mix_Chunk, Mix_FreeChunk>> _chunks;
    std::mutex _mutex; ///< Guards `_voices`.
    std::map<int, Voice> _voices;
    int _lastVoice = 0;
};

} // namespace

std::shared_ptr<SoundOutput> makeDesktopSound() {
    return std::make_shared<DesktopSound>();
}

} // namespace tamblor::platform
