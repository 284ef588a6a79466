#pragma once

#include "platform/bitmap.hpp"
#include "platform/texture.hpp"

#include <span>

namespace tamblor::platform {

class Container;
struct FlatBatch;

/// One picture or one flat colour, placed in the target's pixels.
struct DrawItem {
    std::shared_ptr<const Bitmap> bitmap; ///< Null for a fill: the unit square, in the tint's colour.
    std::uint64_t revision = 0;
    Matrix transform;
    DrawOptions options;

    /// The pixels that it can change.
    [[nodiscard]] PixelRect bounds() const { return boundsOf(bitmap != nullptr, transform, options); }

    /// The same for an item of these fields.
    [[nodiscard]] static PixelRect boundsOf(bool isPicture, const Matrix& transform, const DrawOptions& options);

    /// Whether it leaves every pixel of `area` opaque and its own, whatever lay there before.
    [[nodiscard]] bool hides(const PixelRect& area) const;

    /// Draws the part that lies within `area`.
    void drawOn(Bitmap& target, const PixelRect& area) const;

    /// Draws the part within `clip`, which must lie within `bounds()`.
    void drawWithin(Bitmap& target, const PixelRect& clip) const;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

/// Back to front. Two equal lists give the same pixels, which is how a still screen is recognised.
using DrawList = std::vector<DrawItem>;

/// Flattens nodes into a draw list. A node's `paint` draws through it, in the node's own coordinates.
class Painter final {
public:
    /// Appends a node and its children, whatever the node's own position, alpha and visibility.
    /// @param transform  from the node's coordinates to the target's pixels
    /// @param area       the target's pixels; what lies outside is left out
    /// @param bounds     when given, gets the `bounds()` of each item appended, which the walk works out anyway
    static void record(const Node& node, const Matrix& transform, const PixelRect& area, DrawList& list,
                       std::vector<PixelRect>* bounds = nullptr);

    /// What `Container::flatten` keeps: the look of each child as it is now.
    [[nodiscard]] static std::shared_ptr<FlatBatch> flatten(const Container& container);

    /// Stretches the texture over `area`.
    void drawTexture(const Texture& texture, const Rect& area, bool smooth = false, Rgb tint = WHITE);

    void fillRect(const Rect& area, Argb color);

    /// Fills the unit square as `shape` transforms it.
    void fillShape(const Matrix& shape, Argb color);

private:
    Painter(DrawList& list, std::vector<PixelRect>* bounds, const Matrix& transform, const PixelRect& clip);

    /// Whether the walk goes into the node at all.
    [[nodiscard]] bool shows(const Node& node) const;
    void addChild(const Node& node) const;

    /// Whether nothing that `node` and its children would add can reach the clip, for certain; false when that
    /// is not known, and for a node with grandchildren, so that no subtree is walked more than twice.
    /// @param transform  from the node's coordinates to the target's pixels
    [[nodiscard]] bool surelyOff(const Node& node, const Matrix& transform, bool withChildren = true) const;
    void addNode(const Node& node);
    void addContent(const Node& node);
    void addLayer(const Node& node, DrawList mask, std::span<const PixelRect> maskBounds);

    /// What a flattened container keeps of a child, and compares at each frame: its items in the container's
    /// coordinates, wherever they lie, with pictures where their transform puts them.
    static void recordLook(const Node& child, DrawList& look);

    /// Adds the picture of the children still as they were at the flatten. @return how many it holds
    std::size_t addBatch(const Container& container);

    /// Makes the item only once it is known to show, since most that do not are leaves off the screen, and a
    /// bitmap's shared count is atomic.
    void add(const std::shared_ptr<const Bitmap>& bitmap, std::uint64_t revision, const Matrix& transform,
             DrawOptions options);

    DrawList* _list;
    std::vector<PixelRect>* _bounds; ///< Null when the caller does not want them.
    Matrix _transform;
    PixelRect _clip;
    double _alpha = 1;
    bool _isMask = false;  ///< Recording a mask, where only the shapes count and not their alpha.
    bool _replace = false; ///< Below a node of blend mode "none": the pixels replace what is behind.
    bool _exact = false;   ///< Pictures stay where their transform puts them, not moved onto whole pixels.
};

} // namespace tamblor::platform
