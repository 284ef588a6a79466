/*
 * Checks how an InterfaceSprite informs its behaviours, parses its text properties, and merges a
 * template with the children given in markup. A recording behaviour shows which child operations
 * are passed on, and in what order. The merge tests build whole screens from a symbol library and
 * markup, then inspect parents, order and margins. Behaviours have to be added before ordinary
 * children, and a library has to be set before the markup that uses its symbols is built. The last
 * test repeats the layout to show that the background and the hit area keep their sizes.
 */
#include "framework/display/interface_sprite.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "framework/test_screen.hpp"
#include "platform/class_builder.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using testing::HasSubstr;

/// Writes down what its owner tells it.
class Listener final : public Behaviour {
    TAMBLOR_REFLECTED

public:
    std::vector<std::string> heard;

    // The name is read before the child is moved on to the base class, because the pointer may be
    // empty afterwards.
    void add(platform::NodePtr child) override {
        heard.push_back("add " + child->name());
        Behaviour::add(std::move(child));
    }
    void remove(const platform::Node& child) override {
        heard.push_back("remove " + child.name());
        Behaviour::remove(child);
    }
};

// The static is built on the first call and shared by later ones, so the reference stays valid for
// the rest of the run.
const platform::ClassInfo& Listener::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<Listener, Behaviour>("tests.Listener");
    return info;
}

platform::NodePtr named(std::string_view name) {
    auto node = std::make_shared<platform::Sprite>();
    node->setName(name);
    return node;
}

class InterfaceSpriteTest : public testing::Test {
protected:
    support::TestRuntime runtime;
    // Declared after the runtime, so the element is created once the runtime exists and destroyed
    // before it goes.
    std::shared_ptr<InterfaceSprite> element = std::make_shared<InterfaceSprite>();
};

TEST_F(InterfaceSpriteTest, TellsItsBehavioursOfItsChildren) {
    auto listener = std::make_shared<Listener>();
    element->addBehaviour(listener);
    const platform::NodePtr a = named("a");
    element->addChild(a);
    // Inserting at an index is told like a plain add, and the message carries no position.
    element->addChildAt(named("b"), 0);
    element->addChild(a); // twice
    element->removeChild(*a);
    // A simple add bypasses the behaviours, so mask is missing from the list below. With a gone,
    // index 0 holds b, and its removal by index goes unrecorded as well.
    element->simpleAddChild(named("mask"));
    element->removeChildAt(0); // by index: untold
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"add a", "add b", "add a", "remove a"}));
    EXPECT_EQ(element->getBehaviour(0), listener);
    EXPECT_FALSE(element->getBehaviour(1));
}

TEST_F(InterfaceSpriteTest, TakesBehavioursOnlyBeforeItsChildren) {
    // A child added the simple way does not count as a child here, so the behaviour after it is
    // still accepted.
    element->simpleAddChild(named("mask"));
    element->addBehaviour(std::make_shared<Listener>());
    const platform::NodePtr child = named("c");
    element->addChild(child);
    EXPECT_EQ(errorOf([&] { element->addBehaviour(std::make_shared<Listener>()); }),
              "you must add childrens after behaviours");
    // Taking out the last ordinary child opens the element to behaviours again, although mask is
    // still inside. The refused behaviour was not kept, so the total is the one added before c and
    // the one added now.
    element->removeChild(*child);
    element->addBehaviour(std::make_shared<Listener>());
    EXPECT_EQ(element->getBehaviours().size(), 2U);
}

