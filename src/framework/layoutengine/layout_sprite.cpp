/*
 * Stores an element's box model, publishes it to data under property names, and draws its
 * background and border. Setters write one field of a box and mostly end in `invalidLayout`, which
 * hands the element or its child containers to `LayoutEngine`. New sizes arrive through the resize
 * hooks, which pass them to the element itself, to another node or to nothing, depending on the
 * resize object. The background and border setters only parse and store; nothing shows until
 * `updateGraphics` draws them into a child found by name.
 */
#include "framework/layoutengine/layout_sprite.hpp"

#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/parser/color_definitions.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/filter.hpp"
#include "platform/strings.hpp"

namespace tamblor::framework {
namespace {

using platform::Value;

constexpr platform::Rgb DEFAULT_BORDER_COLOR = 0xFF0000;

// Has no place for a sign, a space or a unit, so "0.5" and ".5" pass while "-1", "50%" and " 0.5"
// fail.
bool onlyAmountCharacters(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.')) {
            return false;
        }
    }
    return true;
}

// The digits directly before the first "px" that follows a digit; nothing when there is no such "px".
std::optional<double> borderWidthOf(std::string_view text) {
    // Starts at 1 because a digit must come before the "p". In "px 3px" the leading "px" is passed
    // over, the match is at 4, and the walk back stops at 3, which gives 3.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == 'p' && text[i + 1] == 'x' && text[i - 1] >= '0' && text[i - 1] <= '9') {
            std::size_t start = i;
            while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') {
                --start;
            }
            return platform::parseNumber(text.substr(start, i - start));
        }
    }
    return std::nullopt;
}

std::string_view typeName(MarginObject::Type type) {
    switch (type) {
    case MarginObject::Type::Pixel:
        return MarginObject::TYPE_PIXEL;
    case MarginObject::Type::Percent:
        return MarginObject::TYPE_PERCENT;
    case MarginObject::Type::None:
        break;
    }
    return {};
}

// An unset margin gives an empty `Value` instead of an empty text, so `typeName` is not asked
// about `None` here.
Value typeValue(const MarginObject& margin) {
    return margin.type() == MarginObject::Type::None ? Value() : Value(typeName(margin.type()));
}

} // namespace

