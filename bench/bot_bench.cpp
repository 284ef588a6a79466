#include "game/controller/ai_computer.hpp"
#include "game/engine/game_engine.hpp"
#include "game/generation/map_generator.hpp"
#include "game/map/map.hpp"
#include "net/online_const.hpp"
#include "records/const.hpp"
#include "records/map_json.hpp"
#include "support/test_runtime.hpp"

#include <benchmark/benchmark.h>

namespace tamblor {
namespace {

// Maps on which the bot's turn costs most: the wider the scan and the more throws that come near the target only
// to hit a wall, the more full flights it makes. The first is the slowest found: the target stands in a well between
// two of the tallest towers, so that few throws kill and most angles are scanned to the end.
const char* const MAPS[] = {
    R"({"pos":[32.5,259,762.5,279],"dataMap":{"mapWidth":860,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":65,"h":160},{"ty":"ho","w":600,"h":0},{"ty":"to","w":65,"h":310},{"ty":"to","w":65,"h":140},
        {"ty":"to","w":65,"h":310}]}})",
    R"({"pos":[32.5,259,972.5,279],"dataMap":{"mapWidth":1070,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":65,"h":160},{"ty":"ho","w":810,"h":0},{"ty":"to","w":65,"h":310},{"ty":"to","w":65,"h":140},
        {"ty":"to","w":65,"h":310}]}})",
    R"({"pos":[32.5,259,1067.5,264],"dataMap":{"mapWidth":1100,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":65,"h":160},{"ty":"ho","w":300,"h":0},{"ty":"to","w":65,"h":310},{"ty":"to","w":65,"h":310},
        {"ty":"to","w":65,"h":310},{"ty":"ho","w":475,"h":0},{"ty":"to","w":65,"h":155}]}})",
    R"({"pos":[32.5,259,1067.5,264],"dataMap":{"mapWidth":1100,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":65,"h":160},{"ty":"ho","w":970,"h":0},{"ty":"to","w":65,"h":155}]}})",
    R"({"pos":[32.5,259,517.5,264],"dataMap":{"mapWidth":550,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":65,"h":160},{"ty":"ho","w":160,"h":0},{"ty":"to","w":65,"h":205,"gi":[{"y":10,"an":0.3}]},
        {"ty":"ho","w":195,"h":0},{"ty":"to","w":65,"h":155}]}})",
};
/// One bot turn of practice: one search under the level's fixed wind, from B at A, missing on purpose. The cases are
/// `{map, wind in quarters}`, each a wind under which the search finds throws that kill, so that it really searches
/// (in a wind that leaves it none it gives up after a few probes); for each map the slowest such wind found, and
/// another. The slowest of all is map 0 in a wind of -1.
void BotTurnPractice(benchmark::State& state) {
    support::TestRuntime runtime;
    net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
    play::MapGenerator::init();
    records::MapContent content = records::readMapContent(MAPS[state.range(0)]);
    auto map = std::make_shared<sim::Map>();
    map->init(play::MapGenerator::getBitmapData(content));
    auto a = std::make_shared<sim::CharacterBody>("A");
    auto b = std::make_shared<sim::CharacterBody>("B");
    a->setPosition(content.pos[0]);
    b->setPosition(content.pos[1]);
    sim::GameEngine engine(30, nullptr, a, b);
    engine.init(map);
    engine.setWind(double(state.range(1)) / 4);
    play::AIComputer::init(engine);
    int kills = 0;
    for (auto _ : state) {
        play::AIComputer::resetListWind();
        const play::AIOutput output = play::AIComputer::getOutput(*b, *a, records::Const::PRACTICE_BOT_SKILL, false);
        kills = output.nbselection3;
        benchmark::DoNotOptimize(output);
    }
    state.counters["kills"] = kills;
    if (kills == 0) {
        state.SkipWithError("the search found no throw that kills");
    }
}
BENCHMARK(BotTurnPractice)
    ->ArgNames({"map", "quarters"})
    ->Args({0, -4})
    ->Args({0, -3})
    ->Args({1, -4})
    ->Args({1, -2})
    ->Args({2, -4})
    ->Args({2, -1})
    ->Args({3, 0})
    ->Args({3, -1})
    ->Args({4, 4})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tamblor
