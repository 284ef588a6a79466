/*
 * Runs the scene's effects and overlays: explosions, shake, debris, clouds, locators, fuse counter
 * and trajectory curve. One State object holds them; init fills it from the layers and the two
 * characters, and the other public methods go through ready(), which throws until that is done.
 * The idle flip, the shake and the debris run on their own timers, and the clouds on a frame
 * listener that pause adds or removes. The locators and the counter move when the caller calls
 * their follow or update method, between the matching start and stop. In admin mode several
 * objects are not made, hence the null tests.
 */
#include "game/anim/anim_manager.hpp"

#include "framework/char_encoding.hpp"
#include "framework/delay_manager.hpp"
#include "framework/math2.hpp"
#include "framework/screen_size.hpp"
#include "framework/sound_player.hpp"
#include "framework/tween_manager.hpp"
#include "game/anim/curve.hpp"
#include "game/anim/leaf_animator.hpp"
#include "game/assets/atlas_lib.hpp"
#include "game/assets/scene_bubbles.hpp"
#include "game/weapon/weapon.hpp"
#include "gpu_utils/gpu_conversion.hpp"
#include "gpu_utils/sprite_anim_gpu.hpp"
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/library.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/timer.hpp"
#include "records/const.hpp"
#include "records/screen_size_derir.hpp"

#include <cmath>
#include <numbers>

namespace tamblor::scene {
namespace {

using records::ScreenSizeDerir;

// The weapon locator: the picture shrinks as the projectile climbs above the screen.
constexpr double WEAPONLOCATOR_MARGIN_TOP = 50;
constexpr double WEAPONLOCATOR_ZOOM_MAX = 0.8;
constexpr double WEAPONLOCATOR_ZOOM_MIN = 0.35;
constexpr double WEAPONLOCATOR_DISTANCE_MAX = 450;
// Must stay equal to WEAPONLOCATOR_ZOOM_MAX less WEAPONLOCATOR_ZOOM_MIN, 0.8 - 0.35, for the
// smallest scale to be reached just at WEAPONLOCATOR_DISTANCE_MAX.
constexpr double WEAPONLOCATOR_ZOOM_RANGE = 0.45; ///< From the largest scale to the smallest.
/// The light trail stretches with the projectile's speed, in pixels per step.
constexpr double LIGHT_PER_SPEED = 0.06;

constexpr double VEDERA_LOCATOR_EDGE = 40; ///< From the screen's edge to the locator's centre.
// The locator's y is held between this and the screen's height less VEDERA_LOCATOR_BOTTOM.
constexpr double VEDERA_LOCATOR_TOP = 45;
constexpr double VEDERA_LOCATOR_BOTTOM = 65;

constexpr double COUNTER_BESIDE = 25; ///< From the pineapple to the fuse counter.
constexpr double WATERDROP_ABOVE = 53;
constexpr double WATERDROP_MS = 700;
/// How long the throwing pose holds; the debug timings hold it long enough to look at.
constexpr double SHOOT2_STAND_MS = records::Const::DEBUG_MODE ? 4000 : 600;

constexpr double IDLE_FLIP_MS = 350;

// The speeds differ so that the two clouds drift apart: at wind -2 one moves 1 pixel to the left
// per frame, the other 1.4.
constexpr double CLOUD_SPEED_1 = 0.5; ///< Pixels per frame at wind 1.
constexpr double CLOUD_SPEED_2 = 0.7;

// The shake: 8 positions, 33 ms apart, of shrinking amplitude.
constexpr double TREMBLEMENT_TICK_MS = 33;
constexpr int TREMBLEMENT_TICKS = 8;
// Share of the velocity's length that becomes the first amplitude: a length of 20 gives 6 pixels.
constexpr double TREMBLEMENT_FACTOR = 0.3;
constexpr double TREMBLEMENT_DISPERSION = 3.5;
// The amplitude loses 1 per step but is not lowered past this.
constexpr double TREMBLEMENT_MIN = 2;

// The debris: 8 pieces, 40 ticks of 22 ms.
constexpr double FRACAS_TICK_MS = 22;
// The burst lasts 40 * 22 = 880 ms.
constexpr int FRACAS_TICKS = 40;
constexpr double GRAVITY_FRACAS = 0.82;
// Applied to the horizontal speed alone; the vertical one just gains GRAVITY_FRACAS.
constexpr double FRACAS_DRAG = 0.9;
constexpr platform::Argb COLOR_OUTLINE_FRACAS = 0xFF000000;
constexpr platform::Argb COLOR_HALO_FRACAS = 0xFFFFFFFF;
// Rotation added per tick, picked by the piece's index modulo 4, so a small piece turns like the
// large one cut from the same quarter.
constexpr std::array<double, 4> FRACAS_SPIN = {-0.02617993877991494, 0.017453292519943295, -0.03490658503988659,
                                               0.04014257279586957};

// The velocity is in pixels per tick of the debris timer.
struct Debris {
    platform::PicturePtr picture;
    platform::Point velocity;
};

// The weapon and vedera locators, the counter, the water drop and the clouds are made outside
// admin mode only, and stay null in it.
struct State {
    bool ready = false;
    bool inAdmin = false;
    SceneLayers layers;
    std::array<ActorPtr, 2> chars;