// The table is built once, at the first call, and every later call returns the same object. The
// names are what data uses, so renaming one breaks the data that mentions it.
const platform::ClassInfo& LayoutSprite::reflection() {
    using Self = LayoutSprite;
    static const platform::ClassInfo info = [] {
        platform::ClassBuilder<Self, platform::Sprite> builder("framework.layoutengine.LayoutSprite");
        // Accessors that differ from the plain member, or that name an axis or convert a text, go
        // through lambdas. `invalidLayout` lists `false` for its argument because a pointer to a
        // member function does not carry the default from the declaration.
        builder.property("id", &Self::id, &Self::setId)
            .property("classname", &Self::classname, &Self::setClassname)
            .property("marginLeft", &Self::marginLeft, &Self::setMarginLeft)
            .property("marginRight", &Self::marginRight, &Self::setMarginRight)
            .property("marginTop", &Self::marginTop, &Self::setMarginTop)
            .property("marginBottom", &Self::marginBottom, &Self::setMarginBottom)
            .writeOnly("paddingLeft", &Self::setPaddingLeft)
            .writeOnly("paddingRight", &Self::setPaddingRight)
            .writeOnly("paddingTop", &Self::setPaddingTop)
            .writeOnly("paddingBottom", &Self::setPaddingBottom)
            .property("layoutWidth", &Self::layoutWidth, &Self::setLayoutWidth)
            .property("layoutHeight", &Self::layoutHeight, &Self::setLayoutHeight)
            .property(
                "widthResizeType", [](const Self& s) { return std::string(resizeTypeName(s.widthResizeType())); },
                [](Self& s, const std::string& text) { s.setWidthResizeType(resizeTypeOf(text, "widthResizeType")); })
            .property(
                "heightResizeType", [](const Self& s) { return std::string(resizeTypeName(s.heightResizeType())); },
                [](Self& s, const std::string& text) { s.setHeightResizeType(resizeTypeOf(text, "heightResizeType")); })
            .property("resizeObject", &Self::resizeObject,
                      [](Self& s, const std::string& path) { s.setResizeObject(path); })
            .property("maxWidth", &Self::maxWidth, [](Self& s, double v) { s.setMaxWidth(v); })
            .property("maxHeight", &Self::maxHeight, [](Self& s, double v) { s.setMaxHeight(v); })
            .property(
                "containerMinWidth", [](const Self& s) { return s.box(Axis::Horizontal).containerMinSize; },
                [](Self& s, double v) { s.setContainerMinSize(Axis::Horizontal, v); })
            .property(
                "containerMinHeight", [](const Self& s) { return s.box(Axis::Vertical).containerMinSize; },
                [](Self& s, double v) { s.setContainerMinSize(Axis::Vertical, v); })
            .property(
                "minimumwidth", [](const Self& s) { return s.box(Axis::Horizontal).minimum; },
                [](Self& s, double v) { s.setMinimum(Axis::Horizontal, v); })
            .property(
                "minimumheight", [](const Self& s) { return s.box(Axis::Vertical).minimum; },
                [](Self& s, double v) { s.setMinimum(Axis::Vertical, v); })
            .property("overflowHidden", &Self::overflowHidden, &Self::setOverflowHidden)
            .readOnly("enabled", &Self::enabled)
            .property(
                "targetskin", [](const Self& s) { return s._targetskin; },
                [](Self& s, std::optional<std::string> v) { s._targetskin = std::move(v); })
            .writeOnly("defaultType",
                       [](Self& s, const std::string& text) {
                           // Both known names are checked first, so the two-way choice below
                           // cannot turn a misspelt unit into percent.
                           if (text != MarginObject::TYPE_PIXEL && text != MarginObject::TYPE_PERCENT) {
                               throw platform::Error("wrong value for param defaultType (" + text +
                                                     "), possible values : typePixel, typePercent");
                           }
                           s.setDefaultType(text == MarginObject::TYPE_PIXEL ? MarginObject::Type::Pixel
                                                                             : MarginObject::Type::Percent);
                       })
            .writeOnly("backgroundColor", [](Self& s, const std::string& text) { s.setBackgroundColor(text); })
            .writeOnly("border", [](Self& s, const std::string& text) { s.setBorder(text); })
            .writeOnly("enableInvalid", &Self::setEnableInvalid)
            .writeOnly("filter", [](Self& s, const std::string& text) { s.setFilter(text); })
            .property(
                "super_x", [](const Self& s) { return s.x(); }, &Self::setSuperX)
            .property(
                "super_y", [](const Self& s) { return s.y(); }, &Self::setSuperY)
            .command("invalidLayout", &Self::invalidLayout, {false})
            .command("updateGraphics", &Self::updateGraphics)
            .command("clearGraphics", &Self::clearGraphics)
            .command("enable", &Self::enable)
            .command("disable", &Self::disable);
        // The engine reads the units and amounts by built names, such as "marginleft_type".
        const std::pair<const char*, MarginObject Box::*> sides[] = {
            {"margin%s_%s", &Box::marginStart},
            {"margin%s_%s", &Box::marginEnd},
            {"padding%s_%s", &Box::paddingStart},
            {"padding%s_%s", &Box::paddingEnd},
        };
        // For each axis the index picks the side: an even one is the start, and the first two are
        // margins. So index 3 on the vertical axis gives "paddingbottom_type" and
        // "paddingbottom_value". Keep the order of `sides` in step with these two tests. The
        // lambdas copy `axis` and `member`, since they run long after the loop has ended.
        for (const Axis axis : AXES) {
            for (std::size_t i = 0; i < std::size(sides); ++i) {
                const bool start = i % 2 == 0;
                const std::string side =
                    axis == Axis::Horizontal ? (start ? "left" : "right") : (start ? "top" : "bottom");
                const std::string kind = i < 2 ? "margin" : "padding";
                const auto member = sides[i].second;
                builder.readOnly(kind + side + "_type",
                                 [axis, member](const Self& s) { return typeValue(s.box(axis).*member); });
                builder.readOnly(kind + side + "_value",
                                 [axis, member](const Self& s) { return (s.box(axis).*member).value(); });
            }
        }
        return platform::ClassInfo(builder);
    }();
    return info;
}

// The match is exact, including case. `property` serves the error text alone, so that width and
// height can share this function. `resizeTypeName` gives back the same three words, so a value
// that is read can be written again.
LayoutSprite::ResizeType LayoutSprite::resizeTypeOf(std::string_view text, std::string_view property) {
    if (text == "none") {
        return ResizeType::None;
    }
    if (text == "parent2child") {
        return ResizeType::Parent2Child;
    }
    if (text == "child2parent") {
        return ResizeType::Child2Parent;
    }
    throw platform::Error("wrong value for param " + std::string(property) + " (" + std::string(text) +
                          "), possible values : none, parent2child, child2parent");
}

