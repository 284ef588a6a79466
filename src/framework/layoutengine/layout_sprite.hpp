#pragma once

#include "framework/layoutengine/axis.hpp"
#include "framework/layoutengine/margin_object.hpp"
#include "platform/sprite.hpp"

namespace tamblor::framework {

/// An element that `LayoutEngine` measures and places: margins, paddings, sizes, a background and a border.
/// Lengths are layout pixels, and NaN means unset. A setter that refuses its value throws.
class LayoutSprite : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    enum class ResizeType {
        None,
        Parent2Child, ///< The element grows to hold its laid-out children.
        Child2Parent, ///< The element stretches to its container, less its margins.
    };

    static constexpr std::string_view RESIZE_OBJECT_NONE = "none";
    static constexpr std::string_view RESIZE_OBJECT_SELF = "self";

    /// The child that holds the background and the border.
    static constexpr std::string_view GRAPHICS_SPRITE_NAME = "graphics_sprite";

    /// The box model on one axis. The start is the left or the top.
    struct Box {
        MarginObject marginStart;
        MarginObject marginEnd;
        MarginObject paddingStart;
        MarginObject paddingEnd;
        ResizeType resizeType = ResizeType::None;
        double layoutSize = platform::UNSET;       ///< While unset, the drawn size counts.
        double maxSize = platform::UNSET;          ///< Caps a stretched size.
        double containerMinSize = platform::UNSET; ///< The element is placed in a container at least this large.
        double minimum = platform::UNSET;          ///< The greatest need found by the running measure pass.
    };

    [[nodiscard]] const Box& box(Axis axis) const { return axis == Axis::Horizontal ? _horizontal : _vertical; }

    [[nodiscard]] const std::optional<std::string>& id() const { return _id; }
    void setId(std::optional<std::string> id) { _id = std::move(id); }

    /// Replaces the name of the element's own class in style rules and searches.
    [[nodiscard]] const std::optional<std::string>& classname() const { return _classname; }
    void setClassname(std::optional<std::string> name) { _classname = std::move(name); }

    /// Each takes what `MarginObject::set` takes. Setting a margin enables the element.
    [[nodiscard]] std::optional<std::string> marginLeft() const { return _horizontal.marginStart.toString(); }
    [[nodiscard]] std::optional<std::string> marginRight() const { return _horizontal.marginEnd.toString(); }
    [[nodiscard]] std::optional<std::string> marginTop() const { return _vertical.marginStart.toString(); }
    [[nodiscard]] std::optional<std::string> marginBottom() const { return _vertical.marginEnd.toString(); }
    void setMarginLeft(const platform::Value& amount) { setMargin(_horizontal.marginStart, amount); }
    void setMarginRight(const platform::Value& amount) { setMargin(_horizontal.marginEnd, amount); }
    void setMarginTop(const platform::Value& amount) { setMargin(_vertical.marginStart, amount); }
    void setMarginBottom(const platform::Value& amount) { setMargin(_vertical.marginEnd, amount); }
    void setPaddingLeft(const platform::Value& amount) { setPadding(_horizontal.paddingStart, amount); }
    void setPaddingRight(const platform::Value& amount) { setPadding(_horizontal.paddingEnd, amount); }
    void setPaddingTop(const platform::Value& amount) { setPadding(_vertical.paddingStart, amount); }
    void setPaddingBottom(const platform::Value& amount) { setPadding(_vertical.paddingEnd, amount); }

    /// The unit in which the four margins take bare numbers.
    void setDefaultType(MarginObject::Type type);

    [[nodiscard]] double layoutWidth() const { return _horizontal.layoutSize; }
    [[nodiscard]] double layoutHeight() const { return _vertical.layoutSize; }
    void setLayoutWidth(double width);
    void setLayoutHeight(double height);

    [[nodiscard]] ResizeType widthResizeType() const { return _horizontal.resizeType; }
    [[nodiscard]] ResizeType heightResizeType() const { return _vertical.resizeType; }
    void setWidthResizeType(ResizeType type);
    void setHeightResizeType(ResizeType type);

    // These take effect at the next pass that something else causes.

    [[nodiscard]] double maxWidth() const { return _horizontal.maxSize; }
    [[nodiscard]] double maxHeight() const { return _vertical.maxSize; }
    virtual void setMaxWidth(double width) { _horizontal.maxSize = width; }
    virtual void setMaxHeight(double height) { _vertical.maxSize = height; }
    void setContainerMinSize(Axis axis, double size) { editBox(axis).containerMinSize = size; }
    void setMinimum(Axis axis, double size) { editBox(axis).minimum = size; }

