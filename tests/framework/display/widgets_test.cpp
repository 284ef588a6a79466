/*
 * Drives the text, skin, frame animation and parallax widgets through their public calls and
 * checks what they show. Where a test needs timers, data or the stage, it creates a TestRuntime
 * first and then moves the simulated clock itself, by milliseconds with advance or by display
 * frames with advanceFrames, so nothing depends on real time. Results are read back from the
 * widget's own child nodes. The helpers slices and shownFrame turn those children into plain
 * values that can be compared.
 */
#include "framework/display/display_text.hpp"
#include "framework/display/parallax_child.hpp"
#include "framework/display/parallax_container.hpp"
#include "framework/display/skin.hpp"
#include "framework/display/sprite_anim.hpp"
#include "platform/bitmap.hpp"
#include "platform/class_info.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using support::TestRuntime;

// The three symbols differ in the fields they offer: TwoTexts has both, OneText lacks _tf2 and
// Spinner has no text at all, so each missing-field error can be provoked. Spinner's 8 x 8 box
// also serves as the display object that a skin stretches.
constexpr std::string_view LIBRARY = R"(<library>
    <symbol name="TwoTexts"><text name="_tf" width="60" height="20"/><text name="_tf2" width="60" height="20"/></symbol>
    <symbol name="OneText"><text name="_tf" width="60" height="20"/></symbol>
    <symbol name="Spinner"><rect x="-4" y="-4" width="8" height="8"/></symbol>
</library>)";

TEST(DisplayText, BlinksBetweenItsTwoFields) {
    TestRuntime runtime;
    runtime.writeData("library/library.xml", LIBRARY);
    DisplayText text;
    text.setProperty("template", "TwoTexts");
    text.setProperty("text", "+120");
    text.setProperty("blinkTime", 0.5);
    text.initDisplayText();
    const auto holder = std::dynamic_pointer_cast<platform::Container>(text.childAt(0));
    const auto first = holder->requireChild<platform::TextField>("_tf");
    const auto second = holder->requireChild<platform::TextField>("_tf2");
    EXPECT_EQ(first->text(), "+120");
    EXPECT_EQ(second->text(), "+120");
    // Each state is recorded before the clock moves, so the samples are taken at 0, 500 and 1000
    // ms. With a blinkTime of 0.5 seconds the visible field swaps between one sample and the next,
    // and both fields hold the same text throughout.
    std::vector<std::pair<bool, bool>> shown;
    for (int i = 0; i < 3; ++i) {
        shown.emplace_back(first->visible(), second->visible());
        runtime->advance(500);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}}));

    text.updateDisplayText(); // Without a new text nothing changes.
    // A new text is only remembered here. The fields keep showing the old one until
    // updateDisplayText runs.
    text.setText("-40");
    EXPECT_EQ(first->text(), "+120");
    text.updateDisplayText();
    EXPECT_EQ(first->text(), "-40");
    EXPECT_EQ(second->text(), "-40");
}

// Whether _tf2 is required depends on blinkTime: OneText fails once a blink time is set and passes
// without one. The last text also shows that updating is allowed when no text was ever given.
TEST(DisplayText, NeedsItsFields) {
    TestRuntime runtime;
    runtime.writeData("library/library.xml", LIBRARY);
    DisplayText blinking;
    blinking.setTemplate("OneText");
    blinking.setBlinkTime(0.2);
    EXPECT_EQ(errorOf([&] { blinking.initDisplayText(); }),
              "DisplayText must contain '_tf2' (because blinkTime is set)");
    DisplayText wrong;
    wrong.setTemplate("Spinner");
    EXPECT_EQ(errorOf([&] { wrong.initDisplayText(); }), "DisplayText must contain '_tf'");
    DisplayText plain;
    plain.setTemplate("OneText");
    plain.initDisplayText();
    plain.updateDisplayText();
}

/// A bitmap class of 30 x 30 that a skin can name.
const platform::ClassInfo& skinBitmap() {
    // The static local is built on the first call and lives until the program ends, so the
    // reference returned here stays valid and each call hands the catalog the same object.
    static const platform::ClassInfo info = [] {
        platform::ClassInfo made("tests.SkinBitmap", &platform::Bitmap::reflection());
        made.setFactory([] { return std::make_shared<platform::Bitmap>(30, 30, 0xFF000000); });
        return made;
    }();
    platform::ClassCatalog::add(info);
    return info;
}

