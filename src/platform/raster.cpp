#include "platform/raster.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tamblor::platform::raster {
namespace {

/// Source positions are fixed-point numbers, so that stepping along a row is exact.
using Fixed = std::int64_t;
constexpr int FRACTION_BITS = 32;
constexpr Fixed ONE = Fixed(1) << FRACTION_BITS;

/// With sides of at most `Bitmap::MAX_SIDE`, these keep every position within 63 bits.
constexpr double MAX_STEP = 1 << 13;
constexpr double MAX_OFFSET = 1 << 29;

/// a x b / 255, rounded.
std::uint32_t multiply(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t product = a * b + 128;
    return (product + (product >> 8)) >> 8;
}

/// The colour `weight` / 255 of the way from `from` to `to`. Red and blue share one multiplication.
[[gnu::always_inline]] inline Rgb mix(Rgb from, Rgb to, std::uint32_t weight) {
    const std::uint32_t redBlue = (to & 0xFF00FF) * weight + (from & 0xFF00FF) * (255 - weight) + 0x800080;
    const std::uint32_t green = (to & 0xFF00) * weight + (from & 0xFF00) * (255 - weight) + 0x8000;
    return ((redBlue + (redBlue >> 8 & 0xFF00FF)) >> 8 & 0xFF00FF) | ((green + (green >> 8 & 0xFF00)) >> 8 & 0xFF00);
}

Argb modulate(Argb pixel, Rgb tint, std::uint32_t alpha) {
    const auto channel = [&](int shift) { return multiply(pixel >> shift & 0xFF, tint >> shift & 0xFF) << shift; };
    return withAlpha(tint == WHITE ? pixel : channel(16) | channel(8) | channel(0), multiply(alphaOf(pixel), alpha));
}

Argb fade(Argb pixel, std::uint32_t keep) {
    const std::uint32_t alpha = multiply(alphaOf(pixel), keep);
    return alpha == 0 ? 0 : withAlpha(pixel, alpha);
}

inline Argb blendOver(Argb source, Argb behind) {
    const std::uint32_t alpha = alphaOf(source);
    if (alpha == 255) {
        return source;
    }
    if (alpha == 0) {
        return behind;
    }
    if (alphaOf(behind) == 255) {
        return withAlpha(mix(behind, source, alpha));
    }
    const std::uint32_t total = alpha + multiply(alphaOf(behind), 255 - alpha);
    return withAlpha(mix(behind, source, alpha * 255 / total), total);
}

/// `source` over a pixel that is known to be opaque: then `blendOver` comes to this for every alpha, 0 and 255
/// included, without a branch, so that the compiler can blend several pixels at once.
[[gnu::always_inline]] inline Argb blendOverOpaque(Argb source, Argb behind) {
    return withAlpha(mix(behind, source, alphaOf(source)));
}

/// Whether every pixel of the span is opaque.
bool allOpaque(const Argb* pixels, int count) {
    Argb all = 0xFF000000;
    for (int i = 0; i < count; ++i) {
        all &= pixels[i];
    }
    return alphaOf(all) == 255;
}

/// `blendOverOpaque` along a row, a block of pixels at a time: a block that is clear leaves the pixels behind as
/// they are, and an opaque one replaces them, as the blend itself would; only the others are mixed.
[[gnu::always_inline]] inline void blendOverOpaqueSpan(Argb* target, const Argb* source, int count) {
    constexpr int BLOCK = 16;
    int i = 0;
    for (; i + BLOCK <= count; i += BLOCK) {
        Argb any = 0;
        Argb all = 0xFF000000;
        for (int k = 0; k < BLOCK; ++k) {
            any |= source[i + k];
            all &= source[i + k];
        }
        if (alphaOf(any) == 0) {
            continue;
        }
        if (alphaOf(all) == 255) {
            std::copy_n(source + i, BLOCK, target + i);
            continue;
        }
        for (int k = 0; k < BLOCK; ++k) {
            target[i + k] = blendOverOpaque(source[i + k], target[i + k]);
        }
    }
    for (; i < count; ++i) {
        target[i] = blendOverOpaque(source[i], target[i]);
    }
}

// Built twice, and the processor picks at start: with AVX2 eight pixels are blended at once. Integer work, so both
// give the same pixels.
[[gnu::target_clones("avx2", "default")]] void blendSpan(Argb* target, const Argb* source, int count, Blend blend) {
    const auto each = [&](auto combine) { std::transform(source, source + count, target, target, combine); };
    switch (blend) {
    case Blend::Over:
        // The screen is opaque everywhere, since it is drawn on its colour first.
        if (allOpaque(target, count)) {
            blendOverOpaqueSpan(target, source, count);
        } else {
            each([](Argb from, Argb to) { return blendOver(from, to); });
        }
        break;
    case Blend::Replace:
        std::copy_n(source, count, target);
        break;
    case Blend::Erase:
        each([](Argb from, Argb to) { return fade(to, 255 - alphaOf(from)); });
        break;
    case Blend::Keep:
        each([](Argb from, Argb to) { return fade(to, alphaOf(from)); });
        break;
    }
}

/// `blendOver` of one colour along a row, such as a flash over the screen. Over the opaque pixels, which the screen
/// is everywhere, it comes to `blendOverOpaque` with the colour's share worked out once, a block at a time.
[[gnu::target_clones("avx2", "default")]] void blendColourSpan(Argb* target, Argb colour, int count) {
    const std::uint32_t alpha = alphaOf(colour);
    const std::uint32_t keep = 255 - alpha;
    const std::uint32_t redBlue = (colour & 0xFF00FF) * alpha + 0x800080;
    const std::uint32_t green = (colour & 0xFF00) * alpha + 0x8000;
    constexpr int BLOCK = 16;
    int i = 0;
    for (; i + BLOCK <= count; i += BLOCK) {
        if (!allOpaque(target + i, BLOCK)) {
            for (int k = 0; k < BLOCK; ++k) {
                target[i + k] = blendOver(colour, target[i + k]);
            }
            continue;
        }
        for (int k = 0; k < BLOCK; ++k) {
            const std::uint32_t rb = (target[i + k] & 0xFF00FF) * keep + redBlue;
            const std::uint32_t g = (target[i + k] & 0xFF00) * keep + green;
            target[i + k] =
                withAlpha(((rb + (rb >> 8 & 0xFF00FF)) >> 8 & 0xFF00FF) | ((g + (g >> 8 & 0xFF00)) >> 8 & 0xFF00));
        }
    }
    for (; i < count; ++i) {
        target[i] = blendOver(colour, target[i]);
    }
}

/// Eight source pixels, each twice, as a picture shown at twice its size reads them.
[[gnu::always_inline]] inline void doubleEight(const Argb* from, Argb* to) {
    using Four = std::uint32_t __attribute__((vector_size(16)));
    for (int half = 0; half < 2; ++half) {
        Four four;
        std::memcpy(&four, from + 4 * half, sizeof four);
        const Four low = __builtin_shufflevector(four, four, 0, 0, 1, 1);
        const Four high = __builtin_shufflevector(four, four, 2, 2, 3, 3);
        std::memcpy(to + 8 * half, &low, sizeof low);
        std::memcpy(to + 8 * half + 4, &high, sizeof high);
    }
}

[[gnu::always_inline]] inline Argb blendOne(Argb source, Argb behind, Blend blend) {
    return blend == Blend::Replace ? source : blendOver(source, behind);
}

/// Draws a source row at twice its width with `Blend::Over` or `Blend::Replace`, straight onto the target: the
/// same pixels as sampling the doubled row, then blending it, in one pass. `first` is the source pixel under the
/// first target pixel, and `secondHalf` whether that pixel lies under the source pixel's second half.
[[gnu::target_clones("avx2", "default")]] void drawDoubledRow(Argb* target, const Argb* first, bool secondHalf,
                                                              int count, Blend blend) {
    const Argb* from = first;
    int i = 0;
    if (secondHalf && count > 0) {
        target[0] = blendOne(*from++, target[0], blend);
        i = 1;
    }
    constexpr int BLOCK = 16; // Target pixels; half as many source pixels.
    for (; i + BLOCK <= count; i += BLOCK, from += BLOCK / 2) {
        Argb any = 0;
        Argb all = 0xFF000000;
        for (int k = 0; k < BLOCK / 2; ++k) {
            any |= from[k];
            all &= from[k];
        }
        if (blend == Blend::Over && alphaOf(any) == 0) {
            continue;
        }
        if (blend == Blend::Replace || alphaOf(all) == 255) {
            doubleEight(from, target + i);
            continue;
        }
        std::array<Argb, BLOCK> doubled;
        doubleEight(from, doubled.data());
        if (allOpaque(target + i, BLOCK)) {
            for (int k = 0; k < BLOCK; ++k) {
                target[i + k] = blendOverOpaque(doubled[std::size_t(k)], target[i + k]);
            }
        } else {
            for (int k = 0; k < BLOCK; ++k) {
                target[i + k] = blendOver(doubled[std::size_t(k)], target[i + k]);
            }
        }
    }
    for (; i + 1 < count; i += 2, ++from) {
        target[i] = blendOne(*from, target[i], blend);
        target[i + 1] = blendOne(*from, target[i + 1], blend);
    }
    if (i < count) {
        target[i] = blendOne(*from, target[i], blend);
    }
}

/// One source coordinate as a function of the target's pixel.
struct Axis {
    Fixed origin; ///< At the centre of pixel (0, 0).
    Fixed perColumn;
    Fixed perRow;

