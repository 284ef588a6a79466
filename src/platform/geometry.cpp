#include "platform/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::platform {

template struct BasicRect<double>;
template struct BasicRect<int>;

Rect toRect(const PixelRect& pixels) {
    return {double(pixels.x), double(pixels.y), double(pixels.width), double(pixels.height)};
}

PixelRect coveredPixels(const Rect& rect) {
    if (rect.empty() || std::isnan(rect.right()) || std::isnan(rect.bottom())) {
        return {};
    }
    // Far beyond any bitmap, and small enough that sums of two edges fit an int.
    static constexpr double LIMIT = 1 << 28;
    // The ceiling from the truncation, which is one instruction where `std::ceil` is a long sequence without
    // SSE4.1; exact, since `at` is never NaN here and the cut value fits an int. The screen asks this several
    // times for each item of each frame.
    const auto edge = [](double at) {
        const double centre = std::clamp(at, -LIMIT, LIMIT) - 0.5;
        const int truncated = static_cast<int>(centre);
        return truncated + (static_cast<double>(truncated) < centre ? 1 : 0);
    };
    const int left = edge(rect.x);
    const int top = edge(rect.y);
    return {left, top, edge(rect.right()) - left, edge(rect.bottom()) - top};
}

Matrix Matrix::rotation(double radians) {
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    return {cos, sin, -sin, cos, 0, 0};
}

Matrix Matrix::mapping(const Rect& from, const Rect& to) {
    const double scaleX = to.width / from.width;
    const double scaleY = to.height / from.height;
    return {scaleX, 0, 0, scaleY, to.x - from.x * scaleX, to.y - from.y * scaleY};
}

Matrix Matrix::then(const Matrix& next) const {
    const Point origin = next.apply(Point{tx, ty});
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            origin.x,
            origin.y};
}

std::optional<Matrix> Matrix::inverse() const {
    const double det = a * d - b * c;
    if (!std::isnormal(det) || !std::isfinite(tx + ty)) {
        return std::nullopt;
    }
    return Matrix{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect Matrix::apply(const Rect& rect) const {
    // From the edge vectors rather than the corners, so that a size is not rounded by its position.
    const Point origin = apply(Point{rect.x, rect.y});
    const Point across{a * rect.width, b * rect.width};
    const Point down{c * rect.height, d * rect.height};
    return {origin.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            origin.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

} // namespace tamblor::platform
