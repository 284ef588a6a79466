#pragma once

#include "platform/event_dispatcher.hpp"
#include "platform/geometry.hpp"

namespace tamblor::platform {

class Container;
class ContextMenu;
class Filter;
class Node;
class Painter;
struct LayerCache;
using NodePtr = std::shared_ptr<Node>;

enum class Cursor { Arrow, Hand, Text };

/// Something in the display tree. Make nodes with `std::make_shared`: a parent owns its children.
class Node : public EventDispatcher {
    TAMBLOR_REFLECTED

public:
    Node();
    ~Node() override;

    /// Begins with "instance" until one is set.
    [[nodiscard]] const std::string& name() const { return _name; }
    void setName(std::string_view name) { _name = name; }

    [[nodiscard]] Container* parent() const { return _parent; }

    /// Leaves the parent, if there is one, without calling its virtual `removeChild`. That may destroy this node.
    void removeFromParent();

    /// Under the stage or under its scene.
    [[nodiscard]] bool isOnStage() const;

    /// Of the origin, in the parent's coordinates.
    [[nodiscard]] virtual double x() const { return _position.x; }
    [[nodiscard]] virtual double y() const { return _position.y; }
    virtual void setX(double x) { _position.x = x; }
    virtual void setY(double y) { _position.y = y; }

    /// Calls `setX`, then `setY`.
    void setPosition(double x, double y);

    /// Measured, not stored: the extent in the parent's coordinates of the node's drawing and of all its children,
    /// hidden ones included. Writing changes the scale, except on an axis with no extent.
    [[nodiscard]] virtual double width() const;
    [[nodiscard]] virtual double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    /// A negative scale mirrors.
    [[nodiscard]] double scaleX() const { return _scale.x; }
    [[nodiscard]] double scaleY() const { return _scale.y; }
    void setScaleX(double scale) { _scale.x = scale; }
    void setScaleY(double scale) { _scale.y = scale; }
    void setScale(double scale) { _scale = {scale, scale}; }

    /// Radians, clockwise about the origin. It reads back as written.
    [[nodiscard]] double rotation() const { return _rotation; }
    void setRotation(double radians);

    /// The same angle as the interface counts it: the property "rotation" is this one.
    [[nodiscard]] double rotationDegrees() const;
    void setRotationDegrees(double degrees);

    [[nodiscard]] double alpha() const { return _alpha; }
    void setAlpha(double alpha) { _alpha = alpha; }

    [[nodiscard]] bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

    /// How the node and its children cover what lies behind them: "normal" blends by alpha; "none" puts their
    /// pixels in place of what is behind, alpha and all, which saves the blending of opaque pictures.
    static constexpr std::string_view BLEND_NORMAL = "normal";
    static constexpr std::string_view BLEND_NONE = "none";
    [[nodiscard]] std::string_view blendMode() const { return _blendNone ? BLEND_NONE : BLEND_NORMAL; }
    /// Throws for another mode.
    void setBlendMode(std::string_view mode);

    /// The mask is a sibling or a child with its own position. It is not drawn, works even when invisible,
    /// and clips drawing and hits but not the size. Null removes it.
    [[nodiscard]] const NodePtr& mask() const { return _mask; }
    void setMask(NodePtr mask);
    [[nodiscard]] bool isMask() const { return _maskedCount > 0; }

    /// From the mask's coordinates to this node's. There must be a mask.
    [[nodiscard]] Matrix maskTransform() const;

    [[nodiscard]] const std::vector<std::shared_ptr<Filter>>& filters() const { return _filters; }
    void setFilters(std::vector<std::shared_ptr<Filter>> filters);

    /// Interface: whether the node can be the target of pointer events. Its children are not affected.
    [[nodiscard]] bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool enabled) { _mouseEnabled = enabled; }

    /// Scene: whether the node and its children can be touched.
    [[nodiscard]] bool touchable() const { return _touchable; }
    void setTouchable(bool touchable) { _touchable = touchable; }