    [[nodiscard]] Fixed at(int x, int y) const { return origin + perColumn * x + perRow * y; }

    /// Narrows the columns [left, right) of a row to those whose coordinate lies in [0, size).
    void narrow(int y, int size, int& left, int& right) const {
        const Fixed last = size * ONE - 1;
        // Mirrored so that the coordinate grows along the row.
        const Fixed start = perColumn < 0 ? last - at(0, y) : at(0, y);
        const Fixed step = std::abs(perColumn);
        if (start > last || (step == 0 && start < 0)) {
            right = left;
        } else if (step != 0) {
            const Fixed first = start < 0 ? (step - 1 - start) / step : 0;
            left = static_cast<int>(std::clamp<Fixed>(first, left, right));
            right = static_cast<int>(std::clamp<Fixed>((last - start) / step + 1, left, right));
        }
    }
};

/// floor(n / divisor) for n = first, first + delta, first + 2 delta and so on, a step at a time without dividing.
class SteppedQuotient {
public:
    SteppedQuotient(Fixed first, Fixed delta, Fixed divisor)
        : _divisor(divisor), _quotient(floorDivide(first, divisor)), _remainder(first - _quotient * divisor),
          _quotientStep(floorDivide(delta, divisor)), _remainderStep(delta - _quotientStep * divisor) {}

