/*
 * Draws a monkey as two stacked pictures, a body and a headband, whose textures are swapped
 * together to change pose. The base class holds one texture per pose for each layer, and the
 * derived classes differ in the bodies they hand to it. `gotoImg` selects from those arrays, while
 * `updateLevel` replaces the headband array. The menu monkey adds a timer that drives `gotoImg`.
 */
#include "game/assets/vedera_graphic.hpp"

#include "game/assets/atlas_lib.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/library.hpp"
#include "records/level_color.hpp"

namespace tamblor::scene {
namespace {

using Poses = std::array<platform::Texture, VederaFigure::POSE_COUNT>;

// The names must be in the order of `Pose`, since a name's place in the list becomes the pose
// index.
Poses libraryPoses(const std::array<std::string_view, VederaFigure::POSE_COUNT>& names) {
    Poses poses;
    for (std::size_t pose = 0; pose < names.size(); ++pose) {
        poses[pose] = platform::Texture(platform::Library::bitmap(names[pose]));
    }
    return poses;
}

Poses gpuBodies(bool useAssetManager) {
    if (useAssetManager) {
        return {atlasTexture("vedera-sprite-stand"), atlasTexture("vedera-sprite-stand2"),
                atlasTexture("vedera-sprite-shoot1"), atlasTexture("vedera-sprite-shoot2")};
    }
    return libraryPoses({"Vedera_stand", "Vedera_stand2", "Vedera_shoot1", "Vedera_shoot2"});
}

} // namespace

const platform::ClassInfo& VederaFigure::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<VederaFigure, platform::Sprite>("game.assets.VederaFigure")
            .property("curimg", &VederaFigure::curimg, &VederaFigure::gotoImg)
            .command("gotoImg", &VederaFigure::gotoImg)
            .command("updateLevel", &VederaFigure::updateLevel);
    return info;
}

VederaFigure::VederaFigure(Poses bodies)
    : _bodies(std::move(bodies)), _headbands(libraryPoses({"Vedera_bandeau_stand", "Vedera_bandeau_stand2",
                                                           "Vedera_bandeau_shoot1", "Vedera_bandeau_shoot2"})) {
    // Both layers hang below the origin, centred on the standing body.
    const double left = -_bodies[STAND].width() / 2.0;
    // The body is added first so that the headband covers it. A standing body 30 wide puts both
    // layers at x = -15, and `gotoImg` changes only textures, so they keep that shared left edge
    // in every pose.
    _body = emplaceChild<platform::Picture>(_bodies[STAND]);
    _headband = emplaceChild<platform::Picture>(_headbands[STAND]);
    _body->setX(left);
    _headband->setX(left);
}

void VederaFigure::gotoImg(int index) {
    // With four poses, 0 to 3 pass. The check comes before any change, so a bad index leaves the
    // current pose intact.
    if (index < 0 || index >= POSE_COUNT) {
        throw platform::Error("VederaFigure has no pose " + std::to_string(index));
    }
    _pose = index;
    _body->setTexture(_bodies[static_cast<std::size_t>(index)]);
    _headband->setTexture(_headbands[static_cast<std::size_t>(index)]);
}

void VederaFigure::updateLevel(int level) {
    const records::LevelColor::Frames* frames = records::LevelColor::getListBmpd(level);
    // The size must match exactly because the loop below reads one frame per pose. Throwing here
    // keeps the old headbands whole.
    if (!frames || frames->size() != POSE_COUNT) {
        throw platform::Error("level " + std::to_string(level) + " has no headband colour");
    }
    for (std::size_t pose = 0; pose < POSE_COUNT; ++pose) {
        _headbands[pose] = platform::Texture((*frames)[pose]);
    }
    // The body and `_pose` stay as they were, so `gotoImg(curimg())` brings the headband back to
    // the body's pose.
    _headband->setTexture(_headbands[STAND]);
}

const platform::ClassInfo& VederaGraphicGpu::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<VederaGraphicGpu, VederaFigure>("game.assets.VederaGraphicGpu");
    return info;
}

VederaGraphicGpu::VederaGraphicGpu(bool useAssetManager) : VederaFigure(gpuBodies(useAssetManager)) {}

const platform::ClassInfo& VederaGraphic::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<VederaGraphic, VederaFigure>("game.assets.VederaGraphic")
            .command("autoAnimate", &VederaGraphic::autoAnimate)
            .command("pause", &VederaGraphic::pause);
    return info;
}

VederaGraphic::VederaGraphic()
    : VederaFigure(libraryPoses({"Vedera_standOutline", "Vedera_standOutline2", "Vedera_shoot1", "Vedera_shoot2"})) {}

void VederaGraphic::autoAnimate() {
    // Must be set before the call, as `pause` returns at once while it is false.
    _animated = true;
    pause(false);
}

void VederaGraphic::pause(bool value) {
    if (!_animated) {
        return;
    }
    if (value) {
        _idleTimer.stop();
        return;
    }
    // Any pose other than `STAND` goes to `STAND`, so a monkey left in `HOLD` stands at the next
    // tick and then alternates.
    _idleTimer.startRepeating(IDLE_FLIP_MS, {this, [this] { gotoImg(curimg() == STAND ? STAND2 : STAND); }});
}

} // namespace tamblor::scene
