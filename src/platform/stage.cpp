#include "platform/stage.hpp"

#include "platform/class_builder.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"

#include <cmath>

namespace tamblor::platform {
namespace {

/// What a search of the tree counts as a hit.
enum class Search {
    Shape,   ///< Any drawing.
    Touch,   ///< Any drawing outside the untouchable subtrees.
    Pointer, ///< A drawing that leads to a node which takes pointer input; the result is that node.
};

Node* find(Node& node, Point point, Search search);

/// `point` in the coordinates that `toParent` leaves; nothing when it cannot be undone.
std::optional<Point> undo(const Matrix& toParent, Point point) {
    // Most nodes are only moved. Undoing the move by a subtraction gives what the inverse would, bar the sign of a
    // zero, which no test of a point tells apart; the inverse costs six divisions for each node on the way.
    if (toParent.a == 1 && toParent.b == 0 && toParent.c == 0 && toParent.d == 1 && std::isfinite(point.x + point.y)) {
        if (!std::isfinite(toParent.tx + toParent.ty)) {
            return std::nullopt;
        }
        return Point{point.x - toParent.tx, point.y - toParent.ty};
    }
    const std::optional<Matrix> inverse = toParent.inverse();
    return inverse ? std::optional<Point>(inverse->apply(point)) : std::nullopt;
}

bool maskLetsThrough(const Node& node, Point point) {
    const std::optional<Point> inMask = undo(node.maskTransform(), point);
    return inMask && find(*node.mask(), *inMask, Search::Shape);
}

/// @param point  in the coordinates of the child's parent
Node* findInChild(Node& child, Point point, Search search) {
    if (search == Search::Touch && !child.touchable()) {
        return nullptr;
    }
    const std::optional<Point> inChild = undo(child.transform(), point);
    if (!inChild || (child.mask() && !maskLetsThrough(child, *inChild))) {
        return nullptr;
    }
    return find(child, *inChild, search);
}

Node* find(Node& node, Point point, Search search) {
    const bool takesHits = search != Search::Pointer || node.mouseEnabled();
    if (const Container* container = node.asContainer()) {
        const std::vector<NodePtr>& children = container->children();
        const bool passesOn = search != Search::Pointer || container->mouseChildren();
        for (auto next = children.rbegin(); next != children.rend(); ++next) {
            Node& child = **next;
            // Neither branch below finds anything in these.
            if (!child.visible() || child.isMask()) {
                continue;
            }
            if (passesOn && (search != Search::Pointer || child.isInteractive())) {
                if (Node* hit = findInChild(child, point, search)) {
                    return hit;
                }
            } else if (takesHits && findInChild(child, point, Search::Shape)) {
                return &node;
            }
        }
    }
    return takesHits && node.drawingContains(point) ? &node : nullptr;
}

} // namespace

const ClassInfo& Stage::reflection() {
    static const ClassInfo info = ClassBuilder<Stage, Container>("platform.Stage")
                                      .readOnly("stageWidth", &Stage::stageWidth)
                                      .readOnly("stageHeight", &Stage::stageHeight);
    return info;
}

Stage::Stage(int width, int height) : _width(width), _height(height), _scene(std::make_shared<Container>()) {}

Stage::~Stage() = default;

Stage& Stage::current() {
    return Runtime::current().stage();
}

void Stage::resize(int width, int height) {
    _width = width;
    _height = height;
    dispatchEvent(RESIZE);
}

void Stage::startScene() {
    Loop::post({this, [this] { dispatchEvent(SCENE_READY); }});
}

void Stage::setFocus(Node* node) {
    if (node == focus()) {
        return;
    }
    if (const Weak<Node> old = std::exchange(_focus, node)) {
        old->dispatchEvent(FocusEvent(FocusEvent::FOCUS_OUT, true));
    }
    if (node && node == focus()) {
        node->dispatchEvent(FocusEvent(FocusEvent::FOCUS_IN, true));
    }
}

Node& Stage::pointerTarget(Point position) {
    Node* hit = find(*this, position, Search::Pointer);
    return hit ? *hit : *this;
}

Node& Stage::touchTarget(Point position) const {
    Node* hit = find(*_scene, position, Search::Touch);
    return hit ? *hit : *_scene;
}

} // namespace tamblor::platform
