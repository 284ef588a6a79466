#include "platform/desktop/sound_mixer.hpp"
#include "platform/files.hpp"
#include "platform/sdl.hpp"

#include <SDL_mixer.h>
#include <mpg123.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <variant>
#include <vector>

namespace tamblor::platform {
namespace {

constexpr int RATE = SoundMixer::RATE;
constexpr int CHANNELS = SoundMixer::CHANNELS;

/// Files above this size are decoded as they play rather than whole at their load. The music (1.1 MB, 51 s) would
/// take 9 MB and most of a frame decoded whole; the longest effect is 17 kB, and an effect must start at once.
constexpr std::uintmax_t STREAMED_ABOVE_BYTES = 256 * 1024;

/// Samples decoded at a time while streaming: the device's buffer, both channels.
constexpr std::size_t DECODED_SAMPLES = std::size_t(SoundMixer::BUFFER_FRAMES) * CHANNELS;

struct DecoderDeleter {
    void operator()(mpg123_handle* decoder) const {
        mpg123_close(decoder);
        mpg123_delete(decoder);
    }
};
using Decoder = std::unique_ptr<mpg123_handle, DecoderDeleter>;

/// A decoder of the file at the device's rate and layout; null when the file is not one it can read.
Decoder openDecoder(const std::string& file) {
    static const bool ready = mpg123_init() == MPG123_OK;
    int error = 0;
    Decoder decoder(ready ? mpg123_new(nullptr, &error) : nullptr);
    if (!decoder) {
        return nullptr;
    }
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(decoder.get());
    if (mpg123_format(decoder.get(), RATE, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_open(decoder.get(), file.c_str()) != MPG123_OK || mpg123_length(decoder.get()) <= 0) {
        return nullptr;
    }
    return decoder;
}

/// A file decoded as it plays. The decoder is opened at its first audible buffer, and while the voice is
/// silent it only counts the samples that it skips, so that a muted music costs nothing.
struct Stream {
    std::string file;
    Decoder decoder;
    std::size_t length = 0; ///< Samples, both channels.
    std::size_t decodedUpTo = 0;
    std::vector<Sint16> decoded = {};
    std::size_t nextDecoded = 0;
    bool failed = false;
};

struct Voice {
    std::variant<std::span<const Sint16>, Stream> source;
    std::size_t next = 0; ///< The next sample, both channels counted.
    double volume = 0;
    bool loop = false;

    [[nodiscard]] std::size_t length() const {
        const auto* samples = std::get_if<std::span<const Sint16>>(&source);
        return samples ? samples->size() : std::get<Stream>(source).length;
    }
    [[nodiscard]] bool ended() const {
        const auto* stream = std::get_if<Stream>(&source);
        return (!loop && next >= length()) || (stream && stream->failed);
    }

    /// Adds the voice's next samples to `mix`. For the samples of memory, each is added as it was before
    /// streaming existed, so effects sound to the bit as they did.
    void addTo(std::span<double> mix) {
        if (auto* samples = std::get_if<std::span<const Sint16>>(&source)) {
            for (double& sum : mix) {
                next = loop && next >= samples->size() ? 0 : next;
                sum += next < samples->size() ? (*samples)[next++] * volume : 0;
            }
            return;
        }
        Stream& stream = std::get<Stream>(source);
        for (double& sum : mix) {
            next = loop && next >= stream.length ? 0 : next;
            if (next >= stream.length || stream.failed) {
                continue;
            }
            if (volume > 0) {
                sum += sampleOf(stream) * volume;
            }
            ++next;
        }
    }

    /// The sample at `next`, decoded on demand; 0 when the decoder fails.
    Sint16 sampleOf(Stream& stream) const {
        const std::size_t bufferStart = stream.decodedUpTo - stream.decoded.size();
        if (!stream.decoder || next < bufferStart || next >= stream.decodedUpTo) {
            if (!stream.decoder) {
                stream.decoder = openDecoder(stream.file);
            }
            // Seeks only when the voice skipped or wrapped: a voice that plays on reads on.
            if (!stream.decoder || (next != stream.decodedUpTo &&
                                    mpg123_seek(stream.decoder.get(), off_t(next / CHANNELS), SEEK_SET) < 0)) {
                stream.failed = true;
                return 0;
            }
            stream.decoded.resize(DECODED_SAMPLES);
            std::size_t bytes = 0;
            int status = MPG123_NEW_FORMAT;
            // The first read may only announce the format, with no samples.
            while (status == MPG123_NEW_FORMAT && bytes == 0) {
                status = mpg123_read(stream.decoder.get(), stream.decoded.data(),
                                     stream.decoded.size() * sizeof(Sint16), &bytes);
            }
            stream.decoded.resize(bytes / sizeof(Sint16));
            stream.decodedUpTo = next - next % CHANNELS + stream.decoded.size();
            if (stream.decoded.empty()) {
                // The file is shorter than its headers said: what is missing is silence.
                stream.failed = status != MPG123_DONE;
                stream.length = std::min(stream.length, next);
                return 0;
            }
        }
        return stream.decoded[next - (stream.decodedUpTo - stream.decoded.size())];
    }
};

struct Streamed {
    std::string file;
    std::size_t frames; ///< 0 when it cannot be decoded.
};

std::span<const Sint16> samplesOf(const Mix_Chunk& chunk) {
    return {reinterpret_cast<const Sint16*>(chunk.abuf), chunk.alen / sizeof(Sint16)};
}

double lengthMsOf(const Mix_Chunk& chunk) {
    return double(samplesOf(chunk).size()) * 1000 / (RATE * CHANNELS);
}

} // namespace

struct SoundMixer::State {
    std::map<std::string, sdl::Owned<Mix_Chunk, Mix_FreeChunk>> chunks;
    std::map<std::string, Streamed> streamed;
    std::mutex mutex; ///< Guards `voices` and `mix`.
    std::map<int, Voice> voices;
    std::vector<double> mix;
    int lastVoice = 0;
};

bool SoundMixer::openDevice() {
    return Mix_OpenAudioDevice(RATE, AUDIO_S16SYS, CHANNELS, BUFFER_FRAMES, nullptr, 0) == 0;
}

void SoundMixer::closeDevice() {
    Mix_CloseAudio();
}

SoundMixer::SoundMixer() : _state(std::make_unique<State>()) {}

SoundMixer::~SoundMixer() = default;

double SoundMixer::load(const std::string& path) {
    State& state = *_state;
    if (const auto streamed = state.streamed.find(path); streamed != state.streamed.end()) {
        return double(streamed->second.frames) * 1000 / RATE;
    }
    auto& chunk = state.chunks[path];
    if (chunk) {
        return lengthMsOf(*chunk);
    }
    const std::optional<std::string> file = Files::locate(path);
    if (!file) {
        return 0;
    }
    std::error_code unknown;
    if (std::filesystem::file_size(*file, unknown) > STREAMED_ABOVE_BYTES && !unknown) {
        state.chunks.erase(path);
        // Only the headers are read here: nothing is decoded before it is heard.
        const Decoder decoder = openDecoder(*file);
        const std::size_t frames = decoder ? std::size_t(mpg123_length(decoder.get())) : 0;
        state.streamed[path] = {*file, frames};
        return double(frames) * 1000 / RATE;
    }
    chunk.reset(Mix_LoadWAV(file->c_str()));
    return chunk ? lengthMsOf(*chunk) : 0;
}

int SoundMixer::start(const std::string& path, double startMs, double volume, bool loop) {
    State& state = *_state;
    Voice voice{{}, std::size_t(startMs * RATE / 1000) * CHANNELS, volume, loop};
    if (const auto streamed = state.streamed.find(path); streamed != state.streamed.end()) {
        if (streamed->second.frames == 0) {
            return 0;
        }
        voice.source = Stream{streamed->second.file, nullptr, streamed->second.frames * CHANNELS};
    } else if (const auto found = state.chunks.find(path); found != state.chunks.end() && found->second) {
        voice.source = ::tamblor::platform::samplesOf(*found->second);
    } else {
        return 0;
    }
    const std::lock_guard lock(state.mutex);
    state.voices.emplace(++state.lastVoice, std::move(voice));
    return state.lastVoice;
}

void SoundMixer::adjust(int voice, double volume, bool loop) {
    const std::lock_guard lock(_state->mutex);
    if (const auto found = _state->voices.find(voice); found != _state->voices.end()) {
        found->second.volume = volume;
        found->second.loop = loop;
    }
}

void SoundMixer::stop(int voice) {
    Voice stopped;
    const std::lock_guard lock(_state->mutex);
    if (const auto found = _state->voices.find(voice); found != _state->voices.end()) {
        // Its decoder is closed once the device's thread no longer waits.
        stopped = std::move(found->second);
        _state->voices.erase(found);
    }
}

void SoundMixer::fill(std::span<std::int16_t> out) {
    State& state = *_state;
    const std::lock_guard lock(state.mutex);
    state.mix.assign(out.size(), 0);
    for (auto& [id, voice] : state.voices) {
        voice.addTo(state.mix);
    }
    std::transform(state.mix.begin(), state.mix.end(), out.begin(), [](double sum) {
        return static_cast<Sint16>(std::clamp<double>(sum, SDL_MIN_SINT16, SDL_MAX_SINT16));
    });
    std::erase_if(state.voices, [](const auto& entry) { return entry.second.ended(); });
}

std::span<const std::int16_t> SoundMixer::samplesOf(const std::string& path) const {
    const auto found = _state->chunks.find(path);
    return found != _state->chunks.end() && found->second ? ::tamblor::platform::samplesOf(*found->second)
                                                          : std::span<const std::int16_t>();
}

} // namespace tamblor::platform
