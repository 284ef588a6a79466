#include "platform/painter.hpp"

#include "platform/container.hpp"
#include "platform/filter.hpp"
#include "platform/raster.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::platform {

/// The picture of a node that has filters or a shaped mask, with what it was drawn from. The lists are relative
/// to the picture's corner, so a node that merely moves or fades is not drawn again.
struct LayerCache {
    DrawList content;
    DrawList mask;
    std::vector<Filter::Look> filters;
    BitmapPtr picture;
};

/// A flattened container's children as the flatten found them, in the container's coordinates, and the picture
/// of those that have stayed so, from the back.
struct FlatBatch {
    std::vector<DrawList> looks;
    std::size_t held = 0; ///< The children that the picture holds: those still as they were, from the back.
    BitmapPtr picture;    ///< Null until drawn, or when it holds nothing.
    PixelRect area;       ///< Where the picture lies, in the container's pixels.
    bool opaque = false;  ///< Of the picture's every pixel, which may then replace what lies behind.
    bool drawn = false;
    DrawList now; ///< Room for a child's look of this frame.
};

namespace {

constexpr Rect UNIT_SQUARE{0, 0, 1, 1};

/// Far beyond any picture, so that nothing of a child is left out of its look.
constexpr PixelRect EVERYWHERE{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};

bool isWhole(double value) {
    return value == std::floor(value);
}

/// Whether it takes whole pixels onto whole pixels, each onto a square of them.
bool scalesByWholePixels(const Matrix& m) {
    return m.b == 0 && m.c == 0 && m.a >= 1 && m.d >= 1 && isWhole(m.a) && isWhole(m.d);
}

/// Whether a flattened container's picture can hold the child, and show it as drawing it would: each of its items
/// lies on whole pixels of the container, unsmoothed and not turned, and one that replaces what lies behind it
/// leaves no pixel clear, since the picture is blended. A filter or a mask works on the pixels where they are
/// shown, so a child with one anywhere below it is drawn as usual.
bool fitsAFlatPicture(const Node& child, const DrawList& look) {
    const auto plain = [](const auto& self, const Node& node) -> bool {
        if (node.mask() || !node.filters().empty()) {
            return false;
        }
        const Container* container = node.asContainer();
        return !container || std::all_of(container->children().begin(), container->children().end(),
                                         [&](const NodePtr& c) { return self(self, *c); });
    };
    return plain(plain, child) && std::all_of(look.begin(), look.end(), [](const DrawItem& item) {
               const Matrix& m = item.transform;
               if (item.options.smooth || !isWhole(m.tx) || !isWhole(m.ty)) {
                   return false;
               }
               if (item.bitmap ? !scalesByWholePixels(m) : m.b != 0 || m.c != 0 || !isWhole(m.a) || !isWhole(m.d)) {
                   return false;
               }
               return item.options.blend != Blend::Replace ||
                      (item.options.alpha == 255 && (!item.bitmap || item.bitmap->isOpaque(*item.options.source)));
           });
}

PixelRect grown(const PixelRect& rect, int margin) {
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

PixelRect extentOf(std::span<const PixelRect> bounds) {
    PixelRect extent;
    for (const PixelRect& rect : bounds) {
        extent = extent.united(rect);
    }
    return extent;
}

/// @param bounds  those of the items, in turn
DrawList relativeTo(DrawList list, std::span<const PixelRect> bounds, const PixelRect& area) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        DrawItem& item = list[i];
        const PixelRect& clip = bounds[i];
        item.options.clip = {clip.x - area.x, clip.y - area.y, clip.width, clip.height};
        item.transform.tx -= area.x;
        item.transform.ty -= area.y;
    }
    return list;
}

BitmapPtr drawAlone(const DrawList& list, const PixelRect& area) {
    auto picture = std::make_shared<Bitmap>(area.width, area.height);
    for (const DrawItem& item : list) {
        item.drawOn(*picture, picture->rect());
    }
    return picture;
}

} // namespace

