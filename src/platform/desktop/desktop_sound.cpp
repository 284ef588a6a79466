/*
 * Plays sounds through a SoundMixer, which exists only while the device is open. The first `load`
 * tries to open the device, and the outcome is kept, so a failure is not tried again. Without a
 * device, `load` falls back on the base class, `start` gives voice 0, and the other calls do
 * nothing.
 */
#include "platform/desktop/desktop_services.hpp"
#include "platform/desktop/sound_mixer.hpp"
#include "platform/sdl.hpp"

#include <SDL_mixer.h>

#include <optional>

namespace tamblor::platform {
namespace {

/// SDL2_mixer's device, whose buffers the mixer fills through the music hook.
class DesktopSound final : public SoundOutput {
public:
    ~DesktopSound() override {
        if (_open.value_or(false)) {
            // The hook goes first, so that the device's thread cannot call into a mixer being
            // destroyed. The device closes last, after the mixer has freed its chunks.
            Mix_HookMusic(nullptr, nullptr);
            _mixer.reset();
            SoundMixer::closeDevice();
        }
    }

    double load(const std::string& path) override {
        return openDevice() ? _mixer->load(path) : SoundOutput::load(path);
    }

    int start(const std::string& path, double startMs, double volume, bool loop) override {
        return _open.value_or(false) ? _mixer->start(path, startMs, volume, loop) : 0;
    }

    void adjust(int voice, double volume, bool loop) override {
        if (_open.value_or(false)) {
            _mixer->adjust(voice, volume, loop);
        }
    }

    void stop(int voice) override {
        if (_open.value_or(false)) {
            _mixer->stop(voice);
        }
    }

private:
    bool openDevice() {
        if (!_open) {
            _open = SoundMixer::openDevice();
            if (*_open) {
                _mixer = std::make_unique<SoundMixer>();
                Mix_HookMusic(fillBuffer, _mixer.get());
            }
        }
        return *_open;
    }

    /// Runs on the device's thread.
    static void fillBuffer(void* mixer, Uint8* bytes, int byteCount) {
        // SDL counts bytes: 4096 of them are 2048 samples, or 1024 frames in stereo.
        static_cast<SoundMixer*>(mixer)->fill(
            {reinterpret_cast<Sint16*>(bytes), std::size_t(byteCount) / sizeof(Sint16)});
    }

    std::optional<bool> _open; ///< Unknown until the first sound.
    std::unique_ptr<SoundMixer> _mixer;
};

} // namespace

std::shared_ptr<SoundOutput> makeDesktopSound() {
    return std::make_shared<DesktopSound>();
}

} // namespace tamblor::platform
