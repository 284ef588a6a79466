#include "game/map/map.hpp"

#include "framework/debug/profiler.hpp"
#include "platform/error.hpp"
#include "platform/library.hpp"
#include "platform/numeric.hpp"
#include "platform/picture.hpp"

#include <algorithm>

namespace tamblor::sim {
namespace {

/// The rows below the playing area that the picture holds and the camera does not show.
constexpr double HIDDEN_BAND = 100;

/// Beyond it a hole cannot touch any map.
constexpr double FAR_OFF = 1'000'000;

/// One carving pass: the shape scaled by `scale`, with its box's corner at (x0, y0).
struct HoleBox {
    double scale;
    double width;
    double height;
    double x0;
    double y0;

    HoleBox(const platform::Bitmap& shape, double x, double y, double growth, double size) {
        const double w = shape.width();
        scale = (w + growth) / w + (size - 1);
        width = w * scale;
        height = shape.height() * scale;
        x0 = x - std::floor(width / 2);
        y0 = y - std::floor(height / 2);
    }

    /// Every whole offset inside the box, not only those under the shape.
    template <class Visit>
    void forEachOffset(Visit visit) const {
        for (int i = 0; i < width; ++i) {
            for (int j = 0; j < height; ++j) {
                visit(i, j);
            }
        }
    }

    [[nodiscard]] platform::Matrix transform() const {
        return platform::Matrix::scaling(scale, scale).then(platform::Matrix::translation(x0, y0));
    }
};

platform::PicturePtr showLayer(const platform::BitmapPtr& layer) {
    return std::make_shared<platform::Picture>(platform::Texture(layer), false);
}

} // namespace

void Map::init(RenderedMap rendered) {
    if (!rendered.bmpd) {
        throw platform::Error("a terrain needs a picture");
    }
    reset();
    _bitmapdata = rendered.bmpd->clone();
    const int width = _bitmapdata->width();
    const int height = _bitmapdata->height();
    _image = std::make_shared<platform::Bitmap>(width, height);
    _imageOutline = std::make_shared<platform::Bitmap>(width, height);
    _image->draw(*_bitmapdata, 0, 0);
    _imageOutline->draw(*_bitmapdata, 0, 0, {.tint = platform::BLACK});
    addChild(showLayer(_imageOutline));
    addChild(showLayer(_image));
    _physicsMap.construct(*rendered.bmpd, std::move(rendered.tabHighestPix), std::move(rendered.matGirders));
}

void Map::reset() {
    removeChildren();
    _bitmapdata.reset();
    _image.reset();
    _imageOutline.reset();
    _physicsMap.reset();
    _hitOnGirders = false;
}

platform::BitmapPtr Map::setHole(double x, double y, int shapeIndex, double size) {
    const int index = std::clamp(shapeIndex, 0, static_cast<int>(HOLES_SHAPES.size()) - 1);
    const auto shape = platform::Library::bitmap(HOLES_SHAPES[static_cast<std::size_t>(index)]);
    return setHole(x, y, *shape, size);
}

platform::BitmapPtr Map::setHole(double x, double y, const platform::Bitmap& shape, double size) {
    const framework::ProfilerSpan span("setHole", "map");
    if (!_bitmapdata) {
        throw platform::Error("a hole needs a terrain");
    }
    x = platform::roundHalfUp(x);
    y = platform::roundHalfUp(y);
    // A projectile whose flight was not a number explodes at NaN, which no pixel index can take, and a size that is
    // no positive number gives a box of no size. Such a hole changes nothing and leaves no debris.
    if (!(std::abs(x) < FAR_OFF && std::abs(y) < FAR_OFF) || shape.width() == 0 || shape.height() == 0 ||
        !(size > 0 && size < FAR_OFF)) {
        _hitOnGirders = false;
        return std::make_shared<platform::Bitmap>(0, 0);
    }
    const HoleBox grid(shape, x, y, 0, size);
    const HoleBox fill(shape, x, y, THICKNESS_OUTLINE, size);

    // The debris is the undamaged terrain under the unscaled shape, also when a girder stops the hole.
    const platform::PixelRect area{static_cast<int>(fill.x0), static_cast<int>(fill.y0), static_cast<int>(fill.width),
                                   static_cast<int>(fill.height)};
    platform::BitmapPtr debris = _bitmapdata->maskedCopy(area, shape);

    // Both boxes are searched before anything is cut: a girder under the rim alone would otherwise leave
    // the grid holed under an unbroken picture.
    _hitOnGirders = false;
    for (const HoleBox* box : {&grid, &fill}) {
        box->forEachOffset([&](int i, int j) {
            if (_physicsMap.isPixelGirder(static_cast<int>(box->x0) + i, static_cast<int>(box->y0) + j)) {
                _hitOnGirders = true;
            }
        });
    }
    if (_hitOnGirders) {
        return debris;
    }

    _imageOutline->draw(shape, grid.transform(), {.blend = platform::Blend::Erase});
    grid.forEachOffset([&](int i, int j) {
        const int sx = static_cast<int>(platform::roundHalfUp(i / grid.scale));
        const int sy = static_cast<int>(platform::roundHalfUp(j / grid.scale));
        if (platform::alphaOf(shape.pixel(sx, sy)) != 0) {
            _physicsMap.set(static_cast<int>(grid.x0) + i, static_cast<int>(grid.y0) + j, false);
        }
    });
    _image->draw(shape, fill.transform(), {.blend = platform::Blend::Erase});
    return debris;
}

double Map::height() const {
    return Sprite::height() - HIDDEN_BAND;
}

} // namespace tamblor::sim
