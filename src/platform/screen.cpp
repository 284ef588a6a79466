#include "platform/screen.hpp"

#include "platform/stage.hpp"

#include <algorithm>
#include <span>

namespace tamblor::platform {
namespace {

/// What drawing one more rectangle costs, in pixels: a walk of the draw list, an upload and a copy to the window.
constexpr int RECTANGLE_OVERHEAD_PIXELS = 2048;

/// How far apart two equal items may be found in the lists and still count as the same. An item added or taken
/// away in the middle then shifts no more than its own pixels.
constexpr std::size_t LOOKAHEAD = 48;

/// More rectangles than this are not worth their overhead: the cheapest pairs are merged down to it.
constexpr std::size_t MOST_RECTANGLES = 48;

std::int64_t areaOf(const PixelRect& rect) {
    return rect.empty() ? 0 : std::int64_t(rect.width) * rect.height;
}

/// The pixels saved by drawing `a` and `b` as one rectangle: negative when it is dearer.
std::int64_t savingOf(const PixelRect& a, const PixelRect& b, int overheadPixels) {
    const std::int64_t apart = areaOf(a) + areaOf(b) - areaOf(a.intersection(b)) + overheadPixels;
    return apart - areaOf(a.united(b));
}

/// Marks as changed every item that is not in a common subsequence of the two lists. Any common subsequence is
/// enough: outside the marked pixels only its items draw, in the same order on both sides, so the pixels agree.
void difference(std::span<const DrawItem> before, std::span<const PixelRect> beforeBounds,
                std::span<const DrawItem> after, std::span<const PixelRect> afterBounds,
                std::vector<PixelRect>& changed) {
    std::size_t i = 0;
    std::size_t j = 0;
    const auto find = [](std::span<const DrawItem> list, std::size_t from, const DrawItem& item) {
        const std::size_t end = std::min(list.size(), from + LOOKAHEAD);
        for (std::size_t k = from; k < end; ++k) {
            if (list[k] == item) {
                return k;
            }
        }
        return list.size(); // Not near enough.
    };
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            ++i;
            ++j;
            continue;
        }
        const std::size_t inAfter = find(after, j + 1, before[i]);
        const std::size_t inBefore = find(before, i + 1, after[j]);
        if (inAfter < after.size() && (inBefore >= before.size() || inAfter - j <= inBefore - i)) {
            // Items that came in before one that stays.
            for (; j < inAfter; ++j) {
                changed.push_back(afterBounds[j]);
            }
        } else if (inBefore < before.size()) {
            // Items that went.
            for (; i < inBefore; ++i) {
                changed.push_back(beforeBounds[i]);
            }
        } else {
            // Changed in place.
            changed.push_back(beforeBounds[i++]);
            changed.push_back(afterBounds[j++]);
        }
    }
    changed.insert(changed.end(), beforeBounds.begin() + std::ptrdiff_t(i), beforeBounds.end());
    changed.insert(changed.end(), afterBounds.begin() + std::ptrdiff_t(j), afterBounds.end());
}

} // namespace

std::vector<PixelRect> mergeDamage(std::vector<PixelRect> rects, int overheadPixels) {
    std::erase_if(rects, [](const PixelRect& rect) { return rect.empty(); });
    // When the box around them all costs no more than the largest of them and every rectangle's overhead, which
    // drawing them apart would cost at least, it is the answer: so a frame in which everything moves, or one
    // rectangle holds the others, is not merged pair by pair.
    PixelRect all;
    std::int64_t largest = 0;
    for (const PixelRect& rect : rects) {
        all = all.united(rect);
        largest = std::max(largest, areaOf(rect));
    }
    if (rects.size() > 1 && areaOf(all) <= largest + std::int64_t(rects.size()) * overheadPixels) {
        return {all};
    }
    // Merging can make a rectangle that now pays to merge with one looked at before, so until nothing changes.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                if (savingOf(rects[a], rects[b], overheadPixels) >= 0) {
                    rects[a] = rects[a].united(rects[b]);
                    rects[b] = rects.back();
                    rects.pop_back();
                    merged = true;
                    b = a;
                }
            }
        }
    }
    while (rects.size() > MOST_RECTANGLES) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        std::int64_t best = savingOf(rects[0], rects[1], overheadPixels);
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                if (const std::int64_t saving = savingOf(rects[a], rects[b], overheadPixels); saving > best) {
                    best = saving;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        rects[bestA] = rects[bestA].united(rects[bestB]);
        rects[bestB] = rects.back();
        rects.pop_back();
    }
    return rects;
}

const std::vector<PixelRect>& Screen::update(const Stage& stage, const BitmapPtr& canvas) {
    const PixelRect whole{0, 0, stage.stageWidth(), stage.stageHeight()};
    const bool onCanvas = canvas && canvas->rect() == whole;
    if (onCanvas ? _frame != canvas : !_frame || _frame->rect() != whole || _onCanvas) {
        _frame = onCanvas ? canvas : std::make_shared<Bitmap>(whole.width, whole.height);
        _onCanvas = onCanvas;
        _drawn.clear();
        _drawnBounds.clear();
    }
    // Room for as many items as the last frame had, which is nearly always the count again.
    DrawList list;
    std::vector<PixelRect> bounds;
    list.reserve(_drawn.size());
    bounds.reserve(_drawn.size());
    list.push_back({nullptr, 0, Matrix::scaling(whole.width, whole.height), {.tint = stage.color(), .clip = whole}});
    bounds.push_back(list.front().bounds());
    Painter::record(stage.scene(), {}, whole, list, &bounds);
    Painter::record(stage, {}, whole, list, &bounds);

    _changed.clear();
    if (_drawn.empty()) {
        _changed.push_back(whole);
    } else {
        difference(_drawn, _drawnBounds, list, bounds, _changed);
        _changed = mergeDamage(std::move(_changed), RECTANGLE_OVERHEAD_PIXELS);
    }
    _drawn = std::move(list);
    _drawnBounds = std::move(bounds);
    for (const PixelRect& area : _changed) {
        // Drawn from the last item that hides the whole area, since nothing under it shows; the list always
        // begins with the stage's colour.
        std::size_t first = _drawn.size() - 1;
        while (first > 0 && !(_drawnBounds[first].holds(area) && _drawn[first].hides(area))) {
            --first;
        }
        for (std::size_t i = first; i < _drawn.size(); ++i) {
            if (const PixelRect clip = _drawnBounds[i].intersection(area); !clip.empty()) {
                _drawn[i].drawWithin(*_frame, clip);
            }
        }
    }
    return _changed;
}

} // namespace tamblor::platform
