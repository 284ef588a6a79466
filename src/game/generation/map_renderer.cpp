#include "framework/debug/profiler.hpp"
#include "framework/math2.hpp"
#include "game/engine/physics/exact_math.hpp"
#include "game/generation/map_generator.hpp"
#include "game/generation/map_models.hpp"
#include "platform/bitmap.hpp"
#include "platform/library.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"

#include <algorithm>
#include <cmath>

// Drawing a skyline. Whatever lies outside the map is clipped, so no record can write out of bounds; the
// validator bounds every number to 4096 either side of 0, and the loops below never walk further than the map.

namespace tamblor::play {
namespace {

using framework::Math2;
using platform::Bitmap;
using records::MapEntry;

constexpr int HEIGHT = MapGenerator::MAP_HEIGHT;
constexpr platform::Insets TOWER_INSETS{24, 7, 0, 4};
constexpr int MARGIN_ABIMAGE_SIDE = 4;
constexpr int MARGIN_WINDOWS_TOP = 27;
constexpr int MARGIN_WINDOWS_SIDE = 8;
constexpr int MARGIN_HERB_TOWER_SIDE = 3;
constexpr int MARGIN_HERBTOP_SIDE = 1;
constexpr int VINE_REFERENCE = 22; ///< Rows above the wear's margin at which the vines start.
/// The columns around a standing point, and how far above it their top lies, so that no move close above a
/// monkey skips the collision test that finds the monkey.
constexpr int STANDING_HALF_BAND = 20;
constexpr double STANDING_TOP = 8 + 20;

std::shared_ptr<const Bitmap> picture(std::string_view name) {
    return platform::Library::bitmap(name);
}

MapModels buildModels() {
    MapModels models;
    const auto tower = [](double frequency, const char* skin, std::vector<const char*> windows, const char* wear,
                          int margin, platform::Point delta, double alpha) {
        TowerModel model{frequency, picture(skin), {}, picture(wear), margin, delta, alpha};
        for (const char* window : windows) {
            model.bmpdWindows.push_back(picture(window));
        }
        return model;
    };
    models.towers = {
        tower(0.41, "bgtower1_png", {"window1_png", "window1b_png"}, "abimage3_png", 22, {10, 11}, 0.85),
        tower(0.27, "bgtower2_png", {"window2_png"}, "abimage2_png", 16, {11, 15}, 1),
        tower(0.32, "bgtower3_png", {"window3_png", "window1b_png"}, "abimage3_png", 22, {10, 11}, 0.85),
    };
    models.vines = {picture("herbtower1_png"), picture("herbtower2_png"), picture("herbtower3_png")};
    models.roofGrass = {picture("herb1_png"), picture("herb2_png"), picture("herb3_png"), picture("herb4_png")};
    models.girder = picture("girder_png");
    const auto bush = [](const char* name, platform::Point offset, bool left, bool right, int least, int most) {
        return MapItem{picture(name), offset, left, right, {least, most}};
    };
    models.bushes = {
        bush("bush1_png", {12, 7}, true, false, 2, 4),  bush("bush2_png", {10, 12}, false, true, 3, 4),
        bush("bush3_png", {15, 15}, true, false, 3, 6), bush("bush4_png", {17, 24}, true, true, 5, 7),
        bush("bush5_png", {10, 20}, true, true, 5, 7),  bush("bush6_png", {11, 15}, true, true, 5, 7),
        bush("bush7_png", {17, 20}, true, false, 2, 3), bush("bush8_png", {10, 7}, false, true, 4, 5),
        bush("bush9_png", {12, 14}, false, true, 2, 4), bush("bush10_png", {9, 8}, true, true, 9, 12),
    };
    return models;
}

/// A pixel coordinate that stays far off the map for any number, NaN included.
int toCoordinate(double value) {
    constexpr double FAR_OFF = 1e6;
    return std::isnan(value) ? -1'000'000 : static_cast<int>(std::clamp(value, -FAR_OFF, FAR_OFF));
}

int drawIndex(std::size_t count) {
    const int index = static_cast<int>(Math2::random(0, static_cast<double>(count) - 1, 1));
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

struct Canvas {
    Bitmap& bitmap;
    sim::GirderMatrix& girders;
    int width;

    void markGirder(int column, double row) const {
        const double rounded = platform::roundHalfUp(row);
        if (column >= 0 && column < width && rounded >= 0 && rounded < HEIGHT) {
            girders[column][static_cast<int>(rounded)] = true;
        }
    }

    /// Makes the rows from `top` up to, not including, `bottom` transparent. Clipped before it walks.
    void clearColumn(int column, double top, double bottom) const {
        if (column < 0 || column >= width) {
            return;
        }
        const int first = std::max(0, toCoordinate(top));
        const int last = std::min(HEIGHT, toCoordinate(std::ceil(std::min<double>(bottom, HEIGHT))));
        for (int row = first; row < last; ++row) {
            bitmap.setPixel(column, row, 0);
        }
    }
};

/// The height of a girder's line below the roof, `i` pixels from the tower's left edge.
double girderLine(const records::Girder& girder, double width, int i) {
    return girder.y + (girder.y + sim::exact::sin(girder.angle) * (width / sim::exact::cos(girder.angle)) - girder.y) *
                          (i / width);
}

void drawWindows(const Canvas& canvas, const TowerModel& model, int start, int roof, int width, double height) {
    const Bitmap& first = *model.bmpdWindows[drawIndex(model.bmpdWindows.size())];
    const int windowWidth = first.width();
    const int windowHeight = first.height();
    const double top = MARGIN_WINDOWS_TOP + Math2::random(-2, 2, 1);
    const double band = (height - top) * Math2::random(0.7, 0.9, 0.01);
    const double dx = model.windowDelta.x;
    const double dy = model.windowDelta.y;
    const double columns = std::floor((width - 2 * MARGIN_WINDOWS_SIDE - windowWidth) / dx) + 1;
    const double rows = std::floor((band - windowHeight) / dy);
    if (!(columns > 0 && rows > 0)) {
        return;
    }
    const double gridWidth = columns * dx - (dx - windowWidth);
    const double x0 = start + width / 2.0 - gridWidth / 2;
    const auto alpha = static_cast<std::uint32_t>(model.alphaWindow * 255);
    // Bounded by the tower's own size, which the map's height bounds.
    for (int r = 0; r < rows && r < HEIGHT; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Bitmap& window = *model.bmpdWindows[drawIndex(model.bmpdWindows.size())];
            canvas.bitmap.draw(window, toCoordinate(x0 + c * dx), toCoordinate(roof + top + r * dy), {.alpha = alpha});
        }
    }
}

void drawTower(const Canvas& canvas, const MapEntry& entry, int start) {
    const MapModels& models = mapModels();
    const TowerModel& model = models.towers[std::clamp(entry.model, 0, static_cast<int>(models.towers.size()) - 1)];
    const int width = entry.width;
    const double height = entry.height;
    const int roof = toCoordinate(HEIGHT - height);
    Bitmap& bitmap = canvas.bitmap;

    // The body, which reaches the bottom of the map. Only what lies on the map is drawn.
    const int bodyHeight = HEIGHT - roof;
    if (width <= 0 || bodyHeight <= 0) {
        return;
    }
    bitmap.drawNineSlice(*model.skin, TOWER_INSETS, {start, roof, width, bodyHeight});

    // The wear, from a random part of its picture.
    const Bitmap& wear = *model.bmpdAbimage;
    const double wearWidth = width - 2 * MARGIN_ABIMAGE_SIDE;
    const double wearHeight = height - model.marginAbimage;
    const int sx = std::max(0, toCoordinate(Math2::random(0, wear.width() - wearWidth)));
    const int sy = std::max(0, toCoordinate(Math2::random(0, wear.height() - wearHeight)));
    const int blockWidth = toCoordinate(std::min<double>(wearWidth, wear.width()));
    const int blockHeight = toCoordinate(std::min<double>(wearHeight, wear.height()));
    if (blockWidth > 0 && blockHeight > 0) {
        bitmap.draw(wear, start + MARGIN_ABIMAGE_SIDE, roof + model.marginAbimage,
                    {.source = platform::PixelRect{sx, sy, blockWidth, blockHeight}});
    }

    // Two different vines, the second mirrored against the right edge.
    const int vineA = drawIndex(models.vines.size());
    int vineB = vineA;
    while (vineB == vineA) {
        vineB = drawIndex(models.vines.size());
    }
    const int vineTop = roof + model.marginAbimage - VINE_REFERENCE;
    bitmap.draw(*models.vines[vineA], start + MARGIN_HERB_TOWER_SIDE, vineTop);
    bitmap.draw(*models.vines[vineB],
                platform::Matrix{-1, 0, 0, 1, double(start + width - MARGIN_HERB_TOWER_SIDE), double(vineTop)});

    drawWindows(canvas, model, start, roof, width, height);

    const Bitmap& grass = *models.roofGrass[drawIndex(models.roofGrass.size())];
    const int grassWidth = std::min(width - 2 * MARGIN_HERBTOP_SIDE, grass.width());
    if (grassWidth > 0) {
        bitmap.draw(grass, start + MARGIN_HERBTOP_SIDE, roof,
                    {.source = platform::PixelRect{0, 0, grassWidth, grass.height()}});
    }

    // The girders, the second one above its line.
    const platform::PixelRect girderClip{start + 2, roof, width - 4, bodyHeight};
    for (std::size_t j = 0; j < entry.girders.size(); ++j) {
        const records::Girder& girder = entry.girders[j];
        const platform::Matrix frame = platform::Matrix::translation(-20, 0)
                                           .then(platform::Matrix::scaling(1, j % 2 == 1 ? -1 : 1))
                                           .then(platform::Matrix::rotation(girder.angle))
                                           .then(platform::Matrix::translation(start, roof + girder.y));
        bitmap.draw(*models.girder, frame, {.clip = girderClip});
    }

    // The cuts, which the girders' marks make undiggable.
    if (entry.girders.size() == 1) {
        for (int i = 0; i < width; ++i) {
            const double below = std::max(0.0, roof + girderLine(entry.girders[0], width, i) + 1);
            canvas.markGirder(start + i, below);
            canvas.clearColumn(start + i, roof, below);
        }
    } else if (entry.girders.size() == 2) {
        for (int i = 0; i < width; ++i) {
            const double upper = std::max(0.0, roof + girderLine(entry.girders[1], width, i) - 1);
            const double lower = std::max(0.0, roof + girderLine(entry.girders[0], width, i) + 1);
            canvas.markGirder(start + i, upper);
            canvas.markGirder(start + i, lower);
            canvas.clearColumn(start + i, std::trunc(upper), lower);
        }
    }
}

struct BushBox {
    int x;
    int y;
    int width;
};

std::optional<BushBox> drawBush(const Canvas& canvas, const std::optional<records::Bush>& bush, int start, int roof) {
    const auto& bushes = mapModels().bushes;
    if (!bush || bush->model < 0 || bush->model >= static_cast<int>(bushes.size())) {
        return std::nullopt;
    }
    const Bitmap& art = *bushes[bush->model].bmpd;
    canvas.bitmap.draw(art, start + bush->x, roof + bush->y);
    return BushBox{bush->x, bush->y, art.width()};
}

void lowerTop(std::vector<int>& tops, int column, int top) {
    if (column >= 0 && column < static_cast<int>(tops.size())) {
        tops[column] = std::min(tops[column], std::clamp(top, 0, HEIGHT));
    }
}

// The live bitmap, released at the start of the next rendering.
std::shared_ptr<Bitmap>& liveBitmap() {
    static platform::ServiceState<std::shared_ptr<Bitmap>> bitmap;
    return *bitmap;
}

} // namespace

const MapModels& mapModels() {
    static const MapModels models = buildModels();
    return models;
}

sim::RenderedMap MapGenerator::getBitmapData(records::MapContent& content) {
    const framework::ProfilerSpan span("getBitmapData", "map");
    const int width = std::clamp(content.dataMap.mapWidth, 0, records::MapFormat::MAX_NUMBER);
    sim::GirderMatrix girders(static_cast<std::size_t>(width), std::vector<bool>(HEIGHT, false));
    liveBitmap().reset();
    liveBitmap() = std::make_shared<Bitmap>(width, HEIGHT, 0);
    std::vector<int> tops(static_cast<std::size_t>(width), HEIGHT);
    const Canvas canvas{*liveBitmap(), girders, width};

    auto& entries = content.dataMap.mapdesc;
    int start = 0;
    for (const MapEntry& entry : entries) {
        if (start >= width) {
            break;
        }
        if (entry.isTower()) {
            drawTower(canvas, entry, start);
        }
        start += entry.width;
    }

    start = 0;
    for (MapEntry& entry : entries) {
        if (start >= width) {
            break;
        }
        if (entry.isTower()) {
            if (entry.girders.size() == 1) {
                entry.dropBushes();
            }
            const int roof = toCoordinate(HEIGHT - entry.height);
            std::vector<BushBox> boxes;
            for (const auto* bush : {&entry.bushLeft, &entry.bushRight}) {
                if (const auto box = drawBush(canvas, *bush, start, roof)) {
                    boxes.push_back(*box);
                }
            }
            for (int i = 0; i < entry.width && start + i < width; ++i) {
                lowerTop(tops, start + i, roof);
            }
            for (const BushBox& box : boxes) {
                for (int j = std::max(box.x, -start); j < box.x + box.width && start + j < width; ++j) {
                    lowerTop(tops, start + j, roof + box.y);
                }
            }
        }
        start += entry.width;
    }

    // Replaced, not lowered: a move close above a monkey must always be walked.
    for (const platform::Point& stand : content.pos) {
        const int top = std::clamp(toCoordinate(stand.y - STANDING_TOP), 0, HEIGHT);
        for (int j = -STANDING_HALF_BAND; j < STANDING_HALF_BAND; ++j) {
            const int column = toCoordinate(stand.x + j);
            if (column >= 0 && column < width) {
                tops[column] = top;
            }
        }
    }
    return {liveBitmap(), std::move(tops), std::move(girders)};
}

} // namespace tamblor::play