/// The property reads none until a behaviour is added or the list is asked for, and then the list, empty or not.
TEST_F(InterfaceSpriteTest, ReadsItsBehavioursOnceTheyAreAskedFor) {
    EXPECT_TRUE(element->getProperty("behaviours").isNothing());
    (void)element->getBehaviours();
    const platform::Value asked = element->getProperty("behaviours");
    ASSERT_TRUE(asked.isList());
    EXPECT_TRUE(asked.list().empty());

    const auto other = std::make_shared<InterfaceSprite>();
    other->addBehaviour(std::make_shared<Listener>());
    const platform::Value added = other->getProperty("behaviours");
    ASSERT_TRUE(added.isList());
    EXPECT_EQ(added.list().size(), 1U);
    EXPECT_TRUE(std::make_shared<InterfaceSprite>()->getProperty("behaviours").isNothing()) << "asked of no other";
}

TEST_F(InterfaceSpriteTest, ReadsItsData) {
    element->setProperty("cdata", "a:1;b:2;");
    EXPECT_EQ(element->cdata().getProperty("a").toText(), "1");
    EXPECT_EQ(element->cdata().getProperty("b").toText(), "2");
    // A doubled separator and a second colon within one entry are both refused, and the message
    // repeats the rejected text whole.
    for (const char* bad : {"a:1;;b:2", "key:x:y", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errorOf([&] { element->setProperty("cdata", bad); }),
                  "wrong format for property data : " + std::string(bad));
    }
    auto record = std::make_shared<platform::Record>();
    element->setCdata(record);
    // Comparing addresses shows that the element refers to the very record it was given, not to a
    // copy of it.
    EXPECT_EQ(&element->cdata(), record.get());
}

TEST_F(InterfaceSpriteTest, MasksToARectangle) {
    struct Case {
        const char* text;
        platform::Rect rect;
    };
    // Two numbers give the far corner, with the near one at the origin, and they are rounded: 99.5
    // becomes 100 and 0.4 becomes 0. Four numbers give both corners, so the size is a difference
    // and is not rounded: 100.5 - 10 = 90.5 wide and 50 - 10 = 40 high.
    const Case cases[] = {
        {"100,50", {0, 0, 100, 50}},
        {"10,10,100.5,50", {10, 10, 90.5, 40}},
        {"99.5,0.4", {0, 0, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        element->setProperty("maskDef", c.text);
        EXPECT_EQ(element->maskRect(), c.rect);
        ASSERT_TRUE(element->mask());
        EXPECT_FALSE(element->mask()->visible());
        // The mask has to be a child of the element so that it shares its coordinates, yet it must
        // not be drawn itself.
        EXPECT_EQ(element->mask()->parent(), element.get());
    }
    // Three numbers fit neither form. The attempt adds no mask, which is why the count below stays
    // at the three accepted settings.
    EXPECT_EQ(errorOf([&] { element->setProperty("maskDef", "1,2,3"); }),
              "wrong format for property \"maskDef\" (1,2,3) format must be x1,y1,x2,y2 or x2,y2");
    EXPECT_EQ(element->numChildren(), 3) << "each setting adds a mask";
}

TEST(InterfaceSpriteTemplate, MergesTheTemplateWithTheMarkupChildren) {
    TestScreen screen;
    screen.setLibrary(R"(<symbol name="Panel">
                           <rect name="bg" width="200" height="100" color="#000000"/>
                           <sprite name="$title" x="12" y="8"><rect width="80" height="20"/></sprite>
                           <sprite name="$group" x="5" y="60">
                             <sprite name="$label" x="3" y="4"><rect width="30" height="10"/></sprite>
                           </sprite>
                         </symbol>)");
    // The markup order differs from the template's on purpose. Title and group match placeholders
    // named with a leading dollar sign and take their places, while extra matches none. Label
    // would match only the placeholder inside group, but group replaces that place with everything
    // in it, so label is appended like extra, giving bg, title, group, extra, label.
    screen.build(R"(<is id="panel" template="Panel"><is id="title" name="title"/><is id="extra"/>
                      <is id="label" name="label"/><is id="group" name="group"/></is>)");
    const auto panel = screen.get("panel");
    // Back to front: the template's children in its order, the filled placeholders in place, then the rest.
    ASSERT_EQ(panel->numChildren(), 5);
    EXPECT_EQ(panel->childAt(0)->name(), "bg");
    EXPECT_EQ(panel->childAt(1), screen.get("title"));
    EXPECT_EQ(panel->childAt(2), screen.get("group"));
    EXPECT_EQ(panel->childAt(3), screen.get("extra"));
    // The placeholder's x of 12 is handed over as a left margin in pixels, and its y of 8 ends up
    // as the element's position.
    EXPECT_EQ(screen.get("title")->marginLeft(), "12px");
    EXPECT_EQ(screen.get("title")->y(), 8);
    EXPECT_EQ(screen.get("group")->marginLeft(), "5px") << "an element without a template takes the place whole";
    EXPECT_EQ(screen.get("label")->parent(), panel.get()) << "the placeholder inside the group was never visited";
    EXPECT_EQ(panel->childAt(panel->numChildren() - 1), screen.get("label"));
}

TEST(InterfaceSpriteTemplate, FillsNestedPlaceholdersInsideTheirGroup) {
    TestScreen screen;
    screen.setLibrary(R"(<symbol name="Panel">
                           <sprite name="$group" x="5" y="60">
                             <sprite name="$label" x="3" y="4"><rect width="30" height="10"/></sprite>
                           </sprite>
                         </symbol>)");
    // An empty template, unlike none, lets the merge look into the placeholder.
    screen.build(R"(<is id="panel" template="Panel"><is id="group" name="group" template=""/>
                      <is id="label" name="label"/></is>)");
    const auto label = screen.get("label");
    ASSERT_TRUE(label->parent());
    // Label now sits one level down, under the node named $group, which is itself a child of the
    // panel. Its margin comes from the inner placeholder's x of 3, so it is relative to the group
    // and not to the panel.
    EXPECT_EQ(label->parent()->name(), "$group");
    EXPECT_EQ(label->marginLeft(), "3px");
    EXPECT_EQ(label->parent()->parent(), screen.get("panel").get());
    // Group is opened again, but this time no element is supplied for the $label inside it. A
    // visited placeholder without a match is an error, and the message names both the missing
    // element and the template.
    const std::string error =
        errorOf([&] { screen.build(R"(<is template="Panel"><is name="group" template=""/></is>)"); });
    EXPECT_THAT(error,
                HasSubstr("complex elmt with name \"label\" was not found in [object InterfaceSprite], instance"));
    EXPECT_THAT(error, HasSubstr(", template : Panel"));
}

} // namespace
} // namespace tamblor::framework

