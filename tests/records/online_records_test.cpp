/*
 * Checks how the server's loosely typed JSON fills GameData and RemoteAction, and how PlayerData
 * prints and resets. gameRecord() supplies a complete record for side A, and tests alter a copy
 * before passing it to update. GameData decodes the nested map and the opponent's move, and takes
 * the wind from the key that ends in its own side. Each test builds its own objects, so no state
 * passes between them.
 */
#include "records/game_data.hpp"
#include "records/player_data.hpp"
#include "records/remote_action.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tamblor::records {
namespace {

using nlohmann::json;

/// A game record as the server sends it, with a map of ten equal towers.
json gameRecord() {
    json towers = json::array();
    // Ten towers of width 60 give the mapWidth of 600. The positions are the middle of the second
    // tower, 60 + 30 = 90, and of the ninth, 480 + 30 = 510.
    for (int i = 0; i < 10; ++i) {
        towers.push_back({{"ty", "to"}, {"w", 60}, {"h", 200}, {"it", 0}});
    }
    const json map = {
        {"content",
         {{"pos", {90, 219, 510, 219}}, {"dataMap", {{"mapWidth", 600}, {"mapHeight", 420}, {"mapdesc", towers}}}}},
        {"bg", 1},
        {"wind", "0"}};
    // The map travels as JSON text inside the JSON record. Numbers come as text, as plain numbers,
    // empty or null, so that one update covers each form.
    return {{"id", "12"},          {"id_userA", "aZ09"}, {"data_map", map.dump()}, {"windA", "0.4"},
            {"repeat_wind", "3"},  {"bonus_ptsA", "50"}, {"bonus_ptsB", 40},       {"malus_ptsA", "-50"},
            {"malus_ptsB", "-40"}, {"draw_ptsA", ""},    {"draw_ptsB", nullptr},   {"date_update", "1767000000"},
            {"action", ""}};
}

TEST(GameData, KnowsTheOtherSide) {
    EXPECT_EQ(GameData("A").id_vilain, "B");
    EXPECT_EQ(GameData("B").id_vilain, "A");
    // Whatever is not "A" faces "A".
    EXPECT_EQ(GameData("C").id_vilain, "A");
}

TEST(GameData, TakesTheServersRecord) {
    GameData game("A");
    // Set before the update to show that the record's malus_ptsA goes into its own field and
    // leaves this one alone.
    game.malus = -50;
    game.update(gameRecord());
    EXPECT_EQ(game.id, 12);
    ASSERT_TRUE(game.data_map);
    EXPECT_EQ(game.data_map->bg, 1);
    // The map's own wind, the text "0", is kept apart from the game's wind, which comes from
    // "windA".
    EXPECT_EQ(game.data_map->wind, 0);
    EXPECT_EQ(game.wind, 0.4);
    EXPECT_EQ(game.repeat_wind, 3);
    EXPECT_EQ(game.bonus_ptsA, 50);
    EXPECT_EQ(game.bonus_ptsB, 40);
    EXPECT_EQ(game.malus_ptsA, -50);
    EXPECT_EQ(game.malus_ptsB, -40);
    EXPECT_EQ(game.draw_ptsA, 0);
    EXPECT_EQ(game.draw_ptsB, 0);
    EXPECT_EQ(game.date_update, 1767000000);
    EXPECT_EQ(game.malus, -50); // The caller's own.
    // An empty action still creates a RemoteAction, with nbsec at -1 and the angle at NaN, so
    // callers tell "no move" by its values and not by a missing object.
    ASSERT_TRUE(game.op_action);
    EXPECT_EQ(game.op_action->nbsec, -1);
    EXPECT_TRUE(std::isnan(game.op_action->angle));

    GameData other("B");
    other.update(gameRecord());
    EXPECT_TRUE(std::isnan(other.wind)); // No "windB".
}

TEST(GameData, ReadsTheOpponentsMoveWhenThereIsOne) {
    struct Case {
        const char* name;
        json action;
        std::string weapon;
        int nbsec;
    };
    // nbsec tells the cases apart: null leaves the default -1, while a value that is not an object
    // is read as one with nothing in it and gives 0.
    const Case cases[] = {
        {"none", nullptr, "", -1},
        {"a JSON text", R"({"id_weapon":"grenade","angle":"-0.785","power":"0.55","nbsec":"3","status":"miss"})",
         "grenade", 3},
        {"an object",
         {{"id_weapon", "banana"}, {"angle", -1.2}, {"power", 1}, {"nbsec", -1}, {"status", "kill"}},
         "banana",
         -1},
        // Read as objects without the five keys.
        {"a number", 5, "", 0},
        {"a text that holds no object", "abc", "", 0},
        {"a JSON text of a list", "[1,2]", "", 0},
        {"a list", json::array({1, 2}), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json record = gameRecord();
        record["action"] = c.action;
        GameData game("A");
        game.update(record);
        ASSERT_TRUE(game.op_action);
        EXPECT_EQ(game.op_action->id_weapon, c.weapon);
        EXPECT_EQ(game.op_action->nbsec, c.nbsec);
    }
    json record = gameRecord();
    record.erase("action");
    GameData game("A");
    game.update(record);
    ASSERT_TRUE(game.op_action);
    EXPECT_EQ(game.op_action->status, "");
}

TEST(GameData, ABadMapChangesNothing) {
    GameData game("A");
    json record = gameRecord();
    record["data_map"] = R"({"content":{"pos":[1,2,3,4],"dataMap":{"mapWidth":-1}}})";
    // The map must be decoded before other fields are assigned: the id is still 0 after the throw,
    // not 12.
    EXPECT_THROW(game.update(record), std::exception);
    EXPECT_EQ(game.id, 0);
    EXPECT_FALSE(game.data_map);

    // A record without a map is accepted: the other fields are taken and data_map stays empty.
    record.erase("data_map");
    game.update(record);
    EXPECT_EQ(game.id, 12);
    EXPECT_FALSE(game.data_map);
}

TEST(GameData, ResetForgetsTheSideButNotItsOwnStakes) {
    GameData game("A");
    game.update(gameRecord());
    game.malus = -50;
    game.bonus = 50;
    game.reset();
    EXPECT_EQ(game.id, 0);
    EXPECT_EQ(game.id_hero, "");
    // Only id_hero is cleared; the opponent's side stays as the constructor set it.
    EXPECT_EQ(game.id_vilain, "B");
    EXPECT_EQ(game.malus, -50);
    EXPECT_EQ(game.bonus, 50);
    EXPECT_EQ(game.repeat_wind, -1);
    EXPECT_FALSE(game.data_map);
    EXPECT_FALSE(game.op_action);

    // Without a side the record's "wind" is read.
    json record = gameRecord();
    // With id_hero empty the key is plain "wind", so the -0.2 is read and not the 0.4 that the
    // record still holds under "windA".
    record["wind"] = "-0.2";
    game.update(record);
    EXPECT_EQ(game.wind, -0.2);
}

TEST(GameData, WritesItsTextForTraces) {
    GameData game("A");
    game.update(gameRecord());
    EXPECT_EQ(game.toString(), "GameData : \nid : 12, id_hero : A, wind : 0.4, repeat_wind : 3, op_action : "
                               "RemoteAction : \nstatus : , id_weapon : , angle : NaN, power : NaN, nbsec : -1, "
                               "malus : 0, bonus : 0, date_update : 1767000000, ");
}

TEST(RemoteAction, ConvertsTheServersTexts) {
    RemoteAction move;
    EXPECT_TRUE(move.toString().ends_with("nbsec : -1"));
    // Texts become numbers where they can: "2.9" is cut to 2, not rounded to 3, and "abc" gives
    // NaN. The number 7 becomes the text "7".
    move.update({{"id_weapon", "shuriken"}, {"angle", "-0.785"}, {"power", "abc"}, {"nbsec", "2.9"}, {"status", 7}});
    EXPECT_EQ(move.id_weapon, "shuriken");
    EXPECT_EQ(move.angle, -0.785);
    EXPECT_TRUE(std::isnan(move.power));
    EXPECT_EQ(move.nbsec, 2);
    EXPECT_EQ(move.status, "7");
    move.reset();
    EXPECT_EQ(move.nbsec, -1);
    EXPECT_EQ(move.id_weapon, "");
}

TEST(PlayerData, ShowsAnUnknownTextAsNullAndAnEmptyOneAsItIs) {
    PlayerData player("Computer");
    // A text that was never set prints as null, while one set to "" prints as nothing, so the two
    // states have to be stored differently.
    EXPECT_THAT(player.toString(), testing::EndsWith("\ndc : null, is_bot : false, botskill : NaN, id : null"));
    player.date_creation = "";
    player.id = "";
    EXPECT_THAT(player.toString(), testing::EndsWith("\ndc : , is_bot : false, botskill : NaN, id : "));
}

TEST(PlayerData, ResetKeepsTheAccountAndItsCounts) {
    PlayerData player("Zoé", 3, 120, 1500, 2);
    player.id = "aZ09";
    player.is_bot = true;
    player.botskill = 0.3;
    player.nb_game_won = 4;
    player.nb_shoot_game = 7;
    EXPECT_EQ(player.toString(),
              "nickanme : Zoé, rank : 3 / 120, nb_pts : 1500\ndc : null, is_bot : true, botskill : 0.3, id : aZ09");
    player.reset();
    EXPECT_EQ(player.nickname, "");
    // nb_shoot_game goes back to 0 with the rank and points, while nb_game_won below survives the
    // reset.
    EXPECT_EQ(player.rank + player.level + player.total_player + player.nb_pts + player.nb_shoot_game, 0);
    EXPECT_EQ(player.id, "aZ09");
    EXPECT_TRUE(player.is_bot);
    EXPECT_EQ(player.botskill, 0.3);
    EXPECT_EQ(player.nb_game_won, 4);
}

} // namespace
} // namespace tamblor::records
