/*
 * Keeps a list of child nodes and each child's parent pointer in step. Children enter or move
 * through `insert`, which first takes them from their old parent, and leave through
 * `removeChildAt` or `removeChildren`. These three refuse to change the list while a flattened
 * picture is held.
 */
#include "platform/container.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/painter.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace tamblor::platform {

const ClassInfo& Container::reflection() {
    static const ClassInfo info =
        ClassBuilder<Container, Node>("platform.Container")
            .property("mouseChildren", &Container::mouseChildren, &Container::setMouseChildren)
            .readOnly("numChildren", &Container::numChildren);
    return info;
}

// Children can outlive the container when others share them, so they must not keep a parent that
// is gone.
Container::~Container() {
    for (const NodePtr& child : _children) {
        child->_parent = nullptr;
    }
}

void Container::addChild(NodePtr child) {
    insert(std::move(child), numChildren());
}

void Container::addChildAt(NodePtr child, int index) {
    checkIndex(index, numChildren());
    insert(std::move(child), index);
}

void Container::insert(NodePtr child, int index) {
    if (!child) {
        throw Error(fmt::format("cannot add nothing to \"{}\"", name()));
    }
    // `contains` is also true for the container itself, so this refuses both a node added to
    // itself and an ancestor added to its descendant. Such a loop would make the recursive walks
    // endless.
    if (child->asContainer() && child->asContainer()->contains(*this)) {
        throw Error(fmt::format("cannot add \"{}\" below itself", child->name()));
    }
    refuseIfFlattened();
    child->removeFromParent();
    child->_parent = this;
    // Taking out a child that was already here shortens the list, so the index is clamped again.
    // With three children, `addChild` on one of them asks for index 3, but only two are left and
    // it goes in at 2.
    _children.insert(_children.begin() + std::min(index, numChildren()), std::move(child));
}

void Container::removeChild(Node& child) {
    removeChildAt(childIndex(child));
}

NodePtr Container::removeChildAt(int index) {
    // This copy keeps the child alive when the list held the last reference to it.
    NodePtr child = childAt(index);
    refuseIfFlattened();
    _children.erase(_children.begin() + index);
    child->_parent = nullptr;
    return child;
}

void Container::removeChildren() {
    if (!_children.empty()) {
        refuseIfFlattened();
    }
    // The list is emptied before the children are released, so a child destroyed here finds the
    // container already empty.
    for (const NodePtr& child : std::exchange(_children, {})) {
        child->_parent = nullptr;
    }
}

void Container::setChildIndex(Node& child, int index) {
    checkIndex(index, numChildren() - 1);
    // The index is the final one: moving A to 2 in A, B, C first leaves B, C and then gives B, C,
    // A. `insert` takes its pointer by value, which keeps the child alive in between.
    insert(childAt(childIndex(child)), index);
}

const NodePtr& Container::childAt(int index) const {
    checkIndex(index, numChildren() - 1);
    return _children[std::size_t(index)];
}

int Container::childIndex(const Node& child) const {
    const auto found =
        std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (found == _children.end()) {
        throw Error(fmt::format("\"{}\" is not a child of \"{}\"", child.name(), name()));
    }
    return static_cast<int>(found - _children.begin());
}

NodePtr Container::childByName(std::string_view name) const {
    const auto found =
        std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c->name() == name; });
    return found == _children.end() ? nullptr : *found;
}

void Container::flatten() {
    _flat = Painter::flatten(*this);
}

void Container::unflatten() {
    _flat.reset();
}

void Container::refuseIfFlattened() const {
    if (_flat) {
        throw Error(fmt::format("cannot change the children of \"{}\" while it is flattened", name()));
    }
}

bool Container::contains(const Node& node) const {
    // Climbs from the node towards the root, so the cost depends on its depth and not on the
    // number of children here.
    return &node == this || (node.parent() && contains(*node.parent()));
}

Rect Container::bounds(const Matrix& transform) const {
    Rect extent = Node::bounds(transform);
    for (const NodePtr& child : _children) {
        // The child's own transform applies first, then the one passed in, so all the rectangles
        // are united in the caller's space.
        extent = extent.united(child->bounds(child->transform().then(transform)));
    }
    return extent;
}

void Container::checkIndex(int index, int last) const {
    // For an empty container `childAt` passes -1 as `last`, so every index is refused.
    if (index < 0 || index > last) {
        throw Error(
            fmt::format("child index {} is out of bounds in \"{}\" ({} children)", index, name(), numChildren()));
    }
}

void Container::refuseChild(std::string_view name, const ClassInfo& wanted) const {
    throw Error(fmt::format("{} has no {} named \"{}\"", className(), wanted.name(), name));
}

} // namespace tamblor::platform
