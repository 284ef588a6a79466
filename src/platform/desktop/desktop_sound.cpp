#include "platform/desktop/desktop_services.hpp"
#include "platform/files.hpp"
#include "platform/sdl.hpp"

#include <SDL_mixer.h>
#include <mpg123.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <span>
#include <variant>

namespace tamblor::platform {
namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024; // 23 ms

/// Files above this size are decoded as they play rather than whole at their load. The music (1.1 MB, 51 s) would
/// take 9 MB and most of a frame decoded whole; the longest effect is 17 kB, and an effect must start at once.
constexpr std::uintmax_t STREAMED_ABOVE_BYTES = 256 * 1024;

/// Samples decoded at a time while streaming: the device's buffer, both channels.
constexpr std::size_t DECODED_SAMPLES = std::size_t(BUFFER_FRAMES) * CHANNELS;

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

/// SDL2_mixer opens the device and decodes the effects. The voices are summed here, because its own channels can
/// neither start in the middle of a sound nor loop back to the beginning from there.
class DesktopSound final : public SoundOutput {
public:
    ~DesktopSound() override {
        if (_open.value_or(false)) {
            Mix_HookMusic(nullptr, nullptr);
            _voices.clear();
            _chunks.clear();
            Mix_CloseAudio();
        }
    }

    double load(const std::string& path) override {
        if (!openDevice()) {
            return SoundOutput::load(path);
        }
        if (const auto streamed = _streamed.find(path); streamed != _streamed.end()) {
            return double(streamed->second.frames) * 1000 / RATE;
        }
        auto& chunk = _chunks[path];
        if (chunk) {
            return lengthMsOf(*chunk);
        }
        const std::optional<std::string> file = Files::locate(path);
        if (!file) {
            return 0;
        }
        std::error_code unknown;
        if (std::filesystem::file_size(*file, unknown) > STREAMED_ABOVE_BYTES && !unknown) {
            _chunks.erase(path);
            // Only the headers are read here: nothing is decoded before it is heard.
            const Decoder decoder = openDecoder(*file);
            const std::size_t frames = decoder ? std::size_t(mpg123_length(decoder.get())) : 0;
            _streamed[path] = {*file, frames};
            return double(frames) * 1000 / RATE;
        }
        chunk.reset(Mix_LoadWAV(file->c_str()));
        return chunk ? lengthMsOf(*chunk) : 0;
    }

    int start(const std::string& path, double startMs, double volume, bool loop) override {
        Voice voice{{}, std::size_t(startMs * RATE / 1000) * CHANNELS, volume, loop};
        if (const auto streamed = _streamed.find(path); streamed != _streamed.end()) {
            if (streamed->second.frames == 0) {
                return 0;
            }
            voice.source = Stream{streamed->second.file, nullptr, streamed->second.frames * CHANNELS};
        } else if (const auto found = _chunks.find(path); found != _chunks.end() && found->second) {
            voice.source = samplesOf(*found->second);
        } else {
            return 0;
        }
        const std::lock_guard lock(_mutex);
        _voices.emplace(++_lastVoice, std::move(voice));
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
        Voice stopped;
        const std::lock_guard lock(_mutex);
        if (const auto found = _voices.find(voice); found != _voices.end()) {
            // Its decoder is closed once the device's thread no longer waits.
            stopped = std::move(found->second);
            _voices.erase(found);
        }
    }

private:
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

    static std::span<const Sint16> samplesOf(const Mix_Chunk& chunk) {
        return {reinterpret_cast<const Sint16*>(chunk.abuf), chunk.alen / sizeof(Sint16)};
    }

    static double lengthMsOf(const Mix_Chunk& chunk) {
        return double(samplesOf(chunk).size()) * 1000 / (RATE * CHANNELS);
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
        const std::span out(reinterpret_cast<Sint16*>(bytes), std::size_t(byteCount) / sizeof(Sint16));
        self._mix.assign(out.size(), 0);
        for (auto& [id, voice] : self._voices) {
            voice.addTo(self._mix);
        }
        std::transform(self._mix.begin(), self._mix.end(), out.begin(), [](double sum) {
            return static_cast<Sint16>(std::clamp<double>(sum, SDL_MIN_SINT16, SDL_MAX_SINT16));
        });
        std::erase_if(self._voices, [](const auto& entry) { return entry.second.ended(); });
    }

    std::optional<bool> _open; ///< Unknown until the first sound.
    std::map<std::string, sdl::Owned<Mix_Chunk, Mix_FreeChunk>> _chunks;
    std::map<std::string, Streamed> _streamed;
    std::mutex _mutex; ///< Guards `_voices` and `_mix`.
    std::map<int, Voice> _voices;
    std::vector<double> _mix;
    int _lastVoice = 0;
};

} // namespace

std::shared_ptr<SoundOutput> makeDesktopSound() {
    return std::make_shared<DesktopSound>();
}

} // namespace tamblor::platform
