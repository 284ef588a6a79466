#pragma once

#include "platform/input_events.hpp"
#include "platform/node.hpp"

#include <map>
#include <set>

namespace tamblor::platform {

class Stage;

/// Turns what the devices report into events on the stage and the scene. The window feeds it; so do tests.
/// Positions are stage pixels.
class Input final {
public:
    /// The id of the mouse as a touch. Fingers have others.
    static constexpr int MOUSE = 0;

    explicit Input(Stage& stage) : _stage(stage) {}

    void press(Point position, int touchId = MOUSE);
    void move(Point position, int touchId = MOUSE);
    void release(Point position, int touchId = MOUSE);
    void rightClick(Point position);

    /// At the pointer. @param lines  3 to a notch; positive away from the user
    void wheel(int lines);

    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void type(std::string_view text);

    /// Ends every touch, without a click, and releases every key: the window will not see them end.
    void cancel();

    /// Sends over and out events when the tree has changed under a pointer that stood still.
    void refreshHover();

    /// The shape that the pointer should have where it is.
    [[nodiscard]] Cursor cursor() const;

private:
    /// A touch that is down.
    struct Contact {
        std::vector<Weak<Node>> path; ///< The drawing that it began on, then its ancestors up to the scene.
        Point position;
    };

    [[nodiscard]] bool drivesPointer(int touchId) const { return !_pointerTouch || *_pointerTouch == touchId; }
    Weak<Node> hover(Point position);
    void sendPointer(const Weak<Node>& target, std::string_view type, int wheelLines = 0);
    void sendTouch(int touchId, const Contact& contact, TouchEvent::Step phase);
    [[nodiscard]] Node& keyTarget() const;
    void sendKey(std::string_view type, int keyCode);
    void moveFocus(bool backward);

    Stage& _stage;
    std::map<int, Contact> _touches;
    std::optional<int> _pointerTouch; ///< The touch that the interface follows, while it is down.
    Weak<Node> _pressed;
    std::vector<Weak<Node>> _hovered; ///< The node under the pointer, then its ancestors.
    std::set<int> _keys;
};

} // namespace tamblor::platform
