#include "platform/screen.hpp"

#include "platform/stage.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace tamblor::platform {
namespace {

/// What drawing one more rectangle costs, in pixels: a walk of the draw list, an upload and a copy to the window.
constexpr int RECTANGLE_OVERHEAD_PIXELS = 2048;

/// How far apart two equal items may be found in the lists and still count as the same. An item added or taken
/// away in the middle then shifts no more than its own pixels.
constexpr std::size_t LOOKAHEAD = 48;

/// More rectangles than this are not worth their overhead: the cheapest pairs are merged down to it.
constexpr std::size_t MOST_RECTANGLES = 48;

/// The side of a kept tile, in pixels: a falling leaf stays within one for a second or so, and its first drawing,
/// which composes all of it, is paid for by the copies that follow.
constexpr int TILE = 64;

/// At most this many tiles are kept (1 MB), the least recently used given up first: of the 150 of a 960 x 640 frame,
/// a frame of the first level while the player aims uses about 20, and a rectangle that finds none free draws straight.
constexpr std::size_t MOST_TILES = 64;

/// A rectangle over more tiles than this is drawn straight: composing them would cost more than it saves.
constexpr int MOST_TILES_A_RECTANGLE = 16;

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
    std::size_t unchanged = 0;
    while (unchanged < _drawn.size() && unchanged < list.size() && _drawn[unchanged] == list[unchanged]) {
        ++unchanged;
    }
    _drawn = std::move(list);
    _drawnBounds = std::move(bounds);
    ++_updates;
    keepFrom(unchanged);
    for (const PixelRect& area : _changed) {
        compose(area);
    }
    return _changed;
}

void Screen::drawItems(Bitmap& target, const PixelRect& area, std::size_t begin, std::size_t end) const {
    // Nothing under an item that hides the whole area shows.
    std::size_t first = end - 1;
    while (first > begin && !(_drawnBounds[first].holds(area) && _drawn[first].hides(area))) {
        --first;
    }
    for (std::size_t i = first; i < end; ++i) {
        if (const PixelRect clip = _drawnBounds[i].intersection(area); !clip.empty()) {
            _drawn[i].drawWithin(target, clip);
        }
    }
}

void Screen::keepFrom(std::size_t unchanged) {
    const int columns = (_frame->width() + TILE - 1) / TILE;
    const int rows = (_frame->height() + TILE - 1) / TILE;
    if (_tileAt.size() != std::size_t(columns) * std::size_t(rows)) {
        _tileAt.assign(std::size_t(columns) * std::size_t(rows), -1);
        _keptCount = 0;
    }
    if (unchanged >= _keptCount && _keptCount > 0) {
        return; // What the tiles hold is still what those items draw.
    }
    // Kept from the lowest item that changed, or given up when nothing below it but the stage's colour stays: the
    // next frame keeps what stays then.
    _keptCount = unchanged >= 2 ? unchanged : 0;
    for (KeptTile& tile : _tiles) {
        tile.index = -1;
    }
    std::fill(_tileAt.begin(), _tileAt.end(), -1);
}

Screen::KeptTile* Screen::takeTile(int index) {
    KeptTile* taken = nullptr;
    if (_tiles.size() < MOST_TILES) {
        _tiles.reserve(MOST_TILES); // A rectangle holds on to the tiles that it took before this one.
        taken = &_tiles.emplace_back();
        taken->pixels.resize(std::size_t(TILE) * TILE);
    } else {
        for (KeptTile& tile : _tiles) {
            if (tile.index < 0) {
                taken = &tile;
                break;
            }
            if (tile.usedAt != _updates && (!taken || tile.usedAt < taken->usedAt)) {
                taken = &tile;
            }
        }
        if (!taken) {
            return nullptr; // Every tile serves this frame.
        }
    }
    if (taken->index >= 0) {
        _tileAt[std::size_t(taken->index)] = -1;
    }
    taken->index = index;
    _tileAt[std::size_t(index)] = int(taken - _tiles.data());
    return taken;
}

