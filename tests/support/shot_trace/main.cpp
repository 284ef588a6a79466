// Runs shots through the engine's silent simulation: one JSON object per line in, one per line out.

#include "game/engine/game_engine.hpp"
#include "game/engine/physics/angle_resolution.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/weapon/weapon_definition_list.hpp"
#include "net/online_const.hpp"
#include "platform/bitmap.hpp"
#include "records/const.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

using namespace tamblor;
using nlohmann::json;

// Bounds the bitmap to 4096 x 4096, which is 16777216 pixels.
constexpr int MAX_SIDE = 4096;
// Solids and holes may lie outside the terrain, but a sum such as `cx + r` stays within 19998, far
// from overflowing an int.
constexpr double MAX_COORDINATE = 9999;

/// A refused line; its text goes into the answer.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result refers into `line`, which must outlive it. A key with a null value counts as present
// and is refused later by the type checks.
const json& field(const json& line, const char* key) {
    const auto found = line.find(key);
    if (found == line.end()) {
        throw BadLine(std::string("missing key ") + key);
    }
    return *found;
}

double real(const json& value, const std::string& name, double min, double max) {
    if (!value.is_number()) {
        throw BadLine(name + " must be a number");
    }
    const double number = value.get<double>();
    // Both ends are allowed. The condition is negated so that NaN, which fails both comparisons,
    // would be refused as well.
    if (!(number >= min && number <= max)) {
        throw BadLine(name + " is out of range");
    }
    return number;
}

// Judges the value and not its spelling, so 3.0 passes like 3. The cast is exact because the
// callers' ranges all lie well inside int.
int whole(const json& value, const std::string& name, double min, double max) {
    const double number = real(value, name, min, max);
    if (std::floor(number) != number) {
        throw BadLine(name + " must be whole");
    }
    return static_cast<int>(number);
}

// A `size` of 0 means any length, so this cannot demand an empty list. It returns its argument,
// which lets a caller loop over the checked value directly.
const json& list(const json& value, const std::string& name, std::size_t size = 0) {
    if (!value.is_array() || (size != 0 && value.size() != size)) {
        throw BadLine(name + " must be a list" + (size != 0 ? " of " + std::to_string(size) : ""));
    }
    return value;
}

std::string text(const json& value, const std::string& name) {
    if (!value.is_string()) {
        throw BadLine(name + " must be a text");
    }
    return value.get<std::string>();
}

// One input line after all its checks. `tops` has one row number per terrain column, and `terrain`
// is drawn in two passes: solids first, then holes.
struct Shot {
    int width = 0;
    int height = 0;
    std::shared_ptr<platform::Bitmap> terrain;
    std::vector<int> tops;
    platform::Point a;
    platform::Point b;
    std::string shooter;
    double wind = 0;
    std::string weapon;
    double angle = 0;
    double power = 0;
    int fuse = 0;
};

void fillSolids(Shot& shot, const json& solids) {
    for (const json& solid : list(solids, "solids")) {
        list(solid, "a solid", 4);
        const int x = whole(solid[0], "a solid's x", -MAX_COORDINATE, MAX_COORDINATE);
        const int y = whole(solid[1], "a solid's y", -MAX_COORDINATE, MAX_COORDINATE);
        const int w = whole(solid[2], "a solid's width", 0, MAX_COORDINATE);
        const int h = whole(solid[3], "a solid's height", 0, MAX_COORDINATE);
        // The opaque alpha is what matters here: `placeTops` takes a pixel with non-zero alpha for
        // ground.
        shot.terrain->fill({x, y, w, h}, 0xFF808080);
    }
}

// Clears discs including their rim. With radius 5 the pixel at offset (3, 4) goes, since 9 + 16 =
// 25, while (4, 4) stays with 32. Radius 0 clears a single pixel.
void digHoles(Shot& shot, const json& holes) {
    for (const json& hole : list(holes, "holes")) {
        list(hole, "a hole", 3);
        const int cx = whole(hole[0], "a hole's x", -MAX_COORDINATE, MAX_COORDINATE);
        const int cy = whole(hole[1], "a hole's y", -MAX_COORDINATE, MAX_COORDINATE);
        const int r = whole(hole[2], "a hole's radius", 0, MAX_COORDINATE);
        // The box is clipped to the terrain, so no pixel outside it is written. A hole wholly
        // outside gives an empty range: cx = -100 and r = 10 make left 0 and right -90.
        const int left = std::max(cx - r, 0);
        const int right = std::min(cx + r, shot.width - 1);
        const int top = std::max(cy - r, 0);
        const int bottom = std::min(cy + r, shot.height - 1);
        const long long squared = static_cast<long long>(r) * r;
        for (int x = left; x <= right; ++x) {
            for (int y = top; y <= bottom; ++y) {
                const long long dx = x - cx;
                const long long dy = y - cy;
                if (dx * dx + dy * dy <= squared) {
                    shot.terrain->setPixel(x, y, 0);
                }
            }
        }
    }
}

/// A column's top is its highest solid row before the holes, raised over each player as the map renderer does.
void placeTops(Shot& shot) {
    // A column without ground keeps `height`, one row below the last.
    shot.tops.assign(static_cast<std::size_t>(shot.width), shot.height);
    for (int x = 0; x < shot.width; ++x) {
        for (int y = 0; y < shot.height; ++y) {
            if (platform::alphaOf(shot.terrain->pixel(x, y)) != 0) {
                shot.tops[static_cast<std::size_t>(x)] = y;
                break;
            }
        }
    }
}