std::string_view LayoutSprite::resizeTypeName(ResizeType type) {
    switch (type) {
    case ResizeType::Parent2Child:
        return "parent2child";
    case ResizeType::Child2Parent:
        return "child2parent";
    case ResizeType::None:
        break;
    }
    return "none";
}

// `set` comes first because it throws for a text without a unit, and then the element is neither
// enabled nor queued. Unsetting a margin with "" enables the element too.
void LayoutSprite::setMargin(MarginObject& margin, const platform::Value& amount) {
    margin.set(amount);
    enable();
    invalidLayout();
}

// A padding concerns what lies inside, so the child containers are queued and not the element
// itself. Unlike a margin, it leaves the enabled flag alone.
void LayoutSprite::setPadding(MarginObject& padding, const platform::Value& amount) {
    padding.set(amount);
    invalidLayout(true);
}

// Affects later bare numbers only, because `MarginObject::set` applies the unit at the moment of
// setting. A margin given as 10 beforehand stays 10 pixels; given as 10 after a switch to percent,
// it means 10%. Paddings keep pixels, and no layout is requested.
void LayoutSprite::setDefaultType(MarginObject::Type type) {
    _horizontal.marginStart.setDefaultType(type);
    _horizontal.marginEnd.setDefaultType(type);
    _vertical.marginStart.setDefaultType(type);
    _vertical.marginEnd.setDefaultType(type);
}

// Records the size and asks for a layout, but does not call the resize hook. A caller that also
// wants the drawn object resized must call `layoutResize`.
void LayoutSprite::setLayoutWidth(double width) {
    _horizontal.layoutSize = width;
    invalidLayout();
}

void LayoutSprite::setLayoutHeight(double height) {
    _vertical.layoutSize = height;
    invalidLayout();
}

void LayoutSprite::setLayoutSize(Axis axis, double size) {
    axis == Axis::Horizontal ? setLayoutWidth(size) : setLayoutHeight(size);
}

// Goes through the virtual hooks, so a subclass that overrides one of them is reached from here as
// well.
void LayoutSprite::layoutResize(Axis axis, double size) {
    axis == Axis::Horizontal ? layout_resize_width(size) : layout_resize_height(size);
}

void LayoutSprite::setWidthResizeType(ResizeType type) {
    _horizontal.resizeType = type;
    invalidLayout();
}

void LayoutSprite::setHeightResizeType(ResizeType type) {
    _vertical.resizeType = type;
    invalidLayout();
}

// The base call moves the element at once, and the margin keeps that place through later passes.
// The amount is written with "px" because a bare 12 would mean 12% once the default unit is
// percent. Through `setMargin` this also enables the element and requests a layout; `setSuperX`
// avoids all of that.
void LayoutSprite::setX(double x) {
    Sprite::setX(x);
    setMarginLeft(platform::numberToText(x) + "px");
}

void LayoutSprite::setY(double y) {
    Sprite::setY(y);
    setMarginTop(platform::numberToText(y) + "px");
}

// A layout size hides the drawn size, so this need not return what `setWidth` was given: with a
// layout width of 200, `setWidth(50)` still leaves 200 here.
double LayoutSprite::width() const {
    return std::isnan(_horizontal.layoutSize) ? Sprite::width() : _horizontal.layoutSize;
}

double LayoutSprite::height() const {
    return std::isnan(_vertical.layoutSize) ? Sprite::height() : _vertical.layoutSize;
}

void LayoutSprite::setResizeObject(std::string_view path) {
    // The two keywords are handled before any search, so a node with such a name cannot be reached
    // by that name alone. Dropping the target keeps an earlier path from lingering.
    if (path == RESIZE_OBJECT_NONE || path == RESIZE_OBJECT_SELF) {
        _resizeObject = path;
        _resizeTarget = {};
        return;
    }
    // The path is resolved now, not at each resize, so the node must already exist. Both fields
    // are written after the check, so a failed search leaves the former resize object in force.
    const auto target = ObjectSearch::search(*this, path).object<platform::Node>();
    if (!target) {
        throw platform::Error("resize-object \"" + std::string(path) + "\" must be a DisplayObject");
    }
    _resizeObject = path;
    _resizeTarget = target.get();
}

// A laid-out target starts with the resize object "none", and its `setWidth` would then drop the
// size. Switching it to "self" makes the size reach its own `Sprite`. This happens at each resize
// and replaces whatever resize object the target had. The result is null once the target has been
// destroyed.
platform::Node* LayoutSprite::readyResizeTarget() {
    platform::Node* target = _resizeTarget.get();
    if (auto* layout = dynamic_cast<LayoutSprite*>(target)) {
        layout->setResizeObject(RESIZE_OBJECT_SELF);
    }
    return target;
}

