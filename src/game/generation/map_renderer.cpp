#include "framework/debug/profiler.hpp"
#include "framework/math2.hpp"
#include "game/engine/physics/exact_math.hpp"
#include "game/generation/map_generator.hpp"
#include "game/generation/map_models.hpp"
#include "platform/bitmap.hpp"
#include "platform/library.hpp"
#include "platform/nine_slice.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"

#include <algorithm>
#include <cmath>

// Drawing a skyline. Whatever lies outside the map is clipped, so no record can write out of bounds; the
// validator bounds every number to 4096 either side of 0, and the loops below never walk further than the map.
//
// A tower's roof line lies at row 420 - h, which is not a whole row when the height is not a whole number. The
// pictures are placed there as they are, and land by the drawing rule of `Bitmap`: unsmoothed, each pixel takes
// what lies under its centre, so a picture whose top edge lies at row y starts on the first row whose centre is
// at or below y, the row whose top edge is nearest to y and the upper one for a half (269.3 and 269.5 start on
// row 269, 269.7 on row 270), and a clip or a block of a picture holds the pixels whose centres lie inside it. The
// windows are the exception: their slots are whole pixels with the fractions dropped. The column tops take the roof's
// row with its fraction dropped. For a whole height all of this comes to the same pixels as placing everything on whole
// rows.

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

    /// Walks the rows `top`, `top` + 1, ... while they lie above `bottom` and makes the pixel of each transparent,
    /// the pixel of a row with a fraction being the one that the fraction dropped gives. From a whole row, that is
    /// the rows from `top` up to, not including, `bottom`. Clipped before it walks.
    void clearColumn(int column, double top, double bottom) const {
        if (column < 0 || column >= width || !(top < bottom)) {
            return;
        }
        // The rows above -1 hold no pixel: the walk starts at the first of its steps that can.
        const double skipped = top < -1 ? std::ceil(-1 - top) : 0;
        for (double step = skipped; top + step < bottom && top + step < HEIGHT; ++step) {
            bitmap.setPixel(column, toCoordinate(top + step), 0);
        }
    }
};

/// The height of a girder's line below the roof, `i` pixels from the tower's left edge.
double girderLine(const records::Girder& girder, double width, int i) {
    return girder.y + (girder.y + sim::exact::sin(girder.angle) * (width / sim::exact::cos(girder.angle)) - girder.y) *
                          (i / width);
}

void drawWindows(const Canvas& canvas, const TowerModel& model, int start, double roof, int width, double height) {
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

/// Blends `skin` over `area`, keeping its borders and stretching the rest, as `Bitmap::drawNineSlice` does, for an
/// area whose edges need not lie on whole pixels.
void drawSkin(Bitmap& bitmap, const Bitmap& skin, const platform::Rect& area) {
    const platform::Insets& insets = TOWER_INSETS;
    const auto from =
        platform::nineSlices(platform::toRect(skin.rect()), insets.top, insets.right, insets.bottom, insets.left);
    const auto to = platform::nineSlices(area, insets.top, insets.right, insets.bottom, insets.left);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!from[i].empty() && !to[i].empty()) {
            bitmap.draw(skin, platform::Matrix::mapping({0, 0, from[i].width, from[i].height}, to[i]),
                        {.source = platform::coveredPixels(from[i])});
        }
    }
}