    std::shared_ptr<gpu::SpriteAnimGpu> animExplode;
    std::shared_ptr<gpu::SpriteAnimGpu> animExplode2;
    platform::SpritePtr blinkExplosion;
    std::shared_ptr<BulleNimp> bulleGoutte;
    framework::TweenManager twm;

    std::shared_ptr<WeaponLocator> weaponLocator;
    std::shared_ptr<VederaLocator> vederaLocator;
    std::shared_ptr<CounterGrenade> counterGrenade;
    std::shared_ptr<Curve> curve;
    std::array<platform::PicturePtr, 4> clouds;
    // The pair in use out of the four clouds, null until setCloudsIndex has chosen it.
    platform::PicturePtr cloud1;
    platform::PicturePtr cloud2;
    // Unset until changeWindClouds is called, and the clouds stand still until then.
    double windClouds = platform::UNSET;
    // Whether the frame listener is registered, so that repeated calls of pause neither add nor
    // remove it twice.
    bool cloudsListening = false;
    platform::Timer timerAnimChars;

    // Set while a projectile is being followed; null makes followWeapon do nothing.
    std::shared_ptr<sim::Weapon> weaponFollow;
    std::shared_ptr<sim::Weapon> weaponCounter;
    int weaponCounterSide = 1;
    // The number last shown, compared on each update to notice a change.
    int weaponCount = 0;
    ActorPtr charTarget;

    platform::Timer timerTremblement;
    int tremblementTicks = 0;
    // Where the world stood when the shake was started; its last step puts the world back there.
    platform::Point posGameviewport;
    // Present amplitude of the shake in pixels.
    double distTrmbl = 0;
    platform::Point vectorTremblement;
    platform::Point vectorTremblementPerp;
    // Turns over at each step, so that the world swings from one side to the other.
    bool tremblementSwitch = false;