/// Where each slice of the skin lies, in the order of its children.
std::vector<platform::Rect> slices(const Skin& skin) {
    std::vector<platform::Rect> places;
    // Children that are not pictures are left out. Places are measured in the skin's own
    // coordinates; for a nine-part skin they come row by row, which makes index 4 the middle.
    for (const platform::NodePtr& child : skin.children()) {
        if (dynamic_cast<const platform::Picture*>(child.get())) {
            places.push_back(child->boundsIn(skin));
        }
    }
    return places;
}

// Insets of 10 cut the 30 x 30 bitmap into nine parts. The corners keep their 10 x 10 size, and
// the rest takes what is left: at 100 x 50 the middle is 100 - 20 = 80 wide and 50 - 20 = 30 high.
TEST(Skin, StretchesItsEdgesAndMiddle) {
    const TestRuntime runtime;
    (void)skinBitmap();
    Skin skin;
    skin.setTemplate("tests.SkinBitmap");
    for (const char* side : {"top", "left", "bottom", "right"}) {
        skin.setProperty(side, 10);
    }
    skin.init();
    EXPECT_EQ(skin.resizeObject(), LayoutSprite::RESIZE_OBJECT_SELF);
    skin.resize(100, 50);
    EXPECT_EQ(slices(skin), (std::vector<platform::Rect>{{0, 0, 10, 10},
                                                         {10, 0, 80, 10},
                                                         {90, 0, 10, 10},
                                                         {0, 10, 10, 30},
                                                         {10, 10, 80, 30},
                                                         {90, 10, 10, 30},
                                                         {0, 40, 10, 10},
                                                         {10, 40, 80, 10},
                                                         {90, 40, 10, 10}}));
    // A width of 12 leaves 12 - 20 = -8 for the middle, which is held at 0. The unset height falls
    // back to the bitmap's 30, leaving 30 - 20 = 10.
    skin.resize(12, platform::UNSET);
    EXPECT_EQ(slices(skin)[4], (platform::Rect{10, 10, 0, 10})) << "too small: the middle shrinks to nothing";
    // 70.4 becomes 70, so the middle is 50 high. The earlier width of 12 is not kept: setting the
    // height alone goes back to the bitmap's 30, hence a middle 10 wide.
    skin.layout_resize_height(70.4);
    EXPECT_EQ(slices(skin)[4], (platform::Rect{10, 10, 10, 50})) << "the height rounds, the width is the bitmap's";
}

// With no inset set there are no edges to keep, so the skin holds a single picture that takes the
// full size. Unset sizes give the bitmap's own 30 x 30.
TEST(Skin, WithoutInsetsIsOneMiddle) {
    const TestRuntime runtime;
    (void)skinBitmap();
    Skin skin;
    skin.setTemplate("tests.SkinBitmap");
    skin.init();
    skin.resize(platform::UNSET, platform::UNSET);
    EXPECT_EQ(slices(skin), (std::vector<platform::Rect>{{0, 0, 30, 30}}));
    skin.resize(120, 40);
    EXPECT_EQ(slices(skin), (std::vector<platform::Rect>{{0, 0, 120, 40}}));
}

TEST(Skin, StretchesADisplayObject) {
    TestRuntime runtime;
    runtime.writeData("library/library.xml", LIBRARY);
    Skin skin;
    skin.setTemplate("Spinner");
    skin.init();
    // For a template that is a display object, the child itself is resized, here from 8 to 40
    // wide, instead of being cut into slices.
    skin.layout_resize_width(40);
    EXPECT_EQ(skin.childAt(0)->width(), 40);
    EXPECT_FALSE(skin.growsParent());

    Skin none;
    EXPECT_EQ(errorOf([&] { none.init(); }), "you must set Skin.template property");
}

// Each frame is a separate bitmap object, which shownFrame relies on. The widths run 20, 21, 22
// and so on, so a test can tell whose width the animation reports.
SpriteAnim::Frames frames(int count) {
    SpriteAnim::Frames list;
    for (int i = 0; i < count; ++i) {
        list.push_back(std::make_shared<platform::Bitmap>(20 + i, 40, 0xFF000000 + i));
    }
    return list;
}

