/*
 * Drives SoundPlayer and EasySound with a recorder in place of a sound device and a clock moved by
 * advance. A start of playback adds a voice to the recorder, so the number of voices tells a
 * restart from a sound that plays on. Sounds are found by path or key, and a channel name is the
 * handle for play, pause and stop. Muting takes two steps: mute notes what is to be silent, and
 * updateMute applies it to sounds that already exist.
 */
#include "framework/easy_sound.hpp"
#include "framework/sound_player.hpp"
#include "platform/class_info.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using support::SoundRecorder;
using support::TestRuntime;

constexpr std::string_view MUSIC = "sound/game/tamblor_game.mp3";
constexpr std::string_view WIN = "sound/ui/win.mp3";
constexpr std::string_view TIMEOUT = "sound/game/timeout.mp3";

/// A runtime whose sounds are written down, each 1000 ms long.
struct Speakers {
    // Must stay above runtime: members are built in this order, and the function that supplies the
    // runtime's settings reads recorder.
    std::shared_ptr<SoundRecorder> recorder = std::make_shared<SoundRecorder>();
    TestRuntime runtime{[this] {
        platform::Settings settings;
        settings.sound = recorder;
        return settings;
    }()};

    [[nodiscard]] const SoundRecorder::Voice& last() const { return recorder->voices.back(); }
    [[nodiscard]] std::size_t count() const { return recorder->voices.size(); }
};

TEST(SoundPlayer, AReplayWithoutChannelOnlyTakesTheVolume) {
    Speakers speakers;
    SoundPlayer::play(WIN, 0.7);
    EXPECT_TRUE(SoundPlayer::exists(WIN));
    ASSERT_EQ(speakers.count(), 1U);
    EXPECT_EQ(speakers.last().path, WIN);
    EXPECT_EQ(speakers.last().volume, 0.7);
    speakers.runtime->advance(300);
    SoundPlayer::play(WIN, 0.4);
    // The first playback is still running, 300 ms into its 1000, so no second voice starts and the
    // new volume goes to the old one.
    EXPECT_EQ(speakers.count(), 1U);
    EXPECT_EQ(speakers.last().volume, 0.4);
}

TEST(SoundPlayer, AChannelRestartsItsSound) {
    Speakers speakers;
    SoundPlayer::play(MUSIC, 1, true, "music");
    EXPECT_TRUE(speakers.last().loop);
    speakers.runtime->advance(400);
    SoundPlayer::play(MUSIC, 1, true, "music");
    ASSERT_EQ(speakers.count(), 2U);
    EXPECT_TRUE(speakers.recorder->voices[0].stopped);
    EXPECT_EQ(speakers.last().startMs, 0);
}

TEST(SoundPlayer, PausingAChannelResumesWhereItWasAndStoppingRewinds) {
    Speakers speakers;
    SoundPlayer::play(MUSIC, 1, true, "music");
    speakers.runtime->advance(300);
    SoundPlayer::pauseChannel("music");
    speakers.runtime->advance(1000);
    SoundPlayer::playChannel("music");
    // The second of waiting does not count while paused, so playback starts again at 300 ms.
    EXPECT_NEAR(speakers.last().startMs, 300, 1);
    speakers.runtime->advance(100);
    SoundPlayer::stopChannel("music");
    SoundPlayer::playChannel("music");
    EXPECT_EQ(speakers.last().startMs, 0);
}

TEST(SoundPlayer, GlobalMuteRegistersNewSoundsSilentUnlessNoMute) {
    Speakers speakers;
    SoundPlayer::mute(true, "");
    EXPECT_TRUE(SoundPlayer::isMuted());
    SoundPlayer::play(WIN);
    EXPECT_EQ(speakers.count(), 0U);

    // The last argument exempts the sound from the mute when it is registered and played;
    // updateMute below silences it all the same.
    SoundPlayer::play("sound/ui/notification.mp3", 1, false, "", true);
    ASSERT_EQ(speakers.count(), 1U);
    EXPECT_EQ(speakers.last().volume, 1);
    SoundPlayer::updateMute();
    EXPECT_EQ(speakers.last().volume, 0);
}