    platform::Timer timerFracas;
    int fracasTicks = 0;
    std::vector<Debris> debris;
};

State& state() {
    static platform::ServiceState<State> scene;
    return *scene;
}

// The way in for the public methods after init: it turns a call made too early into an error
// instead of a null access further on.
State& ready() {
    State& scene = state();
    if (!scene.ready) {
        throw platform::Error("AnimManager.init must come first");
    }
    return scene;
}

double length(platform::Point vector) {
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

/// The vector at that length; a zero vector stays zero.
platform::Point withLength(platform::Point vector, double wanted) {
    const double current = length(vector);
    if (current == 0) {
        return {};
    }
    return {vector.x / current * wanted, vector.y / current * wanted};
}

// Keeps the two idle characters out of step. If both show pose 0, the second is first sent to 1,
// and the loop then flips them to 1 and 0. From there they simply swap at each tick. The loop
// leaves a pose other than 0 and 1 alone, so that a throw is not cut short by the flip.
void onTimerAnimChars() {
    State& scene = state();
    const ActorPtr& a = scene.chars[0];
    const ActorPtr& b = scene.chars[1];
    if (!a || !b) {
        return;
    }
    if (a->anim_getframe() == b->anim_getframe()) {
        b->anim_goto(a->anim_getframe() == 0 ? 1 : 0);
    }
    for (const ActorPtr& actor : scene.chars) {
        const int frame = actor->anim_getframe();
        if (frame == 0 || frame == 1) {
            actor->anim_goto(1 - frame);
        }
    }
}

void onEnterframeClouds() {
    State& scene = state();
    if (!scene.cloud1 || !scene.cloud2 || std::isnan(scene.windClouds)) {
        return;
    }
    // A cloud's x is relative to the background layer, so the layer's own shift is taken off the
    // screen's edges. With the layer at -100, a screen 800 wide and a cloud 120 wide, the right
    // limit is 900 and the left one -20.
    const double backgroundX = scene.layers.background ? scene.layers.background->x() : 0;
    const double wind = scene.windClouds;
    const std::array<std::pair<platform::PicturePtr, double>, 2> clouds = {std::pair{scene.cloud1, CLOUD_SPEED_1},
                                                                           std::pair{scene.cloud2, CLOUD_SPEED_2}};
    for (const auto& [cloud, speed] : clouds) {
        cloud->setX(cloud->x() + wind * speed);
        const double left = -cloud->width() - backgroundX;
        const double right = ScreenSizeDerir::width() - backgroundX;
        // A cloud that has fully left on one side comes back just outside the other. The side
        // tested depends on the wind, since a cloud put at the far limit must not be sent straight
        // back.
        if (wind > 0 && cloud->x() > right) {
            cloud->setX(left);
        } else if (wind <= 0 && cloud->x() < left) {
            cloud->setX(right);
        }
    }
}

// One position of the shake, or its end. The vectors are first cut to the present amplitude, then
// the world is placed relative to its saved position, not its last one, so offsets do not add up.
// With a first amplitude of 6 the steps use 6, 5, 4, 3 and then 2 until the end. A zero velocity
// leaves both vectors at zero, and the world does not move even though the amplitude rises to 2.
void tremblementStep() {
    State& scene = state();
    scene.vectorTremblement = withLength(scene.vectorTremblement, scene.distTrmbl);
    scene.vectorTremblementPerp = withLength(scene.vectorTremblementPerp, TREMBLEMENT_DISPERSION * scene.distTrmbl);
    const platform::SpritePtr& world = scene.layers.world;
    // The first step is made at tick 0 by playAnimTremblement and ticks 1 to 7 make the others;
    // tick 8 restores the position, 264 ms after the start.
    if (scene.tremblementTicks >= TREMBLEMENT_TICKS) {
        scene.timerTremblement.stop();
        if (world) {
            world->setPosition(scene.posGameviewport.x, scene.posGameviewport.y);
        }
    } else if (world) {
        const platform::Point main = scene.vectorTremblement;
        const platform::Point jitter = scene.vectorTremblementPerp;
        const double sign = scene.tremblementSwitch ? 1 : -1;
        // The two components are drawn separately, each within half of the perpendicular's
        // component either way, so the jitter is scattered and not strictly along that line.
        const double jitterX = framework::Math2::random(-jitter.x / 2, jitter.x / 2, 1);
        const double jitterY = framework::Math2::random(-jitter.y / 2, jitter.y / 2, 1);
        world->setPosition(scene.posGameviewport.x + sign * main.x + jitterX,
                           scene.posGameviewport.y + sign * main.y + jitterY);
    }
    scene.tremblementSwitch = !scene.tremblementSwitch;
    scene.distTrmbl = std::max(scene.distTrmbl - 1, TREMBLEMENT_MIN);
}

void onTimerTremblement() {
    ++state().tremblementTicks;
    tremblementStep();
}

// The layer holds the pictures too, so clearing the list alone would leave them on screen.
void removeDebris() {
    State& scene = state();
    for (const Debris& piece : scene.debris) {
        piece.picture->removeFromParent();
    }
    scene.debris.clear();
}

// Moves a piece with its present velocity first and changes the velocity afterwards. Over the 40
// ticks a horizontal speed of 3 carries a piece about 30 pixels, since the drag shrinks each move
// to 0.9 of the last, while gravity alone pulls it down by about 640.
void onTimerFracas() {
    State& scene = state();
    ++scene.fracasTicks;
    for (std::size_t index = 0; index < scene.debris.size(); ++index) {
        Debris& piece = scene.debris[index];
        piece.picture->setPosition(piece.picture->x() + piece.velocity.x, piece.picture->y() + piece.velocity.y);
        piece.picture->setRotation(piece.picture->rotation() + FRACAS_SPIN[index % FRACAS_SPIN.size()]);
        piece.velocity.x *= FRACAS_DRAG;
        piece.velocity.y += GRAVITY_FRACAS;
    }
    if (scene.fracasTicks >= FRACAS_TICKS) {
        scene.timerFracas.stop();
        removeDebris();
    }
}

/// The shape of `source` in one colour, blended over `target` with its corner at (x, y).
void stamp(platform::Bitmap& target, const platform::Bitmap& source, int x, int y, platform::Argb color) {
    platform::Bitmap silhouette(source.width(), source.height());
    for (int row = 0; row < source.height(); ++row) {
        for (int column = 0; column < source.width(); ++column) {
            // The source's alpha is kept and scaled by the colour's own: with an opaque colour a
            // pixel of alpha 128 stays at 128, so soft edges stay soft.
            const std::uint32_t alpha = platform::alphaOf(source.pixel(column, row));
            silhouette.setPixel(column, row, platform::withAlpha(color, alpha * platform::alphaOf(color) / 255));
        }
    }
    target.draw(silhouette, x, y);
}

/// A quarter of the removed material with a black line round it and a white one beyond.
platform::BitmapPtr outlinedQuarter(const platform::Bitmap& picture, const platform::PixelRect& area) {
    platform::Bitmap quarter(area.width, area.height);
    platform::DrawOptions cut;
    cut.source = area;
    // Replace copies the pixels with their alpha instead of blending them with the empty bitmap.
    cut.blend = platform::Blend::Replace;
    quarter.draw(picture, 0, 0, cut);

    // Two extra pixels on each side make room for the halo, which is shifted by 2: a quarter of 20
    // by 10 gives a bitmap of 24 by 14.
    auto outlined = std::make_shared<platform::Bitmap>(area.width + 4, area.height + 4);
    // The order matters: the white shape, shifted by 2, goes down first, the black one, shifted by
    // 1, covers its inner part, and the picture drawn last covers the middle of both.
    for (const auto& [color, distance] : {std::pair{COLOR_HALO_FRACAS, 2}, std::pair{COLOR_OUTLINE_FRACAS, 1}}) {
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            stamp(*outlined, quarter, 2 + dx * distance, 2 + dy * distance, color);
        }
    }
    outlined->draw(quarter, 2, 2);
    return outlined;
}

} // namespace

void AnimManager::init(const SceneLayers& layers, const std::array<ActorPtr, 2>& chars, bool inAdmin) {
    State& scene = state();
    scene.layers = layers;
    scene.chars = chars;
    scene.inAdmin = inAdmin;

    auto leaves = std::make_shared<platform::Sprite>();
    // Index 0 puts the leaves beneath the other effects. In admin mode the sprite is added too but
    // is not given to LeafAnimator.
    layers.effects->addChildAt(leaves, 0);
    if (!inAdmin) {
        LeafAnimator::init(leaves, {framework::ScreenSize::width(), framework::ScreenSize::height()});
    }

    scene.animExplode = std::make_shared<gpu::SpriteAnimGpu>();
    scene.animExplode->setFps(records::Const::FRAME_RATE);
    if (!inAdmin) {
        scene.animExplode->setListTextures({atlasTexture("anim_explode0"), atlasTexture("anim_explode1"),
                                            atlasTexture("anim_explode2"), atlasTexture("anim_explode3")});
    }
    scene.animExplode2 = std::make_shared<gpu::SpriteAnimGpu>();
    scene.animExplode2->setFps(records::Const::FRAME_RATE);
    scene.animExplode2->setListbmpd(
        {platform::Library::bitmap("AnimExpl2_0"), platform::Library::bitmap("AnimExpl2_1")});
    // An explosion hides itself when it completes, and playAnim shows it again. The listener
    // captures a bare pointer because a shared one, stored inside the object it points to, would
    // keep that object alive for good.
    for (const auto& anim : {scene.animExplode, scene.animExplode2}) {
        layers.effects->addChild(anim);
        anim->setVisible(false);
        gpu::SpriteAnimGpu* raw = anim.get();
        anim->addEventListener(platform::Event::COMPLETE, {raw, [raw] { raw->setVisible(false); }});
    }

    if (!inAdmin) {
        scene.weaponLocator = std::make_shared<WeaponLocator>();
        scene.weaponLocator->setVisible(false);
        layers.locators->addChild(scene.weaponLocator);

        scene.vederaLocator = std::make_shared<VederaLocator>();
        scene.vederaLocator->setVisible(false);
        scene.vederaLocator->setTouchable(false);
        scene.vederaLocator->setMouseEnabled(false);
        layers.fixed->addChild(scene.vederaLocator);

        scene.counterGrenade = std::make_shared<CounterGrenade>();
        scene.counterGrenade->setVisible(false);
        layers.locators->addChild(scene.counterGrenade);

        scene.bulleGoutte = std::make_shared<BulleNimp>();
        scene.bulleGoutte->update(atlasPicture("waterdrop"), true, "bottom", 0.5);
        scene.bulleGoutte->setVisible(false);
        layers.effects->addChild(scene.bulleGoutte);

        // The backdrop's layer may be flattened, and then takes no new child: it is unflattened for the clouds and
        // flattened again as it was.
        const bool flattened = layers.background && layers.background->flattened();
        if (flattened) {
            layers.background->unflatten();
        }
        // The order is relied on by setCloudsIndex, which finds a pair at 2 * index and the place
        // after it. The first of a pair sits at y 25, the second at 50.
        const std::array<std::string_view, 4> names = {"cloud_1-1", "cloud_1-2", "cloud_2-1", "cloud_2-2"};
        for (std::size_t index = 0; index < names.size(); ++index) {
            scene.clouds[index] = atlasPicture(names[index]);
            scene.clouds[index]->setY(index % 2 == 0 ? 25 : 50);
            if (layers.background) {
                layers.background->addChild(scene.clouds[index]);
            }
        }
        if (flattened) {
            layers.background->flatten();
        }
    }

    // Starts at once and runs from here on; no method of this class stops it.
    scene.timerAnimChars.startRepeating(IDLE_FLIP_MS, &onTimerAnimChars);

    // The curve goes into the world layer when there is one, so that it moves with the world, and
    // otherwise among the effects.
    scene.curve = std::make_shared<Curve>();
    scene.curve->setVisible(false);
    (layers.world ? layers.world : layers.effects)->addChild(scene.curve);

    // A white sheet over the whole screen, drawn once; playBlinkExplosion changes just its alpha
    // and visibility. It takes no mouse or touch input, which it would otherwise catch for the
    // whole screen.
    scene.blinkExplosion = std::make_shared<platform::Sprite>();
    scene.blinkExplosion->graphics().fillRect({0, 0, ScreenSizeDerir::width(), ScreenSizeDerir::height()},
                                              platform::WHITE);
    scene.blinkExplosion->setVisible(false);
    scene.blinkExplosion->setMouseEnabled(false);
    scene.blinkExplosion->setTouchable(false);
    layers.fixed->addChild(scene.blinkExplosion);

    // Set last, so that a first init that throws midway leaves the other methods refusing to run.
    scene.ready = true;
}

void AnimManager::setCloudsIndex(int index) {
    State& scene = ready();
    // Checked before the admin test, so a wrong index throws in admin mode as well.
    if (index != 0 && index != 1) {
        throw platform::Error("there is no background " + std::to_string(index) + " for the clouds");
    }
    if (scene.inAdmin) {
        return;
    }
    for (const auto& cloud : scene.clouds) {
        cloud->setVisible(false);
    }
    // Index 0 takes clouds 0 and 1, index 1 takes clouds 2 and 3.
    scene.cloud1 = scene.clouds[static_cast<std::size_t>(2 * index)];
    scene.cloud2 = scene.clouds[static_cast<std::size_t>(2 * index + 1)];
    scene.cloud1->setVisible(true);
    scene.cloud2->setVisible(true);
}

void AnimManager::resetGame() {
    State& scene = ready();
    const double width = ScreenSizeDerir::width();
    if (scene.cloud1 && scene.cloud2) {
        // The clouds are centred at 30 and 60 percent of the width: on a screen 800 wide, a first
        // cloud 100 wide goes to 240 - 50 = 190.
        scene.cloud1->setX(width * 0.3 - scene.cloud1->width() / 2);
        scene.cloud2->setX(width * 0.6 - scene.cloud2->width() / 2);
    }
    stopLocateVedera();
}

void AnimManager::startGameLeaf() {
    if (!ready().inAdmin) {
        LeafAnimator::reset();
        LeafAnimator::pause(false);
    }
}

void AnimManager::resetTurn() {
    State& scene = ready();
    // One test serves for both objects, because init makes the drop and the counter in the same
    // branch.
    if (scene.bulleGoutte) {
        scene.bulleGoutte->setVisible(false);
        scene.counterGrenade->setVisible(false);
    }
    scene.curve->setVisible(false);
}

void AnimManager::setWindLeaf(double wind) {
    ready();
    LeafAnimator::setWind(wind);
}

// Just stores the value; the frame listener reads it at its next call.
void AnimManager::changeWindClouds(double wind) {
    ready().windClouds = wind;
}

void AnimManager::setOffsetCamera(platform::Point camera) {
    ready();
    LeafAnimator::setOffsetCamera(camera);
}

// The clouds first move after a call with false, since nothing else registers their listener.
void AnimManager::pause(bool value) {
    State& scene = ready();
    if (value && scene.cloudsListening) {
        platform::Loop::removeFrameListener(&onEnterframeClouds);
        scene.cloudsListening = false;
    } else if (!value && !scene.cloudsListening) {
        platform::Loop::addFrameListener(&onEnterframeClouds);
        scene.cloudsListening = true;
    }
    LeafAnimator::pause(value);
}

void AnimManager::playAnimVederaShoot1(const ActorPtr& character) {
    ready();
    character->showWeaponHold(true);
    character->anim_goto(2);
}

void AnimManager::playAnimVederaShoot2(const ActorPtr& character) {
    ready();
    character->anim_goto(3);
    character->showWeaponHold(false);
    // Returning to pose 0 hands the character back to the idle flip. The weak pointer lets the
    // character go away during the wait without being kept alive by it.
    framework::DelayManager::add("game", SHOOT2_STAND_MS, [weak = std::weak_ptr<Actor>(character)] {
        if (const ActorPtr actor = weak.lock()) {
            actor->anim_goto(0);
        }
    });
}

void AnimManager::showWaterDrop(const sim::CharacterBody& character) {
    State& scene = ready();
    if (!scene.bulleGoutte) {
        return;
    }
    // Placed once, above where the character stands now; the drop does not follow it afterwards.
    scene.bulleGoutte->setPosition(character.position().x, character.position().y - WATERDROP_ABOVE);
    scene.bulleGoutte->setVisible(true);
    BulleNimp* drop = scene.bulleGoutte.get();
    framework::DelayManager::add("", WATERDROP_MS, {drop, [drop] { drop->setVisible(false); }});
}

// Fixes the side of the screen on which the locator will appear, from where the target stands
// relative to the shooter; an equal x counts as left. The side is not worked out again while
// following. Showing the locator is left to followLocateVedera.
void AnimManager::startLocateVedera(const ActorPtr& target, const sim::CharacterBody& shooter) {
    State& scene = ready();
    if (!scene.vederaLocator) {
        return;
    }
    scene.charTarget = target;
    const int side = target->position().x > shooter.position().x ? 1 : -1;
    scene.vederaLocator->setSide(side);
    scene.vederaLocator->setX(side == 1 ? ScreenSizeDerir::width() - VEDERA_LOCATOR_EDGE : VEDERA_LOCATOR_EDGE);
}

void AnimManager::followLocateVedera() {
    State& scene = ready();
    if (!scene.charTarget || !scene.vederaLocator) {
        return;
    }
    const platform::Point offset =
        scene.layers.world ? platform::Point{scene.layers.world->x(), scene.layers.world->y()} : platform::Point{};
    const int side = scene.vederaLocator->side();
    const platform::Point target = scene.charTarget->position();
    // Signed distance past the edge, with 10 pixels of tolerance: negative beyond the left edge,
    // positive beyond the right. On a screen 800 wide, a target seen at x 850 is 850 - 800 - 10 =
    // 40 pixels out.
    const double distance = side == -1 ? target.x + offset.x + 10 : target.x + offset.x - ScreenSizeDerir::width() - 10;
    const bool beyond = (side == 1 && distance > 0) || (side == -1 && distance < 0);
    scene.vederaLocator->setVisible(beyond);
    if (!beyond) {
        return;
    }
    const double y = target.y + offset.y - 5;
    // Level with the target where possible, but held clear of the screen's top and bottom.
    scene.vederaLocator->setY(
        std::max(std::min(y, ScreenSizeDerir::height() - VEDERA_LOCATOR_BOTTOM), VEDERA_LOCATOR_TOP));
    // The distance is negative on the left side, hence the absolute value before it is turned into
    // whole metres.
    const double metres = platform::roundHalfUp(std::abs(distance) * FACTOR_PX_TO_METTER);
    scene.vederaLocator->setText(framework::CharEncoding::addNumberSeparator(platform::numberToText(metres), " ") +
                                 " m");
}

void AnimManager::stopLocateVedera() {
    State& scene = ready();
    if (scene.vederaLocator) {
        scene.vederaLocator->setVisible(false);
    }
    // Without a target followLocateVedera returns early, so it cannot show the locator again.
    scene.charTarget.reset();
}

void AnimManager::updateWeaponLocator(const platform::SpritePtr& picture) {
    State& scene = ready();
    if (scene.weaponLocator) {
        scene.weaponLocator->updateSprite(picture);
    }
}

void AnimManager::startFollowWeapon(const std::shared_ptr<sim::Weapon>& weapon) {
    ready().weaponFollow = weapon;
}

void AnimManager::followWeapon() {
    State& scene = ready();
    const std::shared_ptr<sim::Weapon>& weapon = scene.weaponFollow;
    if (!weapon) {
        return;
    }
    const double worldY = scene.layers.world ? scene.layers.world->y() : 0;
    // Heights grow downwards, so a sum of zero or less means that the projectile is at or above
    // the top edge.
    const bool onScreen = weapon->position().y + worldY > 0;
    if (scene.weaponLocator) {
        scene.weaponLocator->setVisible(!onScreen);
        if (!onScreen) {
            const double above = -(weapon->position().y + worldY);
            // This y comes to 50 pixels below the screen's top once the world's shift is added
            // back: with the world at 120 it is -70, and -70 + 120 = 50.
            scene.weaponLocator->setPosition(weapon->position().x, WEAPONLOCATOR_MARGIN_TOP - worldY);
            scene.weaponLocator->setRotationWeapon(weapon->graphicAngle());
            scene.weaponLocator->setSide(weapon->scaleX());
            // Shrinks evenly with the height above the screen: 0.8 at the edge, 0.8 - 0.225 =
            // 0.575 at 225 pixels, and 0.35 from 450 pixels on.
            scene.weaponLocator->setZoom(
                std::max(WEAPONLOCATOR_ZOOM_MAX - above / WEAPONLOCATOR_DISTANCE_MAX * WEAPONLOCATOR_ZOOM_RANGE,
                         WEAPONLOCATOR_ZOOM_MIN));
        }
    }
    // Done on and off screen alike: a speed of 20 pixels per step gives a scale of 1.2.
    weapon->setScaleLight(length(weapon->vector()) * LIGHT_PER_SPEED);
}

void AnimManager::stopFolloWeapon() {
    State& scene = ready();
    scene.weaponFollow.reset();
    if (scene.weaponLocator) {
        scene.weaponLocator->setVisible(false);
    }
}

void AnimManager::startCounterGrenade(const std::shared_ptr<sim::Weapon>& weapon, int side) {
    State& scene = ready();
    if (!scene.counterGrenade) {
        return;
    }
    scene.weaponCounter = weapon;
    scene.weaponCounterSide = side;
    scene.counterGrenade->setVisible(true);
    // Rounded up, so that 2.3 left shows as 3 and zero appears only once the time has run out.
    scene.weaponCount = static_cast<int>(std::ceil(weapon->timerProgress()));
    scene.counterGrenade->setSide(side);
    scene.counterGrenade->setText(std::to_string(scene.weaponCount));
}

void AnimManager::updateCounterGrenade() {
    State& scene = ready();
    const std::shared_ptr<sim::Weapon> weapon = scene.weaponCounter;
    if (!weapon) {
        return;
    }
    // Side 1 puts the counter to the left of the weapon, any other side to the right.
    const double beside = scene.weaponCounterSide == 1 ? -COUNTER_BESIDE : COUNTER_BESIDE;
    scene.counterGrenade->setPosition(weapon->position().x + beside, weapon->position().y);
    const double remaining = std::ceil(weapon->timerProgress());
    // The position above follows at each call, but the text and the sound wait for a new number. A
    // value that is not finite leaves the last number standing and is kept away from the cast
    // below.
    if (!std::isfinite(remaining) || remaining == scene.weaponCount) {
        return;
    }
    scene.weaponCount = static_cast<int>(remaining);
    scene.counterGrenade->setText(std::to_string(scene.weaponCount));
    // Beeps once on reaching 3, 2 and 1. A counter that starts at 3 beeps at 2 and 1 only, since
    // startCounterGrenade has already stored the 3.
    if (scene.weaponCount >= 1 && scene.weaponCount <= 3) {
        framework::SoundPlayer::play("sound/game/bip_grenade.mp3");
    }
    if (scene.weaponCount == 0) {
        stopCounterGrenade();
    }
}

void AnimManager::stopCounterGrenade() {
    State& scene = ready();
    scene.weaponCounter.reset();
    if (scene.counterGrenade) {
        scene.counterGrenade->setVisible(false);
    }
}

// Prepares the dots but keeps them hidden until showCurve is called.
void AnimManager::initCurve(const std::vector<platform::Point>& points) {
    State& scene = ready();
    scene.curve->update(points);
    scene.curve->setVisible(false);
}

void AnimManager::showCurve(bool animate) {
    State& scene = ready();
    if (animate) {
        scene.curve->animShow();
    } else {
        // The drawer was hidden with its new dots: show them all at once.
        scene.curve->showAll();
    }
    scene.curve->setVisible(true);
}

void AnimManager::hideCurve() {
    State& scene = ready();
    scene.curve->setVisible(false);
    scene.curve->reset();
}

void AnimManager::startCurveRealTime() {
    State& scene = ready();
    scene.curve->setVisible(true);
    scene.curve->startRealTimeShow();
}

void AnimManager::progressCurveRealTime(double x, double y) {
    ready().curve->realTimeShow(x, y);
}

// There is one sprite for each id, so a call during a running explosion moves it and starts it
// again instead of adding a second.
void AnimManager::playAnim(std::string_view id, double x, double y) {
    State& scene = ready();
    std::shared_ptr<gpu::SpriteAnimGpu> anim;
    if (id == ANIM_EXPLODE_1) {
        anim = scene.animExplode;
    } else if (id == ANIM_EXPLODE_2) {
        anim = scene.animExplode2;
    } else {
        throw platform::Error("_animid " + std::string(id) + " doesn't exist");
    }
    anim->setVisible(true);
    // The point given is the centre, and the corner is rounded to whole pixels: x 100 with a width
    // of 65 gives 67.5, hence 68.
    anim->setPosition(platform::roundHalfUp(x - anim->width() / 2), platform::roundHalfUp(y - anim->height() / 2));
    anim->gotoImg(0);
    anim->play();
}

// The fade ends at exactly 0, which makes the tween manager hide the sheet again. A flash that
// comes during another replaces its tween, since both animate the alpha of the same sprite.
void AnimManager::playBlinkExplosion(bool isAnanas) {
    State& scene = ready();
    const double from = isAnanas ? 1 : 0.7;
    scene.blinkExplosion->setVisible(true);
    scene.blinkExplosion->setAlpha(from);
    scene.twm.tween(*scene.blinkExplosion, "alpha", from, 0, isAnanas ? 0.32 : 0.2, 0, platform::easing::linear);
}

void AnimManager::playAnimTremblement(platform::Point* velocity) {
    State& scene = ready();
    // A null velocity is treated as zero, and the change made to it below is then simply lost.
    platform::Point zero;
    platform::Point& v = velocity ? *velocity : zero;
    // A quarter turn from the direction of the velocity, for the jitter across it.
    const double angle = std::atan2(v.y, v.x) + std::numbers::pi / 2;
    scene.distTrmbl = TREMBLEMENT_FACTOR * length(v);
    if (scene.layers.world) {
        scene.posGameviewport = {scene.layers.world->x(), scene.layers.world->y()};
    }
    scene.vectorTremblementPerp = {std::cos(angle) * scene.distTrmbl * TREMBLEMENT_DISPERSION,
                                   std::sin(angle) * scene.distTrmbl * TREMBLEMENT_DISPERSION};
    // The caller's velocity is changed on purpose: the debris that follows starts from what is left of it.
    const platform::Point rescaled = withLength(v, scene.distTrmbl);
    // A velocity of (20, 0) gives an amplitude of 6 and leaves the caller with (-6, 0). The first
    // step uses the sign -1, so the world first moves 6 pixels along the original direction,
    // before jitter.
    v = {-rescaled.x, -rescaled.y};
    scene.vectorTremblement = v;
    scene.tremblementSwitch = false;
    scene.tremblementTicks = 0;
    scene.timerTremblement.startRepeating(TREMBLEMENT_TICK_MS, &onTimerTremblement);
    // The first position is taken at once instead of one timer tick later.
    tremblementStep();
}

// Cuts the picture into quarters and throws eight pieces from its place: the four quarters at full
// size and a smaller copy of each. The point given is the picture's centre. Afterwards
// onTimerFracas moves the pieces and takes them away.
void AnimManager::playAnimFracas(double x, double y, const platform::Bitmap& picture, const platform::Point* velocity) {
    State& scene = ready();
    // One burst at a time: a new one takes the pieces of a burst still flying off the layer first, which would
    // otherwise stay there for good once their list is replaced.
    scene.timerFracas.stop();
    removeDebris();

    const int width = picture.width();
    const int height = picture.height();
    // Whole halves: an odd width or height loses its last column or row, so 21 pixels give two
    // quarters of 10.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    const std::array<platform::PixelRect, 4> quarters = {
        platform::PixelRect{0, 0, halfWidth, halfHeight}, platform::PixelRect{halfWidth, 0, halfWidth, halfHeight},
        platform::PixelRect{0, halfHeight, halfWidth, halfHeight},
        platform::PixelRect{halfWidth, halfHeight, halfWidth, halfHeight}};

