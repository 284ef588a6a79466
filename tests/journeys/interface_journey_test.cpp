#include "journey_support.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/v_layout.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/text/text.hpp"
#include "platform/container.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

using platform::Rect;

/// What a button draws, its hit area left out, in layout pixels.
Rect drawnBox(InProcess& game, const std::string& id) {
    const auto button = framework::ObjectSearch::getID<framework::TouchButton>(id);
    const std::shared_ptr<platform::Container> look = button->objtpl();
    const Rect box = look->bounds(look->globalTransform());
    const double scale = game.driver.runtime().stage().uiScale();
    return {box.x / scale, box.y / scale, box.width / scale, box.height / scale};
}

/// Presses and releases at a point of the home screen, and says where that led; then goes back home.
std::string pressOnHome(InProcess& game, double x, double y) {
    game.run("press " + std::to_string(x) + " " + std::to_string(y));
    game.run("release " + std::to_string(x) + " " + std::to_string(y));
    game.run("wait 300");
    const std::string screen = game.screen();
    const std::string popup = game.popup();
    if (popup == "popup_login") {
        game.run("click btn_login_close");
    } else if (screen == "local_mode") {
        game.run("click btn_local_back");
    } else if (screen == "online_mode") {
        game.run("click btn_online_back");
    } else if (screen == "ranking") {
        game.run("click btn_ranking_back");
    }
    game.run("wait 500");
    EXPECT_EQ(game.screen(), "home");
    return popup == "popup_none" ? screen : popup;
}

/// The three large buttons stand 8 px apart: a press in a gap reaches neither, a press just inside an edge reaches
/// its button. The small ones reach 3 px beyond what they draw.
TEST(InterfaceJourney, TheHomeButtonsAnswerUpToTheirEdgesAndNotInTheGaps) {
    InProcess game;
    game.enterAsNewPlayer();
    game.run("wait 500");
    const Rect practice = drawnBox(game, "btn_practice");
    const Rect online = drawnBox(game, "btn_online");
    const Rect ranking = drawnBox(game, "btn_ranking");
    const Rect login = drawnBox(game, "btn_login");
    ASSERT_GT(online.y, practice.y + practice.height) << "the buttons stand apart";
    const double middle = practice.x + practice.width / 2;
    const double loginMiddle = login.y + login.height / 2;

    struct Case {
        const char* name;
        double x;
        double y;
        const char* leadsTo;
    };
    const Case cases[] = {
        {"just inside practice's bottom edge", middle, practice.y + practice.height - 1, "local_mode"},
        {"just below practice", middle, practice.y + practice.height + 1, "home"},
        {"the middle of the gap", middle, (practice.y + practice.height + online.y) / 2, "home"},
        {"just above online", middle, online.y - 1, "home"},
        {"just inside online's top edge", middle, online.y + 1, "online_mode"},
        {"just left of practice", practice.x - 1, practice.y + practice.height / 2, "home"},
        {"just below online", middle, online.y + online.height + 1, "home"},
        {"just above ranking", middle, ranking.y - 1, "home"},
        {"2 px beyond the login button", login.x + login.width + 2, loginMiddle, "popup_login"},
        {"5 px beyond the login button", login.x + login.width + 5, loginMiddle, "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pressOnHome(game, c.x, c.y), c.leadsTo);
    }
    EXPECT_EQ(game.driver.errors(), 0);
}

/// The online screen's hint and its two buttons stand in a column that keeps 5 px between them.
TEST(InterfaceJourney, TheOnlineScreenStacksItsHintAndButtonsFiveApart) {
    InProcess game;
    game.enterAsNewPlayer();
    game.run("wait 500");
    game.run("click btn_online");
    game.run("wait 800");
    ASSERT_EQ(game.screen(), "online_mode");
    const std::vector<std::shared_ptr<framework::LayoutSprite>> items = {
        framework::ObjectSearch::getID<framework::LayoutSprite>("online_mode_hint"),
        framework::ObjectSearch::getID<framework::LayoutSprite>("btn_random"),
        framework::ObjectSearch::getID<framework::LayoutSprite>("btn_choose_opponent")};
    const auto* column = dynamic_cast<framework::InterfaceSprite*>(items[0]->parent());
    ASSERT_NE(column, nullptr);
    ASSERT_FALSE(column->getBehaviours().empty());
    EXPECT_NE(std::dynamic_pointer_cast<framework::VLayout>(column->getBehaviour(0)), nullptr);
    for (std::size_t i = 1; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->parent(), column);
        const double above = items[i - 1]->y() + framework::LayoutEngine::getObjectDimensions(*items[i - 1]).height;
        EXPECT_DOUBLE_EQ(items[i]->y(), above + 5);
    }
    EXPECT_TRUE(game.hasButton("btn_random"));
    EXPECT_TRUE(game.hasButton("btn_choose_opponent"));

    // A press in the gap between the buttons reaches neither.
    const Rect random = drawnBox(game, "btn_random");
    const std::string gap =
        std::to_string(random.x + random.width / 2) + " " + std::to_string(random.y + random.height + 2.5);
    game.run("press " + gap);
    game.run("release " + gap);
    game.run("wait 300");
    EXPECT_EQ(game.screen(), "online_mode");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(game.driver.errors(), 0);
}

/// Types into the login popup's password box, then presses on the popup's title, which takes the focus away.
/// @return the width that the box then shows
double typeThenLeave(InProcess& game, const std::string& typed) {
    game.run("click text_password");
    for (int i = 0; i < 12; ++i) {
        game.run("key Backspace down");
        game.run("key Backspace up");
    }
    game.run("type " + typed);
    const auto title = framework::ObjectSearch::getID<platform::Node>("popup_login_title");
    const Rect box = title->bounds(title->globalTransform());
    const double scale = game.driver.runtime().stage().uiScale();
    const std::string at =
        std::to_string((box.x + box.width / 2) / scale) + " " + std::to_string((box.y + box.height / 2) / scale);
    game.run("press " + at);
    game.run("release " + at);
    return framework::ObjectSearch::getID<framework::Text>("text_password")->textField()->textWidth();
}

/// A password stays masked once the box loses the focus, even when it reads like the box's hint.
TEST(InterfaceJourney, APasswordThatReadsLikeTheHintStaysMasked) {
    InProcess game;
    game.enterAsNewPlayer();
    game.run("wait 500");
    // The shipped box takes one character less than its hint; a longer limit, as the markup may give, lets the
    // player type the hint itself.
    const auto password = framework::ObjectSearch::getID<framework::Text>("text_password");
    password->maxChars = 0;
    password->updateText();
    const std::string hint = password->legendText;
    ASSERT_FALSE(hint.empty());
    game.run("click btn_login");
    game.run("wait 500");
    ASSERT_EQ(game.popup(), "popup_login");
    const double hintWidth = password->textField()->textWidth();

    const double masked = typeThenLeave(game, std::string(hint.size(), 'k'));
    EXPECT_NE(masked, hintWidth) << "one star per character";
    EXPECT_EQ(typeThenLeave(game, hint), masked) << "the hint's own text is masked too";
    EXPECT_EQ(password->typedText(), hint);
    EXPECT_EQ(typeThenLeave(game, ""), hintWidth) << "an empty box shows its hint, readable";
    EXPECT_EQ(game.driver.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
