/*
 * Creates the entries of library.xml, first those of the shipped file and then those of a small
 * one written by the test. A symbol becomes a clip whose children change with its frames as the
 * clock advances, and a bad entry throws an error naming the file.
 */
#include "platform/bitmap.hpp"
#include "platform/class_info.hpp"
#include "platform/clip.hpp"
#include "platform/files.hpp"
#include "platform/library.hpp"
#include "platform/xml.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::platform {
namespace {

using support::errorOf;
using support::TestRuntime;

TEST(Library, EveryShippedEntryCanBeMade) {
    const TestRuntime runtime;
    const XmlDocument file(Files::read("library/library.xml"), "library.xml");
    for (const pugi::xml_node entry : elementsOf(file.root())) {
        EXPECT_NO_THROW((void)ClassCatalog::find(entry.attribute("name").value())->create()) << file.where(entry);
    }
}

TEST(Library, BuildsSymbolsWithFramesAndNamesBadEntries) {
    TestRuntime runtime;
    runtime.writeData("library/library.xml", R"(<library>
        <symbol name="Light" playing="true" fps="10">
            <rect name="post" width="2" height="30"/>
            <frame label="red"><rect name="bulb" x="-4" width="10" height="10" color="#FF0000"/></frame>
            <frame label="off"/>
            <rect name="glass" width="1" height="1"/>
        </symbol>
        <symbol name="Loop"><use symbol="Loop"/></symbol>
        <symbol name="Odd"><rect width="wide" height="1"/></symbol>
    </library>)");
    const ClipPtr light = Library::create("Light");
    EXPECT_EQ(light->className(), "Light");
    // post spans x 0 to 2 and y 0 to 30, bulb x -4 to 6 and y 0 to 10; their union starts at -4
    // and measures 10 by 30.
    EXPECT_EQ(light->localBounds(), (Rect{-4, 0, 10, 30}));
    // At 10 fps a frame lasts 100 ms, so this reaches the second frame, off, which has no bulb.
    runtime->advance(100);
    EXPECT_EQ(light->childByName("bulb"), nullptr);
    light->gotoAndStop("red");
    runtime->advance(100);
    // Index 1 lies between post and glass: a frame's children keep their place in document order.
    EXPECT_EQ(light->childAt(1)->name(), "bulb");

    EXPECT_EQ(errorOf([] { (void)Library::create("Loop"); }), "library/library.xml:8: <use> is nested too deeply");
    EXPECT_EQ(errorOf([] { (void)Library::create("Odd"); }),
              "library/library.xml:9: <rect> needs a number for \"width\"");
    // Light exists, but as a symbol, so asking for a bitmap of that name fails.
    EXPECT_EQ(errorOf([] { (void)Library::bitmap("Light"); }), "library/library.xml has no bitmap \"Light\"");
}

} // namespace
} // namespace tamblor::platform