// Sets 40 columns to one row, replacing whatever top they had. A player at (100.5, 250.2) sets
// columns 80 to 119 to row 222. Columns beyond the terrain are skipped.
void raiseTopsOver(Shot& shot, platform::Point player) {
    constexpr int LEFT = 20;
    constexpr int RIGHT = 19;
    constexpr int ABOVE = 28;
    const int column = static_cast<int>(std::floor(player.x));
    const int top = static_cast<int>(std::floor(player.y)) - ABOVE;
    for (int x = column - LEFT; x <= column + RIGHT; ++x) {
        if (x >= 0 && x < shot.width) {
            shot.tops[static_cast<std::size_t>(x)] = top;
        }
    }
}

// Needs the size to be read already. Fractions are allowed, up to the last column and row.
platform::Point position(const json& value, const std::string& name, const Shot& shot) {
    list(value, name, 2);
    return {real(value[0], name + "'s x", 0, shot.width - 1), real(value[1], name + "'s y", 0, shot.height - 1)};
}

// Stops at the first fault, so an answer names one problem even if the line has several. The size
// comes first because the bitmap, the tops and the range of the positions depend on it.
Shot readShot(const json& line) {
    if (!line.is_object()) {
        throw BadLine("a line must be a JSON object");
    }
    Shot shot;
    const json& size = list(field(line, "size"), "size", 2);
    shot.width = whole(size[0], "the width", 1, MAX_SIDE);
    shot.height = whole(size[1], "the height", 1, MAX_SIDE);
    shot.terrain = std::make_shared<platform::Bitmap>(shot.width, shot.height);
    fillSolids(shot, field(line, "solids"));
    // Has to run before the holes are dug, or a hole through a roof would lower that column's top.
    placeTops(shot);
    digHoles(shot, field(line, "holes"));
    shot.a = position(field(line, "a"), "a", shot);
    shot.b = position(field(line, "b"), "b", shot);
    shot.shooter = text(field(line, "shooter"), "shooter");
    if (shot.shooter != "A" && shot.shooter != "B") {
        throw BadLine("shooter must be A or B");
    }
    shot.wind = real(field(line, "wind"), "wind", -1, 1);
    shot.weapon = text(field(line, "weapon"), "weapon");
    if (shot.weapon != "banana" && shot.weapon != "grenade" && shot.weapon != "shuriken") {
        throw BadLine("unknown weapon");
    }
    shot.angle = real(field(line, "angle"), "angle", -7, 7);
    shot.power = real(field(line, "power"), "power", 0, 1);
    shot.fuse = whole(field(line, "fuse"), "fuse", 1, 5);
    // Must follow `placeTops`, which resets every column. Where the two players' columns overlap,
    // the row set for B remains.
    raiseTopsOver(shot, shot.a);
    raiseTopsOver(shot, shot.b);
    return shot;
}

// Seventeen significant digits bring a finite double back exactly, so 0.1 is written as
// 0.10000000000000001. The longest such text, with sign and exponent, fits the buffer.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Each shot gets its own grid, bodies and engine. The JSON is put together by hand so that the
// coordinates keep the digits that `number` gives them.
std::string runShot(const Shot& shot, const sim::WeaponDefinitionList& weapons) {
    sim::PhysicsMap grid;
    grid.construct(*shot.terrain, shot.tops, {});
    auto a = std::make_shared<sim::CharacterBody>("A");
    auto b = std::make_shared<sim::CharacterBody>("B");
    a->setPosition(shot.a);
    b->setPosition(shot.b);
    sim::GameEngine engine(records::Const::FRAME_RATE, nullptr, a, b);
    engine.init(grid);
    engine.setWind(shot.wind);
    engine.setFocusCharStr(shot.shooter);
    engine.setCurWeaponDef(weapons.get(shot.weapon));
    engine.setWeaponTimerSeconds(shot.fuse);
    // Wind, shooter, weapon and fuse are all set before this call, and the outcome below is judged
    // from the points it returns.
    const std::vector<platform::Point> points = engine.launchWeapon(shot.angle, shot.power, true);
    std::string answer = "{\"points\":[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        answer += (i == 0 ? "[" : ",[") + number(points[i].x) + "," + number(points[i].y) + "]";
    }
    answer += "],\"outcome\":\"" + std::string(sim::toText(engine.evaluateOutcome(points))) + "\"}";
    return answer;
}

} // namespace

int main() {
    net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
    sim::AngleResolution::init();
    const sim::WeaponDefinitionList weapons = sim::makeWeaponTable();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string answer;
        // An error costs only its own line: the answer carries the message and the loop goes on.
        // Even an empty line, which does not parse, gets an answer, so answers and lines stay
        // paired.
        try {
            answer = runShot(readShot(json::parse(line)), weapons);
        } catch (const std::exception& error) {
            // The message may quote the line's own bytes, which need not be valid UTF-8.
            answer = json{{"error", error.what()}}.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        // Flushed per line, so that a program that sends one shot and waits for its answer does
        // not hang on a full pipe buffer.
        std::cout << answer << '\n' << std::flush;
    }
    return 0;
}
