/*
 * Builds small bubbles from a background picture of the atlas with a text, a monkey or a weapon on
 * top. Each constructor adds the background node first, so later children are drawn over it, and
 * shifts it by half its size to centre it on the origin. The two bubbles with a text redraw their
 * background through `setSide`, which their constructors also call for the first drawing. An atlas
 * that lacks a background makes the drawing throw.
 */
#include "game/assets/scene_bubbles.hpp"

#include "framework/asxml/object_search.hpp"
#include "game/assets/atlas_lib.hpp"
#include "game/assets/vedera_graphic.hpp"
#include "gpu_utils/bulle_gpu.hpp"
#include "gpu_utils/gpu_conversion.hpp"
#include "gpu_utils/gpu_stage_init.hpp"
#include "platform/bitmap_text.hpp"
#include "platform/error.hpp"

#include <cmath>

namespace tamblor::scene {
namespace {

constexpr platform::Rgb LOCATOR_TEXT_COLOR = 0x009DC5;

// Only 1 gives the right side; 0 and -1 both give the left.
std::string_view tipSide(int side) {
    return side == 1 ? gpu::BulleGpu::RIGHT : gpu::BulleGpu::LEFT;
}

} // namespace

BulleNimp::BulleNimp() {
    _bulle = emplaceChild<gpu::BulleGpu>();
}

void BulleNimp::update(const platform::Bitmap& picture, bool isTip, std::string_view sidetip, double positionTip) {
    place(gpu::GpuConversion::bitmapData_2_image(picture), isTip, sidetip, positionTip);
}

void BulleNimp::update(const platform::NodePtr& picture, bool isTip, std::string_view sidetip, double positionTip) {
    // Tested before `place`, which adds a holder and reads the picture's size, so a null picture
    // changes nothing.
    if (!picture) {
        throw platform::Error("BulleNimp.update takes a display object or a bitmap");
    }
    place(picture, isTip, sidetip, positionTip);
}

void BulleNimp::place(const platform::NodePtr& picture, bool isTip, std::string_view sidetip, double positionTip) {
    auto holder = emplaceChild<platform::Sprite>();
    holder->addChild(picture);
    // Moving the holder leaves the picture's own position alone. A 20 by 30 picture puts its
    // holder at (-10, -15).
    holder->setPosition(-picture->width() / 2, -picture->height() / 2);

    platform::PicturePtr background = atlasPicture("bulle-bg-weapon");
    const double width = std::trunc(background->width());
    const double height = std::trunc(background->height());
    _bulle->setPosition(-width / 2, -height / 2);
    _bulle->init(background, width, height, isTip, sidetip, positionTip);
}

VederaLocatorText::VederaLocatorText() {
    _text = std::make_shared<platform::BitmapText>(80, 20, "5 000 m", gpu::GpuStageInit::PIXEL_FONT, 16,
                                                   LOCATOR_TEXT_COLOR);
    _text->setName("_tf");
    addChild(_text);
}

CounterGrenade::CounterGrenade() {
    _bulle = emplaceChild<gpu::BulleGpu>();
    _bulle->setPosition(-WIDTH / 2, -HEIGHT / 2);
    auto holder = emplaceChild<VederaLocatorText>();
    _text = holder->text();
    // The width is set before the holder is measured, because the offset below is computed just
    // this once.
    _text->setWidth(WIDTH);
    holder->setPosition(-holder->width() / 2 + 1, -9);
    setSide(_side);
}

void CounterGrenade::setSide(int side) {
    _side = side;
    _bulle->init(atlasPicture("bulle-bg-grenade"), WIDTH, HEIGHT, true, tipSide(side), 0.5);
}

void CounterGrenade::setText(std::string_view digit) {
    _text->setText(digit);
}

VederaLocator::VederaLocator() {
    _bulle = emplaceChild<gpu::BulleGpu>();
    _bulle->setPosition(-WIDTH / 2, -HEIGHT / 2);

    _vederaIcon = emplaceChild<platform::Sprite>();
    _vederaIcon->setY(-18);
    _vederaGraphic = _vederaIcon->emplaceChild<VederaGraphicGpu>(true);
    _vederaGraphic->setScale(0.75);
    _vederaGraphic->gotoImg(VederaFigure::STAND);
    framework::ObjectSearch::registerID(_vederaGraphic, "vederaGraphic_locator", true);

    auto holder = emplaceChild<VederaLocatorText>();
    _text = holder->text();
    holder->setPosition(-holder->width() / 2, 1);
    setSide(_side);
}

void VederaLocator::setSide(int side) {
    _side = side;
    // The monkey faces right unscaled, so side 1 mirrors it to face left, away from the tip. The
    // side is used directly as a scale, so it must be 1 or -1: 0 would flatten the monkey.
    _vederaIcon->setScaleX(-side);
    _vederaIcon->setX(-1);
    _bulle->init(atlasPicture("bulle-bg-monkeylocator"), WIDTH, HEIGHT, true, tipSide(side), 0.5);
}

void VederaLocator::setText(std::string_view distance) {
    _text->setText(distance);
}

WeaponLocator::WeaponLocator() {
    _bulle = emplaceChild<gpu::BulleGpu>();
    _bulle->setPosition(-WIDTH / 2, -HEIGHT / 2);
    _bulle->init(atlasPicture("bulle-bg-weapon"), WIDTH, HEIGHT, true, gpu::BulleGpu::TOP, 0.5);
    _weapon = emplaceChild<platform::Sprite>();
}

// Rotation and zoom are set on the picture itself, but mirroring on its parent. A new picture is
// therefore mirrored like the last, yet shows its own angle and scale until `setRotationWeapon`
// and `setZoom` are called.
void WeaponLocator::updateSprite(const platform::NodePtr& picture) {
    _weapon->removeChildren();
    _weaponsub = picture;
    _weapon->addChild(picture);
}

void WeaponLocator::setRotationWeapon(double radians) {
    _rotationWeapon = radians;
    _weaponsub->setRotation(radians);
}

void WeaponLocator::setSide(int side) {
    _side = side;
    _weapon->setScaleX(side);
}

void WeaponLocator::setZoom(double zoom) {
    _weaponsub->setScale(zoom);
}

} // namespace tamblor::scene
