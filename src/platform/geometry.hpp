#pragma once

#include <optional>

namespace tamblor::platform {

/// x grows to the right and y downward, everywhere.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

/// Holds its left and top edges, but not its right and bottom ones.
template <class T>
struct BasicRect {
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    [[nodiscard]] T right() const { return x + width; }
    [[nodiscard]] T bottom() const { return y + height; }
    [[nodiscard]] bool empty() const { return !(width > 0 && height > 0); }
    [[nodiscard]] bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    /// Empty when the two do not overlap. Here, since the screen asks it for every item and rectangle.
    [[nodiscard]] BasicRect intersection(const BasicRect& other) const {
        // As std::max and std::min choose, without their header.
        const T left = x < other.x ? other.x : x;
        const T top = y < other.y ? other.y : y;
        const T overlapRight = other.right() < right() ? other.right() : right();
        const T overlapBottom = other.bottom() < bottom() ? other.bottom() : bottom();
        const BasicRect overlap{left, top, overlapRight - left, overlapBottom - top};
        return overlap.empty() ? BasicRect{} : overlap;
    }

    /// Whether `other`, which is not empty, lies wholly within.
    [[nodiscard]] bool holds(const BasicRect& other) const { return intersection(other) == other; }

    /// The smallest rectangle around both. A rectangle with neither width nor height adds nothing.
    [[nodiscard]] BasicRect united(const BasicRect& other) const {
        if (other.width == 0 && other.height == 0) {
            return *this;
        }
        if (width == 0 && height == 0) {
            return other;
        }
        const T left = other.x < x ? other.x : x;
        const T top = other.y < y ? other.y : y;
        const T unitedRight = right() < other.right() ? other.right() : right();
        const T unitedBottom = bottom() < other.bottom() ? other.bottom() : bottom();
        return {left, top, unitedRight - left, unitedBottom - top};
    }

    friend bool operator==(const BasicRect&, const BasicRect&) = default;
};

using Rect = BasicRect<double>;
using PixelRect = BasicRect<int>;

[[nodiscard]] Rect toRect(const PixelRect& pixels);

/// The pixels whose centres lie in `rect`. Any rectangle is safe: huge ones are cut, and NaN gives none.
[[nodiscard]] PixelRect coveredPixels(const Rect& rect);

/// The widths of a nine-slice picture's fixed borders, in pixels.
struct Insets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
};

/// An affine transform: x' = a x + c y + tx and y' = b x + d y + ty.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    [[nodiscard]] static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    [[nodiscard]] static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

    /// Clockwise on screen.
    [[nodiscard]] static Matrix rotation(double radians);

    /// Takes the rectangle `from` onto `to`.
    [[nodiscard]] static Matrix mapping(const Rect& from, const Rect& to);

    /// This transform first, then `next`.
    [[nodiscard]] Matrix then(const Matrix& next) const;

    /// Nothing when the transform flattens the plane or is not finite.
    [[nodiscard]] std::optional<Matrix> inverse() const;

    [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The box around the transformed rectangle.
    [[nodiscard]] Rect apply(const Rect& rect) const;

    [[nodiscard]] bool isAxisAligned() const { return b == 0 && c == 0; }

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

} // namespace tamblor::platform
