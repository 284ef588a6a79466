// The screen draws again only what changed, and the picture is the same as one drawn whole: a match of the first
// level, checked frame by frame from its first turn to its result.
#include "journey_support.hpp"
#include "platform/runtime.hpp"
#include "platform/screen.hpp"
#include "platform/stage.hpp"
#include "support/draw_list_text.hpp"

#include <algorithm>
#include <span>

namespace tamblor::journeys {
namespace {

/// The lines of `InProcess`, except that a wait runs its frames one by one, and after each compares the picture
/// drawn in parts with one drawn whole, or only records the frame's draw list.
class Checked final {
public:
    explicit Checked(bool listsOnly = false) : _listsOnly(listsOnly) {}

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
        if (_listsOnly) {
            recordList(stage);
            return;
        }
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
        for (int y = 0; y < b.height(); ++y) {
            for (const platform::Argb pixel : std::span(b.row(y), std::size_t(b.width()))) {
                pixelsHash = (pixelsHash ^ pixel) * 0x100000001B3ULL;
            }
        }
        ++frames;
        redrawnPixels.push_back(redrawn);
    }

    /// Folds the frame's list, as text, into `listsHash` (FNV-1a, the same on every machine).
    void recordList(const platform::Stage& stage) {
        const platform::PixelRect whole{0, 0, stage.stageWidth(), stage.stageHeight()};
        platform::DrawList list;
        platform::Painter::record(stage.scene(), {}, whole, list);
        platform::Painter::record(stage, {}, whole, list);
        for (const char c : _text(list)) {
            listsHash = (listsHash ^ std::uint8_t(c)) * 0x100000001B3ULL;
        }
        items += list.size();
        ++frames;
    }

    InProcess game;
    platform::Screen parts;
    int frames = 0;
    std::vector<std::int64_t> redrawnPixels; ///< Frame by frame.
    std::uint64_t listsHash = 0xCBF29CE484222325ULL;
    std::uint64_t pixelsHash = 0xCBF29CE484222325ULL; ///< Of every frame drawn whole, a pixel at a time.
    std::size_t items = 0;

private:
    bool _listsOnly;
    support::DrawListText _text;
};

/// The match that both tests play: a weak throw first, so that the bot has a turn and the camera follows its
/// flight too. @return the player's throws
std::size_t playMatch(Checked& checked) {
    checked.game.startFirstLevel();
    checked.compare();
    Plan plan = FIRST_LEVEL;
    plan.throws.insert(plan.throws.begin(), {140, 190, 300});
    std::size_t next = 0;
    EXPECT_TRUE(playUntilGameOver(checked, plan, next));
    checked.run("wait 2500");
    EXPECT_EQ(checked.game.driver.errors(), 0);
    return next;
}

TEST(RedrawJourney, APictureDrawnInPartsIsTheWholeOneThroughAMatch) {
    Checked checked;
    const std::size_t next = playMatch(checked);
    EXPECT_GT(checked.frames, 300);

    // Most frames of a match show little change: the leaves, the clouds, the aim or one flight.
    std::vector<std::int64_t> sorted = checked.redrawnPixels;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    const std::int64_t median = sorted[sorted.size() / 2];
    RecordProperty("median_redrawn_pixels", std::to_string(median));
    std::printf("%d frames, %zu throws, median %lld pixels, pixels hash %016llx\n", checked.frames, next,
                (long long)median, (unsigned long long)checked.pixelsHash);
    EXPECT_LT(median, 960 * 640 / 10);
    // What the match shows, frame by frame, pinned: a change to how the scene is drawn must show the same pictures.
    EXPECT_EQ(checked.pixelsHash, 0x91FD89E6D46BB726ULL);
}

// Every item of every frame's draw list through the match, pinned: a faster way of building the list must give the
// same one. The pin moves, deliberately, only with a change to what the match shows.
TEST(RedrawJourney, TheDrawListsOfAMatchAreThePinnedOnes) {
    Checked checked(true);
    playMatch(checked);
    std::printf("%d frames, %zu items, lists hash %016llx\n", checked.frames, checked.items,
                (unsigned long long)checked.listsHash);
    EXPECT_EQ(checked.listsHash, 0xBE1A6307B5D2D4A1ULL);
}

} // namespace
} // namespace tamblor::journeys