TEST(SoundPlayer, MutingTakesEffectAtUpdateAndUnmutingWhereTheMusicHasGot) {
    Speakers speakers;
    SoundPlayer::play(MUSIC, 0.8, true, "music");
    SoundPlayer::mute(true, "");
    EXPECT_EQ(speakers.last().volume, 0.8);
    SoundPlayer::updateMute();
    EXPECT_EQ(speakers.last().volume, 0);
    // The voice runs on at volume 0, so unmuting 500 ms later finds the music halfway through its
    // 1000 ms pass without a new voice.
    EXPECT_FALSE(speakers.last().stopped);
    speakers.runtime->advance(500);
    SoundPlayer::mute(false, "");
    SoundPlayer::updateMute();
    EXPECT_EQ(speakers.count(), 1U);
    EXPECT_EQ(speakers.last().volume, 0.8);
    EXPECT_NEAR(SoundPlayer::get(MUSIC)->progress(), 0.5, 0.01);
}

TEST(SoundPlayer, AMutedLoopStopsAtTheEndOfItsPassAndAReplayDoesNotWakeIt) {
    Speakers speakers;
    SoundPlayer::play(MUSIC, 1, true, "music");
    SoundPlayer::mute(true, "");
    SoundPlayer::updateMute();
    // Unmuted, the channel would restart its sound, but under the mute the old voice stops and no
    // new one starts. Unmuting does not bring it back either: three passes of time go by in
    // silence until playChannel starts a second voice.
    SoundPlayer::play(MUSIC, 1, true, "music");
    EXPECT_TRUE(speakers.last().stopped);
    EXPECT_FALSE(SoundPlayer::get(MUSIC)->isPlaying());
    SoundPlayer::mute(false, "");
    SoundPlayer::updateMute();
    speakers.runtime->advance(3000);
    EXPECT_EQ(speakers.count(), 1U);
    SoundPlayer::playChannel("music");
    EXPECT_EQ(speakers.count(), 2U);
}

TEST(SoundPlayer, MutesAFolderButNotItsParentOrChildren) {
    Speakers speakers;
    // A folder mute reaches only the files directly in it: not sound/ui/extra below, nor sound/ui
    // and sound/game from "sound" above. isMuted speaks of the mute of everything, so it stays
    // false.
    SoundPlayer::mute(true, "sound/ui/");
    SoundPlayer::mute(true, "sound");
    EXPECT_FALSE(SoundPlayer::isMuted());
    SoundPlayer::play(WIN);
    SoundPlayer::play(TIMEOUT);
    SoundPlayer::play("sound/ui/extra/click.mp3");
    (void)speakers.runtime.takeWarnings();
    SoundPlayer::updateMute();
    EXPECT_TRUE(SoundPlayer::get(WIN)->mute());
    EXPECT_FALSE(SoundPlayer::get(TIMEOUT)->mute());
    EXPECT_FALSE(SoundPlayer::get("sound/ui/extra/click.mp3")->mute());

    // Lifting the mute of everything also forgets the folder mute, so the win sound is no longer
    // muted.
    SoundPlayer::mute(true, "");
    SoundPlayer::mute(false, "");
    SoundPlayer::updateMute();
    EXPECT_FALSE(SoundPlayer::get(WIN)->mute());
}

TEST(SoundPlayer, AnAudibleLoopWrapsUntilItsChannelStops) {
    Speakers speakers;
    SoundPlayer::play("sound/game/shuriken_fly.mp3", 0.7, true, "weapon_fly");
    speakers.runtime->advance(2500);
    EXPECT_TRUE(SoundPlayer::get("sound/game/shuriken_fly.mp3")->isPlaying());
    SoundPlayer::stopChannel("weapon_fly");
    EXPECT_TRUE(speakers.last().stopped);
    speakers.runtime->advance(2000);
    EXPECT_EQ(speakers.count(), 1U);
}

