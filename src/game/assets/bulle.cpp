#include "game/assets/bulle.hpp"

#include "gpu_utils/skin.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/library.hpp"

#include <numbers>

namespace tamblor::scene {

/// How far inside its edge the tip begins, so that it covers the bubble's outline.
constexpr double TYPE_MARGIN = 4;

void Bulle::init(double width, double height, bool isTip, std::string_view sidetip, double positionTip) {
    removeChildren();
    auto skin = std::make_shared<gpu::Skin>();
    skin->setTemplate("BulleBG");
    skin->setTop(5);
    skin->setRight(5);
    skin->setBottom(5);
    skin->setLeft(5);
    skin->init();
    skin->resize(width, height);
    addChild(skin);
    if (!isTip) {
        return;
    }
    if (!(positionTip >= 0 && positionTip <= 1)) {
        throw platform::Error("positionTip must be in interval [0,1]");
    }
    // The tip points down from its origin, so "bottom" needs no turn.
    platform::ClipPtr tip = platform::Library::create("BulleTip");
    if (sidetip == LEFT) {
        tip->setRotation(std::numbers::pi / 2);
        tip->setPosition(TYPE_MARGIN, height * positionTip);
    } else if (sidetip == RIGHT) {
        tip->setRotation(-std::numbers::pi / 2);
        tip->setPosition(width - TYPE_MARGIN, height * positionTip);
    } else if (sidetip == TOP) {
        tip->setRotation(std::numbers::pi);
        tip->setPosition(width * positionTip, TYPE_MARGIN);
    } else if (sidetip == BOTTOM) {
        tip->setPosition(width * positionTip, height - TYPE_MARGIN);
    }
    addChild(tip);
}

} // namespace tamblor::scene
