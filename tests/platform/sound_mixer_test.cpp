/*
 * Drives the mixer and a slow reference with the same list of steps and compares every buffer they
 * fill, sample by sample. The reference adds up the voices one sample at a time, from samples
 * prepared before the first case runs. Those come from the mixer's own memory or, for a sound that
 * it streams, from decoding the whole file with mpg123. The device is opened before anything is
 * loaded, and closed after the last case.
 */
#include "platform/desktop/sound_mixer.hpp"
#include "platform/files.hpp"
#include "support/temporary_folder.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace tamblor::platform {
namespace {

using support::TestRuntime;

constexpr const char* MUSIC = "sound/game/tamblor_game.mp3";
constexpr const char* SHORT_MUSIC = "sound/short_music.mp3"; ///< The music cut short, its headers left whole.
constexpr const char* LAUNCH = "sound/game/shoot_launch.mp3";
constexpr const char* BEEP = "sound/game/bip_grenade.mp3";
constexpr const char* FLY = "sound/game/shuriken_fly.mp3";
constexpr const char* IMPACT = "sound/game/weapon_impact_shuriken.mp3"; ///< The loudest effect.
constexpr std::size_t BUFFER_SAMPLES = std::size_t(SoundMixer::BUFFER_FRAMES) * SoundMixer::CHANNELS;

// The two sizes differ for a file cut short: its headers still promise the full length while the
// samples stop early, and the last three cases rest on that difference.
struct Decoded {
    std::vector<std::int16_t> samples;
    std::size_t length = 0; ///< Samples as the headers give them.
};

/// The whole file at once, in the device's format.
Decoded decodeWhole(const std::string& file) {
    EXPECT_EQ(mpg123_init(), MPG123_OK);
    int error = 0;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clearing the accepted formats first leaves the one set on the next line as the decoder's
    // single choice of output.
    mpg123_format_none(decoder);
    mpg123_format(decoder, SoundMixer::RATE, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    EXPECT_EQ(mpg123_open(decoder, file.c_str()), MPG123_OK);
    // mpg123 counts a left and right pair as one, so the length is multiplied to match the
    // interleaved samples.
    Decoded decoded{{}, std::size_t(mpg123_length(decoder)) * SoundMixer::CHANNELS};
    std::vector<std::int16_t> part(4096);
    // The decoder reports a new format before or along with its first samples, so that status has
    // to keep the loop going. The end of the file or an error stops it.
    for (int status = MPG123_OK; status == MPG123_OK || status == MPG123_NEW_FORMAT;) {
        std::size_t bytes = 0;
        status = mpg123_read(decoder, part.data(), part.size() * sizeof(std::int16_t), &bytes);
        // Half the byte count is the number of 16-bit samples. They are added before the status is
        // looked at, so the last read is kept even when it ends the loop.
        decoded.samples.insert(decoded.samples.end(), part.begin(), part.begin() + std::ptrdiff_t(bytes / 2));
    }
    mpg123_close(decoder);
    mpg123_delete(decoder);
    return decoded;
}

/// The mixer as one sample at a time: each voice adds its sample times its volume, in the order the voices
/// started, and the sum is clamped to 16 bits and cut towards 0. A streamed voice that is silent only moves on,
/// and one whose file ends before its headers said finds that out when it is heard there, and ends or wraps there.
class PlainMixer {
public:
    void start(int voice, const Decoded& sound, bool streamed, double startMs, double volume, bool loop) {
        // The time is cut to a whole frame before the channels are multiplied in, so a voice
        // starts on a left sample. Were the rate 44100, 15 ms would be 661.5 frames, cut to 661,
        // and start at sample 1322.
        const std::size_t next = std::size_t(startMs * SoundMixer::RATE / 1000) * SoundMixer::CHANNELS;
        // The voice keeps a pointer to the samples, so the sound must outlive the voice unchanged.
        // A streamed voice gets the length its headers promise, an effect the samples it has.
        _voices[voice] = {&sound.samples, streamed ? sound.length : sound.samples.size(), streamed, next, volume, loop};
    }
    void adjust(int voice, double volume, bool loop) {
        // A voice may have ended and been dropped by fill() by now, and then there is nothing to
        // change.
        if (const auto found = _voices.find(voice); found != _voices.end()) {
            found->second.volume = volume;
            found->second.loop = loop;
        }
    }
    void stop(int voice) { _voices.erase(voice); }

    void fill(std::span<std::int16_t> out) {
        for (std::int16_t& sample : out) {
            double sum = 0;
            // The map walks by id, which is the order of the starts as long as the mixer hands out
            // rising ids. The order counts, because sums of doubles can round differently in
            // another one.
            for (auto& [id, voice] : _voices) {
                sum += voice.nextTimesVolume();
            }
            // Clamping has to come before the cast, as a double outside the range of 16 bits has
            // no defined conversion.
            sample = std::int16_t(std::clamp(sum, -32768.0, 32767.0));
        }
        // Ended voices are dropped after the whole buffer and add 0 until then. A loop stays even
        // when it stands at its end, since it wraps at the next sample asked for.
        std::erase_if(_voices,
                      [](const auto& entry) { return !entry.second.loop && entry.second.next >= entry.second.length; });
    }

private:
    struct Voice {
        const std::vector<std::int16_t>* samples;
        // Can shrink while playing, when a sample is asked for where the file has no more.
        std::size_t length;
        bool streamed;
        std::size_t next;
        double volume;
        bool loop;

        double nextTimesVolume() {
            if (loop && next >= length) {
                next = 0;
            }
            // A muted streamed voice moves on without looking at its samples, so it can pass the
            // file's real end and go on to the promised one. An ended voice stays where it is.
            if (next >= length || (streamed && volume <= 0)) {
                next += next < length ? 1 : 0;
                return 0;
            }
            // Reached when a file has fewer samples than its headers said. With the length set to
            // this place, the nested call of a loop goes back to 0 and gives the first sample at
            // once, without a silent one between.
            if (next >= samples->size()) {
                // The sample that was not there is not played: a loop wraps in the same place.
                length = next;
                return loop ? nextTimesVolume() : 0;
            }
            return (*samples)[next++] * volume;
        }
    };
    std::map<int, Voice> _voices;
};

// One instruction for both mixers. The helpers below fill the fields by position, so their order
// matters, and fields that a kind does not use keep a zero value.
struct Step {
    enum Kind { Start, Adjust, Stop, Play } kind;
    const char* sound = nullptr;
    double startMs = 0;
    double volume = 0;
    bool loop = false;
    int voice = 0;   ///< For Adjust and Stop: the how-manieth Start, from 1.
    int buffers = 0; ///< For Play.
};

Step start(const char* sound, double startMs, double volume, bool loop = false) {
    return {Step::Start, sound, startMs, volume, loop};
}
Step adjust(int voice, double volume, bool loop = false) {
    return {Step::Adjust, nullptr, 0, volume, loop, voice};
}
Step stop(int voice) {
    return {Step::Stop, nullptr, 0, 0, false, voice};
}
Step play(int buffers) {
    return {Step::Play, nullptr, 0, 0, false, 0, buffers};
}

TEST(SoundMixer, WritesWhatThePlainSumOfTheVoicesGives) {
    // The disk driver, as the other tests of the device use it: the first driver stays for the process.
    const support::TemporaryFolder folder;
    // SDL reads these variables when its audio starts, so they are set before the device is
    // opened. The disk driver writes the sound to a file and needs no sound card.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder.path() + "/sound.raw").c_str(), 1);
    TestRuntime runtime;
    const std::string musicFile = *Files::locate(MUSIC);
    // The first 400,000 bytes hold the headers and part of the music, so the length given and the
    // length decoded come apart.
    runtime.writeData(SHORT_MUSIC, Files::readAnywhere(musicFile)->substr(0, 400'000));
    ASSERT_TRUE(SoundMixer::openDevice());

    std::map<std::string, Decoded> sounds;
    std::map<std::string, bool> streamed;
    {
        SoundMixer loader;
        for (const char* path : {MUSIC, SHORT_MUSIC, LAUNCH, BEEP, FLY, IMPACT}) {
            EXPECT_GT(loader.load(path), 0) << path;
            // An empty span marks a sound that the mixer streams. The samples of the others are
            // copied here, so they remain when the loader is gone.
            const std::span<const std::int16_t> whole = loader.samplesOf(path);
            streamed[path] = whole.empty();
            sounds[path] =
                whole.empty() ? decodeWhole(*Files::locate(path)) : Decoded{{whole.begin(), whole.end()}, whole.size()};
        }
    }
    // Without a streamed sound and one held in memory the cases would not cover both ways of
    // playing.
    ASSERT_TRUE(streamed[MUSIC] && streamed[SHORT_MUSIC] && !streamed[LAUNCH]);
    const Decoded& shortMusic = sounds[SHORT_MUSIC];
    ASSERT_LT(shortMusic.samples.size(), shortMusic.length);
    // Converts interleaved samples to milliseconds, so that a case can start a voice a chosen time
    // before an end.
    const double musicMs = double(sounds[MUSIC].length) * 1000 / (SoundMixer::RATE * SoundMixer::CHANNELS);
    const double shortEndMs = double(shortMusic.samples.size()) * 1000 / (SoundMixer::RATE * SoundMixer::CHANNELS);

    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the music from its start, an effect on top that ends within a buffer",
         {start(MUSIC, 0, 0.8, true), play(3), start(LAUNCH, 0, 1), play(12)}},
        {"the music and an effect started in the middle, each looping round its end",
         {start(MUSIC, musicMs - 60, 1, true), start(BEEP, 15, 0.5, true), play(12)}},
        {"muted, then heard where it has got to, muted and heard again",
         {start(MUSIC, 20'000, 0), start(FLY, 0, 0.3), play(5), adjust(1, 0.6), play(4), adjust(1, 0), play(3),
          adjust(1, 1), play(4)}},
        {"muted across the music's end, then heard after it has wrapped",
         {start(MUSIC, musicMs - 100, 0, true), play(8), adjust(1, 0.7, true), play(4)}},
        {"stopped, and a loop let go so that the effect ends at its end",
         {start(MUSIC, 5'000, 0.5, true), start(BEEP, 0, 1, true), play(3), stop(1), play(2), adjust(2, 1), play(8)}},
        {"the music started again elsewhere, in a new voice",
         {start(MUSIC, 30'000, 1), play(3), stop(1), start(MUSIC, 2'000, 1), play(3)}},
        {"several loud voices together are clipped",
         {start(MUSIC, 40'700, 1), start(IMPACT, 0, 1), start(IMPACT, 0, 1), start(IMPACT, 0, 0.9), play(4)}},
        {"a file that ends before its headers say, heard to its end",
         {start(SHORT_MUSIC, shortEndMs - 70, 1), play(6)}},
        {"a file that ends before its headers say, muted across its end: nothing decoded, so nothing found out",
         {start(SHORT_MUSIC, shortEndMs - 50, 0, true), play(6), adjust(1, 1, true), play(4)}},
        {"a file that ends before its headers say, looping where it ends with its channels in place",
         {start(SHORT_MUSIC, shortEndMs - 70, 0.9, true), start(BEEP, 0, 0.4), play(8)}},
    };
    // A case that fails stops at its first wrong sample; the others still run.
    const auto check = [&](const Case& c) {
        // Both mixers are new for each case, so no voice carries over.
        SoundMixer mixer;
        PlainMixer plain;
        // Holds the ids in the order of the starts. Steps count voices from 1, hence the
        // subtraction where one is looked up.
        std::vector<int> voices;
        int buffer = 0;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Start:
                mixer.load(step.sound);
                voices.push_back(mixer.start(step.sound, step.startMs, step.volume, step.loop));
                ASSERT_NE(voices.back(), 0);
                plain.start(voices.back(), sounds[step.sound], streamed[step.sound], step.startMs, step.volume,
                            step.loop);
                break;
            case Step::Adjust:
                mixer.adjust(voices.at(step.voice - 1), step.volume, step.loop);
                plain.adjust(voices.at(step.voice - 1), step.volume, step.loop);
                break;
            case Step::Stop:
                mixer.stop(voices.at(step.voice - 1));
                plain.stop(voices.at(step.voice - 1));
                break;
            case Step::Play:
                for (int i = 0; i < step.buffers; ++i, ++buffer) {
                    // Filled with 1 and not 0, so that a sample the mixer leaves unwritten shows
                    // even where silence is expected.
                    std::vector<std::int16_t> written(BUFFER_SAMPLES, 1);
                    std::vector<std::int16_t> expected(BUFFER_SAMPLES);
                    mixer.fill(written);
                    plain.fill(expected);
                    // Equality is exact, with no tolerance, so a change to the mixer must keep the
                    // order of adding and the cut towards 0.
                    const auto differs = std::mismatch(written.begin(), written.end(), expected.begin());
                    ASSERT_TRUE(differs.first == written.end())
                        << "buffer " << buffer << ", sample " << differs.first - written.begin() << ": "
                        << *differs.first << " for " << *differs.second;
                }
            }
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
    SoundMixer::closeDevice();
}

} // namespace
} // namespace tamblor::platform
