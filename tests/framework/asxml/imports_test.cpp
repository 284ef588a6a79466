/*
 * Checks two ways in which outside data reaches a screen: import directives in markup, and item
 * lists read from XML. The import tests write small files into the runtime's data, build a markup
 * on a TestScreen and then look at the objects by id or at ASXML::importedFiles. The DynamicList
 * tests need no screen: they cut a document into DataItems with xml2array, or let a list do so
 * from its XML and item name, and read the fields by key.
 */
#include "framework/asxml/asxml.hpp"
#include "framework/asxml/dynamic_list.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/test_screen.hpp"
#include "platform/files.hpp"
#include "platform/xml.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using testing::HasSubstr;

class ImportsTest : public testing::Test {
protected:
    void write(const std::string& path, std::string_view content) { screen.runtime().writeData(path, content); }

    [[nodiscard]] std::string name(std::string_view id) const { return screen.get(id)->name(); }

    TestScreen screen;
};

TEST_F(ImportsTest, FillsEachFileWithItsArguments) {
    write("common/popup.xml", R"(<is id="{arg:id}" name="{arg:title}"/>)");
    // The second directive has a space between its arguments and another inside a value; both are
    // accepted, and the inner one stays in the title. An argument that the file has no placeholder
    // for, here unused, is ignored.
    screen.build("import common/popup.xml {id:first}{title:Welcome}{unused:x}\n"
                 "import common/popup.xml {id:second} {title:Good bye}");
    EXPECT_EQ(name("first"), "Welcome");
    EXPECT_EQ(name("second"), "Good bye");
    const ImportedFiles& files = ASXML::importedFiles();
    // Two imports of the same file give two entries, so an entry stands for a directive and not
    // for a path.
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0]->name(), "common/popup.xml");
    EXPECT_EQ(files[0]->instruction(), "import common/popup.xml {id:first}{title:Welcome}{unused:x}");
}

TEST_F(ImportsTest, ExpandsWhatAnImportBringsInTheNextPass) {
    // The first pass puts this element in place of its directive, which brings in a new directive.
    // The next pass expands that one where it stands, inside outer, so deep becomes a child of
    // outer.
    write("outer.xml", R"(<is id="outer">import inner.xml {n:deep}</is>)");
    write("inner.xml", R"(<is id="{arg:n}"/>)");
    screen.build("import outer.xml");
    EXPECT_EQ(screen.get("deep")->parent(), screen.get("outer").get());
}

TEST_F(ImportsTest, ReplacesEachDirectiveOnlyWhereItStands) {
    // Mended: replacing every occurrence of "import a.xml" would also eat the start of "import a.xml2".
    write("a.xml", R"(<is id="a"/>)");
    write("a.xml2", R"(<is id="b"/>)");
    screen.build("import a.xml\nimport a.xml2\n");
    EXPECT_TRUE(ObjectSearch::idExists("a"));
    EXPECT_TRUE(ObjectSearch::idExists("b"));
}

