/*
 * Draws a context menu as sprites on the stage, one menu at a time. `open` measures the captions,
 * stacks the entries into a list, puts the list on an overlay as large as the stage and records it
 * all in the shared `Shown`. Escape, a press on the overlay and a click on an entry all lead to
 * `close`, which empties that record and takes the overlay and the key listener off the stage.
 */
#include "platform/context_menu.hpp"

#include "platform/input_events.hpp"
#include "platform/service_state.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"

#include <algorithm>

namespace tamblor::platform {
namespace {

// In layout pixels: the list is scaled like the interface.
constexpr double MIN_WIDTH = 120;
constexpr double ITEM_HEIGHT = 20;
constexpr double PADDING = 6;
constexpr double SEPARATOR_HEIGHT = 7;
constexpr double FONT_SIZE = 12;
constexpr Rgb BACKGROUND = 0xF4F4F4;
constexpr Rgb FRAME = 0x8A8A8A;
constexpr Rgb CAPTION = 0x202020;

// The fields are set together at the end of `open` and cleared together in `close`, so a null
// `menu` means that nothing is shown.
struct Shown {
    std::shared_ptr<ContextMenu> menu;
    std::shared_ptr<Sprite> overlay; ///< Covers the stage, so that a press beside the list only closes it.
    std::shared_ptr<Sprite> list;
    Weak<Stage> stage;
};

Shown& current() {
    static auto& instance = *new ServiceState<Shown>;
    return *instance;
}

void onKeyDown(KeyEvent& event) {
    if (event.keyCode == key::ESCAPE) {
        ContextMenu::close();
    }
}

void onOverlayPress(PointerEvent& event) {
    // Presses on the list bubble up to here too.
    if (event.target() == current().overlay.get()) {
        ContextMenu::close();
    }
}

std::shared_ptr<Sprite> entryOf(const std::shared_ptr<ContextMenuItem>& item, double width) {
    auto entry = std::make_shared<Sprite>();
    entry->setName(item->caption);
    // A click on the caption then targets the entry, which carries the listener.
    entry->setMouseChildren(false);
    entry->graphics().fillRect({0, 0, width, ITEM_HEIGHT}, BACKGROUND);
    auto caption = entry->emplaceChild<TextField>();
    caption->setBaseFormat({.family = std::string(TextFormat::TEXT_FONT), .size = FONT_SIZE, .color = CAPTION});
    caption->setAutoSize(TextField::AutoSize::Left);
    caption->setText(item->caption);
    // The height follows the text through the automatic size, so it is read after `setText`. A
    // caption 16 high would sit at y = 2.
    caption->setPosition(PADDING, (ITEM_HEIGHT - caption->height()) / 2);
    // Held weakly: the item's own listener may replace the menu that holds it.
    const Weak<ContextMenuItem> chosen(item.get());
    entry->addEventListener(PointerEvent::CLICK, [chosen] {
        // Closing comes first: a listener may open another menu, and closing after it would take
        // that one down.
        ContextMenu::close();
        if (ContextMenuItem* target = chosen.get()) {
            target->dispatchEvent(ContextMenuItem::MENU_ITEM_SELECT);
        }
    });
    return entry;
}

} // namespace

void ContextMenu::open(Stage& stage, const std::shared_ptr<ContextMenu>& menu, Point position) {
    // This happens before the check for an empty menu, so opening an empty one still takes the old
    // one away.
    close();
    if (!menu || menu->customItems.empty()) {
        return;
    }
    double width = MIN_WIDTH;
    for (const auto& item : menu->customItems) {
        TextField measure;
        // Font and size must match those in `entryOf`, or the measured width will not fit the
        // captions drawn.
        measure.setBaseFormat({.family = std::string(TextFormat::TEXT_FONT), .size = FONT_SIZE});
        measure.setAutoSize(TextField::AutoSize::Left);
        measure.setText(item->caption);
        // A caption 130 wide gives 142 with padding on both sides; one of 100 gives 112 and stays
        // at the minimum of 120.
        width = std::max(width, measure.width() + 2 * PADDING);
    }

    auto list = std::make_shared<Sprite>();
    // One pixel on each side is left for the frame. Two entries without a separator end at y = 41,
    // and the frame is 42 high.
    double y = 1;
    for (std::size_t index = 0; index < menu->customItems.size(); ++index) {
        const auto& item = menu->customItems[index];
        // The first entry has nothing above it to be separated from.
        if (item->separatorBefore && index > 0) {
            list->graphics().fillRect({1, y, width, SEPARATOR_HEIGHT}, BACKGROUND);
            list->graphics().fillRect({1 + PADDING, y + SEPARATOR_HEIGHT / 2, width - 2 * PADDING, 1}, FRAME);
            y += SEPARATOR_HEIGHT;
        }
        auto entry = entryOf(item, width);
        entry->setPosition(1, y);
        list->addChild(entry);
        y += ITEM_HEIGHT;
    }
    const Rect frame{0, 0, width + 2, y + 1};
    list->graphics().strokeRect(frame, 1, FRAME);

    // Kept inside the stage, as far as it fits.
    const double scale = stage.uiScale();
    list->setScale(scale);
    // The frame is scaled before it is compared with the stage. On a stage 800 wide, a frame of
    // 142 at scale 2 starts at 516 at most. If the list is larger than the stage, the limit is
    // negative and 0 wins, which keeps the top-left corner in view.
    list->setPosition(std::max(0.0, std::min(position.x, stage.stageWidth() - frame.width * scale)),
                      std::max(0.0, std::min(position.y, stage.stageHeight() - frame.height * scale)));

    auto overlay = std::make_shared<Sprite>();
    overlay->graphics().fillRect({0, 0, double(stage.stageWidth()), double(stage.stageHeight())}, BLACK, 0);
    overlay->addChild(list);
    overlay->addEventListener(PointerEvent::MOUSE_DOWN, &onOverlayPress);
    stage.addEventListener(KeyEvent::KEY_DOWN, &onKeyDown);
    stage.addChild(overlay);
    current() = {menu, overlay, list, Weak<Stage>(&stage)};
}

void ContextMenu::close() {
    // The record is emptied first, so a nested call finds nothing to close. The local copy keeps
    // the sprites and the menu alive until the function ends, even when the call comes from the
    // overlay's own listener.
    Shown closing = std::exchange(current(), {});
    if (Stage* stage = closing.stage.get()) {
        stage->removeEventListener(KeyEvent::KEY_DOWN, &onKeyDown);
        // `removeChild` throws for a node that is not a child, and the overlay may have been taken
        // off already.
        if (closing.overlay && closing.overlay->parent() == stage) {
            stage->removeChild(*closing.overlay);
        }
    }
}

ContextMenu* ContextMenu::shown() {
    return current().menu.get();
}

std::shared_ptr<Sprite> ContextMenu::openList() {
    return current().list;
}

} // namespace tamblor::platform
