/*
 * Checks how an Image scales, crops and announces a picture, with a runtime that holds a small
 * symbol library and PNG bytes drawn by the test. Each case that loads sets the spinner, listeners
 * or fit mode first, starts the load, advances the clock and only then reads the outcome. Some
 * cases start the load directly on the loader, another goes through init and a named group that
 * has to be released. The size arithmetic is also checked alone, without a runtime.
 */
#include "framework/display/image.hpp"
#include "framework/image_loader.hpp"
#include "platform/bitmap.hpp"
#include "platform/picture.hpp"
#include "platform/picture_loader.hpp"
#include "support/temporary_folder.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tamblor::framework {
namespace {

using support::errorOf;
using support::TestRuntime;

constexpr std::string_view LIBRARY = R"(<library>
    <symbol name="Spinner"><rect x="-4" y="-4" width="8" height="8"/></symbol>
</library>)";

/// A picture of the test's own data, of that size.
void writePicture(TestRuntime& runtime, const std::string& path, int width, int height) {
    // The folder has to outlive the read below, since the bitmap can only be encoded through a
    // real file here. Once the bytes are handed to the runtime under the given path, the file is
    // no longer needed.
    const support::TemporaryFolder folder;
    const std::string file = folder.path() + "/picture.png";
    platform::Bitmap(width, height, 0xFF3366CC).savePng(file);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    runtime.writeData(path, bytes.str());
}

TEST(Image, FitsThePictureInItsBox) {
    struct Case {
        std::string_view mode;
        platform::Rect shown;
        bool masked;
    };
    // The 200 by 100 picture goes into a 100 by 100 box. CROP_FIT covers the box: the height sets
    // a scale of 1, the width stays 200 and centring gives x = (100 - 200) / 2 = -50, so a mask
    // cuts the sides. CROP_BORDER contains it: a scale of 100 / 200 gives 100 by 50, centred at y
    // = (100 - 50) / 2 = 25. The other modes leave the picture at the origin, unmasked.
    const Case cases[] = {
        {Image::CROP_FIT, {-50, 0, 200, 100}, true},      {Image::CROP_BORDER, {0, 25, 100, 50}, false},
        {Image::HOMOTETHY_WIDTH, {0, 0, 100, 50}, false}, {Image::HOMOTETHY_HEIGHT, {0, 0, 200, 100}, false},
        {Image::NONE, {0, 0, 200, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TestRuntime runtime;
        runtime.writeData("library/library.xml", LIBRARY);
        writePicture(runtime, "images/wide.png", 200, 100);
        auto image = std::make_shared<Image>();
        image->setProperty("resizeType", std::string(c.mode));
        image->setAnimloading("Spinner");
        std::vector<std::string> sent;
        // The listeners are in place before the load starts, and each captures its own copy of
        // type because the loop variable is gone when the event arrives. The shared list then
        // shows both the order and that neither event is sent twice.
        for (const auto type : {"complete", "resize"}) {
            image->addEventListener(type, [&sent, type] { sent.emplace_back(type); });
        }
        image->loader()->load("images/wide.png");
        runtime->advance(100);
        const auto& picture = image->loader()->content();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->boundsIn(*image), c.shown);
        EXPECT_EQ(image->loader()->mask() != nullptr, c.masked);
        EXPECT_TRUE(picture->smoothing());
        EXPECT_EQ(sent, (std::vector<std::string>{"complete", "resize"}));
        EXPECT_TRUE(image->loaded());
    }
}

TEST(Image, ReportsItsBoxOnlyWhenCropping) {
    const TestRuntime runtime;
    Image image;
    image.setBgcolor(0x000000);
    EXPECT_EQ(image.width(), 0) << "the drawn size: nothing is drawn before init";
    // A cropping mode makes the width read as the box, 100 by default, although still nothing is
    // drawn.
    image.setResizeType(Image::CROP_FIT);
    EXPECT_EQ(image.width(), 100);
    image.setWidth(64);
    EXPECT_EQ(image.width(), 64);
    EXPECT_EQ(image.layoutWidth(), 64);
    // A refused mode must leave the earlier one standing, which the next check reads back.
    EXPECT_EQ(errorOf([&] { image.setProperty("resizeType", "stretch"); }), "wrong value for param _resizetype");
    EXPECT_EQ(image.resizeType(), Image::CROP_FIT);
    EXPECT_EQ(errorOf([&] { image.init(); }), "param \"url\" must be set");
}

TEST(Image, WorksOutContainedAndCoveringSizes) {
    struct Case {
        bool cover;
        Dimensions picture;
        Dimensions box;
        Dimensions size;
    };
    // Containing takes the smaller of the two ratios, covering the larger. For 200 by 100 in 100
    // by 100 these are 0.5 and 1, giving 100 by 50 or 200 by 100. A small picture is enlarged too,
    // 40 by 40 becoming 80 by 80, and a box without width gives an empty size.
    const Case cases[] = {
        {false, {200, 100}, {100, 100}, {100, 50}}, {true, {200, 100}, {100, 100}, {200, 100}},
        {false, {50, 100}, {100, 100}, {50, 100}},  {true, {50, 100}, {100, 100}, {100, 200}},
        {false, {40, 40}, {80, 80}, {80, 80}},      {false, {40, 40}, {0, 80}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Image::fittedSize(c.cover, c.picture, c.box), c.size)
            << c.cover << " " << c.picture.width << "x" << c.picture.height;
    }
}

TEST(Image, WaitsForItsGroup) {
    TestRuntime runtime;
    runtime.writeData("library/library.xml", LIBRARY);
    writePicture(runtime, "images/wide.png", 200, 100);
    auto image = std::make_shared<Image>();
    image->setWidth(80);
    image->setHeight(40);
    image->setBgcolor(0x102030);
    image->setAnimloading("Spinner");
    image->setSrc("images/wide.png");
    image->setGroup("later");
    image->init();
    // The spinner is the last child, so it lies in front of the background, and it is centred in
    // the box: 80 / 2 = 40 and 40 / 2 = 20.
    const platform::NodePtr spinner = image->children().back();
    EXPECT_EQ(spinner->x(), 40);
    EXPECT_EQ(spinner->y(), 20);
    EXPECT_EQ(image->childAt(0)->localBounds(), (platform::Rect{0, 0, 80, 40})) << "the background, at the back";

    // Releasing another group must not start this picture, however long the clock runs.
    ImageLoader::loadGroup(ImageLoader::GROUP_INIT);
    runtime->advance(200);
    EXPECT_FALSE(image->loaded());
    EXPECT_TRUE(spinner->visible());
    ImageLoader::loadGroup("later");
    runtime->advance(200);
    EXPECT_TRUE(image->loaded());
    EXPECT_FALSE(spinner->visible());
}

TEST(Image, ShowsNothingForAPictureThatFails) {
    TestRuntime runtime;
    runtime.writeData("library/library.xml", LIBRARY);
    auto image = std::make_shared<Image>();
    image->setAnimloading("Spinner");
    int sent = 0;
    image->addEventListener("complete", [&sent] { ++sent; });
    image->addEventListener("resize", [&sent] { ++sent; });
    // No picture was written under this path, so the load fails. The failure stays silent for
    // listeners and leaves the spinner up.
    image->loader()->load("images/missing.png");
    runtime->advance(200);
    EXPECT_EQ(sent, 0);
    EXPECT_FALSE(image->loaded());
    EXPECT_TRUE(image->children().back()->visible());
}

} // namespace
} // namespace tamblor::framework
