// The bot's inner loop: probes of its three modes across a skyline 900 pixels wide.

#include "game/engine/game_engine.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "net/online_const.hpp"
#include "platform/bitmap.hpp"
#include "records/const.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace tamblor;

// Keeps three views of one landscape that must agree: the painted terrain, the top row of each
// column, and the grid built from both. Rows grow downwards, so a smaller top is a higher tower.
struct Skyline {
    static constexpr int WIDTH = 900;
    static constexpr int HEIGHT = 420;

    platform::Bitmap terrain{WIDTH, HEIGHT};
    // Round brackets give 900 entries of 420; braces would make a list of two numbers. Columns in
    // the gaps keep 420, one past the last row, which means no ground.
    std::vector<int> tops = std::vector<int>(WIDTH, HEIGHT);
    sim::PhysicsMap grid;

    Skyline() {
        // Towers of 60 pixels with gaps of 15, between rows 150 and 330; the monkeys stand on the first and the last.
        for (int x = 0, tower = 0; x < WIDTH; x += 75, ++tower) {
            // Stays within 150 to 329. Tower 1 gets 203; tower 4 gets 150 + 212 % 180 = 182; the
            // last, tower 11 at x 825, gets 193.
            const int top = 150 + (tower * 53) % 180;
            terrain.fill({x, top, 60, HEIGHT - top}, 0xFF404040);
            for (int column = x; column < std::min(x + 60, WIDTH); ++column) {
                tops[static_cast<std::size_t>(column)] = top;
            }
        }
        for (const platform::Point monkey : {MONKEY_A, MONKEY_B}) {
            const int column = static_cast<int>(monkey.x);
            // Raises only the tops, to rows 121 and 164, and paints nothing into the terrain. The
            // columns 10 to 49 and 835 to 874 lie inside the first and last towers.
            for (int x = column - 20; x < column + 20; ++x) {
                tops[static_cast<std::size_t>(x)] = static_cast<int>(monkey.y) - 28;
            }
        }
        // Comes last because it takes both the finished terrain and the finished tops.
        grid.construct(terrain, tops, {});
    }

    // Each point is centred on its tower, one row above the top: 149 over 150, and 192 over 193. A
    // change to the tower formula must move these too.
    static constexpr platform::Point MONKEY_A{30, 149};
    static constexpr platform::Point MONKEY_B{855, 192};
};

struct ProbeArguments {
    double angle;
    double power;
    sim::ProbeMode mode;
    double timestep;
};

void Probe(benchmark::State& state) {
    net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
    const Skyline skyline;
    auto a = std::make_shared<sim::CharacterBody>("A");
    auto b = std::make_shared<sim::CharacterBody>("B");
    a->setPosition(Skyline::MONKEY_A);
    b->setPosition(Skyline::MONKEY_B);
    sim::GameEngine engine(records::Const::FRAME_RATE, nullptr, a, b);
    engine.init(skyline.grid);
    engine.setWind(0.3);

    // As the bot scans: angles every 2 degrees, powers every 0.1, in each mode.
    std::vector<ProbeArguments> probes;
    const sim::ProbeMode modes[] = {sim::ProbeMode::TEST_ACCESS, sim::ProbeMode::TEST_NO_COLLISION,
                                    sim::ProbeMode::TEST_FULL};
    for (const sim::ProbeMode mode : modes) {
        // Gives 56 angles by 10 powers, so 560 probes a mode and 1,680 in all, built before the
        // timed loop.
        for (int degrees = -90; degrees <= 20; degrees += 2) {
            for (int tenths = 1; tenths <= 10; ++tenths) {
                const double timestep = mode == sim::ProbeMode::TEST_FULL ? platform::UNSET : 1.0 / 30;
                probes.push_back({degrees * std::numbers::pi / 180, tenths / 10.0, mode, timestep});
            }
        }
    }
    const platform::Point source = a->canonPoint();
    std::size_t next = 0;
    for (auto _ : state) {
        const ProbeArguments& probe = probes[next];
        // Wraps by comparison, which spares the timed loop a division. The modes follow one
        // another in blocks, so a run under 1,680 iterations does not weigh them equally.
        next = next + 1 == probes.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(
            engine.ai_launchWeapon(*a, source.x, source.y, probe.angle, probe.power, probe.mode, probe.timestep));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Probe);

} // namespace