// Three outcomes: "self" sizes this sprite through the base class, a path sizes the target found
// earlier, and "none" ignores the size. The base call matters, because `setWidth` of this class
// leads straight back to this hook.
void LayoutSprite::layout_resize_width(double width) {
    if (_resizeObject == RESIZE_OBJECT_SELF) {
        Sprite::setWidth(width);
    } else if (_resizeObject != RESIZE_OBJECT_NONE) {
        if (platform::Node* target = readyResizeTarget()) {
            target->setWidth(width);
        }
    }
}

// Unlike the base rule, the height also switches a laid-out target to "self", so that a height that comes before
// any width is not lost.
void LayoutSprite::layout_resize_height(double height) {
    if (_resizeObject == RESIZE_OBJECT_SELF) {
        Sprite::setHeight(height);
    } else if (_resizeObject != RESIZE_OBJECT_NONE) {
        if (platform::Node* target = readyResizeTarget()) {
            target->setHeight(height);
        }
    }
}

void LayoutSprite::setBackgroundColor(std::string_view text) {
    _backgroundText = std::string(text);
    // From here on the resize hooks do nothing for this element. The order of setters therefore
    // counts: a resize object set before the background is lost, while one set afterwards stays.
    setResizeObject(RESIZE_OBJECT_NONE);
    const std::vector<std::string> parts = platform::split(text, ",");
    double alpha = 1;
    if (parts.size() > 1) {
        // The alpha is optional: "red,0.5" gives 0.5 and "red" alone gives 1. A bad amount throws
        // before `_background` is replaced.
        if (!onlyAmountCharacters(parts[1])) {
            throw platform::Error("wrong format for alpha option in LayoutSprite.backgroundColor (" + parts[1] + ")");
        }
        alpha = platform::parseNumber(parts[1]);
    }
    _background = Background{static_cast<platform::Rgb>(ColorDefinitions::get(parts[0])), alpha};
}

void LayoutSprite::setBorder(std::string_view text) {
    _borderText = std::string(text);
    setResizeObject(RESIZE_OBJECT_NONE);
    const std::vector<std::string> parts = platform::split(text, ",");
    const std::optional<double> width = borderWidthOf(parts[0]);
    if (!width) {
        throw platform::Error("wrong format for border-width (" + parts[0] + "), must be '2px'");
    }
    // Missing parts fall back one by one: "2px" and "2px,solid" both give a solid line, 2 wide, in
    // `DEFAULT_BORDER_COLOR`.
    const std::string style = parts.size() > 1 ? parts[1] : "solid";
    const platform::Rgb color =
        parts.size() > 2 ? static_cast<platform::Rgb>(ColorDefinitions::get(parts[2])) : DEFAULT_BORDER_COLOR;
    _border = Border{color, *width, style};
    if (style != "solid") {
        throw platform::Error("LayoutSprite.border-style : only solid exists for the moment");
    }
}

// Works before or after the first `updateGraphics`: the flag is read when the drawing is created,
// and a drawing that already exists is switched here.
void LayoutSprite::setBackgroundCatchesPointer() {
    _backgroundCatchesPointer = true;
    if (const platform::SpritePtr drawing = graphicsSprite()) {
        drawing->setMouseEnabled(true);
    }
}

// Looked up by name at each call, so no pointer can go stale. The result is null before the first
// drawing, or if the child of that name is not a `Sprite`.
platform::SpritePtr LayoutSprite::graphicsSprite() const {
    return std::dynamic_pointer_cast<platform::Sprite>(childByName(GRAPHICS_SPRITE_NAME));
}

