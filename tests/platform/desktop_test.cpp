/*
 * Runs the desktop display, sound, keyring and file dialog against a process environment that each
 * test arranges before it makes its runtime. SDL's disk driver writes the sound to a file, the
 * keyring meets a socket that does not reply, and the dialog starts a script from the path, so the
 * outcome can be read back as bytes or text. Results that take time are polled for with
 * `support::eventually`. Variables belong to the whole process and stay set for later tests unless
 * a test puts them back.
 */
#include "platform/desktop/desktop_services.hpp"
#include "platform/files.hpp"
#include "platform/host.hpp"
#include "platform/sound.hpp"
#include "platform/stage.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"
#include "support/virtual_display.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>

namespace tamblor::platform {
namespace {

using support::TestRuntime;

constexpr const char* BEEP = "sound/game/bip_grenade.mp3";

TEST(Desktop, NoDisplayIsOneLineAndAFailure) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    testing::internal::CaptureStderr();
    // The callback fails the test if it is reached: without a display the program has to end with
    // 1 before it hands over a stage.
    EXPECT_EQ(Runtime::runProgram({.window = Settings::Window::Fitted}, [](Stage&) { FAIL(); }), 1);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("tamblor: cannot open a display[^\n]*\n"));
}

TEST(Desktop, SoundReachesTheDevice) {
    const support::TemporaryFolder folder;
    const std::string recording = folder.path() + "/sound.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    TestRuntime runtime({.sound = makeDesktopSound()});
    const Sound sound(BEEP);
    EXPECT_THAT(sound.lengthMs(), testing::AllOf(testing::Gt(20), testing::Lt(1000)));
    const auto playback = sound.play(0, 1);
    EXPECT_TRUE(support::eventually(
        [&] { return Files::readAnywhere(recording).value_or("").find_first_not_of('\0') != std::string::npos; }));

    EXPECT_EQ(Sound("sound/none.mp3").play(0, 1), nullptr);
    EXPECT_THAT(runtime.takeWarnings(), testing::ElementsAre(testing::HasSubstr("sound/none.mp3")));
}

TEST(Desktop, TheMusicStreamsAndIsDecodedOnlyWhileHeard) {
    const support::TemporaryFolder folder;
    const std::string recording = folder.path() + "/sound.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    TestRuntime runtime({.sound = makeDesktopSound()});
    const Sound music("sound/game/tamblor_game.mp3");
    EXPECT_THAT(music.lengthMs(), testing::AllOf(testing::Gt(40'000), testing::Lt(70'000)));
    const auto recorded = [&] { return Files::readAnywhere(recording).value_or(""); };

    // Far into the file, muted: the device gets silence.
    const auto playback = music.play(30'000, 0);
    ASSERT_NE(playback, nullptr);
    ASSERT_TRUE(support::eventually([&] { return recorded().size() > 40'000; }));
    // Read while the volume is still 0, so all bytes before this offset were recorded muted, and
    // the later search for sound starts from it.
    const std::size_t silent = recorded().size();
    EXPECT_EQ(recorded().substr(0, silent).find_first_not_of('\0'), std::string::npos);
    // Heard from where it has got to.
    playback->setVolume(1);
    EXPECT_TRUE(support::eventually([&] { return recorded().find_first_not_of('\0', silent) != std::string::npos; }));
}

TEST(Desktop, NoSoundDeviceIsOnlySilence) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    const TestRuntime runtime({.sound = makeDesktopSound()});
    EXPECT_NE(Sound(BEEP).play(0, 1), nullptr);
}

TEST(Desktop, AKeyringThatNeverAnswersCountsAsNone) {
    // A bus that takes the connection and says nothing.
    const support::TemporaryFolder folder;
    // The rest of the path is zeroed here. The copy below writes no terminator and stops one byte
    // short of the array, so the path stays terminated.
    sockaddr_un address{AF_UNIX, ""};
    (folder.path() + "/bus").copy(address.sun_path, sizeof address.sun_path - 1);
    const int bus = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(bus, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing calls `accept`; the backlog alone lets a client connect, after which it waits for an
    // answer that does not come.
    ASSERT_EQ(listen(bus, 4), 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", (std::string("unix:path=") + address.sun_path).c_str(), 1);

    TestRuntime runtime({.keyring = makeDesktopKeyring()});
    std::vector<std::string> answers;
    const auto note = [&](const std::optional<std::string>& secret) { answers.push_back(secret.value_or("none")); };
    Host::keyring().lookup("account", note);
    runtime->advance(2000);
    // The bus is still silent, so the lookup that follows can get this value only from what the
    // runtime itself remembers.
    Host::keyring().store("account", "secret");
    Host::keyring().lookup("account", note);
    runtime->advance(0);
    EXPECT_THAT(answers, testing::ElementsAre("none", "secret"));
}

TEST(Desktop, TheFileDialogGetsItsFilterWithoutAShell) {
    const support::TemporaryFolder folder;
    // The script prints its second argument, which becomes the chosen file. That `$(pictures)`
    // comes back unexpanded shows that no shell read the command line.
    std::filesystem::permissions(folder.write("zenity", "#!/bin/sh\necho \"$2\"\n"), std::filesystem::perms::owner_all);
    // Put back at the end: the tests after this one in the same process start Xvfb from the path.
    const std::string path = std::getenv("PATH");
    // A shared pointer calls its deleter even when it holds null, so the path is restored also
    // when an `ASSERT` returns early.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { setenv("PATH", path.c_str(), 1); });
    setenv("PATH", folder.path().c_str(), 1);
    TestRuntime runtime({.filePicker = makeDesktopFilePicker()});
    std::string chosen;
    const Pending dialog =
        Host::filePicker().choose("$(pictures)", {"*.png", "*.jpg"}, [&](const std::string& file) { chosen = file; });
    // The comma runs the runtime for a while first, then looks whether the callback has been given
    // a file.
    ASSERT_TRUE(support::eventually([&] { return runtime->advance(100), !chosen.empty(); }));
    EXPECT_EQ(chosen, "--file-filter=$(pictures) | *.png *.jpg");
}

TEST(Host, OpensOnlyWebAndStoreAddresses) {
    const auto browser = std::make_shared<support::BrowserRecorder>();
    const TestRuntime runtime({.browser = browser});
    for (const char* url : {"", "file:///etc/passwd", "--help", "https://a.example/", "market://details?id=a"}) {
        Host::openUrl(url);
    }
    EXPECT_THAT(browser->urls, testing::ElementsAre("https://a.example/", "market://details?id=a"));
}

} // namespace
} // namespace tamblor::platform
