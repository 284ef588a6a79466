#include "game/controller/ai_computer.hpp"
#include "game/engine/game_engine.hpp"
#include "game/generation/map_generator.hpp"
#include "game/generation/wind_generator.hpp"
#include "game/map/map.hpp"
#include "net/online_const.hpp"
#include "records/const.hpp"
#include "records/map_json.hpp"
#include "support/test_runtime.hpp"

#include <benchmark/benchmark.h>

namespace tamblor {
namespace {

// The slowest map found for a bot's search: the target stands in a well between two of the tallest towers, so that
// few throws kill and most angles are scanned to the end.
const char* const SLOWEST_MAP = R"({"pos":[32.5,259,762.5,279],"dataMap":{"mapWidth":860,"mapHeight":420,"mapdesc":[
    {"ty":"to","w":65,"h":160},{"ty":"ho","w":600,"h":0},{"ty":"to","w":65,"h":310},{"ty":"to","w":65,"h":140},
    {"ty":"to","w":65,"h":310}]}})";

/// Winds that one turn tries, each with a full search. The match draws them in the same way.
constexpr int HERO_TRIES = 3;
constexpr int BOT_TRIES = 3;

/// The wind decisions of one online turn against the server's bot, at their dearest: the player's wind chosen as the
/// best of three searches, then the bot's own wind, of up to three searches that stop at the first which kills.
void BotTurnOnline(benchmark::State& state) {
    support::TestRuntime runtime;
    net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
    play::MapGenerator::init();
    records::MapContent content = records::readMapContent(SLOWEST_MAP);
    auto map = std::make_shared<sim::Map>();
    map->init(play::MapGenerator::getBitmapData(content));
    auto a = std::make_shared<sim::CharacterBody>("A");
    auto b = std::make_shared<sim::CharacterBody>("B");
    a->setPosition(content.pos[0]);
    b->setPosition(content.pos[1]);
    sim::GameEngine engine(30, nullptr, a, b);
    engine.init(map);
    play::AIComputer::init(engine);
    const double botskill = records::Const::MAX_BOT_SKILL;
    int searches = 0;
    for (auto _ : state) {
        play::WindGenerator::reset();
        play::WindGenerator::resetImpossibleWinds();
        play::AIComputer::resetListWind();
        for (int k = 0; k < HERO_TRIES; ++k) {
            const double wind = play::WindGenerator::getValue({-1, 1});
            engine.setWind(wind);
            const play::AIOutput output = play::AIComputer::getOutput(*a, *b, botskill, true);
            play::AIComputer::addWind(wind, output.nbselection3);
            ++searches;
            benchmark::DoNotOptimize(output);
        }
        play::WindGenerator::reset();
        play::AIComputer::resetListWind();
        for (int k = 0; k < BOT_TRIES; ++k) {
            const double wind = play::WindGenerator::getValue({-1, 1});
            engine.setWind(wind);
            const play::AIOutput output = play::AIComputer::getOutput(*b, *a, botskill, false);
            ++searches;
            benchmark::DoNotOptimize(output);
            if (output.nbselection3 > 0) {
                break;
            }
            play::WindGenerator::addImpossibleWind(wind);
        }
    }
    state.counters["searches"] = benchmark::Counter(searches, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BotTurnOnline)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tamblor
