/*
 * Draws the panel and its half-transparent shadow in a single sprite, new at each call, so that
 * each panel can put its own drag listeners on it.
 */
#include "framework/debug/panel_background.hpp"

#include "platform/filter.hpp"
#include "platform/sprite.hpp"

namespace tamblor::framework {

namespace {

constexpr platform::Rgb PANEL_FILL = 0xCED8E9;

} // namespace

std::shared_ptr<platform::Sprite> makePanelBackground(double width, double height) {
    auto background = std::make_shared<platform::Sprite>();
    background->graphics().fillRect({0, 0, width, height}, PANEL_FILL);
    // Drawn after the fill, which would otherwise cover the inner part of the frame.
    background->graphics().strokeRect({0, 0, width, height}, 2, platform::BLACK);
    auto shadow = std::make_shared<platform::DropShadowFilter>();
    shadow->color = platform::BLACK;
    shadow->alpha = 0.5;
    shadow->blurX = 4;
    shadow->blurY = 4;
    background->setFilters({shadow});
    return background;
}

} // namespace tamblor::framework
