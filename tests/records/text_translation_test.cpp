/*
 * Loads constants for two languages and checks the order in which a text is looked up: the chosen
 * language, English, then the text "null".
 */
#include "framework/asxml/constantes.hpp"
#include "records/text_translation.hpp"

#include <gtest/gtest.h>

namespace tamblor::records {
namespace {

TEST(TextTranslation, FallsBackToEnglishThenToNull) {
    framework::Constantes::addXML(R"(<constantes><translate>
        <en><notif_online>is online</notif_online><invite_wall><name>Play</name></invite_wall></en>
        <fr_FR><notif_online>est en ligne</notif_online></fr_FR>
    </translate></constantes>)");
    TextTranslation::init("fr_FR");
    EXPECT_EQ(TextTranslation::getTranslation("notif_online"), "est en ligne");
    // fr_FR has no invite_wall, so the dotted path is looked up again under en.
    EXPECT_EQ(TextTranslation::getTranslation("invite_wall.name"), "Play");
    EXPECT_EQ(TextTranslation::getTranslation("invite_wall.desc"), "null");
    // From now on every missing constant gives nothing.
    EXPECT_TRUE(framework::Constantes::get("texts.HI").isNothing());

    // de_DE has no block at all, so the lookup goes on to en.
    TextTranslation::init("de_DE");
    EXPECT_EQ(TextTranslation::getTranslation("notif_online"), "is online");
}

} // namespace
} // namespace tamblor::records