PixelRect DrawItem::boundsOf(bool isPicture, const Matrix& transform, const DrawOptions& options) {
    const Rect shape =
        isPicture ? Rect{0, 0, double(options.source->width), double(options.source->height)} : UNIT_SQUARE;
    return coveredPixels(transform.apply(shape)).intersection(*options.clip);
}

bool DrawItem::hides(const PixelRect& area) const {
    if (options.alpha != 255 || (options.blend != Blend::Over && options.blend != Blend::Replace) ||
        !transform.isAxisAligned() || !options.clip->holds(area)) {
        return false;
    }
    if (!bitmap) {
        // A fill's colour has no alpha of its own, and it covers exactly the pixels that its edges enclose.
        return coveredPixels(transform.apply(UNIT_SQUARE)).holds(area);
    }
    const PixelRect& source = *options.source;
    if (source.empty() || !bitmap->rect().holds(source)) {
        return false;
    }
    // Sampled pixel by pixel, an edge may round either way: a pixel in from each is surely covered.
    const PixelRect covered = coveredPixels(transform.apply(Rect{0, 0, double(source.width), double(source.height)}));
    const PixelRect inner{covered.x + 1, covered.y + 1, covered.width - 2, covered.height - 2};
    return inner.holds(area) && bitmap->isOpaque(source);
}

void DrawItem::drawOn(Bitmap& target, const PixelRect& area) const {
    if (const PixelRect clip = bounds().intersection(area); !clip.empty()) {
        drawWithin(target, clip);
    }
}

void DrawItem::drawWithin(Bitmap& target, const PixelRect& clip) const {
    DrawOptions clipped = options;
    clipped.clip = clip;
    if (bitmap) {
        target.draw(*bitmap, transform, clipped);
    } else {
        raster::fillShape(target, transform, clipped);
    }
}

Painter::Painter(DrawList& list, std::vector<PixelRect>* bounds, const Matrix& transform, const PixelRect& clip)
    : _list(&list), _bounds(bounds), _transform(transform), _clip(clip) {}

void Painter::record(const Node& node, const Matrix& transform, const PixelRect& area, DrawList& list,
                     std::vector<PixelRect>* bounds) {
    Painter(list, bounds, transform, area).addNode(node);
}

void Painter::recordLook(const Node& child, DrawList& look) {
    Painter inner(look, nullptr, {}, EVERYWHERE);
    inner._exact = true;
    inner.addChild(child);
}

std::shared_ptr<FlatBatch> Painter::flatten(const Container& container) {
    auto flat = std::make_shared<FlatBatch>();
    for (const NodePtr& child : container.children()) {
        recordLook(*child, flat->looks.emplace_back());
        if (flat->held + 1 == flat->looks.size() && fitsAFlatPicture(*child, flat->looks.back())) {
            ++flat->held;
        }
    }
    return flat;
}

void Painter::drawTexture(const Texture& texture, const Rect& area, bool smooth, Rgb tint) {
    if (!texture || texture.region().empty() || area.empty()) {
        return;
    }
    Matrix placed = Matrix::mapping({0, 0, double(texture.width()), double(texture.height())}, area).then(_transform);
    if (placed.isAxisAligned() && !_exact) {
        // On whole pixels, so that art keeps even pixels, text stays sharp and neighbouring slices meet.
        const Rect exact = _transform.apply(area);
        const Rect whole = toRect(coveredPixels(exact));
        placed = placed.then(Matrix::mapping(exact, whole));
        placed.tx = std::round(placed.tx);
        placed.ty = std::round(placed.ty);
        smooth = smooth && (whole.width != texture.width() || whole.height != texture.height());
    }
    add(texture.bitmap(), texture.bitmap()->revision(), placed,
        {.tint = tint, .smooth = smooth, .source = texture.region()});
}

