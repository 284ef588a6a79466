#pragma once

#include "game/engine/game_engine.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/engine/shot_scene.hpp"
#include "game/weapon/weapon.hpp"
#include "game/weapon/weapon_definition_list.hpp"
#include "net/online_const.hpp"
#include "platform/bitmap.hpp"
#include "platform/node.hpp"
#include "records/const.hpp"

#include <map>
#include <string>
#include <vector>

// A small world for shots: a terrain picture, its column tops, two monkeys and an engine.
namespace tamblor::sim::testing {

inline constexpr platform::Argb SOLID = 0xFF806040;

/// The server-tunable constants at their defaults, as on a device that never synced.
inline void useDefaultTunables() {
    net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
}

/// The map of the worked examples: 490 x 420, solid from row 200 down, the monkeys at rest on it, and the
/// columns around them raised to 171.
struct FlatMap {
    int width = 490;
    int height = 420;
    std::shared_ptr<platform::Bitmap> terrain = std::make_shared<platform::Bitmap>(width, height);
    std::vector<int> tops = std::vector<int>(static_cast<std::size_t>(width), 200);

    FlatMap() {
        terrain->fill({0, 200, width, height - 200}, SOLID);
        for (int x = 80; x < 120; ++x) {
            tops[static_cast<std::size_t>(x)] = 171;
            tops[static_cast<std::size_t>(x + 300)] = 171;
        }
    }

    /// Columns x0 to x1 filled from row `top` down, with that top.
    void addWall(int x0, int x1, int top) {
        terrain->fill({x0, top, x1 - x0 + 1, height - top}, SOLID);
        for (int x = x0; x <= x1; ++x) {
            tops[static_cast<std::size_t>(x)] = std::min(tops[static_cast<std::size_t>(x)], top);
        }
    }

    [[nodiscard]] PhysicsMap grid() const {
        PhysicsMap grid;
        grid.construct(*terrain, tops, {});
        return grid;
    }
};

/// What the screen is asked during a shot. It reads back exactly what was written, as the real one must.
class SceneRecorder final : public ShotScene {
public:
    double progress = 0;
    std::map<const CharacterBody*, double> rotations;
    std::map<const CharacterBody*, bool> targetsShown;
    std::vector<std::string> calls;

    [[nodiscard]] double shootProgress() const override { return progress; }
    void setShootProgress(double value) override { progress = value; }
    [[nodiscard]] double aimRotation(const CharacterBody& character) const override {
        const auto found = rotations.find(&character);
        return found == rotations.end() ? 0 : found->second;
    }
    void setAimRotation(const CharacterBody& character, double radians) override { rotations[&character] = radians; }
    void showShootTarget(const CharacterBody& character, bool visible) override { targetsShown[&character] = visible; }
    std::shared_ptr<platform::Node> makeWeaponPicture(std::string_view id) override {
        calls.push_back("picture " + std::string(id));
        return std::make_shared<platform::Node>();
    }
    std::shared_ptr<platform::Node> makeWeaponLight() override { return std::make_shared<platform::Node>(); }
    void updateWeaponLocator(const std::shared_ptr<platform::Sprite>&) override { calls.emplace_back("locator"); }
    void startFollowWeapon(const std::shared_ptr<Weapon>&) override { calls.emplace_back("startFollow"); }
    void followWeapon() override { ++follows; }
    void stopFolloWeapon() override { calls.emplace_back("stopFollow"); }
    void startCounterGrenade(const std::shared_ptr<Weapon>&, int side) override {
        calls.push_back("startCounter " + std::to_string(side));
    }
    void updateCounterGrenade() override {}
    void stopCounterGrenade() override { calls.emplace_back("stopCounter"); }
    void progressCurveRealTime(double, double) override {}
    void playBlinkExplosion(bool grenade) override { calls.push_back(grenade ? "blink grenade" : "blink"); }
    void playAnim(std::string_view id, double, double) override { calls.push_back("anim " + std::string(id)); }
    void playAnimTremblement(platform::Point*) override { calls.emplace_back("tremblement"); }
    void playAnimFracas(double, double, const platform::Bitmap&, const platform::Point*) override {
        calls.emplace_back("fracas");
    }

    int follows = 0;
};

/// Two monkeys and an engine on a grid, with the game's weapon table.
struct World {
    WeaponDefinitionList weapons = makeWeaponTable();
    std::shared_ptr<CharacterBody> a = std::make_shared<CharacterBody>("A");
    std::shared_ptr<CharacterBody> b = std::make_shared<CharacterBody>("B");
    std::shared_ptr<SceneRecorder> scene;
    GameEngine engine;

    explicit World(const PhysicsMap& grid, platform::Point posA = {100, 199}, platform::Point posB = {400, 199},
                   std::shared_ptr<SceneRecorder> recorder = nullptr)
        : scene(std::move(recorder)), engine(30, nullptr, a, b, scene) {
        useDefaultTunables();
        a->setPosition(posA);
        b->setPosition(posB);
        engine.init(grid);
        engine.setWind(0);
        engine.setFocusCharStr("A");
    }

    /// The silent shot's explosion points.
    std::vector<platform::Point> silent(std::string_view weapon, double angle, double power, double fuse = 3) {
        engine.setCurWeaponDef(weapons.get(weapon));
        engine.setWeaponTimerSeconds(fuse);
        return engine.launchWeapon(angle, power, true);
    }
};

} // namespace tamblor::sim::testing
