/*
 * Lets a developer pick, drag and nudge elements of the running display tree. The first switch on
 * walks the stage and puts press and release listeners on its elements; a press or a click then
 * goes to `select`, which redraws the outline, the cross and the text. `onFrame` moves the
 * selection while the button is held, and `onKey` switches the inspector and handles the arrows.
 * The handlers meet only in one shared State, which `init` builds before it registers them.
 */
#include "framework/debug/debug_pannel.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/debug/panel_background.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/shape.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"

namespace tamblor::framework {

namespace {

constexpr double HIGHLIGHT_ALPHA = 0.5;
constexpr double CROSS_HALF = 5;

struct State {
    platform::Stage* stage = nullptr;
    // The selection, held weakly so that inspecting an element does not keep it alive; each use
    // locks it and copes with null.
    std::weak_ptr<platform::Node> dobj;
    // The element last pressed, from which clicks climb; `dobj` may be one of its ancestors.
    std::weak_ptr<platform::Node> dobjOrigin;
    bool isMouseDown = false;
    platform::Point mouseOffset;
    platform::Point mouseDownCoords;
    std::shared_ptr<platform::Sprite> spriteHighlight;
    // How many parents above the pressed element the selection lies; 0 is the element itself.
    int indexDepth = 0;
    // Set when a press picks a new element, so that the release of that same click does not climb
    // at once.
    bool changedTarget = false;
    bool enabled = false;
    // Set by the first switch on, so that later ones do not walk the tree again.
    bool browsed = false;
    std::shared_ptr<platform::Sprite> spriteBox;
    std::shared_ptr<platform::TextField> textName;
    std::shared_ptr<platform::Shape> cross;
};

State& state() {
    static platform::ServiceState<State> s;
    return *s;
}

/// The pointer in the coordinates of the selection's parent, so that a drag follows it at any UI scale. Taken on
/// the stage, its moves would be applied in the parent's units, and a dragged element would run from the pointer
/// at its parent's scale: twice as fast in the interface at a UI scale of 2.
platform::Point pointerIn(const platform::Node& node) {
    const platform::Point stagePointer = state().stage->pointer();
    return node.parent() ? node.parent()->globalToLocal(stagePointer) : stagePointer;
}

// Makes the node the selection and redraws all its marks. The node must not be null. It is called
// again after each move, since the marks do not follow by themselves.
void select(const std::shared_ptr<platform::Node>& node) {
    State& s = state();
    s.dobj = node;
    auto& graphics = s.spriteHighlight->graphics();
    graphics.clear();
    const platform::Rect bounds = node->localBounds();
    const platform::Point origin = node->localToGlobal({0, 0});
    // The bounds are relative to the node's own origin, so that origin is added: with the origin
    // at (100, 50) and bounds starting at (-5, -5), the outline starts at (95, 45).
    graphics.strokeRect({origin.x + bounds.x, origin.y + bounds.y, bounds.width, bounds.height}, 1,
                        DebugPannel::COLOR_HIGHLIGHT, HIGHLIGHT_ALPHA);
    s.cross->setPosition(origin.x, origin.y);
    s.textName->setHtmlText("<span style='font-size:12px;color:black;'>" + ObjectSearch::formatObject(*node) +
                            "<br/>x : " + platform::numberToText(node->x()) +
                            "  y : " + platform::numberToText(node->y()) + "<br/></span>");
}

void onPress(platform::PointerEvent& event) {
    // The ancestors carry the same listener; if the press went on to them, each would select
    // itself in turn and the outermost would win.
    event.stopPropagation();
    State& s = state();
    auto pressed = platform::share(event.currentNode());
    s.mouseDownCoords = s.stage->pointer();
    // Pressing the same element again keeps the selection and its depth, so an ancestor reached by
    // climbing can be dragged by its child.
    if (pressed != s.dobjOrigin.lock()) {
        s.dobjOrigin = pressed;
        s.indexDepth = 0;
        select(pressed);
        s.changedTarget = true;
    }
    s.isMouseDown = true;
    if (auto selected = s.dobj.lock()) {
        const platform::Point pointer = pointerIn(*selected);
        // The grip inside the selection, which `onFrame` subtracts again: pressed at x 120 on an
        // element at 100, the grip is 20, and a pointer at 150 puts the element at 130.
        s.mouseOffset = {pointer.x - selected->x(), pointer.y - selected->y()};
    }
}

void onRelease(platform::PointerEvent& event) {
    event.stopPropagation();
    State& s = state();
    // The button went down outside the listened elements, so there is no click or drag to finish.
    if (!s.isMouseDown) {
        return;
    }
    const platform::Point pointer = s.stage->pointer();
    // A click climbs only if the pointer is exactly where it was pressed; a move of one pixel
    // makes it a drag.
    if (pointer.x == s.mouseDownCoords.x && pointer.y == s.mouseDownCoords.y && !s.changedTarget) {
        // Each click climbs afresh from the element under it, one level higher than the last. For
        // a label in a box in a window on the stage, the first click selects the label, the second
        // the box, the third the window; a fourth asks for 3 levels, finds 2 and stores 2.
        ++s.indexDepth;
        platform::Node* node = &event.currentNode();
        int climbed = 0;
        while (climbed < s.indexDepth && node->parent() && node->parent() != s.stage) {
            node = node->parent();
            ++climbed;
        }
        // A further click on a child of the stage stays there.
        s.indexDepth = climbed;
        select(platform::share(*node));
    } else if (auto selected = s.dobj.lock()) {
        // `onFrame` moves the element without redrawing, so the outline and the coordinates catch
        // up here.
        select(selected);
    }
    s.isMouseDown = false;
    s.changedTarget = false;
}

// Reads the pointer once a frame while the button is down, and does nothing when the inspector is
// off or the selection is gone.
void onFrame() {
    State& s = state();
    auto selected = s.dobj.lock();
    if (!s.enabled || !s.isMouseDown || !selected) {
        return;
    }
    const platform::Point pointer = pointerIn(*selected);
    selected->setPosition(pointer.x - s.mouseOffset.x, pointer.y - s.mouseOffset.y);
}

void walk(platform::Node& node) {
    State& s = state();
    // The inspector's own parts are on the stage by now; skipping them, with all they contain,
    // keeps it from selecting itself.
    if (&node == s.spriteBox.get() || &node == s.spriteHighlight.get() || &node == s.cross.get()) {
        return;
    }
    // The stage gets no listeners, so it cannot be pressed as an element.
    if (&node != s.stage) {
        node.addEventListener(platform::PointerEvent::MOUSE_DOWN, &onPress);
        node.addEventListener(platform::PointerEvent::MOUSE_UP, &onRelease);
    }
    if (auto* container = node.asContainer()) {
        // Loops over a copy of the list, which stays valid even if the children change during the
        // walk.
        for (const platform::NodePtr& child : std::vector<platform::NodePtr>(container->children())) {
            walk(*child);
        }
    }
}

void onPanelPress() {
    state().spriteBox->startDrag();
}

void onPanelRelease() {
    state().spriteBox->stopDrag();
}

void onKey(platform::KeyEvent& event) {
    State& s = state();
    if (event.keyCode == DebugPannel::KEYCODE) {
        s.enabled = !s.enabled;
        if (s.enabled) {
            s.stage->addChild(s.spriteHighlight);
            s.stage->addChild(s.spriteBox);
            s.stage->addChild(s.cross);
            if (!s.browsed) {
                s.browsed = true;
                walk(*s.stage);
            }
        } else {
            // Ends a panel drag under way, because a panel off the stage may not receive the
            // release that would end it.
            s.spriteBox->stopDrag();
            // The three have different types; the casts give the list one common type.
            for (const auto& node : {std::static_pointer_cast<platform::Node>(s.spriteHighlight),
                                     std::static_pointer_cast<platform::Node>(s.spriteBox),
                                     std::static_pointer_cast<platform::Node>(s.cross)}) {
                node->removeFromParent();
            }
        }
        return;
    }
    // Switching off keeps the selection, so after the next switch on the arrows move the same
    // element without a new press.
    auto selected = s.dobj.lock();
    if (!s.enabled || !selected) {
        return;
    }
    switch (event.keyCode) {
    case platform::key::LEFT:
        selected->setX(selected->x() - 1);
        break;
    case platform::key::RIGHT:
        selected->setX(selected->x() + 1);
        break;
    case platform::key::UP:
        selected->setY(selected->y() - 1);
        break;
    case platform::key::DOWN:
        selected->setY(selected->y() + 1);
        break;
    default:
        // Other keys move nothing, so they skip the redraw.
        return;
    }
    select(selected);
}

} // namespace

void DebugPannel::init(platform::Stage& stage) {
    State& s = state();
    // The old stage is known only to the state replaced below, so its listener is removed first.
    if (s.stage) {
        s.stage->removeEventListener(platform::KeyEvent::KEY_DOWN, &onKey);
    }
    s = State();
    s.stage = &stage;
    s.spriteBox = std::make_shared<platform::Sprite>();
    auto background = makePanelBackground(WIDTH, HEIGHT);
    background->addEventListener(platform::PointerEvent::MOUSE_DOWN, &onPanelPress);
    background->addEventListener(platform::PointerEvent::MOUSE_UP, &onPanelRelease);
    s.spriteBox->addChild(background);
    s.textName = std::make_shared<platform::TextField>();
    s.textName->setMultiline(true);
    s.textName->setWordWrap(true);
    s.textName->setPosition(MARGINS, MARGINS);
    s.textName->setWidth(WIDTH - 2 * MARGINS);
    s.spriteBox->addChild(s.textName);
    s.spriteHighlight = std::make_shared<platform::Sprite>();
    // Drawn over the selection: taking presses, a press on its outline would select the outline itself, and a
    // drag would move it off the element it marks.
    s.spriteHighlight->setMouseEnabled(false);
    s.cross = std::make_shared<platform::Shape>();
    // Both lines are centred on the shape's own origin, so placing the shape at a point puts the
    // middle of the cross there.
    s.cross->graphics().line({-CROSS_HALF, 0}, {CROSS_HALF, 0}, 2, COLOR_HIGHLIGHT, HIGHLIGHT_ALPHA);
    s.cross->graphics().line({0, -CROSS_HALF}, {0, CROSS_HALF}, 2, COLOR_HIGHLIGHT, HIGHLIGHT_ALPHA);
    stage.addEventListener(platform::KeyEvent::KEY_DOWN, &onKey);
    // Runs on frames even while the inspector is off; `onFrame` then returns at once.
    platform::Loop::addFrameListener(&onFrame);
}

bool DebugPannel::installed() {
    return state().stage != nullptr;
}

bool DebugPannel::enabled() {
    return state().enabled;
}

std::shared_ptr<platform::Node> DebugPannel::selected() {
    return state().dobj.lock();
}

std::shared_ptr<platform::TextField> DebugPannel::textField() {
    return state().textName;
}

std::shared_ptr<platform::Sprite> DebugPannel::panel() {
    return state().spriteBox;
}

} // namespace tamblor::framework
