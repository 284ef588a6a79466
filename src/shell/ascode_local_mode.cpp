/*
 * Builds the pages of map buttons, shows one page at a time with a row-by-row reveal, and paints
 * the buttons as locked, open or won. exec has to run first: it finds the container and fills
 * _pages and _btns, which paging, reveal and unlocking all index. Buttons sit in _btns in map
 * order, NB_ITEM to a page, so dividing a map's index by NB_ITEM gives its page. A click comes
 * back as a text command to clickBtnMap, which hands the map to ASCodeGame.
 */
#include "shell/ascode_local_mode.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/delay_manager.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/outline_rectangle.hpp"
#include "game/generation/map_generator.hpp"
#include "platform/class_builder.hpp"
#include "platform/picture.hpp"
#include "platform/picture_loader.hpp"
#include "shell/ascode_game.hpp"

#include <cmath>

namespace tamblor::shell {
namespace {

constexpr double COLUMN_STEP = 137;
constexpr double ROW_STEP = 35;
constexpr double ROW_REVEAL_MS = 50;

} // namespace

// The names are the ones markup commands use: the onclick text built in addPage names clickBtnMap,
// so renaming it here alone would break the buttons.
const platform::ClassInfo& ASCodeLocalMode::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ASCodeLocalMode, framework::ASCode>("shell.ASCodeLocalMode")
            .command("gotoLevelPage", &ASCodeLocalMode::gotoLevelPage)
            .command("unlockMap", &ASCodeLocalMode::unlockMap)
            .command("clickBtnMap", &ASCodeLocalMode::clickBtnMap)
            .command("clickPrev", &ASCodeLocalMode::clickPrev)
            .command("clickNext", &ASCodeLocalMode::clickNext);
    return info;
}

void ASCodeLocalMode::exec() {
    _pagescontainer = framework::ObjectSearch::getID<framework::InterfaceSprite>("list_map_container");
    const int pages = static_cast<int>(std::lround(static_cast<double>(NB_MAP) / NB_ITEM));
    for (int page = 0; page < pages; ++page) {
        addPage();
    }
    gotoLevelPage(0);
}

void ASCodeLocalMode::addPage() {
    auto page = std::make_shared<framework::InterfaceSprite>();
    // The page being built is not in _pages yet, so the size gives its first map: with two pages
    // done, the third starts at 20.
    const int first = static_cast<int>(_pages.size()) * NB_ITEM;
    for (int slot = 0; slot < NB_ITEM; ++slot) {
        const int index = first + slot;
        auto button = std::make_shared<framework::TouchButton>();
        button->setTemplateClassName("BtnMap");
        button->setProperty("text_tf", std::to_string(index + 1));
        button->setMclabel("none");
        button->setListkey(std::vector<std::string>{"text_tf"});
        button->initTouchButton(false);
        button->setOnclick("as:#ascodelm  clickBtnMap  " + std::to_string(index));
        button->setClickableMargin(4);
        const std::string id = "btn_map_" + std::to_string(index);
        button->setId(id);
        framework::ObjectSearch::registerID(button, id, true);
        page->simpleAddChild(button);
        // Two buttons a row: the row is a whole number before it becomes pixels.
        const int column = slot % 2;
        const int row = slot / 2;
        button->setX(column * COLUMN_STEP);
        button->setY(row * ROW_STEP);
        _btns.push_back(button);
        if (play::MapGenerator::isPredefined(index)) {
            const std::shared_ptr<platform::Container> look = button->objtpl();
            auto loader = std::make_shared<platform::PictureLoader>();
            loader->setX(37);
            loader->setY(8);
            auto outline = std::make_shared<framework::OutlineRectangle>();
            outline->setName("outline");
            outline->lineStyle(1, 0xFFFFFF, 1);
            // The frame lies MARGIN_ICON outside the picture, 35 = 37 - 2 and 6 = 8 - 2, and its 4
            // by 4 size is that margin around an empty picture until the load completes.
            outline->setX(35);
            outline->setY(6);
            outline->setWidth(4);
            outline->setHeight(4);
            outline->update();
            // The index is capped at the child count, so a template with few children still takes
            // both. With two children the picture goes in at 2 and the frame at 3, just above it.
            look->addChildAt(loader, std::min(3, look->numChildren()));
            look->addChildAt(outline, std::min(4, look->numChildren()));
            platform::PictureLoader* raw = loader.get();
            framework::OutlineRectangle* frame = outline.get();
            // Raw pointers, because a shared pointer to the loader held by its own listener would
            // keep it alive for good. The listener is added before load so that the completion is
            // not missed.
            loader->addEventListener(platform::Event::COMPLETE, [raw, frame] {
                frame->setWidth(raw->width() + 2 * MARGIN_ICON);
                frame->setHeight(raw->height() + 2 * MARGIN_ICON);
                frame->update();
            });
            loader->load("images/mapthumb/mapthumb-" + std::to_string(index) + ".png");
        }
        button->initOnClick(0);
    }
    _pages.push_back(page);
    _pagescontainer->simpleAddChild(page);
}