/// Which frame the animation shows: its index, or -1 for none.
int shownFrame(const SpriteAnim& anim, const SpriteAnim::Frames& list) {
    const auto picture = std::dynamic_pointer_cast<platform::Picture>(anim.childAt(0));
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (picture->texture().bitmap() == list[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Plays three images over six display frames. curimg runs one ahead of the image on show: the
// looping case ends with image 2 showing and curimg at 3, and wraps only on the following advance.
// The end of a single run is noticed on the fourth advance, one after the last image.
TEST(SpriteAnim, PlaysItsFramesOnce) {
    struct Case {
        const char* name;
        bool loop;
        bool showLastImg;
        std::vector<int> shown;
        int completes;
        int curimgAfter;
    };
    const Case cases[] = {
        {"once", false, false, {0, 1, 2, -1, -1, -1}, 1, 0},
        {"keeping the last frame", false, true, {0, 1, 2, 2, 2, 2}, 1, 4},
        {"looping", true, false, {0, 1, 2, 0, 1, 2}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRuntime runtime;
        const auto list = frames(3);
        auto anim = std::make_shared<SpriteAnim>();
        anim->setListbmpd(list);
        anim->setLoop(c.loop);
        anim->setShowLastImg(c.showLastImg);
        int completes = 0;
        std::vector<int> curimgDuringComplete;
        // curimg is captured inside the listener because its value there is not the final one: in
        // the plain run it reads -1 during the event but 0 once the run is over.
        anim->addEventListener("complete", [&] {
            ++completes;
            curimgDuringComplete.push_back(anim->curimg());
        });
        anim->play();
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            runtime->advanceFrames(1);
            shown.push_back(shownFrame(*anim, list));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(anim->curimg(), c.curimgAfter);
        if (!c.loop && !c.showLastImg) {
            EXPECT_EQ(curimgDuringComplete, std::vector<int>{-1});
        }
    }
}

// At 3 images per second a tick comes about every 333.3 ms. The clock stands at 340 after the
// first tick, at 673 after the second (666.7) and at 2673 at the end, well past the fourth tick
// that finishes the run.
TEST(SpriteAnim, RunsOnItsOwnTimer) {
    TestRuntime runtime;
    const auto list = frames(3);
    SpriteAnim anim;
    anim.setListbmpd(list);
    anim.setProperty("fps", 3);
    int completes = 0;
    anim.addEventListener("complete", [&] { ++completes; });
    anim.play();
    runtime->advance(340);
    EXPECT_EQ(shownFrame(anim, list), 0);
    runtime->advance(333);
    EXPECT_EQ(shownFrame(anim, list), 1);
    runtime->advance(2000);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(shownFrame(anim, list), -1);
}

TEST(SpriteAnim, GoesToAFrame) {
    TestRuntime runtime;
    const auto list = frames(4);
    SpriteAnim anim;
    anim.setListbmpd(list);
    EXPECT_EQ(anim.width(), 20);
    EXPECT_EQ(anim.height(), 40);
    anim.gotoImg(2);
    EXPECT_EQ(shownFrame(anim, list), 2);
    // Playing resumes from the chosen image, and the first advance shows image 2 again before the
    // next one moves on to 3.
    anim.play();
    runtime->advanceFrames(1);
    EXPECT_EQ(shownFrame(anim, list), 2);
    runtime->advanceFrames(1);
    EXPECT_EQ(shownFrame(anim, list), 3);
    EXPECT_EQ(anim.width(), 20) << "the first frame's, whichever shows";

    anim.stop();
    // -1 is a legal position meaning no image. The advance after it still shows nothing but moves
    // curimg to 0, so image 0 would come with the next one.
    anim.gotoImg(-1);
    EXPECT_EQ(shownFrame(anim, list), -1);
    anim.play();
    runtime->advanceFrames(1);
    EXPECT_EQ(shownFrame(anim, list), -1) << "an advance at -1 shows nothing";
    EXPECT_EQ(anim.curimg(), 0);
}

TEST(SpriteAnim, RefusesBadSettings) {
    SpriteAnim anim;
    anim.setListbmpd(frames(2));
    // With two frames the accepted indexes are -1, 0 and 1, so these are the nearest values
    // outside on either side. A refused index leaves curimg where it was.
    for (const int bad : {-2, 2}) {
        EXPECT_EQ(errorOf([&] { anim.gotoImg(bad); }),
                  "index " + std::to_string(bad) + " is out of bounds (2 frames only)");
    }
    EXPECT_EQ(anim.curimg(), 0);
    // A fraction below 1 is refused just like zero, a negative rate other than -1 and the unset
    // value.
    for (const double bad : {0.0, 0.5, -3.0, platform::UNSET}) {
        EXPECT_EQ(errorOf([&] { anim.setFps(bad); }),
                  "wrong value for property fps (" + platform::numberToText(bad) + "), it must be -1 or positive");
    }
}

TEST(SpriteAnim, KeepsItsRateAfterARefusedOne) {
    TestRuntime runtime;
    const auto list = frames(2);
    SpriteAnim anim;
    anim.setListbmpd(list);
    EXPECT_FALSE(errorOf([&] { anim.setFps(0.5); }).empty());
    anim.play();
    runtime->advanceFrames(1);
    EXPECT_EQ(shownFrame(anim, list), 0) << "still one frame per display frame";
}

// Moves the pointer to the right edge and watches two layers with opposite zindex drift in
// opposite directions, while the child without a zindex stays at its offset.
TEST(ParallaxContainer, EasesItsChildrenAwayFromThePointer) {
    TestRuntime runtime;
    auto scene = std::make_shared<ParallaxContainer>();
    runtime->stage().addChild(scene);
    auto near = std::make_shared<ParallaxChild>();
    near->setOffsetx(100);
    near->setZindex(20);
    auto far = std::make_shared<ParallaxChild>();
    far->setOffsetx(100);
    far->setZindex(-20);
    auto still = std::make_shared<ParallaxChild>();
    still->setOffsetx(7);
    scene->addChild(near);
    scene->addChild(far);
    scene->addChild(still);
    scene->initParallax(runtime->stage());

    runtime->advanceFrames(3);
    EXPECT_EQ(near->x(), 100) << "the pointer has not moved yet";
    runtime->input().move({static_cast<double>(runtime->stage().stageWidth()), 0});
    std::vector<double> nearPlaces;
    std::vector<double> farPlaces;
    for (int i = 0; i < 10; ++i) {
        runtime->advanceFrames(1);
        nearPlaces.push_back(near->x());
        farPlaces.push_back(far->x());
    }
    // The places fit a step of a quarter of the remaining distance, towards 80 for near and 120
    // for far, rounded half up each time: 100 - 5 = 95, then 95 - 3.75 = 91.25, giving 91.
    // Rounding also ends the motion early: from 82 the next step gives 81.5, which rounds back to
    // 82.
    EXPECT_EQ(nearPlaces, (std::vector<double>{95, 91, 88, 86, 85, 84, 83, 82, 82, 82}));
    EXPECT_EQ(farPlaces, (std::vector<double>{105, 109, 112, 114, 116, 117, 118, 119, 119, 119}));
    EXPECT_EQ(still->x(), 7);

    // While deactivated the scene ignores the pointer's new place. Activating it again lets near
    // move on from 82, without a jump back to its offset.
    scene->state_deactivate();
    runtime->input().move({0, 0});
    runtime->advanceFrames(3);
    EXPECT_EQ(near->x(), 82) << "a hidden scene stands still";
    scene->state_activate();
    runtime->advanceFrames(1);
    EXPECT_GT(near->x(), 82);
}

TEST(ParallaxContainer, RefusesOtherChildrenAndBadEasing) {
    const TestRuntime runtime;
    ParallaxContainer scene;
    EXPECT_EQ(errorOf([&] { scene.addChild(std::make_shared<platform::Sprite>()); }),
              "ParallaxContainer can only contain ParallaxChild");
    // ralent must be strictly above 0, and an unset number counts as a wrong value too.
    for (const double bad : {0.0, -1.0, platform::UNSET}) {
        EXPECT_EQ(errorOf([&] { scene.setProperty("ralent", bad); }),
                  "wrong value for property ralent (" + platform::numberToText(bad) + "), it must be greater than 0");
    }
}

} // namespace
} // namespace tamblor::framework
