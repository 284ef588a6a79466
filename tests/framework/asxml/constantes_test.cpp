/*
 * Checks how XML text becomes a static tree of constants that dotted keys look up.
 * Constantes::addXML or a ConstantesProvider fills the tree, and Constantes::get walks it, giving
 * a text for a leaf and an object for a branch. The tree and the error switch are static, so what
 * a lookup gives depends on what was loaded last and on whether errors are enabled.
 */
#include "framework/asxml/constantes.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Value;

constexpr const char* FILE_TEXT = R"(<constantes version="2">
    <!-- A comment is no content. -->
    <network>
        <timers><TIMER_CHECK_ACTION>1500</TIMER_CHECK_ACTION></timers>
        <URL_MASTER_LOCAL>http://127.0.0.1:8417/</URL_MASTER_LOCAL>
    </network>
    <texts lang="en"><HI>Hello</HI><HTML><![CDATA[<b>Bold</b>]]></HTML><EMPTY/></texts>
    <labelled id="7">Only text</labelled>
    <twice>first</twice>
    <twice>second</twice>
</constantes>)";

TEST(Constantes, ReachesTextsBranchesAndAttributes) {
    Constantes::addXML(FILE_TEXT);
    EXPECT_EQ(Constantes::get("network.timers.TIMER_CHECK_ACTION"), Value("1500"));
    EXPECT_EQ(Constantes::get("texts.HTML"), Value("<b>Bold</b>"));
    EXPECT_EQ(Constantes::get("texts.EMPTY"), Value(""));
    EXPECT_EQ(Constantes::get("texts.@lang"), Value("en"));
    EXPECT_EQ(Constantes::get("@version"), Value("2"));
    EXPECT_EQ(Constantes::get("labelled"), Value("Only text"));
    // Of two siblings with the same name, the later one is kept.
    EXPECT_EQ(Constantes::get("twice"), Value("second"));

    const Value timers = Constantes::get("network.timers");
    ASSERT_TRUE(timers.isObject());
    EXPECT_EQ(timers.object()->getProperty("TIMER_CHECK_ACTION"), Value("1500"));
}

TEST(Constantes, AMissingKeyNamesItsFirstMissingNode) {
    Constantes::addXML(FILE_TEXT);
    struct Case {
        const char* key;
        const char* missing;
    };
    // The error names the first step that fails, not the whole key: NOPE, although deeper follows
    // it. An element with text and no children is reduced to that text, so neither @id on labelled
    // nor a child of HI can be reached. The empty key fails as a step with an empty name.
    for (const Case c : {Case{"network.timers.NOPE.deeper", "NOPE"}, Case{"labelled.@id", "@id"},
                         Case{"texts.HI.more", "more"}, Case{"", ""}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(support::errorOf([&] { (void)Constantes::get(c.key); }),
                  std::string("node \"") + c.missing + "\" doesn't exist in constantes");
    }

    Constantes::setErrorEnabled(false);
    // Asks twice, since an answer remembered from the first call has to be nothing as well.
    for (int time = 0; time < 2; ++time) {
        EXPECT_TRUE(Constantes::get("network.NOPE").isNothing());
    }
    EXPECT_EQ(Constantes::get("texts.HI"), Value("Hello"));
}

TEST(Constantes, ANewTreeForgetsTheOldAnswers) {
    Constantes::addXML("<c><a>old</a><b>kept</b></c>");
    // Reads a before the tree is replaced, so that an answer remembered by key would show up below
    // as old.
    EXPECT_EQ(Constantes::get("a"), Value("old"));
    Constantes::addXML("<c><a>new</a></c>");
    EXPECT_EQ(Constantes::get("a"), Value("new"));
    // The new tree replaces the former one instead of merging with it, so b is gone.
    EXPECT_THROW((void)Constantes::get("b"), platform::Error);

    // A text that is no XML keeps the tree.
    EXPECT_THROW(Constantes::addXML("<c><a>broken</c>"), platform::Error);
    EXPECT_EQ(Constantes::get("a"), Value("new"));
}

TEST(Constantes, IsEmptyBeforeAFileAndFedByItsProvider) {
    // Needs a start with no tree loaded and with errors enabled, or this get would not throw.
    EXPECT_THROW((void)Constantes::get("a"), platform::Error);
    ConstantesProvider provider;
    provider.setProperty("xmlList", "<constantes><a>1</a></constantes>");
    EXPECT_EQ(Constantes::get("a"), Value("1"));
}

/// The branches that the program reads of the shipped file, each with a key that its readers take.
TEST(Constantes, TheShippedFileHoldsEveryBranchItsReadersTake) {
    Constantes::addXML(platform::Files::read("xml/constantes.xml"));
    EXPECT_EQ(Constantes::get("global.DEBUG_MODE"), Value("0"));
    for (const char* key : {"urls.URL_GPLAY", "urls.URL_APPSTORE", "urls.URL_FACEBOOK", "network.URL_MASTER_LOCAL",
                            "network.URL_MASTER_ONLINE", "network.timers.TIMER_CHECK_RANDOM",
                            "network.timers.TIMER_CHECK_INVITE_INGAME", "network.timers.TIMER_CHECK_INVITE_OUTGAME",
                            "network.timers.TIMER_CHECK_ACTION", "network.timers.TIMER_CHECK_INVITE_GLOBAL",
                            "texts.BTN_RANKING", "game.level_slice_pts", "game.max_pts_local", "translate.en"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Constantes::get(key).isNothing());
    }
}

} // namespace
} // namespace tamblor::framework
