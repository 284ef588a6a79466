#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tamblor::platform {

/// The voices of the desktop's sound device, summed into its buffers. SDL2_mixer opens the device and decodes the
/// effects whole; files above 256 kB (the music) are decoded as they play. The voices are summed here, because
/// SDL2_mixer's own channels can neither start in the middle of a sound nor loop back to the beginning from there.
/// All members but `fill` belong to the main thread; `fill` may run on the device's thread meanwhile.
class SoundMixer final {
public:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr int BUFFER_FRAMES = 1024; // 23 ms

    /// Opens the sound device in this format, with no hook; false when there is none. Sounds load only while it is
    /// open, since SDL2_mixer decodes them to the device's format.
    [[nodiscard]] static bool openDevice();
    static void closeDevice();

    SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;
    ~SoundMixer();

    /// @return the length in milliseconds; 0 when the file is missing or cannot be decoded
    double load(const std::string& path);

    /// @return the voice; 0 when the sound was not loaded or has no samples
    int start(const std::string& path, double startMs, double volume, bool loop);
    void adjust(int voice, double volume, bool loop);
    void stop(int voice);

    /// Writes the next samples of all the voices, both channels interleaved, and drops the voices that ended.
    void fill(std::span<std::int16_t> out);

    /// The samples of a sound decoded whole at its load, both channels; empty for one that streams or did not load.
    [[nodiscard]] std::span<const std::int16_t> samplesOf(const std::string& path) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace tamblor::platform
