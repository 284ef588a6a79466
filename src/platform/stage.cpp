#include "platform/stage.hpp"

#include "platform/class_builder.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"

namespace tamblor::platform {
namespace {

/// What a search of the tree counts as a hit.
enum class Search {
    Shape,   ///< Any drawing.
    Touch,   ///< Any drawing outside the untouchable subtrees.
    Pointer, ///< A drawing that leads to a node which takes pointer input; the result is that node.
};

Node* find(Node& node, Point point, Search search);

bool maskLetsThrough(const Node& node, Point point) {
    const std::optional<Matrix> toMask = node.maskTransform().inverse();
    return toMask && find(*node.mask(), toMask->apply(point), Search::Shape);
}

/// @param point  in the coordinates of the child's parent
Node* findInChild(Node& child, Point point, Search search) {
    if (!child.visible() || child.isMask() || (search == Search::Touch && !child.touchable())) {
        return nullptr;
    }
    const std::optional<Matrix> toChild = child.transform().inverse();
    if (!toChild || (child.mask() && !maskLetsThrough(child, toChild->apply(point)))) {
        return nullptr;
    }
    return find(child, toChild->apply(point), search);
}

Node* find(Node& node, Point point, Search search) {
    const bool takesHits = search != Search::Pointer || node.mouseEnabled();
    if (const Container* container = node.asContainer()) {
        for (int i = container->numChildren() - 1; i >= 0; --i) {
            Node& child = *container->childAt(i);
            if (search != Search::Pointer || (container->mouseChildren() && child.isInteractive())) {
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