void Painter::fillRect(const Rect& area, Argb color) {
    fillShape(Matrix::mapping(UNIT_SQUARE, area), color);
}

void Painter::fillShape(const Matrix& shape, Argb color) {
    add(nullptr, 0, shape.then(_transform), {.alpha = alphaOf(color), .tint = color & WHITE});
}

void Painter::add(const std::shared_ptr<const Bitmap>& bitmap, std::uint64_t revision, const Matrix& transform,
                  DrawOptions options) {
    options.alpha = _isMask ? 255 : alphaByte(_alpha * options.alpha / 255);
    options.clip = _clip;
    if (_replace && !_isMask) {
        options.blend = Blend::Replace;
    }
    if (options.alpha == 0) {
        return;
    }
    const PixelRect bounds = DrawItem::boundsOf(bitmap != nullptr, transform, options);
    if (bounds.empty()) {
        return;
    }
    _list->push_back({bitmap, revision, transform, options});
    if (_bounds) {
        _bounds->push_back(bounds);
    }
}

bool Painter::shows(const Node& node) const {
    return node.visible() && !node.isMask() && (node.alpha() > 0 || _isMask);
}

void Painter::addChild(const Node& node) const {
    if (!shows(node)) {
        return;
    }
    Painter inner = *this;
    inner._transform = node.transform().then(_transform);
    // Off-screen leaves, a sprite and its picture each, are most of the nodes of a frame. The question costs about
    // what recording does, so it is asked only of a node that added nothing the last time: that only saves work,
    // since the answer alone decides what is left out.
    if (node._addedNothing && surelyOff(node, inner._transform)) {
        return;
    }
    inner._alpha *= std::min(node.alpha(), 1.0);
    const std::size_t before = _list->size();
    inner.addNode(node);
    node._addedNothing = _list->size() == before;
}

bool Painter::surelyOff(const Node& node, const Matrix& transform, bool withChildren) const {
    // A mask only takes pixels away, but is drawn through a layer of its own, and filters reach beyond.
    if (!node.paintsWithinDrawingBounds() || node.mask() || !node.filters().empty()) {
        return false;
    }
    if (const Rect drawing = node.drawingBounds(); drawing.width != 0 || drawing.height != 0) {
        const Rect box = transform.apply(drawing);
        if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.width) || !std::isfinite(box.height)) {
            return false;
        }
        // An item's pixels come from the same corners, each rounded by less than a pixel: half a pixel where a
        // picture is put on whole pixels, half where its position is rounded, and the last bits of the products.
        constexpr double MARGIN = 2;
        const Rect reach{box.x - MARGIN, box.y - MARGIN, box.width + 2 * MARGIN, box.height + 2 * MARGIN};
        if (!coveredPixels(reach).intersection(_clip).empty()) {
            return false;
        }
    }
    if (const Container* container = node.asContainer(); container && !container->children().empty()) {
        if (!withChildren) {
            return false;
        }
        for (const NodePtr& child : container->children()) {
            if (shows(*child) && !surelyOff(*child, child->transform().then(transform), false)) {
                return false;
            }
        }
    }
    return true;
}

void Painter::addNode(const Node& node) {
    _replace = _replace || node.blendMode() == Node::BLEND_NONE;
    DrawList mask;
    std::vector<PixelRect> maskBounds;
    if (node.mask() && !_isMask) {
        Painter shape(mask, &maskBounds, node.maskTransform().then(_transform), _clip);
        shape._isMask = true;
        shape.addContent(*node.mask());
        _clip = extentOf(maskBounds);
        // An upright rectangle, which nearly every mask is, needs only the clip.
        if (mask.size() == 1 && !mask.front().bitmap && mask.front().transform.isAxisAligned()) {
            mask.clear();
            maskBounds.clear();
        }
    }
    if (_clip.empty()) {
        return;
    }
    if (_isMask || (mask.empty() && node.filters().empty())) {
        addContent(node);
    } else {
        addLayer(node, std::move(mask), maskBounds);
    }
}