// Map 27 gives page 2; an index of 50 would give 5 and is held to 4. The upper bound is valid only
// once exec has added pages.
void ASCodeLocalMode::gotoLevelPage(int indexmap) {
    gotoPage(std::clamp(indexmap / NB_ITEM, 0, pageCount() - 1));
}

void ASCodeLocalMode::gotoPage(int page) {
    _indexpage = page;
    for (const auto& each : _pages) {
        each->setVisible(false);
    }
    _pages.at(static_cast<std::size_t>(page))->setVisible(true);
    animDisplay();
}

// Hides the ten buttons of the current page and brings them back in pairs. As k steps by 2, rows
// start 100 ms apart, at 50, 150, 250, 350 and 450 ms, the right button 1 ms after the left. After
// a step back the order runs from the bottom row up.
void ASCodeLocalMode::animDisplay() {
    framework::DelayManager::reset();
    const int first = _indexpage * NB_ITEM;
    for (int k = 0; k < NB_ITEM; k += 2) {
        const int row = _sidenavig == "prev" ? NB_ITEM - 2 - k : k;
        const std::shared_ptr<framework::TouchButton> left = _btns.at(static_cast<std::size_t>(first + row));
        const std::shared_ptr<framework::TouchButton> right = _btns.at(static_cast<std::size_t>(first + row + 1));
        left->setVisible(false);
        right->setVisible(false);
        const double at = (k + 1) * ROW_REVEAL_MS;
        framework::DelayManager::add("", at, [left] { left->setVisible(true); });
        framework::DelayManager::add("", at + 1, [right] { right->setVisible(true); });
    }
}

// Repaints all the buttons on every call. With index 12, maps 0 to 11 are complete, 12 is unlocked
// and 13 to 49 are locked.
void ASCodeLocalMode::unlockMap(int index) {
    if (index == -1) {
        index = NB_MAP - 1;
    }
    for (int m = 0; m < NB_MAP; ++m) {
        setBtn(m, m < index ? TYPE_COMPLETE : m == index ? TYPE_UNLOCKED : TYPE_LOCKED);
    }
}

void ASCodeLocalMode::setBtn(int index, int state) {
    framework::TouchButton& button = *_btns.at(static_cast<std::size_t>(index));
    _states.at(static_cast<std::size_t>(index)) = state;
    if (state == TYPE_LOCKED) {
        button.setMclabel("locked");
        button.updateMcLabel();
        button.setState(framework::TouchButton::DISABLED);
        button.disableButton(false);
        return;
    }
    button.setMclabel(state == TYPE_COMPLETE ? "complete" : "none");
    button.updateMcLabel();
    button.setState(framework::TouchButton::OUT);
    button.enableButton(false);
}

void ASCodeLocalMode::clickBtnMap(int indexmap) {
    framework::ObjectSearch::getID<ASCodeGame>("ascodegame")->startLocalGame(indexmap);
}

void ASCodeLocalMode::clickPrev() {
    // Stored even on the first page, where nothing moves, and kept until the other arrow is
    // pressed, so a later gotoLevelPage also reveals in this direction.
    _sidenavig = "prev";
    if (_indexpage > 0) {
        gotoPage(_indexpage - 1);
    }
}

void ASCodeLocalMode::clickNext() {
    _sidenavig = "next";
    if (_indexpage < pageCount() - 1) {
        gotoPage(_indexpage + 1);
    }
}

} // namespace tamblor::shell
