/*
 * Device reports become events here, along two routes. The interface follows one touch at a time:
 * `hover` stores the pointer position, finds the node under it and sends the over and out events,
 * and `sendPointer` delivers the rest. The scene hears each touch through the path stored when it
 * began, wherever the pointer is by then. Keys go to the focused node, or to the stage. Handlers
 * may remove nodes or call back into this class, so nodes are kept as weak references and state is
 * changed before the event that tells of it.
 */
#include "platform/input.hpp"

#include "platform/context_menu.hpp"
#include "platform/loop.hpp"
#include "platform/stage.hpp"

#include <algorithm>

namespace tamblor::platform {
namespace {

using Step = TouchEvent::Step;

// Never empty: `start` comes first and the topmost ancestor last, so callers may use `front()`
// unchecked.
std::vector<Weak<Node>> pathToRoot(Node& start) {
    std::vector<Weak<Node>> path;
    for (Node* node = &start; node; node = node->parent()) {
        path.emplace_back(node);
    }
    return path;
}

/// Whether `path` is still what `pathToRoot(start)` would give.
bool leadsToRoot(const std::vector<Weak<Node>>& path, Node& start) {
    auto step = path.begin();
    for (Node* node = &start; node; node = node->parent(), ++step) {
        if (step == path.end() || step->get() != node) {
            return false;
        }
    }
    // The walk can end early on a stored path that is longer, as when the old root has gone from
    // above; that is a mismatch too.
    return step == path.end();
}

bool holds(const std::vector<Weak<Node>>& nodes, const Weak<Node>& node) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const Weak<Node>& other) { return other.get() == node.get(); });
}

// A hidden node ends the descent, so nothing below it can take the focus. The rest come in tree
// order, parents before children.
void collectFocusable(Node& node, std::vector<Node*>& nodes) {
    if (!node.visible()) {
        return;
    }
    if (node.acceptsFocus()) {
        nodes.push_back(&node);
    }
    if (const Container* container = node.asContainer()) {
        for (const NodePtr& child : container->children()) {
            collectFocusable(*child, nodes);
        }
    }
}

// Each ancestor must be visible as well, and the topmost one must be on the stage.
bool isShown(const Node& node) {
    return node.visible() && (node.parent() ? isShown(*node.parent()) : node.isOnStage());
}

} // namespace

void Input::press(Point position, int touchId) {
    if (_touches.contains(touchId)) {
        return;
    }
    // The target is found first: the interface's handlers may change the scene.
    const Contact contact{pathToRoot(_stage.touchTarget(position)), position};
    // The map gets a copy. The local one serves the last line, because a handler in between may
    // call `cancel` and erase the entry.
    _touches[touchId] = contact;
    if (drivesPointer(touchId)) {
        // `_pointerTouch` is set after this call, so the over and out events still report the
        // button as up, while "mouseDown" reports it as down.
        _pressed = hover(position);
        _pointerTouch = touchId;
        // A press on something that takes no focus clears it. `_pressed` is tested because a
        // handler run by `hover` may have destroyed the node.
        Loop::guard([this] { _stage.setFocus(_pressed && _pressed->acceptsFocus() ? _pressed.get() : nullptr); });
        sendPointer(_pressed, PointerEvent::MOUSE_DOWN);
    }
    sendTouch(touchId, contact, Step::Began);
}

void Input::move(Point position, int touchId) {
    if (drivesPointer(touchId)) {
        sendPointer(hover(position), PointerEvent::MOUSE_MOVE);
    }
    // Looked up only after the pointer event, whose handlers may have ended the touch. A mouse
    // that moves with no button down has no entry and sends no touch.
    if (const auto found = _touches.find(touchId); found != _touches.end()) {
        found->second.position = position;
        sendTouch(touchId, found->second, Step::Moved);
    }
}

void Input::release(Point position, int touchId) {
    // Taken out before any event, so a nested `release` or `cancel` cannot end the touch twice,
    // while its path lives on for the last event.
    auto ended = _touches.extract(touchId);
    if (!ended) {
        return;
    }
    if (_pointerTouch == touchId) {
        const Weak<Node> target = hover(position);
        _pointerTouch.reset();
        sendPointer(target, PointerEvent::MOUSE_UP);
        // Press on A and release on B: B gets "mouseUp" and nobody gets "click". `_pressed` is
        // emptied before the click is sent.
        if (std::exchange(_pressed, {}).get() == target.get()) {
            sendPointer(target, PointerEvent::CLICK);
        }
    }
    ended.mapped().position = position;
    sendTouch(touchId, ended.mapped(), Step::Ended);
}

void Input::rightClick(Point position) {
    // A menu already shown goes, wherever the click lands.
    ContextMenu::close();
    const Weak<Node> target = hover(position);
    sendPointer(target, PointerEvent::RIGHT_CLICK);
    // The nearest node with a menu wins. If a handler destroyed the target, the loop does not run
    // and no menu opens.
    for (const Node* node = target.get(); node != nullptr; node = node->parent()) {
        if (const std::shared_ptr<ContextMenu> menu = node->contextMenu()) {
            Loop::guard([&] { ContextMenu::open(_stage, menu, position); });
            return;
        }
    }
}

void Input::wheel(int lines) {
    sendPointer(hover(_stage.pointer()), PointerEvent::MOUSE_WHEEL, lines);
}

void Input::keyDown(int keyCode) {
    // Recorded first, so the "keyDown" of Shift itself already has `shiftKey` set. A repeat
    // changes nothing in the set but is sent again.
    _keys.insert(keyCode);
    sendKey(KeyEvent::KEY_DOWN, keyCode);
    if (keyCode == key::TAB) {
        // The node that had the focus hears the Tab before the focus leaves it.
        Loop::guard([this] { moveFocus(_keys.contains(key::SHIFT)); });
    }
}

