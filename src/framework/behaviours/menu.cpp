/*
 * Turns child sprites into numbered menu items, tracks which one is selected, and reports
 * rollovers, rollouts and clicks by index. update() builds the item list and attaches the pointer
 * handlers, which later find an item by its sprite. A click and the selectedIndex property both
 * select through select(), which calls the selectItem() and unselectItem() hooks that a subclass
 * can override. Button mode doubles as state: select() turns it off for the chosen sprite, and
 * followsRoll() reads it to leave that item out of rollover handling.
 */
#include "framework/behaviours/menu.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"

namespace tamblor::framework {

using platform::PointerEvent;

const platform::ClassInfo& Menu::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<Menu, Behaviour>("framework.behaviours.Menu")
            .property("selectedIndex", &Menu::selectedIndex, &Menu::setSelectedIndex)
            .readOnly("length", &Menu::length)
            .writeOnly("changeOnClick", &Menu::setChangeOnClick)
            .writeOnly("changeOnRoll", &Menu::setChangeOnRoll)
            .writeOnly("clickable", &Menu::setClickable)
            .command("reset", &Menu::reset)
            .command("unselect", &Menu::unselect)
            .command("keepSelected", &Menu::keepSelected)
            .command("unkeepSelected", &Menu::unkeepSelected);
    return info;
}

void Menu::update() {
    // Without a child list the old items stay as they were, since this returns before the clear.
    if (!hasChildList()) {
        return;
    }
    _items.clear();
    for (const platform::NodePtr& child : childrens()) {
        // A separator takes no index: children a, separatorInstance, b give a index 0 and b index
        // 1.
        if (child->name() == SEPARATOR_NAME) {
            continue;
        }
        auto sprite = std::dynamic_pointer_cast<platform::Sprite>(child);
        if (!sprite) {
            throw platform::Error("child " + child->toString() + " must be a Sprite");
        }
        _items.push_back({sprite, Status::None});
        sprite->setButtonMode(true);
        // Adding the same handler again counts once, so repeated updates listen once per item.
        sprite->addEventListener(PointerEvent::MOUSE_OVER, {this, &Menu::onOver});
        sprite->addEventListener(PointerEvent::MOUSE_OUT, {this, &Menu::onOut});
        sprite->addEventListener(PointerEvent::CLICK, {this, &Menu::onClick});
        // The item's pointer events come from its children as they bubble.
        sprite->setMouseEnabled(false);
    }
}

void Menu::reset() {
    _items.clear();
    _selectedIndex = -1;
    _keptIndex = -1;
}

void Menu::checkIndex(int index) const {
    if (index < 0 || index >= length()) {
        throw platform::Error("index " + std::to_string(index) + " is out of bounds (" + std::to_string(length()) +
                              " items only)");
    }
}

const platform::SpritePtr& Menu::getItemAt(int index) const {
    checkIndex(index);
    return _items[static_cast<std::size_t>(index)].sprite;
}

Menu::Status Menu::statusAt(int index) const {
    checkIndex(index);
    return _items[static_cast<std::size_t>(index)].status;
}

void Menu::setSelectedIndex(int index) {
    // With no items, max() lifts the upper bound from -1 to 0, so index 0 passes here and gets the
    // error about adding elements below.
    if (index < -1 || index > std::max(length() - 1, 0)) {
        throw platform::Error("property selectedIndex must be within -1 and " + std::to_string(length() - 1));
    }
    if (_items.empty()) {
        throw platform::Error("you need to add some elements before setting selectedIndex");
    }
    if (index == -1) {
        unselect();
    } else {
        select(index);
    }
}

void Menu::unselect() {
    for (int i = 0; i < length(); ++i) {
        unselectItem(i);
        _items[static_cast<std::size_t>(i)].sprite->setButtonMode(true);
    }
    _selectedIndex = -1;
}

void Menu::unkeepSelected(int index) {
    if (index == _keptIndex) {
        // Cleared first, because unselectItem() returns early for the kept index and the status
        // would not go back to None.
        _keptIndex = -1;
        unselectItem(index);
    }
}

void Menu::selectItem(int index) {
    _items[static_cast<std::size_t>(index)].status = Status::Click;
}

void Menu::unselectItem(int index) {
    // The range test matters because keepSelected() stores any number unchecked and
    // unkeepSelected() passes it on.
    if (index == _keptIndex || index < 0 || index >= length()) {
        return;
    }
    _items[static_cast<std::size_t>(index)].status = Status::None;
}

void Menu::select(int index) {
    // Dropping the kept index first lets the loop clear that item too: with item 2 kept, select(0)
    // sets item 2 back to None.
    _keptIndex = -1;
    _selectedIndex = index;
    for (int i = 0; i < length(); ++i) {
        if (i != index) {
            unselectItem(i);
            _items[static_cast<std::size_t>(i)].sprite->setButtonMode(true);
        }
    }
    selectItem(index);
    _items[static_cast<std::size_t>(index)].sprite->setButtonMode(false);
}

int Menu::indexOf(const platform::Node& item) const {
    for (int i = 0; i < length(); ++i) {
        if (_items[static_cast<std::size_t>(i)].sprite.get() == &item) {
            return i;
        }
    }
    throw platform::Error("Obj " + item.toString() + " wasn't found");
}

bool Menu::followsRoll(int index) const {
    // With button mode off, rolling over the selected item neither replaces its Click status nor
    // sends an event.
    return _changeOnRoll && _items[static_cast<std::size_t>(index)].sprite->buttonMode();
}

void Menu::onOver(PointerEvent& event) {
    const int index = indexOf(event.currentNode());
    if (!followsRoll(index)) {
        return;
    }
    _items[static_cast<std::size_t>(index)].status = Status::Roll;
    dispatchEvent(MenuEvent(MenuEvent::ROLLOVER, index));
}

void Menu::onOut(PointerEvent& event) {
    const int index = indexOf(event.currentNode());
    if (!followsRoll(index)) {
        return;
    }
    unselectItem(index);
    dispatchEvent(MenuEvent(MenuEvent::ROLLOUT, index));
}

void Menu::onClick(PointerEvent& event) {
    if (!_clickable) {
        return;
    }
    const int index = indexOf(event.currentNode());
    // The selection changes before the event goes out, so a listener that reads selectedIndex gets
    // the clicked item. With changeOnClick off the event is still sent.
    if (_changeOnClick) {
        select(index);
    }
    dispatchEvent(MenuEvent(MenuEvent::CLICK, index));
}

} // namespace tamblor::framework
