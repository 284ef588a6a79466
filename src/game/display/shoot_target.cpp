/*
 * Assembles the aim marker's artwork and wraps it. One child sprite carries the grab area and both
 * looks, so turning that child alone moves them together. The marker finds its parts by node name,
 * so the names given while building must match those looked up in the constructor.
 */
#include "game/display/shoot_target.hpp"

#include "game/assets/atlas_lib.hpp"
#include "platform/error.hpp"

#include <cmath>

namespace tamblor::scene {
namespace {

/// Pixels from the origin of the aim to the centre of the cross.
constexpr double DISTANCE_CROSS = 80;

platform::SpritePtr lookHolder(std::string_view name, std::string_view texture) {
    auto holder = std::make_shared<platform::Sprite>();
    holder->setName(name);
    holder->setPosition(18, -10);
    platform::PicturePtr image = atlasPicture(texture);
    image->setSmoothing(true);
    holder->addChild(image);
    return holder;
}

} // namespace

ShootTarget_symbol::ShootTarget_symbol() {
    auto line = emplaceChild<platform::Sprite>();
    line->setName("_linestage");
    // Invisible, but it turns with the line and is what the finger grabs.
    line->graphics().fillRect({-2, -35, 115, 70}, 0x000000, 0);
    line->addChild(lookHolder("_over", "shoottarget-over"));
    line->addChild(lookHolder("_out", "shoottarget-out"));
}

ShootTarget::ShootTarget(const platform::SpritePtr& symbol) {
    addChild(symbol);
    // The cast also gives null when the node exists but is not a Sprite, so both cases end in the
    // throw.
    _line = std::dynamic_pointer_cast<platform::Sprite>(symbol->childByName("_linestage"));
    if (!_line) {
        throw platform::Error("sprite _linestage doesn't exist");
    }
    _lineOut = _line->childByName("_out");
    _lineOver = _line->childByName("_over");
    setRotation(0);
}

platform::Point ShootTarget::positionCross() const {
    const double angle = rotation();
    // Rotation 0 gives (80, 0); a quarter turn upward, -pi/2, gives (0, -80).
    return {std::cos(angle) * DISTANCE_CROSS, std::sin(angle) * DISTANCE_CROSS};
}

void ShootTarget::setMouseOver() {
    _lineOver->setVisible(true);
    _lineOut->setVisible(false);
}

void ShootTarget::setMouseOut() {
    _lineOut->setVisible(true);
    _lineOver->setVisible(false);
}

} // namespace tamblor::scene