    std::array<platform::BitmapPtr, 4> outlined;
    for (std::size_t index = 0; index < quarters.size(); ++index) {
        outlined[index] = outlinedQuarter(picture, quarters[index]);
    }

    const double w = width;
    const double h = height;
    const double left = x - w / 2;
    const double top = y - h / 2;
    // The first four points are the corners of the quarters in place; the last four, for the small
    // copies, lie slightly further out, by 5 percent of the width and 2.5 percent of the height.
    const std::array<platform::Point, 8> corners = {
        platform::Point{left, top},
        {left + w / 2, top},
        {left, top + h / 2},
        {left + w / 2, top + h / 2},
        {left - 0.05 * w, top - 0.025 * h},
        {left + 0.55 * w, top - 0.025 * h},
        {left - 0.05 * w, top + 0.525 * h},
        {left + 0.55 * w, top + 0.525 * h},
    };

    const platform::Point v = velocity ? *velocity : platform::Point{};
    // Kept at 3 or more in size, so that the pieces scatter even without sideways speed: 4 gives
    // 6, 1 gives 1.5 and so 3, and 0 gives -3.
    double base = 1.5 * v.x;
    if (base > 0 && base < 3) {
        base = 3;
    } else if (base > -3 && base <= 0) {
        base = -3;
    }
    // Even entries are left-hand pieces and odd ones right-hand, with opposite signs: a positive
    // base drives the two sides apart, a negative one sends them across each other. The small
    // copies, from the fifth entry on, are the faster ones.
    const std::array<platform::Point, 8> speeds = {
        platform::Point{-0.8 * base, 0},
        {base, 0.3},
        {-1.3 * base, 1},
        {1.35 * base, 1.5},
        {-1.7 * base, -2.5},
        {2.2 * base, -1},
        {-2.6 * base, 0},
        {2.9 * base, 0},
    };

    for (std::size_t index = 0; index < corners.size(); ++index) {
        // The order of the quarters, corners and speeds must match, as one index serves for them
        // all; modulo 4 gives a small copy the same bitmap as its large piece.
        auto piece = std::make_shared<platform::Picture>(platform::Texture(outlined[index % 4]));
        if (index >= 4) {
            piece->setScale(0.4);
        }
        piece->setPosition(corners[index].x, corners[index].y);
        scene.layers.effects->addChild(piece);
        scene.debris.push_back({piece, speeds[index]});
    }
    scene.fracasTicks = 0;
    scene.timerFracas.startRepeating(FRACAS_TICK_MS, &onTimerFracas);
}

} // namespace tamblor::scene