    /// From the node's coordinates to its parent's, and to the stage's.
    [[nodiscard]] Matrix transform() const;
    [[nodiscard]] Matrix globalTransform() const;
    [[nodiscard]] Point localToGlobal(Point local) const;

    /// NaN when a scale on the way is 0.
    [[nodiscard]] Point globalToLocal(Point global) const;

    /// Where the pointer is now, in the node's coordinates.
    [[nodiscard]] Point pointerPosition() const;

    /// The extent of the drawing and all children: in the node's own coordinates, and in those of `space`.
    [[nodiscard]] Rect localBounds() const { return bounds({}); }
    [[nodiscard]] Rect boundsIn(const Node& space) const;

    /// The same extent after `transform`.
    [[nodiscard]] virtual Rect bounds(const Matrix& transform) const;

    // What a kind of node supplies. All of it is in the node's own coordinates and leaves the children out.

    [[nodiscard]] virtual Rect drawingBounds() const { return {}; }
    [[nodiscard]] virtual bool drawingContains(Point point) const { return drawingBounds().contains(point); }
    virtual void paint(Painter& painter) const;

    /// Whether `paint` only adds items, within `drawingBounds()` once rounded to pixels, and does nothing else: a
    /// painter may then pass over the node where its children too lie off the target. A kind that says so makes
    /// both functions final, so that no kind below it can break the promise.
    [[nodiscard]] virtual bool paintsWithinDrawingBounds() const { return false; }

    /// False for pictures and shapes: a hit on one targets its container.
    [[nodiscard]] virtual bool isInteractive() const { return false; }

    /// Whether a press gives the node the keyboard focus.
    [[nodiscard]] virtual bool acceptsFocus() const { return false; }

    /// Nothing leaves the choice to the parent.
    [[nodiscard]] virtual std::optional<Cursor> cursor() const { return std::nullopt; }

    /// Place in the Tab order, lowest first; nodes left at -1 follow in tree order.
    [[nodiscard]] int tabIndex() const { return _tabIndex; }
    void setTabIndex(int index) { _tabIndex = index; }

    /// Interface: what a right click on the node, or on a node below it without a menu of its own, shows.
    [[nodiscard]] const std::shared_ptr<ContextMenu>& contextMenu() const { return _contextMenu; }
    void setContextMenu(std::shared_ptr<ContextMenu> menu) { _contextMenu = std::move(menu); }

    /// Cheaper than a `dynamic_cast`, for walks of the tree.
    [[nodiscard]] virtual Container* asContainer() { return nullptr; }
    [[nodiscard]] virtual const Container* asContainer() const { return nullptr; }

    /// Nodes in the whole program, to find leaks.
    [[nodiscard]] static int liveCount();

protected:
    [[nodiscard]] EventDispatcher* eventParent() const override;

private:
    friend class Container;
    friend class Painter;

    /// The scale and the rotation, without the position.
    [[nodiscard]] Matrix linearTransform() const;
    [[nodiscard]] Matrix transformTo(const Node& space) const;

    std::string _name;
    Container* _parent = nullptr;
    Point _position;
    Point _scale{1, 1};
    double _rotation = 0;
    // Those of `_rotation`, kept since the screen asks every node for its transform every frame.
    double _cos = 1;
    double _sin = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _blendNone = false;
    bool _mouseEnabled = true;
    bool _touchable = true;
    int _tabIndex = -1;
    int _maskedCount = 0; ///< Nodes that have this one as their mask.
    NodePtr _mask;
    std::vector<std::shared_ptr<Filter>> _filters;
    std::shared_ptr<ContextMenu> _contextMenu;
    mutable std::shared_ptr<LayerCache> _layerCache;
    mutable bool _addedNothing = false; ///< The last time a painter recorded it: a hint for the next time.
};

} // namespace tamblor::platform
