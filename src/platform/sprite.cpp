/*
 * Lets a sprite follow the pointer by listening for mouse moves on the stage between `startDrag`
 * and `stopDrag`, and offers a hand cursor in button mode.
 */
#include "platform/sprite.hpp"

#include "platform/class_builder.hpp"
#include "platform/input_events.hpp"
#include "platform/stage.hpp"

namespace tamblor::platform {

const ClassInfo& Sprite::reflection() {
    static const ClassInfo info = ClassBuilder<Sprite, Container>("platform.Sprite")
                                      .property("buttonMode", &Sprite::buttonMode, &Sprite::setButtonMode);
    return info;
}

void Sprite::startDrag() {
    // Keeps the grabbed spot under the pointer: a sprite at x 100 grabbed at 130 stores -30, so a
    // pointer at 150 puts it at 120.
    _dragOffset = Point{x(), y()} - pointerInParent();
    Stage::current().addEventListener(PointerEvent::MOUSE_MOVE, {this, &Sprite::followPointer});
}

void Sprite::stopDrag() {
    Stage::current().removeEventListener(PointerEvent::MOUSE_MOVE, {this, &Sprite::followPointer});
}

Point Sprite::pointerInParent() const {
    return parent() ? parent()->pointerPosition() : Stage::current().pointer();
}

void Sprite::followPointer() {
    const Point position = pointerInParent() + _dragOffset;
    setPosition(position.x, position.y);
}

std::optional<Cursor> Sprite::cursor() const {
    return _buttonMode ? std::optional(Cursor::Hand) : std::nullopt;
}

} // namespace tamblor::platform