    [[nodiscard]] Fixed quotient() const { return _quotient; }

    void next() {
        _quotient += _quotientStep;
        _remainder += _remainderStep;
        if (_remainder >= _divisor) {
            _remainder -= _divisor;
            ++_quotient;
        }
    }

private:
    static Fixed floorDivide(Fixed n, Fixed divisor) {
        const Fixed quotient = n / divisor;
        return quotient * divisor > n ? quotient - 1 : quotient;
    }

    Fixed _divisor; ///< Positive.
    Fixed _quotient;
    Fixed _remainder; ///< From 0 to just under the divisor.
    Fixed _quotientStep;
    Fixed _remainderStep;
};

/// `Axis::narrow` for one row after another, from a given row down: the same columns, with the two divisions of a
/// turned picture's rows done once, which a small picture such as a leaf otherwise pays on every row.
class RowNarrowing {
public:
    RowNarrowing(const Axis& axis, int y, int size)
        : _last(size * ONE - 1), _start(axis.perColumn < 0 ? _last - axis.at(0, y) : axis.at(0, y)),
          _startStep(axis.perColumn < 0 ? -axis.perRow : axis.perRow), _step(std::abs(axis.perColumn)),
          _fromStart(_step - 1 - _start, -_startStep, std::max<Fixed>(_step, 1)),
          _toEnd(_last - _start, -_startStep, std::max<Fixed>(_step, 1)) {}

