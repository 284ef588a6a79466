// The screen draws again only what changed, and the picture is the same as one drawn whole: a match of the first
// level, checked frame by frame from its first turn to its result.
#include "journey_support.hpp"
#include "platform/runtime.hpp"
#include "platform/screen.hpp"
#include "platform/stage.hpp"

#include <algorithm>

namespace tamblor::journeys {
namespace {

/// The lines of `InProcess`, except that a wait runs its frames one by one, and after each compares the picture
/// drawn in parts with one drawn whole.
class Checked final {
public:
    nlohmann::json run(const std::string& line) {
        if (line.starts_with("wait ")) {
            const int count = std::max(1, std::stoi(line.substr(5)) * 3 / 100);
            for (int i = 0; i < count && !::testing::Test::HasFailure(); ++i) {
                game.driver.runtime().advanceFrames(1);
                compare();
            }
            return {{"ok", true}};
        }
        return game.run(line);
    }
    [[nodiscard]] std::string popup() { return game.popup(); }
    [[nodiscard]] bool hasButton(const std::string& id) { return game.hasButton(id); }

    void compare() {
        const platform::Stage& stage = game.driver.runtime().stage();
        std::int64_t redrawn = 0;
        for (const platform::PixelRect& rect : parts.update(stage)) {
            redrawn += std::int64_t(rect.width) * rect.height;
        }
        platform::Screen whole;
        whole.update(stage);
        const platform::Bitmap& a = parts.frame();
        const platform::Bitmap& b = whole.frame();
        ASSERT_EQ(a.rect(), b.rect());
        for (int y = 0; y < a.height(); ++y) {
            const auto [left, right] = std::mismatch(a.row(y), a.row(y) + a.width(), b.row(y));
            ASSERT_EQ(left, a.row(y) + a.width())
                << "frame " << frames << ", at (" << left - a.row(y) << ", " << y << ") on " << game.popup();
        }
        ++frames;
        redrawnPixels.push_back(redrawn);
    }

    InProcess game;
    platform::Screen parts;
    int frames = 0;
    std::vector<std::int64_t> redrawnPixels; ///< Frame by frame.
};

TEST(RedrawJourney, APictureDrawnInPartsIsTheWholeOneThroughAMatch) {
    Checked checked;
    checked.game.startFirstLevel();
    checked.compare();
    // A weak throw first, so that the bot has a turn and the camera follows its flight too.
    Plan plan = FIRST_LEVEL;
    plan.throws.insert(plan.throws.begin(), {140, 190, 300});
    std::size_t next = 0;
    ASSERT_TRUE(playUntilGameOver(checked, plan, next));
    checked.run("wait 2500");
    EXPECT_EQ(checked.game.driver.errors(), 0);
    EXPECT_GT(checked.frames, 300);

    // Most frames of a match show little change: the leaves, the clouds, the aim or one flight.
    std::vector<std::int64_t> sorted = checked.redrawnPixels;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    const std::int64_t median = sorted[sorted.size() / 2];
    RecordProperty("median_redrawn_pixels", std::to_string(median));
    std::printf("%d frames, %zu throws, median %lld pixels\n", checked.frames, next, (long long)median);
    EXPECT_LT(median, 960 * 640 / 10);
}

} // namespace
} // namespace tamblor::journeys
