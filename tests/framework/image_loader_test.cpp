/*
 * Follows groups of pictures through the static ImageLoader: pictures are queued under a group
 * name with add, loadGroup starts them, and the advancing clock lets them arrive. Progress and
 * completion come back as events, which Heard collects. Listeners have to be in place before
 * loadGroup, since a group with nothing left to load completes inside that call. Failures are seen
 * as warnings on the runtime and as events that do not come.
 */
#include "framework/image_loader.hpp"
#include "platform/picture_loader.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::TestRuntime;

/// A real picture of the shipped data.
constexpr std::string_view PICTURE = "atlas/atlas.png";

// Subscribes in its constructor and records what arrives. The listeners keep a pointer to this
// object, so it must stay where it was built, and not be moved or copied, while events can still
// be sent.
struct Heard {
    std::vector<std::string> completions;
    std::vector<double> progress;

    Heard() {
        ImageLoader::addEventListener(ImageLoaderEvent::COMPLETE, [this](platform::Event& event) {
            completions.push_back(dynamic_cast<ImageLoaderEvent&>(event).group);
        });
        ImageLoader::addEventListener(ImageLoaderEvent::PROGRESS, [this](platform::Event& event) {
            progress.push_back(dynamic_cast<ImageLoaderEvent&>(event).progress);
        });
    }
};

TEST(ImageLoader, LoadsAGroupInOrderAndCompletesOnce) {
    TestRuntime runtime;
    Heard heard;
    std::vector<std::shared_ptr<platform::PictureLoader>> loaders;
    for (int i = 0; i < 3; ++i) {
        loaders.push_back(std::make_shared<platform::PictureLoader>());
        ImageLoader::add(loaders.back(), PICTURE, "menu");
    }
    // A second group is queued but never started, to show that loading one group leaves the others
    // alone.
    ImageLoader::add(std::make_shared<platform::PictureLoader>(), PICTURE, "other");
    EXPECT_FALSE(ImageLoader::isGroupLoaded("menu"));
    ImageLoader::loadGroup("menu");
    EXPECT_TRUE(heard.completions.empty());
    runtime->advance(1000);
    EXPECT_EQ(heard.completions, std::vector<std::string>{"menu"});
    for (const auto& loader : loaders) {
        EXPECT_TRUE(loader->content());
    }
    EXPECT_TRUE(ImageLoader::isGroupLoaded("menu"));
    EXPECT_FALSE(ImageLoader::isGroupLoaded("other"));
    for (std::size_t i = 1; i < heard.progress.size(); ++i) {
        EXPECT_GT(heard.progress[i], heard.progress[i - 1]);
    }

    // Already loaded: it completes inside the call.
    ImageLoader::loadGroup("menu");
    EXPECT_EQ(heard.completions.size(), 2U);
}

TEST(ImageLoaderEvent, ItsTextFormListsItsGroup) {
    const ImageLoaderEvent event(ImageLoaderEvent::COMPLETE, "menu");
    EXPECT_EQ(event.toString(), "[ImageLoaderEvent type=\"ImageLoaderEvent_COMPLETE\" group=\"menu\" bubbles=false "
                                "cancelable=false eventPhase=atTarget]");
    const platform::Event& held = event;
    EXPECT_EQ(held.toString(), event.toString()) << "also where it is held as any event, as a listener holds it";
}

// A name that was never queued does not exist, yet counts as loaded because nothing is waiting.
// Its completion carries groupInit instead of the name asked for, so a listener cannot recognise
// the group from the event.
TEST(ImageLoader, AnUnknownGroupCompletesAtOnceAsTheStartUpGroup) {
    TestRuntime runtime;
    Heard heard;
    EXPECT_FALSE(ImageLoader::groupExists("popup"));
    EXPECT_TRUE(ImageLoader::isGroupLoaded("popup"));
    ImageLoader::loadGroup("popup");
    EXPECT_EQ(heard.completions, std::vector<std::string>{"groupInit"});
    runtime->advance(500);
    EXPECT_TRUE(heard.progress.empty());
}