    /// Narrows the columns of this row, then moves to the next.
    void narrow(int& left, int& right) {
        if (_start > _last || (_step == 0 && _start < 0)) {
            right = left;
        } else if (_step != 0) {
            // Where used, both dividends are positive, and rounding down is what the division gave.
            const Fixed first = _start < 0 ? _fromStart.quotient() : 0;
            left = static_cast<int>(std::clamp<Fixed>(first, left, right));
            right = static_cast<int>(std::clamp<Fixed>(_toEnd.quotient() + 1, left, right));
        }
        _start += _startStep;
        _fromStart.next();
        _toEnd.next();
    }

private:
    Fixed _last;
    Fixed _start;
    Fixed _startStep;
    Fixed _step;
    SteppedQuotient _fromStart; ///< Of the first column whose coordinate is not below 0, while `_start` is.
    SteppedQuotient _toEnd;     ///< Of the last column whose coordinate lies below the size.
};

std::optional<Axis> makeAxis(double perColumn, double perRow, double offset) {
    if (!(std::abs(perColumn) < MAX_STEP && std::abs(perRow) < MAX_STEP && std::abs(offset) < MAX_OFFSET)) {
        return std::nullopt;
    }
    const auto fixed = [](double value) { return Fixed(std::llround(value * ONE)); };
    return Axis{fixed(offset + (perColumn + perRow) / 2), fixed(perColumn), fixed(perRow)};
}

/// Calls `span(y, left, right, u, v)` for each run of pixels whose centres a transformed rectangle covers.
template <class Span>
void scan(const Bitmap& target, int width, int height, const Matrix& transform, const DrawOptions& options, Span span) {
    const std::optional<Matrix> inverse = transform.inverse();
    const std::optional<Axis> u = inverse ? makeAxis(inverse->a, inverse->c, inverse->tx) : std::nullopt;
    const std::optional<Axis> v = inverse ? makeAxis(inverse->b, inverse->d, inverse->ty) : std::nullopt;
    if (!u || !v) {
        return;
    }
    const PixelRect box = coveredPixels(transform.apply(Rect{0, 0, double(width), double(height)}))
                              .intersection(options.clip.value_or(target.rect()))
                              .intersection(target.rect());
    // Upright, the columns that the source's width allows are the same on every row: worked out once, since each
    // narrowing divides.
    int uprightLeft = box.x;
    int uprightRight = box.right();
    if (u->perRow == 0) {
        u->narrow(0, width, uprightLeft, uprightRight);
    }
    RowNarrowing across(*u, box.y, width);
    RowNarrowing down(*v, box.y, height);
    for (int y = box.y; y < box.bottom(); ++y) {
        int left = uprightLeft;
        int right = uprightRight;
        if (u->perRow != 0) {
            across.narrow(left, right);
        }
        down.narrow(left, right);
        if (left < right) {
            span(y, left, right, *u, *v);
        }
    }
}

/// The weights of the pixel before and after a position along one axis, in 256ths.
struct Weights {
    int first; ///< The pixel before, which may lie outside the source.
    std::uint64_t before;
    std::uint64_t after;
};

[[gnu::always_inline]] inline Weights weightsAt(Fixed position) {
    const Fixed start = position - ONE / 2;
    const auto fraction = static_cast<std::uint64_t>(start >> (FRACTION_BITS - 8) & 0xFF);
    return {int(start >> FRACTION_BITS), 256 - fraction, fraction};
}

/// Four pixels (the upper two, then the lower two, each left to right) weighted by distance and by alpha, so that
/// clear pixels lend no colour. The pixels come one by one, in registers: gathered in memory for the compiler to
/// read them at once, they would wait for their own stores.
[[gnu::always_inline]] inline Argb mixFour(Argb upperLeft, Argb upperRight, Argb lowerLeft, Argb lowerRight,
                                           const Weights& across, const Weights& down) {
    const auto w0 = std::uint32_t(across.before * down.before);
    const auto w1 = std::uint32_t(across.after * down.before);
    const auto w2 = std::uint32_t(across.before * down.after);
    const auto w3 = std::uint32_t(across.after * down.after);
    const auto channel = [](Argb pixel, int shift) { return pixel >> shift & 0xFF; };
    const std::uint32_t firstAlpha = alphaOf(upperLeft);
    if (alphaOf(upperRight) == firstAlpha && alphaOf(lowerLeft) == firstAlpha && alphaOf(lowerRight) == firstAlpha) {
        // One alpha a for all four: the weights make 65536, so each channel's a x sum / (a x 65536) comes to the
        // weighted sum shifted, without the divisions.
        if (firstAlpha == 0) {
            return 0;
        }
        const auto sum = [&](int shift) {
            return (w0 * channel(upperLeft, shift) + w1 * channel(upperRight, shift) + w2 * channel(lowerLeft, shift) +
                    w3 * channel(lowerRight, shift)) >>
                   16;
        };
        return Argb(firstAlpha << 24 | sum(16) << 16 | sum(8) << 8 | sum(0));
    }
    // The weights make 65536, so the sums stay below 65536 x 255 x 255, which 32 bits hold: the divisions are
    // done in 32 bits, the quicker ones.
    const std::uint32_t s0 = w0 * alphaOf(upperLeft);
    const std::uint32_t s1 = w1 * alphaOf(upperRight);
    const std::uint32_t s2 = w2 * alphaOf(lowerLeft);
    const std::uint32_t s3 = w3 * alphaOf(lowerRight);
    const std::uint32_t alpha = s0 + s1 + s2 + s3;
    if (alpha == 0) {
        return 0;
    }
    // Each channel is sum / alpha rounded down, at most 255, and the three share one reciprocal. A double holds
    // the quotient to within 2^-43, and a quotient that is not whole lies at least 1 / alpha > 2^-24 below the next
    // integer, so adding 2^-30 and truncating gives exactly the integer division's result.
    const double reciprocal = 1.0 / double(alpha);
    const auto share = [&](int shift) {
        const std::uint32_t sum = s0 * channel(upperLeft, shift) + s1 * channel(upperRight, shift) +
                                  s2 * channel(lowerLeft, shift) + s3 * channel(lowerRight, shift);
        return std::uint32_t(double(sum) * reciprocal + 0x1p-30);
    };
    return Argb((alpha >> 16) << 24 | share(16) << 16 | share(8) << 8 | share(0));
}

/// The four pixels around a position, mixed.
[[gnu::always_inline]] inline Argb sampleSmooth(const Bitmap& source, const PixelRect& region, Fixed u, Fixed v) {
    const Weights across = weightsAt(u);
    const Weights down = weightsAt(v);
    const Argb* upper = source.row(region.y + std::clamp(down.first, 0, region.height - 1)) + region.x;
    const Argb* lower = source.row(region.y + std::clamp(down.first + 1, 0, region.height - 1)) + region.x;
    const int left = std::clamp(across.first, 0, region.width - 1);
    const int right = std::clamp(across.first + 1, 0, region.width - 1);
    return mixFour(upper[left], upper[right], lower[left], lower[right], across, down);
}

[[gnu::target_clones("avx2", "default")]] void sampleSpan(std::vector<Argb>& span, const Bitmap& source,
                                                          const PixelRect& region, Fixed u, Fixed v, Fixed uStep,
                                                          Fixed vStep, bool smooth) {
    const Argb* origin = source.row(region.y) + region.x;
    const std::ptrdiff_t stride = source.width();
    if (!smooth && vStep == 0) {
        // Along one source row, as every upright picture is read.
        const Argb* row = origin + (v >> FRACTION_BITS) * stride;
        const std::size_t count = span.size();
        Argb* out = span.data();
        if (uStep == ONE / 2) {
            // Twice as wide, as the whole scene is shown: each source pixel twice, the first once if the row
            // starts in the second half of a pixel.
            const Argb* from = row + (u >> FRACTION_BITS);
            std::size_t i = 0;
            if ((u >> (FRACTION_BITS - 1) & 1) != 0 && count > 0) {
                out[i++] = *from++;
            }
            for (; i + 1 < count; i += 2) {
                out[i] = out[i + 1] = *from++;
            }
            if (i < count) {
                out[i] = *from;
            }
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = row[(u + Fixed(i) * uStep) >> FRACTION_BITS];
        }
        return;
    }
    if (smooth && vStep == 0) {
        // Along one pair of source rows, with the same weights down the whole span.
        const Weights down = weightsAt(v);
        const Argb* upper = source.row(region.y + std::clamp(down.first, 0, region.height - 1)) + region.x;
        const Argb* lower = source.row(region.y + std::clamp(down.first + 1, 0, region.height - 1)) + region.x;
        const int last = region.width - 1;
        for (Argb& pixel : span) {
            const Weights across = weightsAt(u);
            const int left = std::clamp(across.first, 0, last);
            const int right = std::clamp(across.first + 1, 0, last);
            pixel = mixFour(upper[left], upper[right], lower[left], lower[right], across, down);
            u += uStep;
        }
        return;
    }
    for (Argb& pixel : span) {
        pixel =
            smooth ? sampleSmooth(source, region, u, v) : origin[(v >> FRACTION_BITS) * stride + (u >> FRACTION_BITS)];
        u += uStep;
        v += vStep;
    }
}

} // namespace