TEST(SoundPlayer, AnAudibleLoopCompletesEachPass) {
    struct Case {
        const char* name;
        bool loopOffAtSecondPass;
        int completes;
        bool playing;
    };
    const Case cases[] = {
        {"wraps on after each pass", false, 3, true},
        {"the loop turned off by the listener ends it there", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Speakers speakers;
        SoundPlayer::play(MUSIC, 1, true, "music");
        EasySound& music = *SoundPlayer::get(MUSIC);
        int completes = 0;
        music.addEventListener(EasySound::SOUND_COMPLETE, [&] {
            ++completes;
            // The listener runs before the sound decides whether to wrap, so turning the loop off
            // here still ends it with this pass. Ends fall at 1000, 2000 and 3000 ms, three within
            // 3500; with the loop off at the second there are two.
            if (c.loopOffAtSecondPass && completes == 2) {
                music.setLoop(false);
            }
        });
        speakers.runtime->advance(3500); // Passes of 1000 ms.
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(music.isPlaying(), c.playing);
        EXPECT_EQ(speakers.count(), 1U) << "one playback, with no gap between passes";
        EXPECT_EQ(speakers.last().stopped, !c.playing);
        // The listener refers to locals that are destroyed before speakers, so the sound is
        // stopped while they still exist.
        SoundPlayer::stopChannel("music");
    }
}

// The sizes in the version 2.3 tag follow from the title: one encoding byte and five letters make
// 6, and the 10 bytes of frame header bring the tag to 16. A title of another length needs both
// changed.
TEST(SoundPlayer, ASoundSendsTheTagsOfItsFile) {
    Speakers speakers;
    // A version 2.3 tag with a title, then a version 1 tag whose artist the file has nowhere else.
    std::string file = std::string("ID3\x03\0\0\0\0\0\x10", 10) + "TIT2" + std::string("\0\0\0\x06\0\0\0", 7) + "Gourd";
    std::string v1(128, '\0');
    // A version 1 tag is the last 128 bytes of a file, with 30 bytes of title after the mark,
    // which puts the artist at 3 + 30 = 33.
    v1.replace(0, 3, "TAG");
    v1.replace(33, 6, "Mambwe");
    v1[127] = '\xFF';
    file += std::string(400, '\x55') + v1;
    speakers.runtime.writeData("sound/ui/tagged.mp3", file);
    SoundPlayer::addSound("sound/ui/tagged.mp3", "tagged", true);
    EasySound& tagged = *SoundPlayer::get("tagged");
    std::vector<std::string> events;
    for (const std::string_view type :
         {EasySound::OPEN, EasySound::ID3, EasySound::PROGRESS, platform::Event::COMPLETE}) {
        tagged.addEventListener(type, [&events, type] { events.emplace_back(type); });
    }
    // The load events wait for the clock to be run, even by 0 ms, which is why listeners added
    // after addSound still get them.
    speakers.runtime->advance(0);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "id3", "progress", "complete"}));
    EXPECT_EQ(tagged.id3().songName, "Gourd");
    EXPECT_EQ(tagged.id3().artist, "Mambwe");

    // The shipped files have none.
    SoundPlayer::addSound(WIN, "win", true);
    int id3 = 0;
    SoundPlayer::get("win")->addEventListener(EasySound::ID3, [&] { ++id3; });
    speakers.runtime->advance(0);
    EXPECT_EQ(id3, 0);
}

TEST(SoundPlayer, ASoundEndsAndRewinds) {
    Speakers speakers;
    SoundPlayer::play(WIN);
    int ends = 0;
    SoundPlayer::get(WIN)->addEventListener(EasySound::SOUND_COMPLETE, [&] { ++ends; });
    speakers.runtime->advance(1100);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(SoundPlayer::get(WIN)->isPlaying());
    SoundPlayer::play(WIN);
    EXPECT_EQ(speakers.last().startMs, 0);
}

