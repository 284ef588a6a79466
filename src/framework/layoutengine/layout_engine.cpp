/*
 * Keeps the interface laid out from a style sheet and from the sizes of its parts. Changes enter
 * through invalid, which fills two shared queues, one for measuring and one for placing; update
 * then works through the tree and empties both. Measuring runs from the leaves upwards, so that a
 * parent can grow around children whose size is settled, and placing runs from the top down, so
 * that a child sees the final box of its container. The queues, the sheet, the stage and the base
 * container live in one shared State, which init fills but which also works before that.
 */
#include "framework/layoutengine/layout_engine.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/layoutengine/layout_queue.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "platform/error.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"
#include "platform/service_state.hpp"
#include "platform/stage.hpp"
#include "platform/strings.hpp"

#include <array>
#include <typeinfo>
#include <unordered_map>

namespace tamblor::framework {
namespace {

using platform::Container;
using platform::Node;
using platform::NodePtr;

/// What the layout sheet may set, in the order in which the error message lists them.
constexpr std::array<std::string_view, 22> LIST_PROPERTIES_CSS{"widthResizeType",
                                                               "heightResizeType",
                                                               "resizeObject",
                                                               "marginLeft",
                                                               "marginRight",
                                                               "marginTop",
                                                               "marginBottom",
                                                               "paddingLeft",
                                                               "paddingRight",
                                                               "paddingTop",
                                                               "paddingBottom",
                                                               "layoutWidth",
                                                               "layoutHeight",
                                                               "containerMinWidth",
                                                               "containerMinHeight",
                                                               "overflowHidden",
                                                               "width",
                                                               "height",
                                                               "backgroundColor",
                                                               "border",
                                                               "maxWidth",
                                                               "maxHeight"};

// Only text for the error message. The check itself is written out by hand in isValidSelector.
constexpr std::string_view REGEX_STYLENAME = "/^[\\.\\*#][a-zA-Z0-9_]+$/";

// Stage and base are held weakly, so each use has to allow for null. The two queues are created
// together, on first use.
struct State {
    platform::Weak<platform::Stage> stage;
    platform::Weak<Container> base;
    std::optional<Dimensions> layoutSize;
    StyleSheet2 sheet;
    std::unique_ptr<LayoutQueue> measureQueue;
    std::unique_ptr<LayoutQueue> layoutQueue;
};

State& state() {
    static platform::ServiceState<State> instance;
    return *instance;
}

// Creates both queues at once, so testing one pointer is enough to know that both exist.
LayoutQueue& measureQueue() {
    State& s = state();
    if (!s.measureQueue) {
        s.measureQueue = std::make_unique<LayoutQueue>();
        s.layoutQueue = std::make_unique<LayoutQueue>();
    }
    return *s.measureQueue;
}

LayoutQueue& layoutQueue() {
    // Called for its side effect: it makes sure that the layout queue exists before it is
    // dereferenced.
    measureQueue();
    return *state().layoutQueue;
}

/// Whether the node is an element, with the answer kept for each class: a layout pass asks it of every container on
/// the stage, and a `dynamic_cast` that fails compares the names of the classes all the way up.
bool isElement(const Node& node) {
    static std::unordered_map<const std::type_info*, bool> answers;
    // The key is the node's actual class, not its static type, so one answer holds for every node
    // of that class.
    const std::type_info* type = &typeid(node);
    auto known = answers.find(type);
    if (known == answers.end()) {
        known = answers.emplace(type, dynamic_cast<const LayoutSprite*>(&node) != nullptr).first;
    }
    return known->second;
}

// The static_cast is valid only because isElement has checked the actual class first. Null goes in
// and comes out as null, so callers can pass a parent unchecked.
LayoutSprite* elementOf(Node* node) {
    return node && isElement(*node) ? static_cast<LayoutSprite*>(node) : nullptr;
}

bool isSprite(const Node& node) {
    return dynamic_cast<const platform::Sprite*>(&node) != nullptr;
}

/// The children as they are now: applying a style or measuring may add or remove some while a loop goes on.
std::vector<NodePtr> childrenNow(const Container& container) {
    return container.children();
}

// The first source that exists wins: the size given to setStageDims, the stage given to init, the
// stage of the running platform, and last 0 by 0.
Dimensions layoutSize() {
    State& s = state();
    if (s.layoutSize) {
        return *s.layoutSize;
    }
    platform::Stage* stage = s.stage.get();
    if (!stage && platform::Runtime::exists()) {
        stage = &platform::Runtime::current().stage();
    }
    return stage ? Dimensions{double(stage->stageWidth()), double(stage->stageHeight())} : Dimensions{};
}

// One fitting axis is enough, since the measure pass decides again for each axis.
bool isFitting(const LayoutSprite& element) {
    return element.widthResizeType() == LayoutSprite::ResizeType::Parent2Child ||
           element.heightResizeType() == LayoutSprite::ResizeType::Parent2Child;
}

// --- Invalidation ---

void invalidMeasure(Container& container) {
    // The minimum is the largest need found so far, and measuring only ever raises it. Without
    // this reset to 0 an element could grow but never shrink after its children became smaller.
    if (auto* element = elementOf(&container)) {
        element->setMinimum(Axis::Horizontal, 0);
        element->setMinimum(Axis::Vertical, 0);
    }
    measureQueue().add(container);
}

// Only sprites are followed: what a picture loader holds is never queued.
void queueForLayout(Container& container) {
    // The container itself is queued whatever its class; the sprite test applies to what lies
    // below it.
    layoutQueue().add(container);
    for (const NodePtr& child : container.children()) {
        if (isSprite(*child)) {
            queueForLayout(*child->asContainer());
        }
    }
}

// --- Sheet ---

void applyCSStoObject(LayoutSprite& element, const std::optional<StyleSheet2::Declarations>& rule) {
    // The rule is optional, and the two invalidLayout calls at the end are made even without one.
    if (rule) {
        element.setEnableInvalid(false);
        const auto apply = [&element](const std::string& name, const std::string& text) {
            if (std::find(LIST_PROPERTIES_CSS.begin(), LIST_PROPERTIES_CSS.end(), name) == LIST_PROPERTIES_CSS.end()) {
                std::vector<std::string> names(LIST_PROPERTIES_CSS.begin(), LIST_PROPERTIES_CSS.end());
                throw platform::Error("property " + name +
                                      " not available on LayoutSprite. Available properties are : \n" +
                                      platform::join(names, "\n"));
            }
            const platform::Value value = platform::Value::fromData(text);
            element.setProperty(name, value);
            // Setting the property is not enough for the two layout sizes: each is also passed on
            // as a resize, with the same number.
            if (name == "layoutWidth") {
                element.layout_resize_width(value.toNumber());
            } else if (name == "layoutHeight") {
                element.layout_resize_height(value.toNumber());
            }
        };
        // The resize object goes first, so that the sizes of the same rule reach it.
        if (const auto found = rule->find("resizeObject"); found != rule->end()) {
            apply(found->first, found->second);
        }
        for (const auto& [name, text] : *rule) {
            if (name != "resizeObject") {
                apply(name, text);
            }
        }
        element.setEnableInvalid(true);
    }
    element.invalidLayout();
    element.invalidLayout(true);
}

// Applies the rules from general to particular: class, then name, then id. Since later ones
// overwrite earlier ones, a width of 100 under ".box" gives way to 200 under "#main" for an
// element that matches both. Containers that are no elements get no style but are still searched
// for elements.
void applyToChildren(Container& container) {
    const StyleSheet2& sheet = state().sheet;
    const std::vector<NodePtr> children = childrenNow(container);
    for (const NodePtr& child : children) {
        if (auto* element = elementOf(child.get())) {
            applyCSStoObject(*element, sheet.getStyle("." + ObjectSearch::getClassName(*element)));
            applyCSStoObject(*element, sheet.getStyle("*" + element->name()));
            // Without an id the lookup is for a bare "#", which validStylesheet never lets into a
            // sheet.
            applyCSStoObject(*element, sheet.getStyle("#" + element->id().value_or("")));
        }
        if (Container* inner = child->asContainer()) {
            applyToChildren(*inner);
        }
    }
}

// Accepts one mark and at least one letter, digit or underscore: ".box_1" passes, while "." and
// ".a-b" do not. Letters outside ASCII are refused too.
bool isValidSelector(std::string_view selector) {
    if (selector.size() < 2 || (selector[0] != '.' && selector[0] != '*' && selector[0] != '#')) {
        return false;
    }
    for (const char c : selector.substr(1)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

void validStylesheet(const StyleSheet2& sheet) {
    for (const std::string& selector : sheet.styleNames()) {
        if (!isValidSelector(selector)) {
            throw platform::Error("invalid stylename " + selector + ", " + std::string(REGEX_STYLENAME));
        }
    }
}

// --- Redrawing ---

template <class Visit>
void forEachElementBelow(Container& container, const Visit& visit) {
    const std::vector<NodePtr> children = childrenNow(container);
    for (const NodePtr& child : children) {
        if (Container* inner = child->asContainer()) {
            if (auto* element = elementOf(inner)) {
                visit(*element);
            }
            forEachElementBelow(*inner, visit);
        }
    }
}

// --- Measure pass ---

double sizeAlong(Axis axis, Node& node) {
    return along(axis, LayoutEngine::getObjectDimensions(node));
}

// Adds up percentages and pixels separately, because pixels are added to a size while percentages
// divide it. Amounts that are not set count as nothing.
struct Sums {
    double percent = 0;
    double pixels = 0;

    void add(const MarginObject& amount) {
        if (!amount.isSet()) {
            return;
        }
        (amount.isPercent() ? percent : pixels) += amount.value();
    }
};

double fit_parent2child_side(LayoutSprite& parent, LayoutSprite& child, Axis axis) {
    const LayoutSprite::Box& parentBox = parent.box(axis);
    if (parentBox.resizeType != LayoutSprite::ResizeType::Parent2Child) {
        return platform::UNSET;
    }
    const LayoutSprite::Box& childBox = child.box(axis);
    Sums margins;
    margins.add(childBox.marginStart);
    margins.add(childBox.marginEnd);
    Sums paddings;
    paddings.add(parentBox.paddingStart);
    paddings.add(parentBox.paddingEnd);
    // A whole 100% leaves no room to grow into: the axis is left alone rather than divided by zero.
    if (margins.percent == 100 || paddings.percent == 100) {
        return platform::UNSET;
    }
    const double s = sizeAlong(axis, child);
    const double inner = (s + margins.pixels) / (1 - margins.percent / 100);
    return (inner + paddings.pixels) / (1 - paddings.percent / 100);
}

void fit_parent2child(LayoutSprite& parent, LayoutSprite& child) {
    for (const Axis axis : AXES) {
        const double need = fit_parent2child_side(parent, child, axis);
        // The minimum carries the largest need from child to child. With needs of 120, 90 and 150
        // the parent is resized to 120, left alone, then resized to 150. The NaN test skips an
        // axis that is not fitted.
        if (!std::isnan(need) && need > parent.box(axis).minimum) {
            parent.layoutResize(axis, need);
            parent.setMinimum(axis, need);
            parent.setLayoutSize(axis, need);
        }
    }
}

// Lets one child enlarge its direct parent, but only if the parent was queued for measuring. Must
// run after everything below the node was visited, since the node's own size may still grow until
// then.
void visitMeasured(Node& node) {
    auto* child = elementOf(&node);
    auto* parent = elementOf(node.parent());
    if (child && parent && child->growsParent() && measureQueue().contains(*parent)) {
        fit_parent2child(*parent, *child);
    }
}

// Every sprite after all the sprites below it, children in child order.
void measureBelow(Container& container) {
    const std::vector<NodePtr> children = childrenNow(container);
    for (const NodePtr& child : children) {
        if (isSprite(*child)) {
            measureBelow(*child->asContainer());
            visitMeasured(*child);
        }
    }
}

void phase_measure(Container& base) {
    measureBelow(base);
    visitMeasured(base);
    // Past the base, the walk goes on upwards: what follows each ancestor, then the ancestor itself.
    Node* current = &base;
    // The base may itself sit inside fitting ancestors, so their sizes are brought up to date as
    // well. If a parent holds A, the base and B, this visits B and then the parent, but not A. The
    // walk ends at the node that has no parent.
    while (Container* parent = current->parent()) {
        const std::vector<NodePtr> siblings = parent->children();
        bool after = false;
        for (const NodePtr& sibling : siblings) {
            // Compared by address, so the siblings that count are those after the branch just
            // climbed.
            if (sibling.get() == current) {
                after = true;
            } else if (after && isSprite(*sibling)) {
                measureBelow(*sibling->asContainer());
                visitMeasured(*sibling);
            }
        }
        visitMeasured(*parent);
        current = parent;
    }
}

// --- Layout pass ---

struct Placement {
    double position;
    double size;
};

// The share of the free room that goes before the child. Amounts of 10 and 30 give 0.25; two
// zeros, or an amount that is NaN, give 0.5 and so centre the child.
double ratioOf(double start, double end) {
    const double r = start / (start + end);
    return std::isnan(r) ? 0.5 : r;
}

// Finds position and size on one axis. pS is the container's starting padding, mS and mE are the
// margins in pixels, with NaN for one that is not set, C is the room inside the paddings and s the
// child's present size.
Placement fit_child2parent_side(double pS, double mS, double mE, double C, double s, const LayoutSprite::Box& box) {
    const bool stretched = box.resizeType == LayoutSprite::ResizeType::Child2Parent;
    const double aS = box.marginStart.value();
    const double aE = box.marginEnd.value();
    Placement placement{0, s};
    // Two percentages on a child that is not stretched act as proportions of the free room, not as
    // distances. With C = 400, s = 100 and margins of 10% and 30%, the position is 300 * 0.25 =
    // 75.
    if (!stretched && box.marginStart.isPercent() && box.marginEnd.isPercent()) {
        placement.position = (C - s) * ratioOf(aS, aE);
    } else {
        bool capped = false;
        if (stretched) {
            // A stretched child takes what the margins leave: C = 400 with margins of 20 and 30
            // gives 350. If maxSize is 200, the size stops there and the remaining 200 is split 20
            // to 30, which puts the child at 80.
            placement.size = C - (std::isnan(mS) ? 0 : mS) - (std::isnan(mE) ? 0 : mE);
            if (!std::isnan(box.maxSize) && placement.size > box.maxSize) {
                placement.size = box.maxSize;
                placement.position = (C - placement.size) * ratioOf(aS, aE);
                capped = true;
            }
        }
        if (!capped) {
            // The end margin is tried first so that a starting margin, when set, overrides it.
            // With C = 400 and a size of 100, an end margin of 30 alone gives 270; with neither
            // margin the position stays 0.
            if (!std::isnan(mE)) {
                placement.position = C - placement.size - mE;
            }
            if (!std::isnan(mS)) {
                placement.position = mS;
            }
        }
    }
    // Up to here positions count from the inner edge of the padding; this turns them into the
    // container's own coordinates.
    placement.position += pS;
    return placement;
}

void clip(Container& container, LayoutSprite& child) {
    if (!child.overflowHidden()) {
        return;
    }
    // The mask is drawn from the two layout sizes, and a NaN in either would leave it without a
    // usable rectangle.
    if (std::isnan(child.layoutWidth()) || std::isnan(child.layoutHeight())) {
        throw platform::Error(
            "you must define property layoutWidth and layoutHeight if you set overflowHidden to true");
    }
    // The mask is made once and then reused. It becomes a child of the container, beside the
    // element, which is why it is given the element's own x and y below.
    NodePtr mask = child.mask();
    if (!mask) {
        mask = std::make_shared<platform::Sprite>();
        container.addChild(mask);
        child.setMask(mask);
    }
    if (auto* drawing = dynamic_cast<platform::Sprite*>(mask.get())) {
        // The rectangle is drawn anew on each call, so the old one must go first or a shrunken
        // element would keep its former mask area.
        drawing->graphics().clear();
        drawing->graphics().fillRect({0, 0, child.layoutWidth(), child.layoutHeight()}, platform::BLACK, 1);
    }
    mask->setX(child.x());
    mask->setY(child.y());
}

void fit_child2parent(Container& container, const Dimensions& containerBox, LayoutSprite& child) {
    const auto* owner = elementOf(&container);
    // Size and both placements are worked out before anything moves, so stretching the width
    // cannot influence the height within the same call.
    const Dimensions size = LayoutEngine::getObjectDimensions(child);
    std::array<Placement, 2> placements{};
    for (const Axis axis : AXES) {
        const LayoutSprite::Box& box = child.box(axis);
        // The box is cut to whole pixels, then raised to the child's containerMinSize: 300.7
        // becomes 300, and with a minimum of 320 it becomes 320. The container itself is not
        // resized by this.
        double b = std::floor(along(axis, containerBox));
        if (!std::isnan(box.containerMinSize) && b < box.containerMinSize) {
            b = box.containerMinSize;
        }
        double pS = 0;
        double pE = 0;
        if (owner) {
            const LayoutSprite::Box& ownerBox = owner->box(axis);
            // Paddings are resolved against the whole box, margins against what the paddings
            // leave, matching the sums of the measure pass. With b = 400 and paddings of 40 and
            // 20, the margins work with 340. A container that is no element has no paddings.
            pS = ownerBox.paddingStart.isSet() ? ownerBox.paddingStart.pixels(b) : 0;
            pE = ownerBox.paddingEnd.isSet() ? ownerBox.paddingEnd.pixels(b) : 0;
        }
        const double inner = b - pS - pE;
        placements[std::size_t(axis)] = fit_child2parent_side(
            pS, box.marginStart.pixels(inner), box.marginEnd.pixels(inner), inner, along(axis, size), box);
    }
    // A disabled child keeps its position, but it is still stretched and clipped below.
    if (child.enabled()) {
        child.setSuperX(platform::roundHalfUp(placements[0].position));
        child.setSuperY(platform::roundHalfUp(placements[1].position));
    }
    for (const Axis axis : AXES) {
        const LayoutSprite::Box& box = child.box(axis);
        const double stretchedSize = placements[std::size_t(axis)].size;
        // Resizes only when the size really changes. A layoutSize that is still NaN differs from
        // every number, so the first stretch always goes through.
        if (box.resizeType == LayoutSprite::ResizeType::Child2Parent && stretchedSize != box.layoutSize) {
            child.layoutResize(axis, stretchedSize);
            child.setLayoutSize(axis, stretchedSize);
        }
    }
    // Comes last because the mask copies the position and sizes just set.
    clip(container, child);
}

/// Whether placing a child can change the box of its container: a drawn size follows the children, while the
/// base's size and an element's two layout sizes do not.
bool boxFollowsChildren(Container& container) {
    if (&container == state().base.get()) {
        return false;
    }
    const auto* element = elementOf(&container);
    return !element || std::isnan(element->layoutWidth()) || std::isnan(element->layoutHeight());
}

// Each child is placed in the box that the children before it left. Measuring a drawn size walks the whole subtree,
// so the box is measured again only after something below the container was placed: a wide container of fixed size
// stays linear. Returns whether anything was placed.
bool phase_layout(Container& container) {
    // Works on a copy of the list, as clip may add a mask to this very container during the loop.
    const std::vector<NodePtr> children = childrenNow(container);
    const bool follows = boxFollowsChildren(container);
    std::optional<Dimensions> box;
    bool placedAny = false;
    for (const NodePtr& child : children) {
        Container* inner = child->asContainer();
        if (!inner) {
            continue;
        }
        bool placed = false;
        if (auto* element = elementOf(inner); element && layoutQueue().contains(*element)) {
            // Measured only once a queued child needs it, so a container without any costs no
            // measuring.
            if (!box) {
                box = LayoutEngine::getObjectDimensions(container);
            }
            // The child is placed and stretched before the descent, because its own children are
            // laid out in the box it has afterwards.
            fit_child2parent(container, *box, *element);
            placed = true;
        }
        // The recursive call stands first so that it always runs; after "placed ||" it would be
        // skipped for every child that was just placed.
        placed = phase_layout(*inner) || placed;
        if (placed && follows) {
            box.reset();
        }
        placedAny = placedAny || placed;
    }
    return placedAny;
}

void onResize() {
    if (Container* base = state().base.get()) {
        LayoutEngine::invalid(*base);
    }
}

void onFrame() {
    LayoutEngine::update();
}

} // namespace

// Only stores the size and queues nothing, so it takes effect when a later pass measures the base.
void LayoutEngine::setStageDims(std::optional<Dimensions> size) {
    state().layoutSize = size;
}

void LayoutEngine::init(platform::Stage& stage, platform::Container& base, std::string_view sheet) {
    State& s = state();
    // The listener of an earlier init is taken off its stage, so that a replaced stage no longer
    // triggers layout.
    if (platform::Stage* old = s.stage.get()) {
        old->removeEventListener(platform::Stage::RESIZE, platform::Handler(&onResize));
    }
    s.stage = &stage;
    s.base = &base;
    stage.addEventListener(platform::Stage::RESIZE, platform::Handler(&onResize));
    measureQueue();
    // Starts from an empty sheet, so rules from an earlier init do not linger. Selectors are
    // checked before any is applied, so a bad one throws while the elements are still untouched; a
    // bad property shows only during applyCSS.
    s.sheet = StyleSheet2();
    s.sheet.parseCSS(sheet);
    validStylesheet(s.sheet);
    applyCSS(stage);
}

void LayoutEngine::start() {
    platform::Loop::addFrameListener(platform::Handler(&onFrame));
    update();
}

void LayoutEngine::update(platform::Container* base) {
    if (!base) {
        base = state().base.get();
        if (!base) {
            return;
        }
    }
    LayoutQueue& measure = measureQueue();
    LayoutQueue& layout = layoutQueue();
    // The counts are taken before the passes and decide which of them run, even if a pass queues
    // something more.
    const std::size_t m = measure.length();
    const std::size_t l = layout.length();
    if (m == 0 && l == 0) {
        return;
    }
    // Backgrounds are cleared before measuring, since a drawn size would otherwise include the old
    // background and could not shrink. They are drawn again once all sizes are final.
    forEachElementBelow(*base, [](LayoutSprite& element) { element.clearGraphics(); });
    for (std::size_t i = 0; i < l; ++i) {
        if (auto* element = elementOf(layout.getChildAt(i))) {
            element->invalidLayoutDimensions();
        }
    }
    // Measuring must come before placing, because stretched children take their size from parents
    // that this pass may still enlarge.
    if (m > 0) {
        phase_measure(*base);
    }
    if (l > 0) {
        phase_layout(*base);
    }
    forEachElementBelow(*base, [](LayoutSprite& element) { element.updateGraphics(); });
    measure.reset();
    layout.reset();
}

void LayoutEngine::invalid(platform::Container& container) {
    LayoutQueue& measure = measureQueue();
    LayoutQueue& layout = layoutQueue();
    // Being in just one queue is not enough to stop: a parent that was only queued for measuring
    // must still be queued for layout and pass the change upwards.
    if (measure.contains(container) && layout.contains(container)) {
        return;
    }
    // Climbs for as long as the parent is a fitting element. If A holds B and B holds C, all
    // sprites, and A and B both fit, invalid(C) queues A and B for measuring and A, B and C for
    // layout. A parent that does not fit ends the climb, as its size does not depend on the child.
    if (auto* parent = elementOf(container.parent()); parent && isFitting(*parent)) {
        invalidMeasure(*parent);
        invalid(*parent);
    }
    queueForLayout(container);
}

void LayoutEngine::applyCSS(platform::Container& container) {
    applyToChildren(container);
}

Dimensions LayoutEngine::getObjectDimensions(platform::Node& node) {
    Container* container = node.asContainer();
    if (!container) {
        return {node.width(), node.height()};
    }
    // All sizes are read inside this call, so that the hit area does not count towards a drawn
    // width or height.
    return ClickableSprite::withoutHitArea(*container, [&]() -> Dimensions {
        // The base is tested before the element case, so its box is the stage or the set size even
        // when it has layout sizes of its own.
        if (container == state().base.get()) {
            return layoutSize();
        }
        if (const auto* element = elementOf(container)) {
            const double w = element->layoutWidth();
            const double h = element->layoutHeight();
            // Each axis falls back by itself: a layout width of 200 with no layout height and a
            // drawn height of 80 gives 200 by 80.
            return {std::isnan(w) ? element->width() : w, std::isnan(h) ? element->height() : h};
        }
        return {container->width(), container->height()};
    });
}

double LayoutEngine::getChildPositionInUnit(LayoutSprite& child, std::string_view property, MarginObject::Type unit) {
    Axis axis = Axis::Horizontal;
    bool start = true;
    // The empty branch is intended: the left margin is what the starting values of axis and start
    // already describe.
    if (property == "marginLeft") {
    } else if (property == "marginRight") {
        start = false;
    } else if (property == "marginTop") {
        axis = Axis::Vertical;
    } else if (property == "marginBottom") {
        axis = Axis::Vertical;
        start = false;
    } else {
        throw platform::Error("wrong value for property (" + std::string(property) + ")");
    }
    const double p = axis == Axis::Horizontal ? child.x() : child.y();
    const double s = sizeAlong(axis, child);
    // Without a parent the container's size is NaN, so just a starting margin in pixels still
    // gives a number.
    const double c = child.parent() ? sizeAlong(axis, *child.parent()) : platform::UNSET;
    // For a child at 30 with a size of 100 in a container of 400, the left margin is 30 pixels or
    // 7.5%, and the right one 270 pixels or 67.5%. These percentages are true shares of the
    // container, unlike the proportions used when both margins are percentages.
    switch (unit) {
    case MarginObject::Type::Pixel:
        return start ? p : c - p - s;
    case MarginObject::Type::Percent:
        return start ? p / c * 100 : (c - p - s) / c * 100;
    case MarginObject::Type::None:
        break;
    }
    return platform::UNSET;
}

} // namespace tamblor::framework
