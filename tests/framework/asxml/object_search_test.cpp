/*
 * Checks the path language that finds objects in the display tree, and the registries around it. A
 * path is a chain of terms divided by slashes, where # looks up an id, a dot a class, * a name and
 * two dots the parent, and where the term behaviours turns from an element to its behaviours. The
 * fixture builds one small tree, and most searches start at its root. Ids, filed classes and host
 * parameters are reached through static calls of ObjectSearch, so SetUp resets it before it
 * registers its own ids.
 */
#include "framework/asxml/object_search.hpp"

#include "framework/behaviours/behaviour.hpp"
#include "framework/display/interface_sprite.hpp"
#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/stage.hpp"
#include "platform/trace.hpp"
#include "platform/xml.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using testing::HasSubstr;
using testing::StartsWith;

// A sprite that is no InterfaceSprite. It has no markup class and no behaviours, so searches meet
// it as a plain display object.
class Spacer final : public platform::Sprite {
    TAMBLOR_REFLECTED
};

const platform::ClassInfo& Spacer::reflection() {
    // The static local is built on the first call, and later calls return the same object, so the
    // address of a ClassInfo can stand for the class.
    static const platform::ClassInfo info = platform::ClassBuilder<Spacer, platform::Sprite>("tests.Spacer");
    return info;
}

// An empty behaviour, there to be found by its class name below the element that carries it.
class VLayout final : public Behaviour {
    TAMBLOR_REFLECTED
};

const platform::ClassInfo& VLayout::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<VLayout, Behaviour>("tests.VLayout");
    return info;
}

/// The tree of every test:
///     stage / root #root / { a #a *first (InterfaceSprite, VLayout), Spacer, Spacer, b .user_rank #b }
class ObjectSearchTest : public testing::Test {
protected:
    void SetUp() override {
        // Ids left from an earlier test would make the registerID calls below throw, as a second
        // registration of an id is refused by default.
        ObjectSearch::reset();
        runtime->stage().addChild(root);
        ObjectSearch::registerID(root, "root");
        a->setName("first");
        a->addBehaviour(std::make_shared<VLayout>());
        root->addChild(a);
        ObjectSearch::registerID(a, "a");
        root->addChild(back);
        // Added after back, so it lies in front of it. The list and index tests rely on this
        // order.
        root->addChild(front);
        b->setClassname("user_rank");
        root->addChild(b);
        ObjectSearch::registerID(b, "b");
    }

    [[nodiscard]] platform::Value search(std::string_view path) const { return ObjectSearch::search(*root, path); }

    // Declared before the sprites, so it is built before them and destroyed after them.
    support::TestRuntime runtime;
    std::shared_ptr<InterfaceSprite> root = std::make_shared<InterfaceSprite>();
    std::shared_ptr<InterfaceSprite> a = std::make_shared<InterfaceSprite>();
    std::shared_ptr<Spacer> back = std::make_shared<Spacer>();
    std::shared_ptr<Spacer> front = std::make_shared<Spacer>();
    std::shared_ptr<InterfaceSprite> b = std::make_shared<InterfaceSprite>();
};