TEST(SoundPlayer, SeeksWithinTheSound) {
    Speakers speakers;
    SoundPlayer::addSound(WIN, "win", true);
    EasySound& sound = *SoundPlayer::get("win");
    // The argument is a fraction of the length, held between 0 and 1: 1.5 starts at 1000 ms and -1
    // at 0. The duration is in seconds.
    sound.gotoPercent(1.5);
    sound.play();
    EXPECT_EQ(speakers.last().startMs, 1000);
    sound.gotoPercent(-1);
    EXPECT_EQ(speakers.last().startMs, 0);
    EXPECT_EQ(sound.duration(), 1);
}

TEST(SoundPlayer, AFadeLeavesTheSoundPlayingInSilence) {
    Speakers speakers;
    SoundPlayer::play(MUSIC, 1, true, "music");
    SoundPlayer::tweenOut(MUSIC, 2);
    speakers.runtime->advance(1000);
    // Half of the 2 s fade has passed. The sound itself loops on past its 1000 ms and is still
    // playing when the volume reaches 0.
    EXPECT_NEAR(speakers.last().volume, 0.5, 0.02);
    speakers.runtime->advance(1100);
    EXPECT_EQ(speakers.last().volume, 0);
    EXPECT_TRUE(SoundPlayer::get(MUSIC)->isPlaying());
}

TEST(SoundPlayer, AMissingFileIsReportedOnceAndStaysSilent) {
    Speakers speakers;
    SoundPlayer::play("sound/ui/nothing.mp3");
    SoundPlayer::play("sound/ui/nothing.mp3");
    speakers.runtime->advance(100);
    // The two plays above come before any time passes and this one after; together they still give
    // one warning.
    SoundPlayer::play("sound/ui/nothing.mp3");
    speakers.runtime->advance(100);
    EXPECT_EQ(speakers.runtime.takeWarnings(), std::vector<std::string>{"url sound/ui/nothing.mp3 has not been found"});
    EXPECT_EQ(speakers.count(), 0U);
}

TEST(SoundPlayer, RefusesUnknownKeysAndBadBindings) {
    Speakers speakers;
    EXPECT_EQ(errorOf([] { SoundPlayer::changeVolume("sound/x.mp3", 1); }), "sound sound/x.mp3 doesn't exist");
    EXPECT_EQ(errorOf([] { SoundPlayer::addSoundEvent(nullptr, "click", WIN); }), "item is null (arg1)");

    platform::EventDispatcher button;
    SoundPlayer::addSoundEvent(&button, "click", WIN);
    EXPECT_EQ(errorOf([&] { SoundPlayer::addSoundEvent(&button, "click", WIN); }),
              "a sound event has allready been added with item " + button.toString() +
                  ", _event click, and key sound/ui/win.mp3");
    // A second key for the same event never plays.
    SoundPlayer::addSoundEvent(&button, "click", TIMEOUT);
    button.dispatchEvent("click");
    ASSERT_EQ(speakers.count(), 1U);
    EXPECT_EQ(speakers.last().path, WIN);
}

TEST(SoundPlayer, ClickCommandsReachItByName) {
    Speakers speakers;
    // The commands are static, so no target object is passed; the arguments arrive as loose values
    // in the order of the direct call.
    SoundPlayer::reflection().callCommand(nullptr, "play", {std::string(WIN), 0.5});
    ASSERT_EQ(speakers.count(), 1U);
    EXPECT_EQ(speakers.last().volume, 0.5);
    SoundPlayer::reflection().callCommand(nullptr, "mute", {true, ""});
    EXPECT_TRUE(SoundPlayer::isMuted());
}

} // namespace
} // namespace tamblor::framework
