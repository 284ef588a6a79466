#pragma once

#include "platform/color.hpp"
#include "platform/geometry.hpp"
#include "platform/object.hpp"

#include <optional>
#include <string_view>
#include <utility>

namespace tamblor::platform {

class Bitmap;
class Node;
using BitmapPtr = std::shared_ptr<Bitmap>;

enum class Blend {
    Over,    ///< Ordinary alpha blending.
    Replace, ///< The source pixel as it is.
    Erase,   ///< The destination keeps (1 - source alpha) of its alpha.
    Keep,    ///< The destination keeps (source alpha) of its alpha.
};

struct DrawOptions {
    Blend blend = Blend::Over;
    std::uint32_t alpha = 255;       ///< Multiplies the source's alpha; 0 to 255.
    Rgb tint = WHITE;                ///< Multiplies the source's colour; black gives a silhouette.
    bool smooth = false;             ///< Blends neighbouring pixels instead of taking the nearest.
    std::optional<PixelRect> source; ///< The part to draw, with its corner as the origin. All of it by default.
    std::optional<PixelRect> clip;   ///< In the destination.

    friend bool operator==(const DrawOptions&, const DrawOptions&) = default;
};

/// 32-bit pixels in memory. Drawing is integer work and gives the same pixels on every machine, which
/// the terrain relies on. Everything is clipped: no argument reads or writes outside a bitmap.
/// A `Picture` shows its bitmap live, so a bitmap also serves as a render texture.
class Bitmap final : public Object {
    TAMBLOR_REFLECTED

public:
    static constexpr int MAX_SIDE = 16384;

    /// Throws when a side is negative or above `MAX_SIDE`.
    Bitmap(int width, int height, Argb fill = 0);

    /// A bitmap over pixels that it does not own, such as a window's own surface: `width` x `height`, each row
    /// straight after the one above. They must outlive it.
    [[nodiscard]] static BitmapPtr over(int width, int height, Argb* pixels);

    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    /// Reads a picture of the program's data. Throws an error that names it when it is missing or malformed.
    [[nodiscard]] static BitmapPtr load(std::string_view path);

    /// Decodes the bytes of a PNG or JPEG file. Throws an error that holds `name` when they are malformed.
    [[nodiscard]] static BitmapPtr decode(std::string_view bytes, std::string_view name);

    /// The width and height that a PNG or JPEG file declares, read from its header alone; nothing when the
    /// bytes hold neither. Lets a caller refuse a picture before its pixels take any memory.
    [[nodiscard]] static std::optional<std::pair<int, int>> declaredSize(std::string_view bytes);

    /// Throws when the file cannot be written.
    void savePng(const std::string& file) const;

    [[nodiscard]] BitmapPtr clone() const;

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] PixelRect rect() const { return {0, 0, _width, _height}; }

    /// 0 outside.
    [[nodiscard]] Argb pixel(int x, int y) const { return holds(x, y) ? row(y)[x] : 0; }

    /// Ignored outside.
    void setPixel(int x, int y, Argb value) {
        if (holds(x, y)) {
            editRow(y)[x] = value;
        }
    }

    /// `width` pixels, and the next row follows. `y` is not checked.
    [[nodiscard]] const Argb* row(int y) const { return _data + std::ptrdiff_t(y) * _width; }
    [[nodiscard]] Argb* editRow(int y) {
        ++_revision;
        return _data + std::ptrdiff_t(y) * _width;
    }

    /// Differs after any change, so that the screen knows what to redraw.
    [[nodiscard]] std::uint64_t revision() const { return _revision; }

    /// Whether every pixel of `area`, which must lie within the bitmap, is opaque. The answer for the last area
    /// asked is kept until the bitmap changes.
    [[nodiscard]] bool isOpaque(const PixelRect& area) const;

    /// For each row, where it is not clear: from its first such pixel to just after its last, or {0, 0} for a
    /// clear row. Null while the bitmap keeps changing: the rows are looked at when asked a second time since the
    /// last change, so that a bitmap drawn once after each change costs nothing more.
    [[nodiscard]] const std::pair<int, int>* visibleColumns() const;

    void fill(const PixelRect& area, Argb value, Blend blend = Blend::Replace);

    /// Draws another bitmap with its top-left corner at (x, y).
    void draw(const Bitmap& source, int x, int y, const DrawOptions& options = {});

    /// Draws another bitmap scaled, mirrored or rotated. Each pixel takes what lies under its centre.
    void draw(const Bitmap& source, const Matrix& transform, const DrawOptions& options = {});

    /// Draws a node and its children in the node's own coordinates, then `transform`.
    void draw(const Node& node, const Matrix& transform = {});

    /// Blends `source` over `area`, keeping its corners and stretching the rest.
    /// The area grows to the right and downward when it is smaller than the borders.
    void drawNineSlice(const Bitmap& source, const Insets& insets, const PixelRect& area);

    /// A copy of `area` whose alpha is multiplied by that of `mask`, laid on the copy's top-left corner.
    /// It is transparent beyond this bitmap and beyond the mask.
    [[nodiscard]] BitmapPtr maskedCopy(const PixelRect& area, const Bitmap& mask) const;

private:
    [[nodiscard]] bool holds(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    int _width;
    int _height;
    std::vector<Argb> _pixels; ///< Empty over pixels that it does not own.
    Argb* _data;               ///< The pixels, in `_pixels` or not.
    std::uint64_t _revision = 0;
    struct Opacity {
        std::uint64_t revision;
        PixelRect area;
        bool opaque;
    };
    mutable std::optional<Opacity> _opacity;
    mutable std::optional<std::uint64_t> _columnsAskedAt; ///< The revision at the last request.
    mutable std::optional<std::uint64_t> _columnsFoundAt; ///< The revision that `_columns` describes.
    mutable std::vector<std::pair<int, int>> _columns;
};

} // namespace tamblor::platform