void Input::keyUp(int keyCode) {
    // A key that is not held sends nothing, such as one let go after `cancel` has already released
    // it.
    if (_keys.erase(keyCode) > 0) {
        sendKey(KeyEvent::KEY_UP, keyCode);
    }
}

void Input::type(std::string_view text) {
    TextInputEvent event(TextInputEvent::TEXT_INPUT, true);
    event.text = text;
    Loop::guard([&] { keyTarget().dispatchEvent(event); });
}

void Input::cancel() {
    // Emptied first, so that `release` finds no pressed node to click.
    _pressed = {};
    // Starts from the beginning each time, since handlers may change the map; `release` removes
    // the entry, which ends the loop.
    while (!_touches.empty()) {
        release(_touches.begin()->second.position, _touches.begin()->first);
    }
    while (!_keys.empty()) {
        keyUp(*_keys.begin());
    }
}

void Input::refreshHover() {
    // Empty until the pointer is first placed, so no node is hovered before that.
    if (!_hovered.empty()) {
        hover(_stage.pointer());
    }
}

Cursor Input::cursor() const {
    for (const Weak<Node>& node : _hovered) {
        if (const std::optional<Cursor> shape = node ? node->cursor() : std::nullopt) {
            return *shape;
        }
    }
    return Cursor::Arrow;
}

Weak<Node> Input::hover(Point position) {
    _stage.setPointer(position);
    Node& target = _stage.pointerTarget(position);
    // The same target sends nothing. Its path is built again only if it has changed: the loop asks every frame.
    if (!_hovered.empty() && _hovered.front().get() == &target) {
        if (!leadsToRoot(_hovered, target)) {
            _hovered = pathToRoot(target);
        }
        return _hovered.front();
    }
    const std::vector<Weak<Node>> now = pathToRoot(target);
    // Replaced before anything is sent, so a handler that leads back here compares with the new
    // path. Going from A to B inside one panel sends "rollOut" to A and "rollOver" to B, but
    // neither to the panel, which is on both paths. Nodes are left from the inside out and entered
    // from the outside in.
    const std::vector<Weak<Node>> before = std::exchange(_hovered, now);
    if (!before.empty()) {
        sendPointer(before.front(), PointerEvent::MOUSE_OUT);
    }
    for (const Weak<Node>& node : before) {
        if (!holds(now, node)) {
            sendPointer(node, PointerEvent::ROLL_OUT);
        }
    }
    for (auto node = now.rbegin(); node != now.rend(); ++node) {
        if (!holds(before, *node)) {
            sendPointer(*node, PointerEvent::ROLL_OVER);
        }
    }
    sendPointer(now.front(), PointerEvent::MOUSE_OVER);
    return now.front();
}

void Input::sendPointer(const Weak<Node>& target, std::string_view type, int wheelLines) {
    if (!target) {
        return;
    }
    PointerEvent event(type, type != PointerEvent::ROLL_OVER && type != PointerEvent::ROLL_OUT);
    event.position = _stage.pointer();
    event.buttonDown = _pointerTouch.has_value();
    event.shiftKey = _keys.contains(key::SHIFT);
    event.delta = wheelLines;
    Loop::guard([&] { target->dispatchEvent(event); });
}

void Input::sendTouch(int touchId, const Contact& contact, Step phase) {
    // The scene must hear a touch to its end, even if the drawing that it began on has left since.
    const auto inScene = [this](const Weak<Node>& node) { return node && _stage.scene().contains(*node.get()); };
    // The innermost node still in the scene receives the event, while `touch.target` goes on
    // naming the drawing. The result is used unchecked, so the path must hold a node that the
    // scene contains.
    Node& receiver = *std::find_if(contact.path.begin(), contact.path.end(), inScene)->get();
    TouchEvent event(TouchEvent::TOUCH, true);
    event.touch = {touchId, phase, contact.path.front(), contact.position};
    Loop::guard([&] { receiver.dispatchEvent(event); });
}

Node& Input::keyTarget() const {
    // A field that was hidden with the focus in it would go on taking keys unseen.
    if (_stage.focus() && !isShown(*_stage.focus())) {
        _stage.setFocus(nullptr);
    }
    return _stage.focus() ? *_stage.focus() : _stage;
}

void Input::sendKey(std::string_view type, int keyCode) {
    KeyEvent event(type, true);
    event.keyCode = keyCode;
    event.shiftKey = _keys.contains(key::SHIFT);
    event.ctrlKey = _keys.contains(key::CONTROL);
    Loop::guard([&] { keyTarget().dispatchEvent(event); });
}

// Indexes -1, 2, 1 give the order 1, 2, -1; equal ones keep their tree order. Going backward is
// going forward through the reversed list.
void Input::moveFocus(bool backward) {
    std::vector<Node*> order;
    collectFocusable(_stage, order);
    // As unsigned numbers, the indexes left at -1 come last.
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) { return unsigned(a->tabIndex()) < unsigned(b->tabIndex()); });
    if (backward) {
        std::reverse(order.begin(), order.end());
    }
    if (!order.empty()) {
        const auto current = std::find(order.begin(), order.end(), _stage.focus());
        // With three nodes the distance is 3 at the first, 1 at the last and 0 when the focus is
        // on none of them; the last two cases go to the front.
        _stage.setFocus(order.end() - current > 1 ? *(current + 1) : order.front());
    }
}

} // namespace tamblor::platform
