/*
 * Moves a fixed pool of leaves once per frame and reuses them by wrapping at the edges of the
 * field, so none is made or destroyed while they fall. `init` builds the pool hidden and paused,
 * `reset` shows and places it, and `pause(false)` lets `onFrame` run. The wind and camera setters
 * only store values in the shared state, which the next unpaused frame reads.
 */
#include "game/anim/leaf_animator.hpp"

#include "framework/device_type.hpp"
#include "framework/math2.hpp"
#include "game/assets/atlas_lib.hpp"
#include "gpu_utils/asset_manager_global.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/picture.hpp"
#include "platform/service_state.hpp"

#include <array>
#include <cmath>

namespace tamblor::scene {
namespace {

// With a sine from -1 to 1, the horizontal scale runs from 0.24 to 1, so a leaf narrows but is
// never mirrored or flattened to nothing.
constexpr double SWAY_SCALE_MIN = 0.62; ///< The flip of a leaf seen edge-on, as it turns.
constexpr double SWAY_SCALE_RANGE = 0.38;
constexpr double SPIN = 0.017; ///< Radians per frame.
constexpr int TIME_WRAP = 999;

struct Field {
    platform::SpritePtr viewport;
    std::vector<std::shared_ptr<LeafObject>> items;
    platform::Point dims;
    double space = 90;
    double wind = platform::UNSET;
    double curwind = 0;
    bool paused = true;
    int time = 0;
    platform::Point offsetCamera;
    bool listening = false;
};

Field& field() {
    static platform::ServiceState<Field> state;
    return *state;
}

/// Calls `visit(index, x, y)` for each point of the grid, row by row.
template <class Visit>
void walkGrid(Visit visit) {
    const Field& state = field();
    std::size_t index = 0;
    // Both bounds are included: a field of 1000 by 500 with a spacing of 90 gives 12 columns and 6
    // rows, so 72 points. `init` and `reset` must walk the same grid, as the index pairs each
    // point with its leaf.
    for (double y = 0; y <= state.dims.y; y += state.space) {
        for (double x = 0; x <= state.dims.x; x += state.space) {
            visit(index++, x, y);
        }
    }
}

} // namespace

void LeafObject::init() {
    addChild(_sprite);
    // Scaling comes before centring, which reads the sprite's width and height.
    _sprite->setScale(_scale);
    _sprite->setPosition(-_sprite->width() / 2, -_sprite->height() / 2);
}

void LeafAnimator::init(const platform::SpritePtr& viewport, platform::Point dims) {
    Field& state = field();
    // The old leaves must leave the display before the state is replaced, as the pool is the list
    // used to find them.
    for (const auto& leaf : state.items) {
        leaf->removeFromParent();
    }
    const bool listening = state.listening;
    // Fields not named here return to their defaults: paused, no target wind, no current wind,
    // time 0. `listening` is carried over so that a second `init` doesn't register `onFrame`
    // again.
    state = Field{.viewport = viewport, .dims = dims, .listening = listening};
    state.space = framework::DeviceType::getType() == framework::DeviceType::IOS ? 120 : 90;
    const std::array<platform::Texture, 3> textures = {atlasTexture("leaf1"), atlasTexture("leaf2"),
                                                       atlasTexture("leaf3")};
    walkGrid([&](std::size_t, double, double) {
        auto leaf = std::make_shared<LeafObject>();
        leaf->setLeafScale(framework::Math2::random(0.7, 1.3, 0.1));
        const auto texture = static_cast<std::size_t>(framework::Math2::random(0, 2, 1));
        leaf->setAmplitude(framework::Math2::random(0.15, 0.25, 0.01));
        leaf->setCadence(framework::Math2::random(0.03, 0.08, 0.01));
        // Leaves are smoothed, as they turn, like the light trail and the aim marker.
        leaf->setSprite(std::make_shared<platform::Picture>(textures.at(texture), true));
        leaf->init();
        leaf->setVisible(false);
        viewport->addChild(leaf);
        state.items.push_back(std::move(leaf));
    });
    if (!state.listening) {
        platform::Loop::addFrameListener(&LeafAnimator::onFrame);
        state.listening = true;
    }
}

void LeafAnimator::reset() {
    Field& state = field();
    walkGrid([&](std::size_t index, double x, double y) {
        LeafObject& leaf = *state.items.at(index);
        // Rows start between one field height above the view and its top edge, so the leaves fall
        // in from above. Columns start at world x = 0, and the wrap in `onFrame` brings them to
        // the camera.
        leaf.setVisible(true);
        leaf.setPosition(x, y - state.dims.y);
    });
}

void LeafAnimator::setWind(double wind) {
    field().wind = wind;
}

void LeafAnimator::pause(bool value) {
    field().paused = value;
}

void LeafAnimator::setOffsetCamera(platform::Point camera) {
    field().offsetCamera = camera;
}

const std::vector<std::shared_ptr<LeafObject>>& LeafAnimator::items() {
    return field().items;
}

double LeafAnimator::currentWind() {
    return field().curwind;
}

void LeafAnimator::onFrame() {
    Field& state = field();
    if (state.paused) {
        return;
    }
    // Taken before the wind changes, so this frame drifts with the wind reached in the last one.
    const double drift = state.curwind * WIND_POWER;
    // An unset target compares false both ways, so the leaves' wind falls until a target comes.
    if (state.wind < 0 && state.curwind < state.wind) {
        state.curwind = state.wind;
    } else if (state.wind >= 0 && state.curwind > state.wind) {
        state.curwind = state.wind;
    } else {
        // One step per frame: from 0, a target of 0.3 takes about 20 frames. The branches above
        // act at once instead, so 0.8 drops to a target of 0.2 in a single frame.
        state.curwind += state.wind > state.curwind ? AUGMNTATION_WIND : -AUGMNTATION_WIND;
    }
    if (++state.time > TIME_WRAP) {
        state.time = 0;
    }
    const double left = state.offsetCamera.x;
    const double width = state.dims.x;
    for (const auto& leaf : state.items) {
        const double sway = std::sin(state.time * leaf->cadence());
        const double scale = leaf->scale();
        leaf->setScaleX(SWAY_SCALE_MIN + SWAY_SCALE_RANGE * sway);
        // At wind 0.5 and leaf scale 1.2 the drift is 1.5 * 1.2 = 1.8 pixels. `scale` is the
        // leaf's own factor, which `setScaleX` above leaves alone.
        double x = leaf->x() + (drift + sway * leaf->amplitude()) * scale;
        double y = leaf->y() + GRAVITY * scale;
        if (y > state.dims.y) {
            y = 0;
        }
        // Keeps x between `left` and `left + width`, and `ceil` covers a camera jump of several
        // widths: with width 1000 and left 200, x = 3300 moves back 3 widths to 300. A zero width
        // would divide by zero.
        if (width > 0) {
            if (x > width + left) {
                x -= std::ceil((x - width - left) / width) * width;
            }
            if (x < left) {
                x += std::ceil((left - x) / width) * width;
            }
        }
        leaf->setPosition(x, y);
        leaf->setRotation(leaf->rotation() + SPIN);
    }
}

} // namespace tamblor::scene
