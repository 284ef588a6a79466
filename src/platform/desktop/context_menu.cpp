/*
 * Remembers which node has which menu and draws the fitting one on a right click. `setFor` fills
 * the table and, through `listen`, puts the listeners on the current stage; a right click then
 * climbs from the clicked node to the nearest one with a menu and calls `open`. The table, the
 * stage and the open list share one `Menus` record, and `open` needs the stage that `listen`
 * stores there.
 */
#include "platform/desktop/context_menu.hpp"

#include "platform/input_events.hpp"
#include "platform/runtime.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"

#include <map>

namespace tamblor::platform {

namespace {

constexpr Rgb LIST_FILL = 0xF2F2F2;
constexpr Rgb LIST_BORDER = 0x808080;
constexpr Rgb SEPARATOR = 0xB0B0B0;
constexpr double PADDING = 4;

struct Menus {
    // The key is a bare address, which a later node may reuse; the weak pointer tells whether the
    // node that was given the menu still exists.
    std::map<const Node*, std::pair<std::weak_ptr<Node>, std::shared_ptr<ContextMenu>>> byNode;
    Stage* stage = nullptr;
    std::shared_ptr<Sprite> list;
};

Menus& menus() {
    static Menus m;
    return m;
}

void close() {
    Menus& m = menus();
    if (m.list) {
        m.list->removeFromParent();
        m.list.reset();
    }
}

void choose(const std::shared_ptr<ContextMenuItem>& item) {
    close();
    item->dispatchEvent(ContextMenuItem::MENU_ITEM_SELECT);
}

void open(const ContextMenu& menu, Point position) {
    Menus& m = menus();
    // The old list must leave the stage before `m.list` is replaced, since `close` can only remove
    // the list stored there.
    close();
    m.list = std::make_shared<Sprite>();
    // Three items give 4 * 2 + 18 * 3 = 62. The width is fixed, whatever the captions.
    const double height = PADDING * 2 + ContextMenu::ITEM_HEIGHT * static_cast<double>(menu.customItems.size());
    m.list->graphics().fillRect({0, 0, ContextMenu::WIDTH, height}, LIST_FILL);
    m.list->graphics().strokeRect({0, 0, ContextMenu::WIDTH, height}, 1, LIST_BORDER);
    double y = PADDING;
    for (const auto& item : menu.customItems) {
        auto line = std::make_shared<Sprite>();
        line->graphics().fillRect({0, 0, ContextMenu::WIDTH, ContextMenu::ITEM_HEIGHT}, LIST_FILL);
        if (item->separatorBefore) {
            // Drawn within the top of the item's own 18 pixels, so separators add nothing to the
            // height.
            line->graphics().line({PADDING, 0}, {ContextMenu::WIDTH - PADDING, 0}, 1, SEPARATOR);
        }
        auto caption = std::make_shared<TextField>();
        caption->setText(item->caption);
        caption->setX(PADDING);
        caption->setWidth(ContextMenu::WIDTH - 2 * PADDING);
        line->addChild(caption);
        // Makes the line the target when its caption is clicked.
        line->setMouseChildren(false);
        line->setY(y);
        line->setName(item->caption);
        std::weak_ptr<ContextMenuItem> chosen = item;
        line->addEventListener(PointerEvent::CLICK, [chosen] {
            // The locked pointer holds the item until `choose` returns, even if its handler
            // replaces the menu that owned it.
            if (auto alive = chosen.lock()) {
                choose(alive);
            }
        });
        m.list->addChild(line);
        y += ContextMenu::ITEM_HEIGHT;
    }
    m.list->setScale(m.stage->uiScale());
    // The size is scaled before it is compared: a stage 800 wide at scale 2 gives 800 - 360 = 440
    // as the furthest left edge. A list too large for the stage gives a negative limit and is
    // placed at 0.
    const double right = m.stage->stageWidth() - ContextMenu::WIDTH * m.stage->uiScale();
    const double bottom = m.stage->stageHeight() - height * m.stage->uiScale();
    m.list->setPosition(std::max(0.0, std::min(position.x, right)), std::max(0.0, std::min(position.y, bottom)));
    m.stage->addChild(m.list);
}

void onRightClick(PointerEvent& event) {
    Menus& m = menus();
    for (const Node* node = &event.targetNode(); node; node = node->parent()) {
        const auto found = m.byNode.find(node);
        // An entry whose node is gone is passed over, and the search goes on with the parent.
        if (found != m.byNode.end() && !found->second.first.expired()) {
            open(*found->second.second, event.position);
            return;
        }
    }
}

void onPress(PointerEvent& event) {
    Menus& m = menus();
    // A press inside leaves the list open, because the item reacts only to the click that follows.
    if (m.list && !m.list->contains(event.targetNode())) {
        close();
    }
}

void onKey(KeyEvent& event) {
    if (event.keyCode == key::ESCAPE) {
        close();
    }
}

void listen() {
    Menus& m = menus();
    Stage& stage = Stage::current();
    // `setFor` calls this for every menu it stores; the comparison keeps the listeners from being
    // added again to the same stage. A new stage gets its own listeners, and the old list is
    // dropped.
    if (m.stage == &stage) {
        return;
    }
    m.stage = &stage;
    m.list.reset();
    stage.addEventListener(PointerEvent::RIGHT_CLICK, &onRightClick);
    stage.addEventListener(PointerEvent::MOUSE_DOWN, &onPress);
    stage.addEventListener(KeyEvent::KEY_DOWN, &onKey);
}

} // namespace

void ContextMenu::setFor(Node& node, std::shared_ptr<ContextMenu> menu) {
    Menus& m = menus();
    if (!menu) {
        m.byNode.erase(&node);
        return;
    }
    listen();
    // A second menu for the same node replaces the first.
    m.byNode[&node] = {std::weak_ptr<Node>(share(node)), std::move(menu)};
}

std::shared_ptr<ContextMenu> ContextMenu::of(const Node& node) {
    const auto found = menus().byNode.find(&node);
    return found == menus().byNode.end() || found->second.first.expired() ? nullptr : found->second.second;
}

std::shared_ptr<Sprite> ContextMenu::openList() {
    return menus().list;
}

} // namespace tamblor::platform
