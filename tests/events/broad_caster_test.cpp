/*
 * Checks that dispatching is synchronous: listeners have run by the time dispatchEvent returns, in
 * the order they subscribed, and they share one event object. A dispatch made inside a listener
 * finishes before that listener goes on. The last test covers what a cloned MainEvent keeps and
 * what it loses.
 */
#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "records/player_data.hpp"

#include <gtest/gtest.h>

namespace tamblor::events {
namespace {

TEST(BroadCaster, DeliversAtOnceInOrderOfSubscription) {
    BroadCaster::dispatchEvent(MainEvent(MainEvent::GAME_OVER)); // Nobody hears it, later either.
    std::vector<std::string> heard;
    // The listener takes the event by reference, so its change from 50 to 25 reaches the second
    // listener and also the sender's own object.
    BroadCaster::addEventListener(MainEvent::GAME_OVER, [&](MainEvent& event) {
        heard.push_back("first " + std::to_string(event.ptsHero));
        event.ptsHero = 25;
    });
    BroadCaster::addEventListener(
        MainEvent::GAME_OVER, [&](MainEvent& event) { heard.push_back("second " + std::to_string(event.ptsHero)); });
    EXPECT_TRUE(heard.empty());

    MainEvent event(MainEvent::GAME_OVER);
    event.ptsHero = 50;
    BroadCaster::dispatchEvent(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 50", "second 25"}));
    EXPECT_EQ(event.ptsHero, 25);
}

TEST(BroadCaster, AnEventSentByAListenerArrivesFirst) {
    std::vector<std::string> heard;
    BroadCaster::addEventListener(OnlineGameEvent::HERO_QUIT_GAME, [&](OnlineGameEvent& event) {
        heard.push_back("quit " + event.id_error);
        OnlineGameEvent iddle(OnlineGameEvent::OPPONENT_IDDLE);
        // The new event starts without the reason, so the listener copies it over by hand.
        iddle.id_error = event.id_error;
        BroadCaster::dispatchEvent(iddle);
        heard.emplace_back("quit done");
    });
    BroadCaster::addEventListener(OnlineGameEvent::OPPONENT_IDDLE,
                                  [&](OnlineGameEvent& event) { heard.push_back("iddle " + event.id_error); });
    OnlineGameEvent quit(OnlineGameEvent::HERO_QUIT_GAME);
    quit.id_error = "opponent_quit";
    BroadCaster::dispatchEvent(quit);
    // "quit done" comes last because the inner dispatch ran its listener before returning; a queue
    // would have put "iddle" after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"quit opponent_quit", "iddle opponent_quit", "quit done"}));
}

TEST(MainEvent, ACloneHasTheTypeAndNoPayload) {
    MainEvent event(MainEvent::GAME_OVER);
    event.idwinner = "A";
    event.ptsHero = 40;
    event.opponent_iddle = true;
    event.data_opponent = std::make_shared<records::PlayerData>("Computer");
    const std::unique_ptr<platform::Event> copy = event.clone();
    // clone() returns the base type, so the cast proves that the copy is still a MainEvent.
    const auto* clone = dynamic_cast<const MainEvent*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->type(), "gameOver");
    EXPECT_EQ(clone->idwinner, "");
    EXPECT_EQ(clone->ptsHero, 0);
    EXPECT_FALSE(clone->opponent_iddle);
    EXPECT_EQ(clone->data_opponent, nullptr);
    EXPECT_TRUE(event.toString().starts_with("[MainEvent type=\"gameOver\"")) << event.toString();
}

} // namespace
} // namespace tamblor::events