// The missing picture sits between two good ones. The first may still report progress, the failure
// ends the group with a single warning, and the third is never loaded, so no completion follows.
TEST(ImageLoader, AFailedPictureStopsItsGroup) {
    TestRuntime runtime;
    Heard heard;
    auto later = std::make_shared<platform::PictureLoader>();
    ImageLoader::add(std::make_shared<platform::PictureLoader>(), PICTURE, ImageLoader::GROUP_INIT);
    ImageLoader::add(std::make_shared<platform::PictureLoader>(), "images/none.png", ImageLoader::GROUP_INIT);
    ImageLoader::add(later, PICTURE, ImageLoader::GROUP_INIT);
    ImageLoader::loadGroup(ImageLoader::GROUP_INIT);
    runtime->advance(1000);
    EXPECT_THAT(runtime.takeWarnings(),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr("ChargeurXMLManager.onIOError"),
                                                    testing::HasSubstr("images/none.png"))));
    EXPECT_TRUE(heard.completions.empty());
    EXPECT_FALSE(later->content());
    EXPECT_LE(heard.progress.size(), 1U);
}

TEST(ImageLoader, AGroupStartedFromACompletionReportsItsProgress) {
    TestRuntime runtime;
    Heard heard;
    ImageLoader::add(std::make_shared<platform::PictureLoader>(), PICTURE, "first");
    // The second group stops at its missing picture, with half of it in.
    ImageLoader::add(std::make_shared<platform::PictureLoader>(), PICTURE, "second");
    ImageLoader::add(std::make_shared<platform::PictureLoader>(), "images/none.png", "second");
    // Starts the next group while the completion of the first is still being sent. Its progress
    // must count its own pictures: one of two gives 0.5. The first group, with a single picture,
    // adds no progress entry.
    ImageLoader::addEventListener(ImageLoaderEvent::COMPLETE, [](platform::Event& event) {
        if (dynamic_cast<ImageLoaderEvent&>(event).group == "first") {
            ImageLoader::loadGroup("second");
        }
    });
    ImageLoader::loadGroup("first");
    runtime->advance(1000);
    EXPECT_EQ(heard.completions, std::vector<std::string>{"first"});
    EXPECT_EQ(heard.progress, std::vector<double>{0.5});
    EXPECT_EQ(runtime.takeWarnings().size(), 1U);
}

// Queues the same address twice: the total counts both, while the second figure counts the address
// once, and each picture still gets its own line.
TEST(ImageLoader, ReportsSizesCountingEachAddressOnce) {
    TestRuntime runtime;
    std::vector<std::string> lines;
    // The sink writes into the local list by reference, so the previous one is put back before the
    // list goes out of scope.
    const TraceSink previous = setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    ImageLoader::setDisplayReports(true);
    auto first = std::make_shared<platform::PictureLoader>();
    ImageLoader::add(first, PICTURE, "twice");
    ImageLoader::add(std::make_shared<platform::PictureLoader>(), PICTURE, "twice");
    ImageLoader::loadGroup("twice");
    runtime->advance(500);
    setTraceSink(previous);
    const double kb = platform::roundHalfUp(static_cast<double>(first->byteCount()) / 1024);
    const std::string size = platform::numberToText(kb);
    // The total is rounded once from the doubled byte count, not doubled after rounding. For
    // example, 1300 bytes round to 1, but 2600 bytes are 2.54 and round to 3, not 2.
    const std::string total =
        platform::numberToText(platform::roundHalfUp(2 * static_cast<double>(first->byteCount()) / 1024));
    EXPECT_THAT(lines, testing::ElementsAre("COMPLETE", std::string(43, '_'),
                                            "ImageLoader, group \"twice\", total size : " + total +
                                                " ko,  no doublon : " + size,
                                            "   -- " + size + " ko   atlas/atlas.png",
                                            "   -- " + size + " ko   atlas/atlas.png", std::string(43, '_')));
}

} // namespace
} // namespace tamblor::framework
