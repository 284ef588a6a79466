#include "online_client.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "support/server/stand_in_server.hpp"
#include "support/server/wire.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

namespace tamblor::journeys {
namespace {

/// Picks a weapon in the picker, with the fuse that it has.
void pick(Client& c, const std::string& weapon) {
    c.run("click btn_weapon_container");
    c.run("wait 300");
    if (c.popup() != "popup_weapon") {
        return;
    }
    if (c.hasButton("btn_weapon_" + weapon)) {
        c.run("click btn_weapon_" + weapon);
    }
    c.run("click btn_weapon_ok");
    c.run("wait 300");
}

/// How the two devices ended one match.
enum class Ending {
    Agree,         ///< The same winner and points, which the server keeps.
    TwoAutokills,  ///< Both killed themselves in the last round: each device names the other player.
    OppositeOrder, ///< A shot that its thrower's device judged one way did another on the device that replayed it.
    Other,
};

std::string nameOf(Ending ending) {
    switch (ending) {
    case Ending::Agree:
        return "agree";
    case Ending::TwoAutokills:
        return "two autokills";
    case Ending::OppositeOrder:
        return "opposite order";
    default:
        return "other";
    }
}

struct Match {
    Ending ending = Ending::Other;
    std::string detail;
    std::map<std::string, int> thrown; ///< The moves by weapon and by declared status.
};

/// The moves that each side declared, in order.
std::map<std::string, std::vector<std::string>> statusesBySide(const support::StandInServer& server) {
    std::map<std::string, std::vector<std::string>> moves;
    for (const auto& move : server.requests("send_game_action")) {
        moves[move.fields.at("id_hero")].push_back(move.fields.at("status"));
    }
    return moves;
}

/// Whether a device could end as it reported by the rules of a round, when its player declared `own` and the other
/// `other`. Only the replay of the other's shot, which runs on the skyline that the player's shot has just dug, is
/// free: when it decides, any end may come of it, or the match goes on until the other device, ended, falls silent.
bool followsTheRules(const std::string& hero, const std::string& own, const std::string& other,
                     const support::Form& report) {
    const std::string opponent = hero == "A" ? "B" : "A";
    const std::string& winner = report.at("id_winner");
    const bool silence = report.at("iddle") == "1";
    if (own == "autokill") {
        return winner == opponent && !silence;
    }
    if (own == "kill" && (other == "miss" || other == "autokill")) {
        return winner == hero && !silence;
    }
    if (own == "kill" && other == "kill") {
        return (winner.empty() && !silence) || (winner == hero && silence);
    }
    return true;
}

/// The skylines of the practice levels, without their fixed winds.
const std::vector<std::string>& levelMaps() {
    static const std::vector<std::string> maps = [] {
        const platform::Runtime runtime;
        return support::readLevelMaps(platform::Files::read("xml/maps.xml"));
    }();
    return maps;
}

/// A skyline of towers (width 60, heights from the left) with A and B on the towers of the given indexes, `inset`
/// pixels from the edge that faces the other, and a drawn wind.
std::string towers(const std::vector<int>& heights, std::size_t towerA, std::size_t towerB, int inset) {
    support::Json desc = support::Json::array();
    for (int height : heights) {
        desc.push_back({{"ty", "to"}, {"w", 60}, {"h", height}, {"it", 0}});
    }
    const auto x = [](std::size_t tower, int fromLeft) { return static_cast<int>(tower) * 60 + fromLeft; };
    const auto y = [&](std::size_t tower) { return 420 - heights.at(tower) - 1; };
    const support::Json pos = {x(towerA, 60 - inset), y(towerA), x(towerB, inset), y(towerB)};
    const support::Json content = {
        {"pos", pos}, {"dataMap", {{"mapWidth", 60 * heights.size()}, {"mapHeight", 420}, {"mapdesc", desc}}}};
    return support::encode({{"content", content}, {"bg", 0}, {"wind", ""}});
}

/// The skyline of a match: the server's ten equal towers, the levels in turn, or one made to draw out a kind of
/// disagreement.
enum class Skyline { Flat, Levels, Walls, MiddleTower };

std::string skylineOf(Skyline skyline, std::uint64_t seed) {
    switch (skyline) {
    case Skyline::Flat:
        return support::flatMap();
    case Skyline::Walls:
        // Each stands at the foot of a high wall that most of its throws hit: many shots kill their thrower.
        return towers({150, 300, 100, 100, 100, 100, 300, 150}, 0, 7, 36);
    case Skyline::MiddleTower:
        // Both throw over one high tower, whose top each shot may dig for the other's replay.
        return towers({150, 100, 100, 260, 100, 100, 150}, 0, 6, 30);
    default:
        // The first game of a server plays its first map: each seed has a level of its own.
        return levelMaps().at(seed % levelMaps().size());
    }
}

/// Plays one match between two new players, with random weapons and holds of fire, at the aim that each turn gives.
Match play(Skyline skyline, std::uint64_t seed) {
    support::ServerSettings settings;
    settings.levelSlicePoints = 300; // Level 3 from the start: every weapon.
    settings.maps = {skylineOf(skyline, seed)};
    support::StandInServer server(settings);
    Client a(server.address(), seed);
    Client b(server.address(), seed + 1000);
    pair(a, b);
    std::mt19937 random(static_cast<unsigned>(seed));
    const std::array<std::string, 3> weapons{"banana", "grenade", "shuriken"};
    const auto ended = [](Client& c) { return c.popup() == "popup_game" || c.popup() == "popup_levelup"; };
    // One device may end on the other's silence, after its polls have run out.
    const auto over = [&](Client& c) {
        if (c.popup() == "popup_warning") {
            c.run("click popup_warning_btn");
        }
        return ended(c);
    };
    const auto turn = [&](Client& c) {
        if (!c.hasButton("btn_shoot")) {
            return;
        }
        pick(c, weapons.at(std::uniform_int_distribution<std::size_t>(0, 2)(random)));
        // From the least power, which may fall back on the thrower, to a full bar.
        c.run("key Space down");
        c.run("wait " + std::to_string(std::uniform_int_distribution<int>(60, 1900)(random)));
        c.run("key Space up");
    };
    for (int i = 0; i < 1200 && !(over(a) && over(b)); ++i) {
        turn(a);
        turn(b);
        a.run("wait 250");
        b.run("wait 250");
    }
    Match match;
    if (!(ended(a) && ended(b))) {
        match.detail = "did not end: " + a.run("state").dump() + " " + b.run("state").dump();
        return match;
    }
    a.run("wait 2000");
    b.run("wait 2000");
    EXPECT_EQ(a.errors(), 0);
    EXPECT_EQ(b.errors(), 0);

    const auto reports = server.requests("gameover");
    if (reports.size() != 2U) {
        match.detail = std::to_string(reports.size()) + " reports";
        return match;
    }
    for (const auto& move : server.requests("send_game_action")) {
        ++match.thrown[move.fields.at("id_weapon")];
        ++match.thrown[move.fields.at("status")];
    }
    // The last round that both played; a device that went on alone only waited for the other's silence.
    const auto moves = statusesBySide(server);
    const std::size_t rounds =
        std::min(moves.contains("A") ? moves.at("A").size() : 0U, moves.contains("B") ? moves.at("B").size() : 0U);
    const std::string statusA = rounds > 0 ? moves.at("A").at(rounds - 1) : "";
    const std::string statusB = rounds > 0 ? moves.at("B").at(rounds - 1) : "";
    std::map<std::string, const support::Form*> by;
    bool pointsKept = true;
    for (const auto& report : reports) {
        const support::Form& fields = report.fields;
        by[fields.at("id_hero")] = &fields;
        const std::optional<support::Account> account = server.account(fields.at("id_user"));
        pointsKept = pointsKept && account &&
                     std::to_string(account->points) == fields.at(fields.at("id_hero") == "A" ? "ptA" : "ptB");
    }
    const support::Form& onA = *by.at("A");
    const support::Form& onB = *by.at("B");
    const auto said = [](const support::Form& f) {
        return "winner '" + f.at("id_winner") + "'" + (f.at("iddle") == "1" ? " by silence" : "") +
               (f.at("timeout") == "1" ? " by timeout" : "");
    };
    match.detail = "round " + std::to_string(rounds) + ", moves A " + statusA + ", B " + statusB +
                   "; A's device: " + said(onA) + "; B's device: " + said(onB);
    const bool sameResult =
        onA.at("id_winner") == onB.at("id_winner") && onA.at("ptA") == onB.at("ptA") && onA.at("ptB") == onB.at("ptB");
    if (sameResult && pointsKept) {
        match.ending = Ending::Agree;
    } else if (statusA == "autokill" && statusB == "autokill") {
        match.ending = Ending::TwoAutokills;
    } else {
        // Each device judges its own player's shot on the skyline as it stood, and the other's by replaying it on
        // the skyline that its own shot has just dug: the two devices play the round's shots in opposite orders.
        match.ending = followsTheRules("A", statusA, statusB, onA) && followsTheRules("B", statusB, statusA, onB)
                           ? Ending::OppositeOrder
                           : Ending::Other;
    }
    return match;
}

void PrintTo(Skyline skyline, std::ostream* out) {
    *out << static_cast<int>(skyline);
}

class OnlineAgreementJourney : public ::testing::TestWithParam<Skyline> {};

TEST_P(OnlineAgreementJourney, BothDevicesEndAlikeButForTheRoundsOrderAndTwoAutokills) {
    // The number of seeded matches; the default keeps the suite quick.
    const char* asked = std::getenv("TAMBLOR_AGREEMENT_SEEDS");
    const int count = asked != nullptr ? std::max(1, std::atoi(asked)) : 4;
    std::map<Ending, std::vector<std::uint64_t>> seeds;
    std::map<std::string, int> thrown;
    for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(count); ++seed) {
        SCOPED_TRACE(seed);
        const Match match = play(GetParam(), seed);
        seeds[match.ending].push_back(seed);
        for (const auto& [what, times] : match.thrown) {
            thrown[what] += times;
        }
        if (match.ending != Ending::Agree) {
            std::cout << "seed " << seed << ": " << nameOf(match.ending) << " (" << match.detail << ")" << std::endl;
        }
        EXPECT_NE(match.ending, Ending::Other) << match.detail;
    }
    for (const auto& [what, times] : thrown) {
        std::cout << what << " " << times << "; ";
    }
    std::cout << "\n";
    for (const auto& [ending, list] : seeds) {
        std::cout << nameOf(ending) << ": " << list.size() << " of " << count << "\n";
    }
}

std::string skylineName(const ::testing::TestParamInfo<Skyline>& skyline) {
    switch (skyline.param) {
    case Skyline::Flat:
        return "Flat";
    case Skyline::Walls:
        return "Walls";
    case Skyline::MiddleTower:
        return "MiddleTower";
    default:
        return "Levels";
    }
}

INSTANTIATE_TEST_SUITE_P(Skylines, OnlineAgreementJourney,
                         ::testing::Values(Skyline::Flat, Skyline::Levels, Skyline::Walls, Skyline::MiddleTower),
                         skylineName);

} // namespace
} // namespace tamblor::journeys