void drawTower(const Canvas& canvas, const MapEntry& entry, int start) {
    const MapModels& models = mapModels();
    const TowerModel& model = models.towers[std::clamp(entry.model, 0, static_cast<int>(models.towers.size()) - 1)];
    const int width = entry.width;
    const double height = entry.height;
    const double roof = HEIGHT - height;
    Bitmap& bitmap = canvas.bitmap;
    if (width <= 0) {
        return;
    }

    // The body, the skin resized to the tower: its stretched middle is a whole number of pixels each way, so the
    // body of a height with a half reaches half a row past the bottom of the map. Only what lies on the map is
    // drawn.
    const auto stretched = [](double side, int borders) {
        return std::max(0.0, platform::roundHalfUp(side - borders));
    };
    drawSkin(bitmap, *model.skin,
             {double(start), roof,
              TOWER_INSETS.left + TOWER_INSETS.right + stretched(width, TOWER_INSETS.left + TOWER_INSETS.right),
              TOWER_INSETS.top + stretched(height, TOWER_INSETS.top)});

    // The wear, from a random part of its picture.
    const Bitmap& wear = *model.bmpdAbimage;
    const double wearWidth = width - 2 * MARGIN_ABIMAGE_SIDE;
    const double wearHeight = height - model.marginAbimage;
    const int sx = std::max(0, toCoordinate(Math2::random(0, wear.width() - wearWidth)));
    const int sy = std::max(0, toCoordinate(Math2::random(0, wear.height() - wearHeight)));
    // The block is as high as what remains of the tower below the wear's margin, a fraction included: it holds
    // the rows whose centres it covers.
    const platform::Rect block{double(start + MARGIN_ABIMAGE_SIDE), roof + model.marginAbimage,
                               std::min<double>(wearWidth, wear.width()), std::min<double>(wearHeight, wear.height())};
    if (!block.empty()) {
        bitmap.draw(wear, platform::Matrix::translation(block.x, block.y),
                    {.source = platform::PixelRect{sx, sy, toCoordinate(std::ceil(block.width)),
                                                   toCoordinate(std::ceil(block.height))},
                     .clip = platform::coveredPixels(block)});
    }

    // Two different vines, the second mirrored against the right edge.
    const int vineA = drawIndex(models.vines.size());
    int vineB = vineA;
    while (vineB == vineA) {
        vineB = drawIndex(models.vines.size());
    }
    const double vineTop = roof + model.marginAbimage - VINE_REFERENCE;
    bitmap.draw(*models.vines[vineA], platform::Matrix::translation(start + MARGIN_HERB_TOWER_SIDE, vineTop));
    bitmap.draw(*models.vines[vineB],
                platform::Matrix{-1, 0, 0, 1, double(start + width - MARGIN_HERB_TOWER_SIDE), vineTop});

    drawWindows(canvas, model, start, roof, width, height);

    const Bitmap& grass = *models.roofGrass[drawIndex(models.roofGrass.size())];
    const int grassWidth = std::min(width - 2 * MARGIN_HERBTOP_SIDE, grass.width());
    if (grassWidth > 0) {
        bitmap.draw(grass, platform::Matrix::translation(start + MARGIN_HERBTOP_SIDE, roof),
                    {.source = platform::PixelRect{0, 0, grassWidth, grass.height()}});
    }

    // The girders, the second one above its line.
    const platform::PixelRect girderClip = platform::coveredPixels({start + 2.0, roof, width - 4.0, height});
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

std::optional<BushBox> drawBush(const Canvas& canvas, const std::optional<records::Bush>& bush, int start,
                                double roof) {
    const auto& bushes = mapModels().bushes;
    if (!bush || bush->model < 0 || bush->model >= static_cast<int>(bushes.size())) {
        return std::nullopt;
    }
    const Bitmap& art = *bushes[bush->model].bmpd;
    canvas.bitmap.draw(art, platform::Matrix::translation(start + bush->x, roof + bush->y));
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
            const int roofRow = toCoordinate(HEIGHT - entry.height); // The roof line with its fraction dropped.
            std::vector<BushBox> boxes;
            for (const auto* bush : {&entry.bushLeft, &entry.bushRight}) {
                if (const auto box = drawBush(canvas, *bush, start, HEIGHT - entry.height)) {
                    boxes.push_back(*box);
                }
            }
            for (int i = 0; i < entry.width && start + i < width; ++i) {
                lowerTop(tops, start + i, roofRow);
            }
            for (const BushBox& box : boxes) {
                for (int j = std::max(box.x, -start); j < box.x + box.width && start + j < width; ++j) {
                    lowerTop(tops, start + j, roofRow + box.y);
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
