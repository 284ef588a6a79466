/*
 * Checks file loading, error messages for bad data, picture sizes read from headers, and saved
 * store files. Each test first builds a TestRuntime, in whose data and store folders the later
 * calls work. Loads report once the runtime's clock is advanced, while decoding, parsing and
 * storing answer directly by return value or exception.
 */
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "platform/store_file.hpp"
#include "platform/texture_atlas.hpp"
#include "platform/xml.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

namespace tamblor::platform {
namespace {

namespace fs = std::filesystem;
using support::errorOf;
using support::TestRuntime;
using testing::StartsWith;

TEST(Files, LoadReportsLaterAndStaysInsideTheData) {
    TestRuntime runtime;
    runtime.writeData("a.txt", "alpha");
    runtime.writeData("../secret.txt", "secret");
    std::vector<std::string> log;
    const auto note = [&](const Files::Result& file) { log.push_back(file.content.value_or(file.error)); };
    // The query after the question mark plays no part in the lookup, so the first path finds
    // a.txt. The second file was written above, yet it is reported missing like the absolute path.
    for (const char* path : {"a.txt?nocache=1", "../secret.txt", "/etc/passwd"}) {
        Files::load(path, note).detach();
    }
    Files::load("a.txt", note).cancel();
    EXPECT_TRUE(log.empty());
    runtime->advance(0);
    EXPECT_THAT(log, testing::ElementsAre("alpha", "../secret.txt: no such file", "/etc/passwd: no such file"));
}

TEST(Files, BadDataIsNamed) {
    TestRuntime runtime;
    runtime.writeData("cut.png", Files::read("icon.png").substr(0, 100));
    runtime.writeData("wide.xml", "<atlas>\n<texture name='a' x='0' y='0' width='9999' height='1'/></atlas>");
    EXPECT_THAT(errorOf([] { (void)Bitmap::load("cut.png"); }), StartsWith("cut.png: "));
    EXPECT_EQ(errorOf([] { (void)Bitmap::load("wide.xml"); }), "wide.xml: not a PNG or JPEG picture");
    EXPECT_EQ(errorOf([] { TextureAtlas("icon.png", "wide.xml"); }), "wide.xml:2: <texture> lies outside the picture");
    EXPECT_THAT(errorOf([] { XmlDocument("<a>\n\n<b></a>", "x.xml"); }), StartsWith("x.xml:3: malformed XML"));

    std::string deep;
    for (int i = 0; i < 1000; ++i) {
        deep = "<a>" + deep + "</a>";
    }
    EXPECT_EQ(errorOf([&] { XmlDocument(deep, "x.xml"); }), "x.xml:1: <a> is nested too deeply");
}

TEST(Bitmap, ReadsTheDeclaredSizeFromTheHeaderAlone) {
    TestRuntime runtime;
    const std::string png = Files::read("icon.png");
    const BitmapPtr icon = Bitmap::decode(png, "icon.png");
    // A start of frame after an application segment: 8-bit samples, 640 high, 12000 wide.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC2\x00\x0B\x08\x02\x80\x2E\xE0\x01\x01\x11\x00", 21);
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    // In a PNG, 8 signature bytes, 8 of chunk length and type, 4 of width and 4 of height make 24.
    // Cut at 20, the height is missing and no size is given.
    const Case cases[] = {
        {"a PNG, cut after its header", png.substr(0, 24), std::pair(icon->width(), icon->height())},
        {"a JPEG header", jpeg, std::pair(12000, 640)},
        {"a JPEG cut before its frame", jpeg.substr(0, 14), std::nullopt},
        {"a PNG without its header", png.substr(0, 20), std::nullopt},
        {"neither", "<html>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bitmap::declaredSize(c.bytes), c.size);
    }
}

TEST(StoreFile, IsPrivateAndStaysInItsFolder) {
    TestRuntime runtime;
    const StoreFile file("tamblor_cookie/../x");
    EXPECT_EQ(file.read(), std::nullopt);
    ASSERT_TRUE(file.write("one"));
    // Slashes and dots are percent-encoded, so /../x becomes part of one file name instead of a
    // way up the folder tree.
    EXPECT_EQ(file.path(), runtime->settings().storeFolder + "/tamblor_cookie%2F%2E%2E%2Fx.json");
    EXPECT_EQ(file.read(), "one");
    EXPECT_EQ(fs::status(file.path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(StoreFile, NeverOverwritesWhatItSetAside) {
    TestRuntime runtime;
    const StoreFile file("store");
    for (const char* content : {"first", "second"}) {
        file.write(content);
        // The first round takes the suffix .damaged; the second finds it in use and takes
        // .damaged2, so both contents stay readable.
        file.setAside();
    }
    EXPECT_EQ(Files::readAnywhere(file.path() + ".damaged"), "first");
    EXPECT_EQ(Files::readAnywhere(file.path() + ".damaged2"), "second");
    EXPECT_EQ(runtime.takeWarnings().size(), 2U);
}

TEST(StoreFile, AFailedSaveOnlyLogs) {
    // /dev/null is not a directory, so no store folder can exist below it and the write fails.
    TestRuntime runtime({.storeFolder = "/dev/null/store"});
    EXPECT_FALSE(StoreFile("store").write("lost"));
    EXPECT_EQ(runtime.takeWarnings().size(), 1U);
}

TEST(StoreFile, SurvivesBeingKilledWhileSaving) {
    TestRuntime runtime;
    const StoreFile file("store");
    // Length and letter both differ, so a truncated or mixed file equals neither version.
    const std::string versions[] = {std::string(300'000, 'a'), std::string(200'000, 'b')};
    file.write(versions[0]);
    for (int round = 1; round <= 20; ++round) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // The child never leaves this loop, so it can't run on into the remaining tests.
            for (unsigned i = 0;; ++i) { // until the parent kills it
                file.write(versions[i % 2]);
            }
        }
        // The wait grows from 300 to 6000 microseconds, so the kills can land at different points
        // of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        kill(saver, SIGKILL);
        // Waits until the child is gone, so it can't be writing while the file is read.
        waitpid(saver, nullptr, 0);
        const std::optional<std::string> content = file.read();
        ASSERT_TRUE(content == versions[0] || content == versions[1]) << round;
    }
}

} // namespace
} // namespace tamblor::platform