namespace tamblor::framework {
namespace {

TEST(InterfaceSpriteHitArea, NeverGrowsWithItsBackground) {
    // Mended: the background was measured with the hit area, which is measured around the background.
    TestScreen screen;
    screen.setLibrary(R"(<symbol name="Box"><rect width="100" height="40"/></symbol>)");
    screen.build(R"(<is id="b" template="Box" backgroundColor="red" onclick="state:popup.none"/>)");
    const auto element = screen.get("b");
    // One layout would not reveal a feedback loop. If either measurement included the other, the
    // rectangles would grow by the margin on each round, so four rounds make it visible.
    for (int update = 0; update < 4; ++update) {
        element->invalidLayout();
        screen->advanceFrames(1);
    }
    const auto drawing = std::dynamic_pointer_cast<platform::Sprite>(element->childByName("graphics_sprite"));
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->graphics().bounds(), (platform::Rect{0, 0, 100, 40}));
    const platform::NodePtr hit = element->childByName("clickable_sprite");
    ASSERT_TRUE(hit);
    // The drawing plus 7 px on each side: 100 + 14 = 114 wide and 40 + 14 = 54 high, starting at
    // -7.
    EXPECT_EQ(hit->boundsIn(*element), (platform::Rect{-7, -7, 114, 54}));
}

} // namespace
} // namespace tamblor::framework