Argb over(Argb source, Argb behind) {
    return blendOver(source, behind);
}

void drawBitmap(Bitmap& target, const Bitmap& source, const Matrix& transform, const DrawOptions& options) {
    const PixelRect wanted = options.source.value_or(source.rect());
    const PixelRect region = wanted.intersection(source.rect());
    if (region.empty()) {
        return;
    }
    const Matrix placed = Matrix::translation(double(region.x) - wanted.x, double(region.y) - wanted.y).then(transform);
    const bool modulated = options.tint != WHITE || options.alpha != 255;

    // An upright, enlarged picture shows each source row several times: it is sampled once.
    const bool rowsRepeat = placed.isAxisAligned() && !options.smooth;
    Fixed sampledRow = -1;
    std::optional<const std::pair<int, int>*> columns; ///< Asked at the first doubled row.
    // Kept from one drawing to the next: most are small, and many are drawn every frame.
    static thread_local std::vector<Argb> span;
    scan(target, region.width, region.height, placed, options,
         [&](int y, int left, int right, const Axis& u, const Axis& v) {
             const Fixed sourceRow = v.at(left, y) >> FRACTION_BITS;
             // Upright and unscaled: the source's own row, read in place.
             if (rowsRepeat && !modulated && u.perColumn == ONE && v.perColumn == 0 && &source != &target) {
                 const Argb* row = source.row(region.y + int(sourceRow)) + region.x + (u.at(left, y) >> FRACTION_BITS);
                 blendSpan(target.editRow(y) + left, row, right - left, options.blend);
                 return;
             }
             // Twice as large, as the whole scene is shown: blended as it is read.
             if (rowsRepeat && !modulated && u.perColumn == ONE / 2 && v.perColumn == 0 && &source != &target &&
                 (options.blend == Blend::Over || options.blend == Blend::Replace)) {
                 int from = left;
                 int to = right;
                 if (!columns) {
                     columns = options.blend == Blend::Over ? source.visibleColumns() : nullptr;
                 }
                 if (const std::pair<int, int>* visible = *columns ? *columns + region.y + sourceRow : nullptr) {
                     // Clear pixels leave the frame as it is: only the columns from the row's first pixel that is
                     // not clear to its last are drawn.
                     const Fixed at = u.at(left, y);
                     const auto firstColumnAt = [&](int column) {
                         const Fixed distance = Fixed(column - region.x) * ONE - at;
                         return left + int(distance > 0 ? (distance + ONE / 2 - 1) / (ONE / 2) : distance / (ONE / 2));
                     };
                     from = std::max(left, firstColumnAt(visible->first));
                     to = std::min(right, firstColumnAt(visible->second));
                 }
                 if (from < to) {
                     const Fixed at = u.at(from, y);
                     const Argb* row = source.row(region.y + int(sourceRow)) + region.x + (at >> FRACTION_BITS);
                     drawDoubledRow(target.editRow(y) + from, row, (at >> (FRACTION_BITS - 1) & 1) != 0, to - from,
                                    options.blend);
                 }
                 return;
             }
             if (!rowsRepeat || sourceRow != sampledRow) {
                 sampledRow = sourceRow;
                 span.resize(std::size_t(right - left));
                 sampleSpan(span, source, region, u.at(left, y), v.at(left, y), u.perColumn, v.perColumn,
                            options.smooth);
                 if (modulated) {
                     for (Argb& pixel : span) {
                         pixel = modulate(pixel, options.tint, options.alpha);
                     }
                 }
             }
             blendSpan(target.editRow(y) + left, span.data(), right - left, options.blend);
         });
}