void Screen::compose(const PixelRect& changed) {
    const PixelRect area = changed.intersection(_frame->rect());
    if (area.empty()) {
        return;
    }
    const std::size_t end = _drawn.size();
    // The list always begins with the stage's colour.
    std::size_t first = end - 1;
    while (first > _keptCount && !(_drawnBounds[first].holds(area) && _drawn[first].hides(area))) {
        --first;
    }
    const int left = area.x / TILE;
    const int top = area.y / TILE;
    const int right = (area.right() - 1) / TILE;
    const int bottom = (area.bottom() - 1) / TILE;
    if (_keptCount == 0 || first > _keptCount || (right - left + 1) * (bottom - top + 1) > MOST_TILES_A_RECTANGLE ||
        (first == _keptCount && _drawnBounds[first].holds(area) && _drawn[first].hides(area))) {
        drawItems(*_frame, area, 0, end);
        return;
    }
    // Every tile first, so that the rectangle is drawn either from tiles or straight, and never both.
    const int columns = (_frame->width() + TILE - 1) / TILE;
    struct Part {
        KeptTile* tile;
        PixelRect square;
        bool made;
    };
    std::array<Part, MOST_TILES_A_RECTANGLE> parts;
    std::size_t count = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const int index = row * columns + column;
            const int at = _tileAt[std::size_t(index)];
            KeptTile* tile = at >= 0 ? &_tiles[std::size_t(at)] : takeTile(index);
            if (!tile) {
                for (std::size_t k = 0; k < count; ++k) {
                    if (parts[k].made) {
                        _tileAt[std::size_t(std::exchange(parts[k].tile->index, -1))] = -1;
                    }
                }
                drawItems(*_frame, area, 0, end);
                return;
            }
            tile->usedAt = _updates;
            parts[count++] = {tile, PixelRect{column * TILE, row * TILE, TILE, TILE}.intersection(_frame->rect()),
                              at < 0};
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        const auto& [tile, square, made] = parts[k];
        if (made) {
            // Composed on the frame, where the items keep their own positions and so their pixels, all of the
            // square at once.
            drawItems(*_frame, square, 0, _keptCount);
            for (int y = square.y; y < square.bottom(); ++y) {
                std::copy_n(_frame->row(y) + square.x, square.width,
                            tile->pixels.data() + std::ptrdiff_t(y - square.y) * TILE);
            }
        } else {
            const PixelRect piece = square.intersection(area);
            for (int y = piece.y; y < piece.bottom(); ++y) {
                const Argb* from = tile->pixels.data() + std::ptrdiff_t(y - square.y) * TILE + (piece.x - square.x);
                std::copy_n(from, piece.width, _frame->editRow(y) + piece.x);
            }
        }
    }
    const auto drawAbove = [&](const PixelRect& within) {
        for (std::size_t i = _keptCount; i < end; ++i) {
            if (const PixelRect clip = _drawnBounds[i].intersection(within); !clip.empty()) {
                _drawn[i].drawWithin(*_frame, clip);
            }
        }
    };
    drawAbove(area);
    // A square composed whole lost, outside the area, what lies above the kept items: it gets it back, so that its
    // pixels are the ones that it had.
    for (std::size_t k = 0; k < count; ++k) {
        if (const auto& [tile, square, made] = parts[k]; made) {
            const PixelRect piece = square.intersection(area);
            const PixelRect outside[] = {
                {square.x, square.y, square.width, piece.y - square.y},
                {square.x, piece.bottom(), square.width, square.bottom() - piece.bottom()},
                {square.x, piece.y, piece.x - square.x, piece.height},
                {piece.right(), piece.y, square.right() - piece.right(), piece.height},
            };
            for (const PixelRect& band : outside) {
                if (!band.empty()) {
                    drawAbove(band);
                }
            }
        }
    }
}

} // namespace tamblor::platform
