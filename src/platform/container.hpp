#pragma once

#include "platform/node.hpp"

namespace tamblor::platform {

struct FlatBatch;

/// A node that owns others. Index 0 is the back. A bad index or child throws.
class Container : public Node {
    TAMBLOR_REFLECTED

public:
    ~Container() override;

    /// The child leaves its old parent; one that is already here moves. Neither calls the other.
    virtual void addChild(NodePtr child);
    virtual void addChildAt(NodePtr child, int index);
    virtual void removeChild(Node& child);

    /// Makes a node, adds it with `addChild` and returns it.
    template <class T, class... Arguments>
    std::shared_ptr<T> emplaceChild(Arguments&&... arguments) {
        auto child = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        addChild(child);
        return child;
    }

    /// None of these three calls the virtual `removeChild`.
    NodePtr removeChildAt(int index);
    void removeChildren();
    void setChildIndex(Node& child, int index);

    /// Copy the list before walking it if the walk may change it.
    [[nodiscard]] const std::vector<NodePtr>& children() const { return _children; }
    [[nodiscard]] int numChildren() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] const NodePtr& childAt(int index) const;
    [[nodiscard]] int childIndex(const Node& child) const;

    /// The first direct child of that name, or null.
    [[nodiscard]] NodePtr childByName(std::string_view name) const;

    /// The same for a child that must be there and be a `T`; throws otherwise.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> requireChild(std::string_view name) const {
        auto child = std::dynamic_pointer_cast<T>(childByName(name));
        if (!child) {
            refuseChild(name, T::reflection());
        }
        return child;
    }

    /// True for the container itself and for anything below it.
    [[nodiscard]] bool contains(const Node& node) const;

    /// Interface: when false, a hit on any child targets the container.
    [[nodiscard]] bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool passes) { _mouseChildren = passes; }

    /// A flattened container draws the children that stay as they were at the flatten, from the back, as one
    /// picture made once, and those above the first that changed as usual. Its own children can neither come, go
    /// nor move while it is flattened (that throws); what lies below them can. Flattening again takes the
    /// children as they are now.
    void flatten();
    void unflatten();
    [[nodiscard]] bool flattened() const { return _flat != nullptr; }

    [[nodiscard]] Rect bounds(const Matrix& transform) const override;
    [[nodiscard]] bool isInteractive() const override { return true; }
    [[nodiscard]] Container* asContainer() final { return this; }
    [[nodiscard]] const Container* asContainer() const final { return this; }

private:
    friend class Painter;

    void insert(NodePtr child, int index);
    void refuseIfFlattened() const;
    void checkIndex(int index, int last) const;
    [[noreturn]] void refuseChild(std::string_view name, const ClassInfo& wanted) const;

    std::vector<NodePtr> _children;
    bool _mouseChildren = true;
    std::shared_ptr<FlatBatch> _flat; ///< Null while not flattened.
};

} // namespace tamblor::platform