void Painter::addContent(const Node& node) {
    node.paint(*this);
    if (const Container* container = node.asContainer()) {
        const std::vector<NodePtr>& children = container->children();
        const std::size_t first = container->_flat && !_isMask ? addBatch(*container) : 0;
        for (std::size_t i = first; i < children.size(); ++i) {
            addChild(*children[i]);
        }
    }
}

// A child that changes after the flatten, such as a cloud drifting with the wind in the backdrop, goes on showing
// its changes: it and every child above it are drawn as usual, above the picture of those below it, so the order of
// drawing stays that of the tree. The picture is made again only when it has to give up a child, and at most once
// per child until the next flatten. A child counts as unchanged while it records the same items as at the flatten,
// which costs a walk of the children it holds, but no drawing.
std::size_t Painter::addBatch(const Container& container) {
    // Drawn faded, at a scale that does not take whole pixels onto whole pixels, or below a node whose pixels replace
    // what lies behind, the picture would not show what its children show, which are then drawn as usual.
    if (_alpha != 1 || _replace || !scalesByWholePixels(_transform)) {
        return 0;
    }
    FlatBatch& flat = *container._flat;
    const std::vector<NodePtr>& children = container.children();
    std::size_t held = 0;
    for (; held < flat.held; ++held) {
        flat.now.clear();
        recordLook(*children[held], flat.now);
        if (flat.now != flat.looks[held]) {
            break;
        }
    }
    flat.now.clear();
    if (held != flat.held || !flat.drawn) {
        flat.held = held;
        flat.drawn = true;
        flat.picture.reset();
        DrawList content;
        std::vector<PixelRect> bounds;
        for (std::size_t i = 0; i < held; ++i) {
            for (const DrawItem& item : flat.looks[i]) {
                if (const PixelRect rect = item.bounds(); !rect.empty()) {
                    content.push_back(item);
                    bounds.push_back(rect);
                }
            }
        }
        if (!content.empty()) {
            flat.area = extentOf(bounds);
            flat.picture = drawAlone(relativeTo(std::move(content), bounds, flat.area), flat.area);
            flat.opaque = flat.picture->isOpaque(flat.picture->rect());
        }
    }
    if (flat.picture) {
        // Replacing is the same as blending for opaque pixels, and quicker.
        _replace = flat.opaque;
        drawTexture(Texture(flat.picture), toRect(flat.area));
        _replace = false;
    }
    return held;
}

void Painter::addLayer(const Node& node, DrawList mask, std::span<const PixelRect> maskBounds) {
    LayerCache layer;
    int margin = 0;
    for (const FilterPtr& filter : node.filters()) {
        margin += layer.filters.emplace_back(filter->look()).margin();
    }
    std::vector<PixelRect> contentBounds;
    Painter(layer.content, &contentBounds, _transform, grown(_clip, margin)).addContent(node);
    if (layer.content.empty()) {
        return;
    }
    const PixelRect area = grown(extentOf(contentBounds), margin);
    layer.content = relativeTo(std::move(layer.content), contentBounds, area);
    layer.mask = relativeTo(std::move(mask), maskBounds, area);

    std::shared_ptr<LayerCache>& cache = node._layerCache;
    if (!cache || cache->content != layer.content || cache->mask != layer.mask || cache->filters != layer.filters) {
        layer.picture = drawAlone(layer.content, area);
        for (const Filter::Look& look : layer.filters) {
            look.applyTo(*layer.picture);
        }
        if (!layer.mask.empty()) {
            layer.picture->draw(*drawAlone(layer.mask, area), 0, 0, {.blend = Blend::Keep});
        }
        cache = std::make_shared<LayerCache>(std::move(layer));
    }
    add(cache->picture, 0, Matrix::translation(area.x, area.y), {.source = cache->picture->rect()});
}

} // namespace tamblor::platform
