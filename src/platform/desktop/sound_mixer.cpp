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

/// A streamed file's bytes, read whole on the main thread the first time that it is heard, so that the device's
/// thread decodes without a system call. Shared by the file's entry and its voices.
using FileBytes = std::shared_ptr<const std::string>;

/// Where a decoder reads in a file's bytes.
struct ReadPosition {
    FileBytes bytes;
    std::size_t at = 0;

    static mpg123_ssize_t read(void* handle, void* into, std::size_t count) {
        auto& self = *static_cast<ReadPosition*>(handle);
        const std::size_t copied = std::min(count, self.bytes->size() - self.at);
        std::copy_n(self.bytes->data() + self.at, copied, static_cast<char*>(into));
        self.at += copied;
        return mpg123_ssize_t(copied);
    }

    static off_t seek(void* handle, off_t offset, int whence) {
        auto& self = *static_cast<ReadPosition*>(handle);
        if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
            return -1;
        }
        const off_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(self.at) : off_t(self.bytes->size());
        if (offset < -from || from + offset > off_t(self.bytes->size())) {
            return -1;
        }
        self.at = std::size_t(from + offset);
        return off_t(self.at);
    }

    static void close(void* handle) { delete static_cast<ReadPosition*>(handle); }
};

/// A decoder at the device's rate and layout, of the file or, when given, of its bytes; null when the file is not
/// one it can read.
Decoder openDecoder(const std::string& file, const FileBytes& bytes = nullptr) {
    static const bool ready = mpg123_init() == MPG123_OK;
    int error = 0;
    Decoder decoder(ready ? mpg123_new(nullptr, &error) : nullptr);
    if (!decoder) {
        return nullptr;
    }
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(decoder.get());
    if (mpg123_format(decoder.get(), RATE, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) {
        return nullptr;
    }
    if (bytes) {
        if (mpg123_replace_reader_handle(decoder.get(), ReadPosition::read, ReadPosition::seek, ReadPosition::close) !=
            MPG123_OK) {
            return nullptr;
        }
        // Once open, the decoder deletes the position as it closes. Bytes whose headers were read at the load open.
        if (mpg123_open_handle(decoder.get(), new ReadPosition{bytes}) != MPG123_OK) {
            return nullptr;
        }
    } else if (mpg123_open(decoder.get(), file.c_str()) != MPG123_OK) {
        return nullptr;
    }
    return mpg123_length(decoder.get()) > 0 ? std::move(decoder) : nullptr;
}

/// The sums of one buffer. Every voice adds a run of samples from the buffer's start on, so the sums held are
/// always a first part of it: the rest is 0, and a sample scaled there is stored rather than added to 0, which gives
/// the same sum (or -0 for 0, which gives the same sample).
class Sums {
public:
    /// @param sums  kept from buffer to buffer, so that none allocates
    Sums(std::vector<double>& sums, std::size_t size) : _size(size) {
        sums.resize(size);
        _sums = sums.data();
    }

    [[nodiscard]] std::size_t size() const { return _size; }

    /// Adds `count` samples times `volume` from sum `at` on, each as `sample * volume`: the same sums as a sample at
    /// a time gives.
    void add(std::size_t at, const Sint16* samples, std::size_t count, double volume) {
        if (at > _held) {
            std::fill(_sums + _held, _sums + at, 0.0);
            _held = at;
        }
        const std::size_t added = std::min(count, _held - at);
        double* sums = _sums + at;
        for (std::size_t i = 0; i < added; ++i) {
            sums[i] += samples[i] * volume;
        }
        for (std::size_t i = added; i < count; ++i) {
            sums[i] = samples[i] * volume;
        }
        _held = std::max(_held, at + count);
    }

    /// Clamped to 16 bits and cut towards 0.
    void writeTo(std::span<Sint16> out) const {
        for (std::size_t i = 0; i < _held; ++i) {
            out[i] = static_cast<Sint16>(std::max(-32768.0, std::min(_sums[i], 32767.0)));
        }
        std::fill(out.begin() + std::ptrdiff_t(_held), out.end(), Sint16(0));
    }

private:
    double* _sums = nullptr;
    std::size_t _size;
    std::size_t _held = 0;
};

/// A file decoded as it plays, a device buffer at a time. The decoder is opened at its first audible buffer, and
/// while the voice is silent it only counts the samples that it skips, so that a muted music costs nothing.
struct Stream {
    FileBytes bytes; ///< Null until the voice is first heard.
    Decoder decoder;
    std::size_t length = 0; ///< Samples, both channels.
    std::size_t decodedUpTo = 0;
    std::vector<Sint16> decoded = {};
    bool failed = false;

    [[nodiscard]] std::size_t decodedFrom() const { return decodedUpTo - decoded.size(); }

    /// Decodes a buffer from `next` on. @return false when the decoder failed
    bool decodeFrom(std::size_t next) {
        if (!decoder) {
            decoder = openDecoder("", bytes);
        }
        // Seeks only when the voice skipped or wrapped: a voice that plays on reads on.
        if (!decoder || (next != decodedUpTo && mpg123_seek(decoder.get(), off_t(next / CHANNELS), SEEK_SET) < 0)) {
            return false;
        }
        decoded.resize(DECODED_SAMPLES);
        std::size_t bytesRead = 0;
        int status = MPG123_NEW_FORMAT;
        // The first read may only announce the format, with no samples.
        while (status == MPG123_NEW_FORMAT && bytesRead == 0) {
            status = mpg123_read(decoder.get(), decoded.data(), decoded.size() * sizeof(Sint16), &bytesRead);
        }
        decoded.resize(bytesRead / sizeof(Sint16));
        decodedUpTo = next - next % CHANNELS + decoded.size();
        if (decoded.empty()) {
            if (status != MPG123_DONE) {
                return false;
            }
            // The file is shorter than its headers said: it ends here.
            length = std::min(length, next);
        }
        return true;
    }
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

    /// Adds the voice's next samples to `mix`, each as `sample * volume`: the sums, and so the effects, are to the
    /// bit what they were when a sample was added at a time. A voice that has ended, or that is silent, adds
    /// nothing, which leaves every sum as it was.
    void addTo(Sums& mix) {
        if (auto* samples = std::get_if<std::span<const Sint16>>(&source)) {
            addSamplesTo(mix, *samples);
        } else {
            addStreamTo(mix, std::get<Stream>(source));
        }
    }

    void addSamplesTo(Sums& mix, std::span<const Sint16> samples) {
        for (std::size_t done = 0; done < mix.size();) {
            next = loop && next >= samples.size() ? 0 : next;
            if (next >= samples.size()) {
                return;
            }
            const std::size_t count = std::min(mix.size() - done, samples.size() - next);
            if (volume != 0) {
                mix.add(done, samples.data() + next, count, volume);
            }
            next += count;
            done += count;
        }
    }

    void addStreamTo(Sums& mix, Stream& stream) {
        for (std::size_t done = 0; done < mix.size() && !stream.failed;) {
            next = loop && next >= stream.length ? 0 : next;
            if (next >= stream.length) {
                return;
            }
            std::size_t count = std::min(mix.size() - done, stream.length - next);
            if (volume > 0) {
                if (next < stream.decodedFrom() || next >= stream.decodedUpTo) {
                    // A file that ends early ends at the same sample: the next turn wraps or stops there.
                    stream.failed = !stream.decodeFrom(next);
                    continue;
                }
                count = std::min(count, stream.decodedUpTo - next);
                mix.add(done, stream.decoded.data() + (next - stream.decodedFrom()), count, volume);
            }
            next += count;
            done += count;
        }
    }
};

struct Streamed {
    std::string file;
    std::size_t frames; ///< 0 when it cannot be decoded.
    FileBytes bytes;    ///< Null until first heard.

    /// Reads the file at the first call, on the main thread; a file that has gone gives no bytes, which no decoder
    /// reads.
    const FileBytes& read() {
        if (!bytes) {
            bytes = std::make_shared<const std::string>(Files::readAnywhere(file).value_or(""));
        }
        return bytes;
    }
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
    std::map<int, Streamed*> streamedVoices; ///< Main thread only: the files of the voices that stream.
};

bool SoundMixer::openDevice() {
    if (Mix_OpenAudioDevice(RATE, AUDIO_S16SYS, CHANNELS, BUFFER_FRAMES, nullptr, 0) != 0) {
        return false;
    }
    // Its own channels play nothing here, so the device's thread need not look at them.
    Mix_AllocateChannels(0);
    return true;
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
        state.streamed[path] = {*file, frames, nullptr};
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
        voice.source =
            Stream{volume > 0 ? streamed->second.read() : nullptr, nullptr, streamed->second.frames * CHANNELS};
        state.streamedVoices[state.lastVoice + 1] = &streamed->second;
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
    State& state = *_state;
    const auto streamed = state.streamedVoices.find(voice);
    // Read before the lock: the device's thread must not wait for the file.
    const FileBytes bytes = volume > 0 && streamed != state.streamedVoices.end() ? streamed->second->read() : nullptr;
    const std::lock_guard lock(state.mutex);
    if (const auto found = state.voices.find(voice); found != state.voices.end()) {
        found->second.volume = volume;
        found->second.loop = loop;
        if (auto* stream = std::get_if<Stream>(&found->second.source); stream && !stream->bytes) {
            stream->bytes = bytes;
        }
    } else if (streamed != state.streamedVoices.end()) {
        state.streamedVoices.erase(streamed);
    }
}

void SoundMixer::stop(int voice) {
    _state->streamedVoices.erase(voice);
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
    Sums sums(state.mix, out.size());
    for (auto& [id, voice] : state.voices) {
        voice.addTo(sums);
    }
    sums.writeTo(out);
    std::erase_if(state.voices, [](const auto& entry) { return entry.second.ended(); });
}

std::span<const std::int16_t> SoundMixer::samplesOf(const std::string& path) const {
    const auto found = _state->chunks.find(path);
    return found != _state->chunks.end() && found->second ? ::tamblor::platform::samplesOf(*found->second)
                                                          : std::span<const std::int16_t>();
}

} // namespace tamblor::platform