    /// `setLayoutWidth` or `setLayoutHeight`, and the matching resize hook.
    void setLayoutSize(Axis axis, double size);
    void layoutResize(Axis axis, double size);

    /// "none", "parent2child" or "child2parent"; throws for any other text, naming the property.
    [[nodiscard]] static ResizeType resizeTypeOf(std::string_view text, std::string_view property);
    [[nodiscard]] static std::string_view resizeTypeName(ResizeType type);

    /// Clips the element to its layout size, which must then be set on both axes.
    [[nodiscard]] bool overflowHidden() const { return _overflowHidden; }
    void setOverflowHidden(bool hidden) { _overflowHidden = hidden; }

    /// Whether the engine moves the element. It sizes and clips it either way.
    [[nodiscard]] bool enabled() const { return _enabled; }
    void enable() { _enabled = true; }
    void disable() { _enabled = false; }

    /// Both also set the left or top margin, so that the engine keeps the element there.
    void setX(double x) override;
    void setY(double y) override;

    /// The position without the margins: the properties "super_x" and "super_y".
    void setSuperX(double x) { Sprite::setX(x); }
    void setSuperY(double y) { Sprite::setY(y); }

    /// Reading gives the layout size, else the drawn size. Writing only calls the resize hook.
    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;
    void setWidth(double width) override { layout_resize_width(width); }
    void setHeight(double height) override { layout_resize_height(height); }

    /// What the resize hooks size: "none", "self", or a search path to a node that already exists.
    [[nodiscard]] const std::string& resizeObject() const { return _resizeObject; }
    void setResizeObject(std::string_view path);

    /// The resize hooks, which the engine calls with each new size. They leave the layout size alone.
    virtual void layout_resize_width(double width);
    virtual void layout_resize_height(double height);

    /// "colour" or "colour,alpha", and "2px" or "2px,solid,colour". Both set the resize object to "none".
    void setBackgroundColor(std::string_view text);
    void setBorder(std::string_view text);
    void updateGraphics();
    void clearGraphics();

    /// Lets the background drawing take pointer input, so that a press in a gap between the children still
    /// reaches this element. By default the drawing is pointer-blind and such a press goes to what lies behind.
    void setBackgroundCatchesPointer();

    /// As in "type:Glow,color:0xFF0000". It replaces every other filter.
    void setFilter(std::string_view text);

    /// Asks for a new layout of the element or, with `useChild`, of each of its child containers.
    void invalidLayout(bool useChild = false);

    /// While false, `invalidLayout` does nothing.
    void setEnableInvalid(bool enabled) { _enableInvalid = enabled; }

    /// Forgets the stretched sizes, so that the next pass works them out afresh.
    void invalidLayoutDimensions();

    // All that the engine, the markup builder and templates know of a particular kind of element.

    /// False for an element that follows its container and must never size it.
    [[nodiscard]] virtual bool growsParent() const { return true; }

    /// The markup's attributes are set. The element has no parent and no markup children yet.
    virtual void onAttributesSet() {}

    /// The element is attached, and its markup children are built.
    virtual void onChildrenBuilt() {}

    /// The whole tree is built, styled and on the stage. Children hear of it before their parents.
    /// @param dynamicIndex  of the item of the enclosing `dynamiclist`; 0 outside any
    virtual void onTreeFinished(int /*dynamicIndex*/) {}

    /// The element has taken the place of a template's placeholder of that size.
    virtual void fillPlaceholder(Dimensions /*size*/) {}

private:
    struct Background {
        platform::Rgb color;
        double alpha;
    };

    struct Border {
        platform::Rgb color;
        double width;
        std::string style;
    };

    Box& editBox(Axis axis) { return axis == Axis::Horizontal ? _horizontal : _vertical; }
    void setMargin(MarginObject& margin, const platform::Value& amount);
    void setPadding(MarginObject& padding, const platform::Value& amount);
    platform::Node* readyResizeTarget();
    platform::SpritePtr graphicsSprite() const;

    std::optional<std::string> _id;
    std::optional<std::string> _classname;
    std::optional<std::string> _targetskin;
    std::optional<std::string> _backgroundText;
    std::optional<std::string> _borderText;
    bool _backgroundCatchesPointer = false;
    std::optional<std::string> _filterText;
    Box _horizontal;
    Box _vertical;
    std::string _resizeObject{RESIZE_OBJECT_NONE};
    platform::Weak<platform::Node> _resizeTarget; ///< Only while the resize object is a path.
    std::optional<Background> _background;
    std::optional<Border> _border;
    bool _overflowHidden = false;
    bool _enabled = false;
    bool _enableInvalid = true;
};

using LayoutSpritePtr = std::shared_ptr<LayoutSprite>;

} // namespace tamblor::framework