TEST_F(ImportsTest, StopsWhereAnImportCannotEnd) {
    // Mended: a cycle repeated for ever, and a missing file was waited for for ever.
    write("self.xml", "<is>import self.xml</is>");
    // The directive below passes other and not missing, so this placeholder has nothing to fill
    // it.
    write("arg.xml", R"(<is id="{arg:missing}"/>)");
    struct Case {
        const char* markup;
        const char* error;
    };
    const Case cases[] = {
        {"import self.xml", "the first one is self.xml"},
        {"import nowhere/none.xml", "ASXML import : file nowhere/none.xml can't be loaded"},
        {"import arg.xml {other:1}", "ASXML import : arg \"missing\" is not defined for file arg.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_THAT(screen.errorOf(c.markup), HasSubstr(c.error));
    }
}

TEST_F(ImportsTest, AMarkupWithoutImportsLoadsNoFile) {
    screen.build(R"(<is id="plain"/>)");
    EXPECT_TRUE(ASXML::importedFiles().empty());
}

TEST(DynamicList, ReadsItemsBelowTheirRoot) {
    const platform::XmlDocument document(R"(<ranking><list><rank><i><n>a</n><n>b</n><p x="1"><q>2</q></p></i>
                                            <i><n><![CDATA[c]]></n></i></rank></list><total>3</total></ranking>)",
                                         "ranking.xml");
    const std::vector<DataItem> items = DynamicList::xml2array(document.root(), "list.rank", "i");
    ASSERT_EQ(items.size(), 2U);
    struct Case {
        std::size_t item;
        const char* key;
        const char* text;
    };
    // The first item has two n elements, and the last one counts. A key that ends on an element
    // with children gives its markup back as text, and a path that leads nowhere gives an empty
    // text, not an error.
    const Case cases[] = {
        {0, "n", "b"},      {0, "p.@x", "1"}, {0, "p.q", "2"}, {0, "p", "<p x=\"1\"><q>2</q></p>"},
        {0, "nothing", ""}, {0, "p.r.s", ""}, {1, "n", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(items[c.item].text(c.key), c.text);
    }
    // With an empty list path the items are looked for directly below the root.
    EXPECT_TRUE(DynamicList::xml2array(document.root(), "", "total").size() == 1);
}

/// The empty ranking that the builder preloads: six rows with nothing in them, beside a total that is no row.
TEST(DynamicList, TheShippedEmptyRankingHasSixBlankRows) {
    DynamicList list;
    list.setXmlList(platform::Files::read("xml/ranking-empty.xml"));
    list.setXmlitem("i");
    // The total stands beside the rows, so a length of 6 shows that it is the item name that
    // selects them.
    ASSERT_EQ(list.length(), 6);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(list.getDataByKey("n", row), "");
        EXPECT_FALSE(list.getData(row).has("total"));
    }
    const platform::XmlDocument document(platform::Files::read("xml/ranking-empty.xml"), "xml/ranking-empty.xml");
    EXPECT_EQ(std::string(document.root().name()), "rank");
    EXPECT_EQ(DynamicList::xml2array(document.root(), "", "total").size(), 1U);
}

TEST(DynamicList, TakesDataGivenDirectlyOverItsXml) {
    const platform::XmlDocument document("<r><i><n>a</n></i><i><n>b</n></i><i><n>c</n></i></r>", "given.xml");
    DynamicList list;
    list.setXmlList("<r><i><n>x</n></i></r>");
    list.setXmlitem("i");
    // The XML alone would give one item, x. A length of 3, with c in row 2, shows that the given
    // data takes precedence over the XML set before it.
    list.setData(DynamicList::xml2array(document.root(), "", "i"));
    EXPECT_EQ(list.length(), 3);
    EXPECT_EQ(list.getDataByKey("n", 2), "c");
}

TEST(DynamicList, RefusesWhatItCannotRead) {
    EXPECT_EQ(DynamicList().length(), 0) << "a list without data has no items";
    DynamicList list;
    list.setXmlList("<r><i/><i/></r>");
    // Once there is XML, the length can't be told without an item name. A list with no data, as
    // above, needs no name and has length 0.
    EXPECT_EQ(errorOf([&] { (void)list.length(); }), "property xmlitem must be set");
    list.setXmlitem("i");
    EXPECT_EQ(list.length(), 2);
    // Rows count from 0, so 2 is the first index past two items.
    EXPECT_EQ(errorOf([&] { (void)list.getDataByKey("n", 2); }), "__index 2 is out of bounds (_key : n)");
    EXPECT_EQ(errorOf([&] { (void)list.getData(5); }), "__index 5 is out of bounds");
    EXPECT_EQ(errorOf([&] { list.setXmlList(platform::Value(3)); }), "wrong format for property xmlList");
    // An index narrows the list to a single item, so the length drops from 2 to 1.
    list.setIndex(1);
    EXPECT_EQ(list.length(), 1);
}

} // namespace
} // namespace tamblor::framework