TEST_F(ObjectSearchTest, NamesAClassByMarkupOrByItsOwnShortName) {
    struct Case {
        const char* name;
        const platform::Object* object;
        const char* className;
        const char* officialClassName;
    };
    const Case cases[] = {
        {"a markup class replaces the class's own name", b.get(), "user_rank", "InterfaceSprite"},
        {"without one, both are the short name", a.get(), "InterfaceSprite", "InterfaceSprite"},
        {"an object that is no layout sprite", back.get(), "Spacer", "Spacer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ObjectSearch::getClassName(*c.object), c.className);
        EXPECT_EQ(ObjectSearch::getOfficialClassName(*c.object), c.officialClassName);
    }
}

TEST_F(ObjectSearchTest, FindsOneObject) {
    struct Case {
        const char* path;
        platform::Object* found;
    };
    // A slash at the end changes nothing. An index counts from 0, and a negative one counts from
    // the end: of the two Spacers, [0] is back and [-1] is front. A path that ends in behaviours
    // gives the element itself, and a class after it gives the behaviour.
    const Case cases[] = {
        {"#a", a.get()},
        {"#a/", a.get()},
        {".Spacer[0]", back.get()},
        {".Spacer[-1]", front.get()},
        {"*first", a.get()},
        {".user_rank", b.get()},
        {"#a/..", root.get()},
        {".", root.get()},
        {"#a/behaviours", a.get()},
        {"#a/behaviours/.VLayout", a->getBehaviour(0).get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(search(c.path).object().get(), c.found);
    }
}

TEST_F(ObjectSearchTest, GivesAListForSeveralMatchesBackToFront) {
    const platform::Value found = search(".Spacer");
    ASSERT_TRUE(found.isList());
    ASSERT_EQ(found.list().size(), 2U);
    EXPECT_EQ(found.list()[0].object().get(), back.get());
    EXPECT_EQ(found.list()[1].object().get(), front.get());
    // A single dot may follow several matches and keeps both of them, unlike the other terms tried
    // after .Spacer in the next test.
    EXPECT_EQ(search(".Spacer/.").list().size(), 2U);
}

TEST_F(ObjectSearchTest, RefusesWhatItCannotWalk) {
    struct Case {
        const char* path;
        std::string error;
    };
    // An empty term is refused wherever it stands: between two slashes, before the first one, or
    // as the whole path. Root has four children, so [9] and [4] are out of bound, and #x[4] gets
    // that error although no such id exists. An index of 2 lies within the four, but there are two
    // Spacers, so that one is reported as not found. From root, the first step of ../.. reaches
    // the stage and the second has nowhere to go.
    const Case cases[] = {
        {"#a//.b", "ObjectSearch : wrong format for search : \"\""},
        {"", "ObjectSearch : wrong format for search : \"\""},
        {"/#a", "ObjectSearch : wrong format for search : \"\""},
        {"#my-id/x", "ObjectSearch : wrong format for search : \"#my-id,x\""},
        {".Spacer/.x",
         "ObjectSearch : if you ask for an array of result, this array must be the last term of the search"},
        {".Spacer/..", "ObjectSearch : .Spacer must be a DisplayObject if you use .. after (.Spacer/..)"},
        {".InterfaceSprite[9]",
         "ObjectSearch : \".InterfaceSprite[9]\", index is out of bound in .InterfaceSprite #root "},
        {"#x[4]", "ObjectSearch : \"#x[4]\", index is out of bound in .InterfaceSprite #root "},
        {".Spacer[2]", "ObjectSearch : object .Spacer[2] was not found in .InterfaceSprite #root "},
        {"#a/behaviours/.VLayout[1]", "ObjectSearch : you can't set an index for behaviours (.VLayout[1])"},
        {"#a/behaviours/#x", "ObjectSearch : you can't use * or # def in a behaviours search (#a/behaviours/#x)"},
        {"#a/behaviours/behaviours", "ObjectSearch : you can't use behaviours 2 times in a row"},
        {"#b/behaviours/.VLayout", "ObjectSearch : object .VLayout was not found in .user_rank #b "},
        {".Spacer[0]/behaviours", "ObjectSearch : .Spacer[0] must be a InterfaceSprite if you use behaviours after"},
        {"#nobody", "id #nobody is not defined"},
        {"../..", "ObjectSearch : you can't go beyond stage (../..)"},
        {"#a/behaviours/.VLayout/.x", "must be a DisplayObjectContainer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Compares a part of the message, as the whole one can go on with the trail of the search.
        EXPECT_THAT(errorOf([&] { (void)search(c.path); }), HasSubstr(c.error));
    }
}

TEST_F(ObjectSearchTest, NotFoundShowsTheTrail) {
    // The last line is the trail, with the object that the walk had reached when the term failed.
    // It starts with what #a led to and doesn't list root, where the search began.
    EXPECT_EQ(errorOf([&] { (void)search("#a/*x"); }),
              "ObjectSearch : object *x was not found in .InterfaceSprite #a *first *first (#a/*x)\n"
              ".InterfaceSprite #a *first\n");
    // Without a parent, two dots find nothing, so this is an ordinary failed term and not the
    // error about the stage.
    auto loose = std::make_shared<InterfaceSprite>();
    EXPECT_THAT(errorOf([&] { (void)ObjectSearch::search(*loose, ".."); }), StartsWith("ObjectSearch : object .."));
}

TEST_F(ObjectSearchTest, LooksIntoTheTemplateInstance) {
    runtime.writeData("library/library.xml",
                      R"(<library><symbol name="Tpl"><sprite name="out"/><sprite name="over"/></symbol></library>)");
    auto button = std::make_shared<InterfaceSprite>();
    root->addChild(button);
    // Shows that the name can't be found before the template exists, so the match below must come
    // from the instance.
    EXPECT_THAT(errorOf([&] { (void)ObjectSearch::search(*button, "*out"); }), HasSubstr("was not found"));
    button->setTemplate("Tpl");
    button->instanciateTemplate();
    const auto out = ObjectSearch::search(*button, "*out").object<platform::Node>();
    ASSERT_TRUE(out);
    // The sprite hangs below the template instance and not directly below the button, yet a single
    // term finds it.
    EXPECT_EQ(out->parent(), button->objtpl().get());
}

TEST_F(ObjectSearchTest, RegistersIdsOnce) {
    EXPECT_EQ(errorOf([&] { ObjectSearch::registerID(b, "a"); }),
              "id #a is allready defined for instance [object InterfaceSprite]");
    // With false as the last argument the id moves to the new object instead of throwing.
    ObjectSearch::registerID(b, "a", false);
    EXPECT_EQ(ObjectSearch::getID("a"), b);
    // The object that lost the id is shown without one: the two spaces enclose the place where #a
    // stood.
    EXPECT_EQ(ObjectSearch::formatObject(*a), ".InterfaceSprite  *first");
    EXPECT_TRUE(ObjectSearch::idExists("a"));
    EXPECT_FALSE(ObjectSearch::idExists("c"));
}

TEST_F(ObjectSearchTest, FilesByClassNameAndFindsDescendants) {
    // Files b under its markup class and not under its own, which is why InterfaceSprite below
    // counts one object, a, and not two. The root was not filed and doesn't count.
    ObjectSearch::registerClass(b);
    ObjectSearch::registerClass(a);
    EXPECT_EQ(ObjectSearch::getObjectByClass("user_rank").size(), 1U);
    EXPECT_EQ(ObjectSearch::getObjectByClass("InterfaceSprite").size(), 1U);
    EXPECT_TRUE(ObjectSearch::getObjectByClass("Nothing").empty());
    // Walks the tree below the stage, so it finds the two Spacers although they were not filed.
    EXPECT_EQ(ObjectSearch::getClass(runtime->stage(), "Spacer").size(), 2U);
    EXPECT_EQ(ObjectSearch::getName(runtime->stage(), "first").size(), 1U);
}

TEST_F(ObjectSearchTest, DumpsASubtree) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so the previous sink must be back in place
    // before this test returns.
    const TraceSink previous = setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    a->setLayoutWidth(30);
    a->setLayoutHeight(12);
    a->setSuperX(4);
    auto inner = std::make_shared<platform::Sprite>();
    inner->setName("inner");
    a->addChild(inner);
    ObjectSearch::debugDisplayObject(*a);
    setTraceSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"########## DEBUG DisplayObject .InterfaceSprite #a *first",
                                               "   .Sprite  *inner, pos : 0,0, dims : (x=0, y=0)", "##########"}));
    lines.clear();
    setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    ObjectSearch::debugDisplayObject(*root);
    setTraceSink(previous);
    ASSERT_GE(lines.size(), 3U);
    // A level adds three spaces: a is a child of the dumped root and gets three, its child inner
    // gets six. The position 4 comes from setSuperX, and the dims are the layout size set above.
    EXPECT_EQ(lines[1], "   .InterfaceSprite #a *first, pos : 4,0, dims : (x=30, y=12)");
    EXPECT_EQ(lines[2], "      .Sprite  *inner, pos : 0,0, dims : (x=0, y=0)");
}

TEST_F(ObjectSearchTest, HostParametersWarnOnceAndTakeDefaults) {
    std::vector<std::string> lines;
    const TraceSink previous = setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    ObjectSearch::setHostvarsObject({{"is_online", "1"}, {"locale", "en"}});
    EXPECT_EQ(ObjectSearch::hostvars("missing"), "");
    EXPECT_EQ(ObjectSearch::hostvars("missing"), "");
    // Two reads of the same undefined name leave one warning, and both give an empty text.
    EXPECT_EQ(lines, std::vector<std::string>{"WARNING : hostvars \"missing\" is not defined"});
    const platform::XmlDocument defaults("<vars><locale>fr</locale><RUB_ID>3</RUB_ID></vars>", "hostvars.xml");
    ObjectSearch::setDefaultHostvars(defaults.root());
    // A default replaces the value set before, so en becomes fr. A name that the defaults don't
    // mention, such as is_online, keeps its value.
    EXPECT_EQ(ObjectSearch::hostvars("locale"), "fr");
    EXPECT_EQ(ObjectSearch::hostvars("is_online"), "1");
    EXPECT_EQ(ObjectSearch::hostvars("RUB_ID"), "3");
    setTraceSink(previous);
}

} // namespace
} // namespace tamblor::framework
