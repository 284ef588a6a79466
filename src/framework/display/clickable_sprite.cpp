/*
 * Lays a transparent rectangle over a container and makes it the one child that takes the pointer.
 * The rectangle is found again by its name, so a repeated call measures and redraws the same
 * sprite instead of adding another. Containers that got one are remembered in a shared list,
 * through which all hit areas can be renewed or taken out at once. Children added after an update
 * keep their own pointer input until the next update.
 */
#include "framework/display/clickable_sprite.hpp"

#include "framework/display/interface_sprite.hpp"
#include "platform/service_state.hpp"
#include "platform/sprite.hpp"
#include "platform/text/text_field.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::framework {
namespace {

/// How far a hit area reaches beyond its container when the element names no margin of its own.
constexpr double DEFAULT_MARGIN = 7;

/// Every container ever given a hit area, each once, in the order of the first call. It keeps them alive, as the
/// registries of the interface do.
std::vector<std::shared_ptr<platform::Container>>& containers() {
    static platform::ServiceState<std::vector<std::shared_ptr<platform::Container>>> list;
    return *list;
}

void makeUnselectable(platform::Node& node) {
    if (auto* field = dynamic_cast<platform::TextField*>(&node)) {
        field->setSelectable(false);
    }
}

double marginOf(const platform::Container& container) {
    if (const auto* element = dynamic_cast<const InterfaceSprite*>(&container)) {
        // NaN marks a margin that was not set, which leaves 0 free as a real margin.
        if (!std::isnan(element->clickableMargin())) {
            return element->clickableMargin();
        }
    }
    return DEFAULT_MARGIN;
}

} // namespace

void ClickableSprite::updateClickable(platform::Container& container) {
    auto& list = containers();
    if (std::none_of(list.begin(), list.end(), [&](const auto& item) { return item.get() == &container; })) {
        list.push_back(platform::share(container));
    }
    auto hitArea = std::dynamic_pointer_cast<platform::Sprite>(container.childByName(CLICKABLE_SPRITE_NAME));
    if (!hitArea) {
        hitArea = std::make_shared<platform::Sprite>();
        container.addChild(hitArea);
        hitArea->setName(CLICKABLE_SPRITE_NAME);
        hitArea->setAlpha(0);
    }
    const double margin = marginOf(container);
    // Measured without itself, and put back on top of whatever was added since the last call.
    container.removeChild(*hitArea);
    // Measured with the old hit area still inside, the bounds would include its margin and the
    // area would grow at each call.
    const platform::Rect bounds = container.localBounds();
    container.addChild(hitArea);

    hitArea->graphics().clear();
    // Bounds of 100 by 40 at (0, 0) with a margin of 7 give a rectangle of 114 by 54 at (-7, -7).
    hitArea->graphics().fillRect(
        {bounds.x - margin, bounds.y - margin, bounds.width + 2 * margin, bounds.height + 2 * margin}, 0xFF0000);

    const std::vector<platform::NodePtr> children = container.children();
    for (const platform::NodePtr& child : children) {
        if (child == hitArea || !child->isInteractive()) {
            continue;
        }
        makeUnselectable(*child);
        child->setMouseEnabled(false);
        if (platform::Container* inner = child->asContainer()) {
            inner->setMouseChildren(false);
        }
    }
    // The container itself is no target any more; the hit area is switched on after it and answers
    // in its place.
    container.setMouseEnabled(false);
    hitArea->setMouseEnabled(true);
    hitArea->setMouseChildren(true);
    hitArea->setButtonMode(true);
}

// Tells whether a hit area is in place now, so it is false after `hideAll` although the container
// is still listed.
bool ClickableSprite::isClickable(const platform::Container& container) {
    return container.childByName(CLICKABLE_SPRITE_NAME) != nullptr;
}

// With `prevent` false this also switches on the children that `updateClickable` had switched off;
// another `updateClickable` takes the pointer from them again.
void ClickableSprite::preventMouseEvent(platform::Node& node, bool prevent) {
    makeUnselectable(node);
    node.setMouseEnabled(!prevent);
    if (platform::Container* container = node.asContainer()) {
        container->setMouseChildren(!prevent);
        const std::vector<platform::NodePtr> children = container->children();
        for (const platform::NodePtr& child : children) {
            if (child->isInteractive()) {
                preventMouseEvent(*child, prevent);
            }
        }
    }
}

void ClickableSprite::updateAll() {
    // A copy, because `updateClickable` works on the same list during the walk.
    const auto list = containers();
    for (const auto& container : list) {
        updateClickable(*container);
    }
}

void ClickableSprite::hideAll() {
    for (const auto& container : containers()) {
        if (const platform::NodePtr hitArea = container->childByName(CLICKABLE_SPRITE_NAME)) {
            container->removeChild(*hitArea);
        }
    }
}

} // namespace tamblor::framework
