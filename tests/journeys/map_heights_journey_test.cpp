#include "framework/asxml/object_search.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/map/map.hpp"
#include "journey_support.hpp"
#include "shell/ascode_game.hpp"
#include "support/server/stand_in_server.hpp"
#include "support/server/wire.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

/// A server may send towers whose heights have a fraction, which puts their roof lines between two rows. The match
/// builds its terrain from the record as the server sent it: such a tower is solid exactly where the tower of the
/// whole height whose roof line is the nearest row (the upper one for a half) is.
TEST(MapHeightsJourney, ATowerWhoseRoofLiesBetweenRowsIsAsSolidAsTheOneOnTheNearestRow) {
    // Pairs of towers side by side, each with its twin of a whole height; the monkeys stand on the last two.
    const std::vector<double> heights = {150.3, 150, 150.5, 151, 100, 100};
    support::Json desc = support::Json::array();
    for (const double height : heights) {
        desc.push_back({{"ty", "to"}, {"w", 60}, {"h", height}, {"it", 0}});
    }
    const support::Json content = {
        {"pos", {270, 319, 330, 319}},
        {"dataMap", {{"mapWidth", 60 * heights.size()}, {"mapHeight", 420}, {"mapdesc", desc}}}};
    support::ServerSettings settings;
    settings.bot = support::Bot{};
    settings.maps = {support::encode({{"content", content}, {"bg", 0}, {"wind", ""}})};
    support::StandInServer server(settings);
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    game.askForARandomOpponent();
    ASSERT_TRUE(waitForScreen(game, "game")) << game.run("state").dump();

    const sim::PhysicsMap& grid =
        framework::ObjectSearch::getID<shell::ASCodeGame>("ascodegame")->terrain()->physicsMap();
    ASSERT_EQ(grid.width(), 360);
    for (const int between : {0, 120}) {
        SCOPED_TRACE("the tower from column " + std::to_string(between));
        EXPECT_TRUE(grid.get(between + 30, 300));
        int differing = 0;
        for (int x = between; x < between + 60; ++x) {
            for (int y = 0; y < grid.height(); ++y) {
                differing += grid.get(x, y) != grid.get(x + 60, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
} // namespace tamblor::journeys
