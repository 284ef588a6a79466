#pragma once

#include "platform/event.hpp"
#include "platform/geometry.hpp"
#include "platform/trackable.hpp"

namespace tamblor::platform {

class Node;

/// The mouse, or the first finger, over the interface. All bubble but roll-over and roll-out, which are sent
/// to each node that the pointer enters or leaves together with everything below it.
class PointerEvent final : public EventOf<PointerEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view CLICK = "click"; ///< A press and a release on one target.
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";
    static constexpr std::string_view MOUSE_WHEEL = "mouseWheel";
    static constexpr std::string_view RIGHT_CLICK = "rightClick";

    Point position; ///< In stage pixels: convert it with `Node::globalToLocal`.
    bool buttonDown = false;
    bool shiftKey = false;
    int delta = 0; ///< Lines of the wheel, 3 to a notch; positive away from the user.

    /// `target` and `currentTarget`, as the nodes that they are.
    [[nodiscard]] Node& targetNode() const;
    [[nodiscard]] Node& currentNode() const;
};

/// A finger, or the pressed mouse, on the scene. It bubbles from the drawing that the touch began on, whatever
/// the interface has above it.
class TouchEvent final : public EventOf<TouchEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view TOUCH = "touch";

    enum class Step { Began, Moved, Ended };

    struct Touch {
        int id = 0;
        Step phase = Step::Began;
        Weak<Node> target;
        Point position; ///< In stage pixels.
    };

    Touch touch;
};

/// Key codes. A letter or a digit has the code of its ASCII capital: 'T', '7'.
namespace key {

inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int CONTROL = 17;
inline constexpr int ALT = 18;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int PAGE_UP = 33;
inline constexpr int PAGE_DOWN = 34;
inline constexpr int END = 35;
inline constexpr int HOME = 36;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int INSERT = 45;
inline constexpr int DELETE = 46;
inline constexpr int NUMPAD_0 = 96; ///< The other digits follow.
inline constexpr int NUMPAD_ADD = 107;
inline constexpr int NUMPAD_SUBTRACT = 109;
inline constexpr int F1 = 112; ///< F2 to F12 follow.

/// The code of a key by its SDL name ("Space", "Left Shift", "T"); 0 for a key that has none.
[[nodiscard]] int named(const std::string& name);

} // namespace key

/// Bubbles from the focused node, or is sent to the stage. A held key repeats "keyDown".
class KeyEvent final : public EventOf<KeyEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    int keyCode = 0;
    bool shiftKey = false;
    bool ctrlKey = false;
};

/// Typed characters, sent to the focused node.
class TextInputEvent final : public EventOf<TextInputEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view TEXT_INPUT = "textInput";

    std::string text; ///< UTF-8.
};

/// Both bubble. A press elsewhere sends "focusOut" before that press is handled.
class FocusEvent final : public EventOf<FocusEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
};

} // namespace tamblor::platform