void fillShape(Bitmap& target, const Matrix& shape, const DrawOptions& options) {
    // Straight from the edges when upright, so that rectangles which touch leave no seam.
    const PixelRect box = coveredPixels(shape.apply(Rect{0, 0, 1, 1}))
                              .intersection(options.clip.value_or(target.rect()))
                              .intersection(target.rect());
    if (box.empty()) {
        return;
    }
    const Argb color = withAlpha(options.tint, options.alpha);
    // A row of the colour, for the blends that have no path of their own for one colour.
    const std::vector<Argb> span(options.blend == Blend::Erase || options.blend == Blend::Keep ? box.width : 0, color);
    const auto fillRow = [&](int y, int left, int right, auto&&...) {
        Argb* row = target.editRow(y) + left;
        if (options.blend == Blend::Replace || (options.blend == Blend::Over && alphaOf(color) == 255)) {
            std::fill_n(row, right - left, color);
        } else if (options.blend == Blend::Over) {
            blendColourSpan(row, color, right - left);
        } else {
            blendSpan(row, span.data(), right - left, options.blend);
        }
    };
    if (!shape.isAxisAligned()) {
        scan(target, 1, 1, shape, options, fillRow);
        return;
    }
    for (int y = box.y; y < box.bottom(); ++y) {
        fillRow(y, box.x, box.right());
    }
}

} // namespace tamblor::platform::raster