// Does nothing until a background or a border has been given. After that it can be called
// repeatedly: the same child is reused, cleared and redrawn at the current size.
void LayoutSprite::updateGraphics() {
    if (!_backgroundText && !_borderText) {
        return;
    }
    platform::SpritePtr drawing = graphicsSprite();
    if (!drawing) {
        drawing = std::make_shared<platform::Sprite>();
        drawing->setName(GRAPHICS_SPRITE_NAME);
        drawing->setMouseEnabled(_backgroundCatchesPointer);
        drawing->setMouseChildren(false);
        // Index 0 puts the drawing behind all the other children. The insertion shifts their
        // indexes, so the index of the hit area must be read after it.
        addChildAt(drawing, 0);
    }
    // The hit area grows around the background, so it must not count in the size of the background, or a
    // clickable element would grow at every update. It is taken out without telling anyone.
    double w = 0;
    double h = 0;
    // This pointer shares ownership, which keeps the hit area alive while it is out of the tree.
    // Taking it out makes a difference when a layout size is unset, since `width` and `height`
    // then measure what is drawn. It returns to the same index, so the stacking order is kept.
    const platform::NodePtr hitArea = childByName(ClickableSprite::CLICKABLE_SPRITE_NAME);
    if (hitArea) {
        const int index = childIndex(*hitArea);
        removeChildAt(index);
        w = width();
        h = height();
        Container::addChildAt(hitArea, index);
    } else {
        w = width();
        h = height();
    }
    platform::Graphics& graphics = drawing->graphics();
    graphics.clear();
    platform::Rect rect{0, 0, w, h};
    if (_border) {
        const double b = _border->width;
        // The rectangle is inset by half the line on each side. For 100 by 50 and a border of 4 it
        // becomes 2, 2, 96, 46, so a line centred on its edge ends exactly at the outer size.
        rect = {b / 2, b / 2, w - b, h - b};
    }
    // The fill comes before the stroke, so that the border lies on top where the two overlap.
    if (_background) {
        graphics.fillRect(rect, _background->color, _background->alpha);
    }
    if (_border) {
        graphics.strokeRect(rect, _border->width, _border->color, 1);
    }
    // Comes last, once the background that the hit area surrounds has its new extent.
    if (hitArea) {
        ClickableSprite::updateClickable(*this);
    }
}

// Empties the drawing but keeps the child and the stored background and border, so the next
// `updateGraphics` brings them back.
void LayoutSprite::clearGraphics() {
    if (const platform::SpritePtr drawing = graphicsSprite()) {
        drawing->graphics().clear();
    }
}

void LayoutSprite::setFilter(std::string_view text) {
    _filterText = std::string(text);
    std::vector<std::pair<std::string, std::string>> settings;
    std::optional<std::string> type;
    for (const std::string& part : platform::split(text, ",")) {
        const std::vector<std::string> pieces = platform::split(part, ":");
        // A part without a colon, such as "inner", becomes a setting with an empty value. Pieces
        // after a second colon are ignored.
        const std::string value = pieces.size() > 1 ? pieces[1] : "";
        if (pieces[0] == "type") {
            type = value;
        } else {
            // A repeated key keeps its last value and moves to the end. The rest stay in the order
            // of the text, which is the order in which they are applied.
            std::erase_if(settings, [&](const auto& setting) { return setting.first == pieces[0]; });
            settings.emplace_back(pieces[0], value);
        }
    }
    if (!type) {
        throw platform::Error("LayoutSprite.filter : the key \"type\" is missing (" + std::string(text) + ")");
    }
    // "type:Glow" looks up the class "GlowFilter". The base class is checked before `create`, so
    // that an unrelated class whose name happens to fit is not instantiated.
    const platform::ClassInfo* info = ClassManager::getClassByName(*type + "Filter");
    if (!info || !info->isA(platform::Filter::reflection())) {
        throw platform::Error("LayoutSprite.filter : no filter of type \"" + *type + "\" (" + std::string(text) + ")");
    }
    const auto filter = std::dynamic_pointer_cast<platform::Filter>(info->create());
    for (const auto& [key, value] : settings) {
        filter->setProperty(key, value);
    }
    // The new filter is attached after all its settings are in, so if a setting throws, the
    // element keeps its former filters.
    setFilters({filter});
}

// A call made while `_enableInvalid` is false is dropped, not postponed. Whoever turns the flag
// back on must ask for a layout again if one is due.
void LayoutSprite::invalidLayout(bool useChild) {
    if (!_enableInvalid) {
        return;
    }
    if (!useChild) {
        LayoutEngine::invalid(*this);
        return;
    }
    // The loop runs over its own copy of the list, so a change to the children during it cannot
    // upset the iteration. Direct children that are not containers are skipped.
    const std::vector<platform::NodePtr> children = this->children();
    for (const platform::NodePtr& child : children) {
        if (platform::Container* container = child->asContainer()) {
            LayoutEngine::invalid(*container);
        }
    }
}

// Clears the size on the axes that stretch to the container; a size on any other axis stays. The
// fields are written directly, so no layout is requested, and until the next pass `width` and
// `height` give the drawn size on a cleared axis.
void LayoutSprite::invalidLayoutDimensions() {
    if (_horizontal.resizeType == ResizeType::Child2Parent) {
        _horizontal.layoutSize = platform::UNSET;
    }
    if (_vertical.resizeType == ResizeType::Child2Parent) {
        _vertical.layoutSize = platform::UNSET;
    }
}

} // namespace tamblor::framework
