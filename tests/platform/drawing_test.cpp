/*
 * Checks the drawing code from single pixels up to whole frames: bitmaps that are blended, scaled
 * and turned, masks and filters, trees recorded into draw lists, and a `Screen` that redraws only
 * parts of its frame. Small pictures are written as letters, one to a pixel, by `bitmapOf` and
 * read back by `lettersOf`. Quicker paths are held against slower ones that give the same answer:
 * `raster::over` and `doubledAt` for pixels, and for frames a fresh `Screen`, which has kept
 * nothing and so draws everything. Several tests seed `Random`, so that their pictures are the
 * same in each run.
 */
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/filter.hpp"
#include "platform/nine_slice.hpp"
#include "platform/numeric.hpp"
#include "platform/painter.hpp"
#include "platform/picture.hpp"
#include "platform/random.hpp"
#include "platform/raster.hpp"
#include "platform/screen.hpp"
#include "platform/shape.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "platform/strings.hpp"
#include "support/draw_list_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

namespace tamblor::platform {
namespace {

/// Rows of letters separated by "/". A letter is an opaque colour, and "." is transparent.
BitmapPtr bitmapOf(std::string_view picture) {
    // The first row gives the width, so each row has to be at least that long; the loop below
    // would read past the end of a shorter one.
    const std::vector<std::string> rows = split(picture, "/");
    auto bitmap = std::make_shared<Bitmap>(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < bitmap->height(); ++y) {
        for (int x = 0; x < bitmap->width(); ++x) {
            // The letter's character code is the colour, so `a` becomes 0x61 in the lowest byte.
            // `lettersOf` gets the letter back by cutting a pixel down to that byte.
            bitmap->setPixel(x, y, rows[y][x] == '.' ? 0 : withAlpha(Rgb(rows[y][x])));
        }
    }
    return bitmap;
}

std::string lettersOf(const Bitmap& bitmap) {
    std::vector<std::string> rows(bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Any alpha other than 0 gives a letter, so these pictures tell where something was
            // drawn and what, but not how opaque it is.
            rows[y] += alphaOf(bitmap.pixel(x, y)) == 0 ? '.' : char(bitmap.pixel(x, y));
        }
    }
    return join(rows, "/");
}

TEST(Bitmap, DrawsTransformedAndClipped) {
    struct Case {
        const char* name;
        Matrix transform;
        DrawOptions options;
        const char* result;
    };
    // In the mirrored case x becomes 4 - x, so `a`, whose centre is 0.5, lands at 3.5 in column 3,
    // and `b` in column 2. In the one that overhangs, the source's corner (-1, 1) goes to the
    // target's origin, so `c`, from column 0, lands in column 1. The last three transforms give no
    // pixel to draw, and must leave the target alone rather than fail.
    const Case cases[] = {
        {"over the corner", Matrix::translation(-1, -1), {}, "d.../..../...."},
        {"doubled", Matrix::scaling(2, 2), {}, "aabb/aabb/ccdd"},
        {"mirrored", {-1, 0, 0, 1, 4, 1}, {}, "..../..ba/..dc"},
        {"a quarter turn",
         Matrix::rotation(std::numbers::pi / 2).then(Matrix::translation(2, 0)),
         {},
         "ca../db../...."},
        {"clipped", Matrix::scaling(2, 2), {.clip = PixelRect{1, 1, 2, 9}}, "..../.ab./.cd."},
        {"a source that overhangs", {}, {.source = PixelRect{-1, 1, 9, 9}}, ".cd./..../...."},
        {"far away", Matrix::translation(1e300, 0), {}, "..../..../...."},
        {"flattened", Matrix::scaling(0, 1), {}, "..../..../...."},
        {"not a number", Matrix::rotation(UNSET), {}, "..../..../...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap target(4, 3);
        target.draw(*bitmapOf("ab/cd"), c.transform, c.options);
        EXPECT_EQ(lettersOf(target), c.result);
    }
}

TEST(Bitmap, BlendsByAlpha) {
    struct Case {
        const char* name;
        Argb behind;
        Argb source;
        DrawOptions options;
        Argb result;
    };
    // Half over opaque: the source's alpha is 0x80, so red gets 128 of 255 and the blue behind
    // keeps 127, which is 0x80 and 0x7F. Fading white by 51 over black gives 51, or 0x33, in each
    // channel. Erasing with alpha 0x40 leaves 255 - 64 = 191, or 0xBF, and keeps the colour;
    // erasing all of it clears the colour too.
    const Case cases[] = {
        {"half over opaque", 0xFF0000FF, 0x80FF0000, {}, 0xFF80007F},
        {"over nothing keeps the colour", 0, 0x80123456, {}, 0x80123456},
        {"a black tint keeps the alpha", 0, 0x80123456, {.tint = BLACK}, 0x80000000},
        {"faded", 0xFF000000, 0xFFFFFFFF, {.alpha = 51}, 0xFF333333},
        {"erased in part", 0xFF123456, 0x40000000, {.blend = Blend::Erase}, 0xBF123456},
        {"erased whole", 0xFF123456, 0xFF000000, {.blend = Blend::Erase}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap target(1, 1, c.behind);
        target.draw(Bitmap(1, 1, c.source), 0, 0, c.options);
        EXPECT_EQ(target.pixel(0, 0), c.result);
    }
}

TEST(Bitmap, BlendsAWholeRowAsItBlendsEachPixel) {
    // Every alpha, over opaque pixels (which take a quicker path) and over a row that holds one clear pixel; an
    // opaque row over every alpha; and, over opaque pixels, runs that are clear, opaque and mixed, which are
    // blended a block at a time. Rows a little longer than a whole number of blocks.
    constexpr int WIDTH = 261;
    Bitmap source(WIDTH, 4);
    Bitmap target(WIDTH, 4);
    // A colour stays below 2 to the power of 24, so the top byte is free for the alpha that is put
    // in with `|`.
    const auto colour = [] { return Argb(Random::next() * 0x1000000); };
    for (int x = 0; x < WIDTH; ++x) {
        const Argb alpha = Argb(x % 256);
        // Runs of 16 pixels in turn clear, opaque and mixed. They are used in row 3 only; the
        // other rows step through the alphas one by one, and 261 pixels hold all 256 of them and
        // five more.
        const int run = x / 16 % 3;
        source.setPixel(x, 0, alpha << 24 | colour());
        source.setPixel(x, 1, (255 - alpha) << 24 | colour());
        source.setPixel(x, 2, 0xFF000000 | colour());
        source.setPixel(x, 3, (run == 0 ? 0 : run == 1 ? 255 : Argb(Random::next() * 256)) << 24 | colour());
        target.setPixel(x, 0, 0xFF000000 | colour());
        // One clear pixel keeps this row from counting as opaque throughout, so the path for
        // opaque targets must not be taken for the whole of it.
        target.setPixel(x, 1, x == 200 ? 0 : 0xFF000000 | colour());
        target.setPixel(x, 2, alpha << 24 | colour());
        target.setPixel(x, 3, 0xFF000000 | colour());
    }
    // Drawing overwrites the target, and the expected value needs the pixel that was there before.
    const BitmapPtr before = target.clone();
    target.draw(source, 0, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            ASSERT_EQ(target.pixel(x, y), raster::over(source.pixel(x, y), before->pixel(x, y))) << x << ", " << y;
        }
    }
}

TEST(Bitmap, FillsWithAColourAsItBlendsEachPixel) {
    // A colour of every alpha over opaque rows (which take a quicker path), over a row with one clear pixel and
    // over one of every alpha, clipped on both sides.
    constexpr int WIDTH = 261;
    const auto colour = [] { return Argb(Random::next() * 0x1000000); };
    // In steps of 3 from 0 the alpha ends at exactly 255, so both a clear fill and an opaque one
    // are among the 86 that are tried.
    for (Argb alpha = 0; alpha < 256; alpha += 3) {
        Bitmap target(WIDTH, 3);
        for (int x = 0; x < WIDTH; ++x) {
            target.setPixel(x, 0, 0xFF000000 | colour());
            target.setPixel(x, 1, x == 200 ? 0 : 0xFF000000 | colour());
            target.setPixel(x, 2, Argb(x % 256) << 24 | colour());
        }
        const BitmapPtr before = target.clone();
        const Argb fill = alpha << 24 | colour();
        // The area runs from column 3 up to column 257, which leaves 3 columns on the left and 4
        // on the right that have to keep their old pixels.
        const PixelRect area{3, 0, WIDTH - 7, 3};
        target.fill(area, fill, Blend::Over);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const Argb expected =
                    area.holds({x, y, 1, 1}) ? raster::over(fill, before->pixel(x, y)) : before->pixel(x, y);
                ASSERT_EQ(target.pixel(x, y), expected) << "alpha " << alpha << " at " << x << ", " << y;
            }
        }
    }
}

/// What a doubled picture shows at the centre of target pixel (x, y): the nearest source pixel, or the four around
/// it weighted by distance and by alpha. Worked out here pixel by pixel, apart from the rows the raster walks.
std::optional<Argb> doubledAt(const Bitmap& source, double offsetX, double offsetY, bool smooth, int x, int y) {
    // The centre of the target pixel is taken back into the source. For x = 3 and no offset, u is
    // 3.5 / 2 = 1.75, which lies in source pixel 1.
    const double u = (x + 0.5 - offsetX) / 2;
    const double v = (y + 0.5 - offsetY) / 2;
    // No value means that nothing is drawn here. That differs from a clear pixel, which replaces
    // what is behind when the blend mode is `Replace`.
    if (u < 0 || v < 0 || u >= source.width() || v >= source.height()) {
        return std::nullopt;
    }
    if (!smooth) {
        return source.pixel(int(u), int(v));
    }
    // Weights are measured between the centres of source pixels, half a pixel further in. A u of
    // 1.75 gives 1.25, so pixel 1 counts for 192 of 256 and pixel 2 for 64.
    const double left = u - 0.5;
    const double top = v - 0.5;
    const auto fraction = [](double position) {
        // The mask takes the distance from the next whole number below, also for a negative
        // position: -0.25 becomes -64, and its low byte is 192, three quarters of the way from
        // pixel -1 to pixel 0.
        return std::uint64_t(std::int64_t(std::floor(position * 256)) & 0xFF);
    };
    std::uint64_t alpha = 0;
    std::uint64_t channels[3] = {};
    for (int down = 0; down < 2; ++down) {
        for (int across = 0; across < 2; ++across) {
            // Beyond the edge the outermost pixel is repeated, so a picture does not fade out
            // along its border.
            const Argb pixel = source.pixel(std::clamp(int(std::floor(left)) + across, 0, source.width() - 1),
                                            std::clamp(int(std::floor(top)) + down, 0, source.height() - 1));
            // The four pairs of weights add up to 256 × 256, which is why the alpha is shifted
            // down by 16 at the end. The colours are summed with the alpha as part of their weight
            // and divided by the sum of it, so a clear pixel brings none of its colour in.
            const std::uint64_t share = (across == 1 ? fraction(left) : 256 - fraction(left)) *
                                        (down == 1 ? fraction(top) : 256 - fraction(top)) * alphaOf(pixel);
            alpha += share;
            for (int c = 0; c < 3; ++c) {
                channels[c] += share * (pixel >> (16 - 8 * c) & 0xFF);
            }
        }
    }
    // All four pixels are clear, and dividing by the sum would be a division by zero.
    if (alpha == 0) {
        return 0;
    }
    return Argb((alpha >> 16) << 24 | channels[0] / alpha << 16 | channels[1] / alpha << 8 | channels[2] / alpha);
}

TEST(Bitmap, DrawsATurnedPictureWholeAsRowByRow) {
    // A turned picture's columns are found for its first row and stepped from there; drawn within one row at a time,
    // each row's are worked out afresh. Turned every way, scaled up and down, mirrored and far from the origin.
    Random::seed(31);
    Bitmap source(9, 7);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            source.setPixel(x, y, Argb(Random::next() * 256) << 24 | Argb(Random::next() * 0x1000000));
        }
    }
    for (int turn = 0; turn < 60; ++turn) {
        // The scale runs from 0.3 to 6.3, with the height at half to one and a half times that, so
        // the picture is shrunk as well as enlarged. Each third turn is mirrored and each second
        // one smoothed.
        const double scale = 0.3 + Random::next() * 6;
        const Matrix transform = Matrix::scaling(turn % 3 == 0 ? -scale : scale, scale * (0.5 + Random::next()))
                                     .then(Matrix::rotation(Random::next() * 2 * std::numbers::pi))
                                     .then(Matrix::translation(Random::next() * 64, Random::next() * 64));
        const DrawOptions options{.smooth = turn % 2 == 0};
        SCOPED_TRACE(turn);
        Bitmap whole(64, 64, 0xFF102030);
        whole.draw(source, transform, options);
        Bitmap rows(64, 64, 0xFF102030);
        for (int y = 0; y < rows.height(); ++y) {
            DrawOptions row = options;
            row.clip = PixelRect{0, y, rows.width(), 1};
            rows.draw(source, transform, row);
        }
        // Rows follow one another in memory, so `row(height())` is the end of the last row and one
        // comparison covers the whole picture.
        ASSERT_TRUE(std::equal(whole.row(0), whole.row(whole.height()), rows.row(0)));
    }
}

TEST(Bitmap, SamplesADoubledPictureAtEveryPhase) {
    // The scene is shown doubled, which takes quicker paths: each source pixel twice along a row, and one sum for
    // four pixels of one alpha. Offsets in eighths, exact in both the test's numbers and the raster's.
    struct Case {
        const char* name;
        Argb (*alpha)(int x, int y);
    };
    // The four kinds decide which path may be taken: pixels of one alpha can share one sum, while
    // mixed ones must be weighted each by its own. The third kind holds just the alphas 0, 85, 170
    // and 255.
    const Case sources[] = {
        {"opaque", [](int, int) { return Argb(255); }},
        {"one alpha", [](int, int) { return Argb(0x60); }},
        {"mixed alphas", [](int x, int y) { return Argb((x * 7 + y * 3) % 4 * 85); }},
        {"alphas of every size", [](int x, int y) { return Argb((x * 5 + y * 3) * 13 % 256); }},
    };
    Random::seed(19);
    for (const Case& c : sources) {
        Bitmap source(5, 4);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                source.setPixel(x, y, c.alpha(x, y) << 24 | Argb(Random::next() * 0x1000000));
            }
        }
        for (const bool smooth : {false, true}) {
            for (const double offsetX : {0.0, 0.25, 0.5, 0.75, 1.125, -0.625}) {
                // The vertical offset is the rest to 1, so the two directions are mostly at
                // different phases: 0.25 across goes with 0.75 down. Mixing up the two would show.
                const double offsetY = 1 - offsetX;
                SCOPED_TRACE(std::string(c.name) + (smooth ? ", smooth" : ", nearest") + ", offset " +
                             std::to_string(offsetX));
                Bitmap target(13, 10, 0x12345678);
                // Replacing shows what was read from the source without what lies behind, clear
                // pixels included. The target is larger than the doubled 10 × 8 picture, so its
                // border shows whether pixels outside are left at their first colour.
                target.draw(source, Matrix::scaling(2, 2).then(Matrix::translation(offsetX, offsetY)),
                            {.blend = Blend::Replace, .smooth = smooth});
                for (int y = 0; y < target.height(); ++y) {
                    for (int x = 0; x < target.width(); ++x) {
                        const std::optional<Argb> expected = doubledAt(source, offsetX, offsetY, smooth, x, y);
                        ASSERT_EQ(target.pixel(x, y), expected.value_or(0x12345678)) << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(Bitmap, BlendsADoubledPictureAsItBlendsEachPixel) {
    // Doubled without smoothing, a picture is blended as it is read, eight source pixels at a time: runs that are
    // clear, opaque and mixed, over opaque pixels and over a row with a clear one, starting on either half of a
    // source pixel, and rows that end within a block. From its second drawing on, only the part of each row
    // between its first and last pixel that is not clear is read: a clear row, and clear margins.
    constexpr int WIDTH = 45;
    Bitmap source(WIDTH, 4);
    Random::seed(7);
    const auto colour = [] { return Argb(Random::next() * 0x1000000); };
    for (int x = 0; x < WIDTH; ++x) {
        // Runs of 8 source pixels, the size of a block, so a block can be wholly clear or wholly
        // opaque. The 45 pixels make five blocks and five pixels over.
        const int run = x / 8 % 3;
        source.setPixel(x, 0, (run == 0 ? 0 : run == 1 ? 255 : Argb(Random::next() * 256)) << 24 | colour());
        source.setPixel(x, 1, Argb(x * 37 % 256) << 24 | colour());
        // Row 2 is not written and stays clear from edge to edge. Row 3 is clear in its first 11
        // and last 8 columns, though those pixels do have a colour.
        source.setPixel(x, 3, (x < 11 || x > 36 ? 0 : Argb(x * 53 % 256)) << 24 | colour());
    }
    for (const Blend blend : {Blend::Over, Blend::Replace}) {
        for (const double offsetX : {0.0, 1.0, -3.0, 5.0}) {
            SCOPED_TRACE(std::string(blend == Blend::Over ? "over" : "replacing") + ", offset " +
                         std::to_string(offsetX));
            Bitmap target(2 * WIDTH + 9, 10);
            for (int y = 0; y < target.height(); ++y) {
                for (int x = 0; x < target.width(); ++x) {
                    // The pixel at (40, 3) keeps its colour and loses only its alpha, so the row
                    // is not opaque and the blend has to look at what is behind.
                    target.setPixel(x, y, (y == 3 && x == 40 ? 0 : 0xFF000000) | colour());
                }
            }
            const BitmapPtr before = target.clone();
            // One source is drawn in all eight passes, so the first pass covers its first drawing
            // and the other seven what is known of its rows by then. An odd offset puts the pairs
            // of target pixels at odd columns, and with -3 the first visible pixel is the second
            // half of its source pixel.
            target.draw(source, Matrix::scaling(2, 2).then(Matrix::translation(offsetX, 1)), {.blend = blend});
            for (int y = 0; y < target.height(); ++y) {
                for (int x = 0; x < target.width(); ++x) {
                    const std::optional<Argb> drawn = doubledAt(source, offsetX, 1, false, x, y);
                    // With `Replace`, a clear source pixel still has to arrive with its colour. So
                    // clear margins may be passed over when blending, but not when replacing.
                    const Argb expected = !drawn                 ? before->pixel(x, y)
                                          : blend == Blend::Over ? raster::over(*drawn, before->pixel(x, y))
                                                                 : *drawn;
                    ASSERT_EQ(target.pixel(x, y), expected) << x << ", " << y;
                }
            }
        }
    }
}

TEST(Bitmap, BlendsADoubledPartOfABitmapWithinAClip) {
    // A picture of an atlas, at its right and bottom edges, doubled off whole pixels and clipped so that rows start
    // on either half of a source pixel: each pixel as blending the one under its centre gives, also once only the
    // part of each row that is not clear is read, which the atlas's rows give in its own columns.
    constexpr int WIDTH = 45;
    const PixelRect region{6, 2, WIDTH, 4};
    // The bitmap ends exactly where the region does, at column 51 and row 6, so reading one pixel
    // too far leaves the atlas altogether.
    Bitmap atlas(region.right(), region.bottom());
    Random::seed(11);
    const auto colour = [] { return Argb(Random::next() * 0x1000000); };
    for (int y = 0; y < atlas.height(); ++y) {
        for (int x = 0; x < atlas.width(); ++x) {
            const int run = x / 5 % 4;
            // The region's first row is clear from end to end. The other rows have runs of 5
            // pixels, in turn clear, opaque and twice mixed, which do not line up with blocks of
            // 8.
            const Argb alpha = y == region.y || run == 0 ? 0 : run == 1 ? 255 : Argb(Random::next() * 256);
            atlas.setPixel(x, y, alpha << 24 | colour());
        }
    }
    Bitmap source(region.width, region.height);
    // `doubledAt` knows nothing of regions, so the part is copied into a bitmap of its own.
    // `Replace` carries the pixels over as they are, with the colours of clear ones.
    source.draw(atlas, -region.x, -region.y, {.blend = Blend::Replace});
    for (const Blend blend : {Blend::Over, Blend::Replace}) {
        for (const double offsetX : {0.25, 0.75, 1.5, -2.75, 13.0, -7.5}) {
            for (const PixelRect& clip : {PixelRect{0, 0, 200, 20}, PixelRect{7, 0, 30, 20}, PixelRect{12, 2, 61, 5},
                                          PixelRect{33, 0, 1, 20}}) {
                SCOPED_TRACE(std::string(blend == Blend::Over ? "over" : "replacing") + ", offset " +
                             std::to_string(offsetX) + ", clip from " + std::to_string(clip.x));
                // At 86 pixels the target is 4 narrower than the doubled region, so even at small
                // offsets the rows are cut at the right edge. The clips then cut them elsewhere,
                // the last one down to a single column.
                Bitmap target(2 * WIDTH - 4, 10);
                for (int y = 0; y < target.height(); ++y) {
                    for (int x = 0; x < target.width(); ++x) {
                        target.setPixel(x, y, (y == 3 && x % 9 == 0 ? 0x40000000 : 0xFF000000) | colour());
                    }
                }
                const BitmapPtr before = target.clone();
                target.draw(atlas, Matrix::scaling(2, 2).then(Matrix::translation(offsetX, 1.5)),
                            {.blend = blend, .source = region, .clip = clip});
                for (int y = 0; y < target.height(); ++y) {
                    for (int x = 0; x < target.width(); ++x) {
                        // A target pixel counts as inside the clip when its centre is. Outside it
                        // nothing is drawn, and the old pixel is expected.
                        const std::optional<Argb> drawn = clip.contains({x + 0.5, y + 0.5})
                                                              ? doubledAt(source, offsetX, 1.5, false, x, y)
                                                              : std::nullopt;
                        const Argb expected = !drawn                 ? before->pixel(x, y)
                                              : blend == Blend::Over ? raster::over(*drawn, before->pixel(x, y))
                                                                     : *drawn;
                        ASSERT_EQ(target.pixel(x, y), expected) << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(Bitmap, StretchesOnlyTheMiddleOfANineSlice) {
    Bitmap target(6, 4);
    // The area is 5 wide and 4 high. One column on each side and the top row keep their size, so
    // `b` is stretched to 3 columns and `d`, `e` and `f` to 3 rows. The bottom inset is not given,
    // so the lowest row belongs to the middle and is stretched.
    target.drawNineSlice(*bitmapOf("abc/def"), {.top = 1, .right = 1, .left = 1}, {1, 0, 5, 4});
    EXPECT_EQ(lettersOf(target), ".abbbc/.deeef/.deeef/.deeef");
}

TEST(Graphics, DrawsThinStraightLinesInEitherDirection) {
    struct Case {
        const char* name;
        Point from;
        Point to;
        std::string letters;
    };
    // A line of width 1 at x = 2 covers 1.5 to 2.5. The centre of column 1 lies on the left edge
    // and counts, that of column 2 lies on the right edge and does not, so the line shows in
    // column 1. Rows go the same way, and the direction of drawing must not change it.
    const Case cases[] = {
        {"down, on a whole column", {2, 0}, {2, 3}, ".m.../.m.../.m..."},
        {"up, on a whole column", {2, 3}, {2, 1}, "...../.m.../.m..."},
        {"right, on a whole row", {1, 2}, {4, 2}, "...../.mmm./....."},
        {"left, on a whole row", {4, 1}, {0, 1}, "mmmm./...../....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite sprite;
        sprite.graphics().line(c.from, c.to, 1, Rgb('m'));
        Bitmap target(5, 3);
        target.draw(sprite);
        EXPECT_EQ(lettersOf(target), c.letters);
    }
}

TEST(Bitmap, MaskedCopyIsClearBeyondSourceAndMask) {
    // The copied area starts one column left of the source, and the mask starts at the area's
    // corner. Column 0 has no source, column 3 no mask, and `b` falls on the mask's clear pixel,
    // which leaves `a`, `d` and `e`.
    EXPECT_EQ(lettersOf(*bitmapOf("abc/def")->maskedCopy({-1, 0, 4, 2}, *bitmapOf("xx./xxx"))), ".a../.de.");
}

TEST(Geometry, CoveredPixelsAreThoseWhoseCentresLieInside) {
    // Worked out by hand: a pixel counts when its centre, at n + 0.5, is at or right of the left edge and left of
    // the right one.
    struct Case {
        const char* name;
        Rect rect;
        PixelRect pixels;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // From 2.5 to 3.5 the centre at 2.5 counts and the one at 3.5 does not, which gives pixel 2
    // alone. A rectangle that holds no centre has a width of 0 but keeps its place and height,
    // while an empty one or one that is not a number gives the default. The huge one is cut to 2
    // to the power of 28 on either side of zero, so that its size still fits an `int`.
    const Case cases[] = {
        {"on whole pixels", {2, 3, 4, 5}, {2, 3, 4, 5}},
        {"edges on centres", {2.5, 3.5, 1, 2}, {2, 3, 1, 2}},
        {"edges just past centres", {2.5000001, 3.4999999, 1, 2}, {3, 3, 1, 2}},
        {"negative, on centres", {-2.5, -0.5, 2, 1}, {-3, -1, 2, 1}},
        {"negative, between", {-2.2, -1.7, 0.3, 0.5}, {-2, -2, 0, 1}},
        {"about zero", {-0.25, -0.75, 0.5, 1}, {0, -1, 0, 1}},
        {"huge, cut", {-1e300, -1e300, inf, 2e300}, {-(1 << 28), -(1 << 28), 1 << 29, 1 << 29}},
        {"empty", {5, 5, 0, 3}, {}},
        {"not a number", {std::nan(""), 0, 4, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coveredPixels(c.rect), c.pixels);
    }
    // And everywhere within the cut as the plain rounding gives it.
    Random::seed(7);
    for (int i = 0; i < 20000; ++i) {
        // Scales from 1/1024 to 2 to the power of 25, so the farthest edge is at about 50 million.
        // That stays within the cut at 2 to the power of 28, and the plain rounding below holds
        // for each rectangle.
        const double scale = std::pow(2.0, int(Random::next() * 36) - 10);
        const Rect rect{(Random::next() - 0.5) * scale, (Random::next() - 0.5) * scale, Random::next() * scale,
                        Random::next() * scale};
        const auto edge = [](double at) { return int(std::ceil(at - 0.5)); };
        const PixelRect plain{edge(rect.x), edge(rect.y), edge(rect.right()) - edge(rect.x),
                              edge(rect.bottom()) - edge(rect.y)};
        ASSERT_EQ(coveredPixels(rect), rect.empty() ? PixelRect{} : plain) << rect.x << " " << rect.y;
    }
}

TEST(Painter, AppliesMasksAndFilters) {
    const auto drawn = [](const Node& node) {
        Bitmap target(5, 3);
        target.draw(node);
        return lettersOf(target);
    };
    Sprite root;
    const auto picture = root.emplaceChild<Picture>(bitmapOf("abc/def"));
    const auto box = root.emplaceChild<Shape>(2, 9, Rgb('m'));
    box->setX(1);
    // Hiding the box does not stop it from masking. At x = 1 and 2 wide it lets columns 1 and 2
    // through, and its own letter does not appear.
    box->setVisible(false);
    picture->setMask(box);
    EXPECT_EQ(drawn(root), ".bc../.ef../.....");

    // The new mask works pixel by pixel: only where it has an `x` does the picture show. The box
    // is no longer a mask now and stays unseen because it is hidden.
    picture->setMask(root.emplaceChild<Picture>(bitmapOf("x.x/.x.")));
    EXPECT_EQ(drawn(root), "a.c../.e.../.....");

    root.removeChildAt(2);
    picture->setMask(nullptr);
    // The shadow is expected one pixel right and one down, which is what a distance of 1.4 along a
    // diagonal comes to (1.4 × 0.707 is about 0.99). Its colour 0x73 is the letter `s`, and
    // without blur its edges stay sharp enough to read.
    const auto shadow = std::make_shared<DropShadowFilter>();
    for (const auto& [name, value] :
         FormFields{{"distance", "1.4"}, {"blurX", "0"}, {"blurY", "0"}, {"color", "0x73"}}) {
        shadow->setProperty(name, value);
    }
    picture->setFilters({shadow});
    EXPECT_EQ(drawn(root), "abc../defs./.sss.");
    // The shadow reaches a column further than the picture, but a filter does not count towards
    // the size.
    EXPECT_EQ(picture->width(), 3);
    picture->setX(1);
    EXPECT_EQ(drawn(root), ".abc./.defs/..sss");
}

TEST(Painter, ABlendModeOfNoneReplacesWhatIsBehind) {
    struct Case {
        const char* name;
        const char* parentMode;
        const char* childMode;
        Argb shown;
    };
    // Half of blue over opaque red, or the half-clear blue itself.
    const Case cases[] = {
        {"normal", "normal", "normal", 0xFF7F0080},
        {"none on the picture", "normal", "none", 0x800000FF},
        {"none on its parent", "none", "normal", 0x800000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(4, 4);
        stage.scene().emplaceChild<Shape>(4, 4, Rgb(0xFF0000));
        const auto layer = stage.scene().emplaceChild<Sprite>();
        const auto picture = layer->emplaceChild<Picture>(std::make_shared<Bitmap>(2, 2, 0x800000FF));
        // Set on the layer, `none` also holds for the picture inside it, although the picture's
        // own mode is `normal`.
        layer->setBlendMode(c.parentMode);
        picture->setBlendMode(c.childMode);
        Screen screen;
        screen.update(stage);
        EXPECT_EQ(screen.frame().pixel(1, 1), c.shown);
        EXPECT_EQ(screen.frame().pixel(3, 3), 0xFFFF0000U) << "beside the picture";
    }
    Sprite sprite;
    EXPECT_THROW(sprite.setBlendMode("add"), Error);
}

/// Its pixels' alpha from `alphaAt`, their colours from their place.
template <class AlphaAt>
BitmapPtr patternedBitmap(int width, int height, AlphaAt alphaAt) {
    auto bitmap = std::make_shared<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The multiplication spreads neighbouring places over very different colours, so a
            // picture drawn one pixel off does not match by chance. Nothing random goes in, so two
            // pictures made alike are equal, which the pairs of backdrops rely on.
            bitmap->setPixel(x, y, Argb(alphaAt(x, y)) << 24 | (Argb(x * 29 + y * 13) * 2654435761U >> 8 & 0xFFFFFF));
        }
    }
    return bitmap;
}

/// A backdrop's layer as a match has it, in a doubled world: a holder of an opaque picture that replaces what lies
/// behind, a half-clear picture over part of it, and a small cloud on top.
struct Backdrop {
    Stage stage{120, 90};
    std::shared_ptr<Sprite> layer, holder;
    std::shared_ptr<Picture> backdrop, middle, cloud;
    // Kept so that a test can edit the pixels of `middle` in place, without giving the picture a
    // new bitmap.
    BitmapPtr middlePixels;

    explicit Backdrop(bool flattened) {
        const auto world = stage.scene().emplaceChild<Sprite>();
        world->setScale(2);
        layer = world->emplaceChild<Sprite>();
        holder = layer->emplaceChild<Sprite>();
        holder->setBlendMode(Node::BLEND_NONE);
        backdrop = holder->emplaceChild<Picture>(patternedBitmap(70, 50, [](int, int) { return 255; }));
        // Doubled, the picture covers x -10 to 130 and y -6 to 94 of a 120 × 90 stage. The layer
        // can therefore drift left by 3.9, which is 7.8 on the stage, without baring the right
        // edge.
        backdrop->setPosition(-5, -3);
        middlePixels = patternedBitmap(20, 12, [](int x, int y) { return (x + y) % 3 * 120; });
        middle = layer->emplaceChild<Picture>(middlePixels);
        middle->setPosition(10, 8);
        cloud = layer->emplaceChild<Picture>(patternedBitmap(9, 5, [](int x, int) { return 80 + x * 20; }));
        cloud->setPosition(22, 4);
        if (flattened) {
            // Has to come last, since a flattened container refuses new children.
            layer->flatten();
        }
    }
};

TEST(Painter, AFlattenedLayerShowsWhatItsChildrenShowFrameByFrame) {
    struct Case {
        const char* name;
        std::function<void(Backdrop&, int frame)> step;
    };
    const Case cases[] = {
        {"nothing changes", [](Backdrop&, int) {}},
        {"the cloud on top drifts", [](Backdrop& b, int frame) { b.cloud->setX(22 + 0.35 * frame); }},
        {"a child below another moves",
         [](Backdrop& b, int frame) {
             if (frame == 5) {
                 b.middle->setPosition(14, 9);
             }
         }},
        {"its pixels change in place",
         [](Backdrop& b, int frame) {
             // The bitmap is changed behind the picture's back: no setter of a node is called, so
             // the change has to be noticed from the bitmap itself.
             if (frame == 5) {
                 b.middlePixels->setPixel(3, 2, 0xFF00FF00);
             }
         }},
        {"the backdrop leaves its holder",
         [](Backdrop& b, int frame) {
             if (frame == 5) {
                 b.holder->removeChild(*b.backdrop);
             }
         }},
        {"the layer is flattened again after a change",
         [](Backdrop& b, int frame) {
             b.cloud->setX(22 + 0.35 * frame);
             if (frame == 4) {
                 b.middle->setPosition(14, 9);
             }
             if (frame == 8) {
                 // Its children can change only while the layer is not flattened. What it was is
                 // remembered first, because the same step also runs on the plain backdrop, which
                 // must not become flattened by it.
                 const bool flattened = b.layer->flattened();
                 b.layer->unflatten();
                 b.layer->removeChild(*b.middle);
                 b.layer->addChildAt(std::make_shared<Picture>(patternedBitmap(6, 30, [](int, int) { return 255; })),
                                     1);
                 if (flattened) {
                     b.layer->flatten();
                 }
             }
         }},
    };
    const auto play = [](const Case& c) {
        Backdrop flat(true);
        Backdrop plain(false);
        // One screen follows the flattened stage through all frames, so whatever it keeps from one
        // to the next is tested as well. The plain stage gets a new screen each time.
        Screen screen;
        for (int frame = 0; frame < 14; ++frame) {
            for (Backdrop* b : {&flat, &plain}) {
                // The layer moves by a fraction of a pixel in each frame, so the flattened picture
                // has to be rounded to the same pixels as its children would be one by one.
                b->layer->setX(-0.3 * frame);
                c.step(*b, frame);
            }
            screen.update(flat.stage);
            Screen whole;
            whole.update(plain.stage);
            ASSERT_EQ(screen.frame().rect(), whole.frame().rect());
            for (int y = 0; y < whole.frame().height(); ++y) {
                // Finds the first pixel of the row that differs; its distance from the start of
                // the row is the column given in the message.
                const auto [left, right] =
                    std::mismatch(whole.frame().row(y), whole.frame().row(y + 1), screen.frame().row(y));
                ASSERT_EQ(left, whole.frame().row(y + 1))
                    << "frame " << frame << ", at (" << left - whole.frame().row(y) << ", " << y << ")";
            }
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c);
    }
}

TEST(Painter, AFlattenedLayerIsOnePictureMadeAgainOnlyToGiveUpAChild) {
    Backdrop b(true);
    const auto record = [&] {
        DrawList list;
        Painter::record(*b.layer, Matrix::scaling(2, 2), {0, 0, 120, 90}, list);
        return list;
    };
    const DrawList first = record();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(record(), first) << "the same picture again";

    // The cloud lies on top, so it can be taken out of the flattened picture and drawn after it.
    // The picture is made again once without it, and must then serve for the cloud's further
    // moves.
    b.cloud->setX(23);
    DrawList list = record();
    ASSERT_EQ(list.size(), 2U) << "the picture, then the cloud";
    EXPECT_NE(list[0].bitmap, first[0].bitmap);
    const auto held = list[0].bitmap;
    b.cloud->setX(24);
    EXPECT_EQ(record()[0].bitmap, held);

    // The middle picture lies between the other two. Once it moves it can no longer share a
    // picture with the backdrop below, so the one picture is down to the backdrop and all three
    // are drawn apart.
    b.middle->setY(9);
    list = record();
    ASSERT_EQ(list.size(), 3U) << "the backdrop's picture, then the two above it";
    // Back at its old place it would fit the flattened picture again, but it is not taken in by
    // itself.
    b.middle->setY(8);
    EXPECT_EQ(record().size(), 3U) << "a child given up stays apart until the next flatten";

    b.layer->flatten();
    EXPECT_EQ(record().size(), 1U);
    // Without flattening, the three pictures are recorded one by one again, which also makes three
    // items.
    b.layer->unflatten();
    EXPECT_EQ(record().size(), 3U);
}

TEST(Container, RefusesToChangeTheChildrenOfAFlattenedOne) {
    Sprite other;
    Backdrop b(true);
    b.layer->setName("backdrop layer");
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a child added", [&] { b.layer->addChild(std::make_shared<Sprite>()); }},
        {"a child added below", [&] { b.layer->addChildAt(std::make_shared<Sprite>(), 0); }},
        {"a child removed", [&] { b.layer->removeChild(*b.cloud); }},
        {"a child that leaves", [&] { b.cloud->removeFromParent(); }},
        {"a child taken by another", [&] { other.addChild(b.cloud); }},
        {"a child moved", [&] { b.layer->setChildIndex(*b.cloud, 0); }},
        {"all of them removed", [&] { b.layer->removeChildren(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.change();
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // The message has to name the container in quotes, so that whoever reads it can tell
            // which one was flattened.
            EXPECT_NE(std::string(error.what()).find("\"backdrop layer\""), std::string::npos) << error.what();
        }
        // After each refusal the layer must be just as before, with three children and the cloud
        // last. So a change has to be refused before any part of it is carried out, also when it
        // starts from the child or from another parent.
        EXPECT_EQ(b.layer->numChildren(), 3);
        EXPECT_EQ(b.layer->childAt(2), b.cloud);
    }
    // What lies below its children can change, and an unflattened one changes as any other.
    b.holder->removeChild(*b.backdrop);
    b.layer->unflatten();
    b.layer->removeChild(*b.cloud);
    EXPECT_EQ(b.layer->numChildren(), 2);
    b.layer->flatten();
}

TEST(Painter, RecordsEachKindOfTreeItemForItem) {
    // The lists as they were before the recording was made quicker, for what each step of the walk reads: a change
    // of one bit in one item fails. A 40 x 30 target, with its corner at (2, 1) of the trees' coordinates.
    const BitmapPtr art = bitmapOf("abcd/efgh/ijkl/mnop");
    const auto picture = [&](double x, double y) {
        auto node = std::make_shared<Picture>(art);
        node->setPosition(x, y);
        return node;
    };
    const auto placed = [&](Container& parent, double x, double y) {
        auto node = picture(x, y);
        parent.addChild(node);
        return node;
    };
    struct Case {
        const char* name;
        std::function<NodePtr()> tree;
        std::string items;
    };
    const Case cases[] = {
        {"turned by degrees, then by radians, inside a scaled sprite",
         [&] {
             auto root = std::make_shared<Sprite>();
             root->setScaleX(1.5);
             root->setScaleY(-0.75);
             root->setPosition(10.25, 20);
             auto child = picture(3, 1);
             child->setRotationDegrees(30);
             // The second call replaces the first and does not add to it: 1.5 × cos(-41°) is
             // 1.132, the first number of the item. Its place is 10.25 + 3 × 1.5 - 2 = 12.75
             // across and 20 - 0.75 - 1 = 18.25 down.
             child->setRotationDegrees(-41);
             root->addChild(child);
             auto turned = picture(-2, 7);
             turned->setRotation(0.3);
             turned->setScale(2.5);
             root->addChild(turned);
             return root;
         },
         "4x4:7270c33219086855 r16 [1.132064370334158 0.49204427174288046 0.9840885434857609 -0.566032185167079 12.75 "
         "18.25] blend 0 alpha 255 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [3.5825118342210223 -0.5541003874900117 -1.1082007749800233 -1.7912559171105111 "
         "5.25 13.75] blend 0 alpha 255 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"},
        {"faded twice, hidden, clear, and a fill",
         [&] {
             auto root = std::make_shared<Sprite>();
             root->setAlpha(0.5);
             auto inner = root->emplaceChild<Sprite>();
             inner->setAlpha(0.7);
             inner->addChild(picture(1, 1));
             // An alpha of 3 counts as 1, so this fill and the picture before it both come out at
             // 0.5 × 0.7 × 255 = 89. A fill has no bitmap; its size of 3 × 2 is in the transform.
             inner->emplaceChild<Shape>(3, 2, Rgb(0x123456))->setAlpha(3);
             placed(*root, 5, 5)->setVisible(false);
             auto clear = picture(6, 6);
             clear->setAlpha(0);
             root->addChild(clear);
             return NodePtr(root);
         },
         "4x4:7270c33219086855 r16 [1 0 0 1 -1 0] blend 0 alpha 89 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"
         "fill [3 0 0 2 -2 -1] blend 0 alpha 89 tint 123456 source - clip 0,0 40x30\n"},
        {"outside the target, and across its edge",
         [&] {
             auto root = std::make_shared<Sprite>();
             root->addChild(picture(-10, 5));
             root->addChild(picture(40, 3));
             // An upright picture is put on whole pixels: 0.4 - 2 = -1.6 becomes -2, and 28.6 - 1
             // = 27.6 becomes 28. The first one ends at -8, left of the target, and leaves no
             // item.
             root->addChild(picture(0.4, 28.6));
             return NodePtr(root);
         },
         "4x4:7270c33219086855 r16 [1 0 0 1 38 2] blend 0 alpha 255 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [1 0 0 1 -2 28] blend 0 alpha 255 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"},
        {"leaves, each a sprite and its picture: off the target, on it by a pixel, and turned about a corner",
         [&] {
             auto root = std::make_shared<Sprite>();
             const auto leaf = [&](double x, double y, double degrees) {
                 auto sprite = root->emplaceChild<Sprite>();
                 sprite->setPosition(x, y);
                 sprite->setRotationDegrees(degrees);
                 sprite->addChild(picture(-2, -2));
             };
             leaf(-20, 5, 10);
             // This leaf's picture starts at 43.4 - 2 - 2 = 39.4, rounded to 39, the last column
             // of the target. The next one starts at 39.6, rounded to 40, and is off. The leaf at
             // (-0.6, -0.6), turned by 45 degrees, reaches x = 0.23 with its corner, short of the
             // first pixel's centre at 0.5, so it leaves no item either.
             leaf(43.4, 10, 0);
             leaf(43.6, 12, 0);
             leaf(10, -1.4, 0);
             leaf(-0.6, -0.6, 45);
             leaf(1, 2, 45);
             leaf(50, 40, 30);
             return NodePtr(root);
         },
         "4x4:7270c33219086855 r16 [1 0 0 1 39 7] blend 0 alpha 255 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [0.7071067811865476 0.7071067811865475 -0.7071067811865475 0.7071067811865476 "
         "-1.0000000000000002 -1.8284271247461898] blend 0 alpha 255 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"},
        {"blend mode none below a sprite",
         [&] {
             auto root = std::make_shared<Sprite>();
             auto layer = root->emplaceChild<Sprite>();
             // The mode reaches the picture inside the layer, recorded as blend 1, but not the
             // layer's sibling, which stays at 0.
             layer->setBlendMode("none");
             layer->addChild(picture(4, 4));
             root->addChild(picture(8, 8));
             return NodePtr(root);
         },
         "4x4:7270c33219086855 r16 [1 0 0 1 2 3] blend 1 alpha 255 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [1 0 0 1 6 7] blend 0 alpha 255 tint ffffff source 0,0 4x4 clip 0,0 40x30\n"},
        {"an upright mask, a turned one and a picture mask",
         [&] {
             auto root = std::make_shared<Sprite>();
             // An upright rectangle as mask only narrows the clip: its place (4, 3) less the
             // target's corner (2, 1) gives 2,2 at 3x2, and the picture's own bitmap is still
             // drawn. The turned mask and the picture mask cannot be written as a clip, so each
             // gives an item with a new 3x3 bitmap, already cut to shape.
             auto upright = root->emplaceChild<Shape>(3, 2, Rgb(1));
             upright->setPosition(4, 3);
             placed(*root, 3, 2)->setMask(upright);
             auto turned = root->emplaceChild<Shape>(3, 3, Rgb(1));
             turned->setRotationDegrees(45);
             turned->setPosition(12, 2);
             placed(*root, 11, 3)->setMask(turned);
             auto shaped = picture(20, 2);
             root->addChild(shaped);
             placed(*root, 21, 3)->setMask(shaped);
             return NodePtr(root);
         },
         "4x4:7270c33219086855 r16 [1 0 0 1 1 1] blend 0 alpha 255 tint ffffff source 0,0 4x4 clip 2,2 3x2\n"
         "3x3:563c8751ac60398a r0 [1 0 0 1 9 2] blend 0 alpha 255 tint ffffff source 0,0 3x3 clip 8,1 4x4\n"
         "3x3:563c5e78c15ff3df r0 [1 0 0 1 19 2] blend 0 alpha 255 tint ffffff source 0,0 3x3 clip 18,1 4x4\n"},
        {"filters, and a nine-slice stretched by its parent",
         [&] {
             auto root = std::make_shared<Sprite>();
             // The glow reaches one pixel out on each side, so the item has a bitmap of 6x6 that
             // starts one pixel up and left of the picture, at 2,3 in place of 3,4.
             placed(*root, 5, 5)->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 2, 1)});
             auto panel = root->emplaceChild<Sprite>();
             panel->setScale(1.5);
             // On the target the panel starts at 1,14 and is 14.25 × 9, drawn as 14 × 9. Its
             // corners stay one pixel in size although the parent scales by 1.5. The two middle
             // columns are stretched by 6 to the remaining 12 pixels, and the two middle rows by
             // 3.5 to the remaining 7, which makes nine items.
             panel->emplaceChild<NineSlice>(Texture(art), Insets{1, 1, 1, 1}, 9.5, 6)->setPosition(2, 10);
             return NodePtr(root);
         },
         "6x6:954b8337d4e729b5 r0 [1 0 0 1 2 3] blend 0 alpha 255 tint ffffff source 0,0 6x6 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [1 0 0 1 1 14] blend 0 alpha 255 tint ffffff source 0,0 1x1 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [6 0 0 1 2 14] blend 0 alpha 255 tint ffffff source 1,0 2x1 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [1 0 0 1 14 14] blend 0 alpha 255 tint ffffff source 3,0 1x1 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [1 0 0 3.5000000000000004 1 15] blend 0 alpha 255 tint ffffff source 0,1 1x2 clip "
         "0,0 40x30\n"
         "4x4:7270c33219086855 r16 [6 0 0 3.5000000000000004 2 15] blend 0 alpha 255 tint ffffff source 1,1 2x2 clip "
         "0,0 40x30\n"
         "4x4:7270c33219086855 r16 [1 0 0 3.5000000000000004 14 15] blend 0 alpha 255 tint ffffff source 3,1 1x2 clip "
         "0,0 40x30\n"
         "4x4:7270c33219086855 r16 [1 0 0 1 1 22] blend 0 alpha 255 tint ffffff source 0,3 1x1 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [6 0 0 1 2 22] blend 0 alpha 255 tint ffffff source 1,3 2x1 clip 0,0 40x30\n"
         "4x4:7270c33219086855 r16 [1 0 0 1 14 22] blend 0 alpha 255 tint ffffff source 3,3 1x1 clip 0,0 40x30\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::DrawListText text;
        // Below a plain sprite, since the painter leaves out the own position and alpha of the node it is given.
        Sprite top;
        top.addChild(c.tree());
        // Twice, since a node that added nothing is asked first, the next time, whether it lies off the target.
        for (int time = 0; time < 2; ++time) {
            DrawList list;
            Painter::record(top, Matrix::translation(-2, -1), {0, 0, 40, 30}, list);
            EXPECT_EQ(text(list), c.items) << "time " << time;
        }
    }
}

TEST(Painter, RecordsALeafThatComesBackOntoTheTarget) {
    // A node that added nothing is asked, the next time, whether it still lies off: what changed since must count.
    Sprite top;
    const auto leaf = top.emplaceChild<Sprite>();
    const auto picture = leaf->emplaceChild<Picture>(bitmapOf("ab/cd"));
    const auto recorded = [&] {
        DrawList list;
        Painter::record(top, {}, {0, 0, 10, 10}, list);
        return list;
    };
    leaf->setPosition(-5, 1);
    EXPECT_TRUE(recorded().empty());
    // Asked twice on purpose: the second time the answer comes from what was noted about the leaf,
    // and that note must not outlive the changes below.
    EXPECT_TRUE(recorded().empty());

    // The picture grows from 2 to 8 pixels wide, so from x = -5 it now reaches 3. Only the picture
    // changed, not the leaf, whose note has to go all the same.
    picture->setTexture(bitmapOf("abcdefgh/abcdefgh"));
    DrawList list = recorded();
    ASSERT_EQ(list.size(), 1U) << "grown onto the target";
    EXPECT_EQ(list[0].transform, Matrix::translation(-5, 1));

    leaf->setX(-50);
    EXPECT_TRUE(recorded().empty());
    // At x = -50 a shape 60 wide ends at 10, across the whole target, while the picture beside it
    // still lies off and adds no item.
    leaf->emplaceChild<Shape>(60, 1, Rgb(1));
    list = recorded();
    ASSERT_EQ(list.size(), 1U) << "a child come in that reaches the target";
    EXPECT_EQ(list[0].transform, (Matrix{60, 0, 0, 1, -50, 1}));

    leaf->removeChildAt(1);
    EXPECT_TRUE(recorded().empty());
    // Turned a quarter about (3, 0), the picture of 8 × 2 covers x 1 to 3 and y 0 to 8. The
    // position is set after the turn, and both have to count.
    leaf->setRotationDegrees(90);
    leaf->setPosition(3, 0);
    list = recorded();
    ASSERT_EQ(list.size(), 1U) << "turned onto the target";
}

TEST(Screen, RedrawsOnlyWhatChanged) {
    Stage stage(400, 300);
    const BitmapPtr bitmap = bitmapOf("ab/cd");
    const auto picture = stage.scene().emplaceChild<Picture>(bitmap);
    picture->setPosition(10, 20);
    const auto far = stage.scene().emplaceChild<Picture>(bitmapOf("ab/cd"));
    far->setPosition(300, 250);
    // Its glow gives a bitmap made by the painter. As nothing about the shape changes, it must add
    // no damage to the updates that follow.
    stage.emplaceChild<Shape>(5, 5, WHITE)->setFilters({std::make_shared<GlowFilter>()});
    using Rects = std::vector<PixelRect>;
    Screen screen;
    EXPECT_EQ(screen.update(stage), (Rects{{0, 0, 400, 300}}));
    // Nothing has changed since the first update, which covered the whole stage, so there is
    // nothing to redraw.
    EXPECT_TRUE(screen.update(stage).empty());
    picture->setX(13);
    EXPECT_EQ(screen.update(stage), (Rects{{10, 20, 5, 2}})) << "where it was and where it is, as one";
    // One pixel was edited, but the damage is the whole picture where it lies now, at x = 13.
    bitmap->setPixel(0, 0, 0);
    EXPECT_EQ(screen.update(stage), (Rects{{13, 20, 2, 2}}));
    picture->setX(10);
    far->setX(302);
    EXPECT_EQ(screen.update(stage), (Rects{{10, 20, 5, 2}, {300, 250, 4, 2}})) << "far apart, kept apart";
    picture->setVisible(false);
    EXPECT_EQ(screen.update(stage), (Rects{{10, 20, 2, 2}})) << "an item gone shifts no other";
    // The new picture goes to the end first and then below all others before the next update. The
    // items after it move up by one place in the list, and must still be known as unchanged.
    stage.scene().addChildAt(stage.scene().emplaceChild<Picture>(bitmapOf("a")), 0);
    EXPECT_EQ(screen.update(stage), (Rects{{0, 0, 1, 1}})) << "an item come in shifts no other";
}

TEST(Screen, MergesDamageOnlyWhereThatIsCheaper) {
    std::vector<PixelRect> tiles;
    for (int i = 0; i < 400; ++i) {
        // Twenty rows of twenty tiles, each 10 × 10, which together fill 200 × 200 without a gap.
        tiles.push_back({i % 20 * 10, i / 20 * 10, 10, 10});
    }
    struct Case {
        const char* name;
        std::vector<PixelRect> rects;
        std::vector<PixelRect> merged;
    };
    // The near pair as one has 63 × 30 = 1890 pixels, 90 more than the two apart, and that is
    // below the 100 given for a rectangle. In the chain the first two would add 300 pixels; it
    // takes the third, which lies between them and adds 100 at each step, to make all of them one.
    const Case cases[] = {
        {"far apart", {{0, 0, 10, 10}, {500, 500, 10, 10}}, {{0, 0, 10, 10}, {500, 500, 10, 10}}},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"within another", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
        {"near: the gap costs less than a rectangle", {{0, 0, 30, 30}, {33, 0, 30, 30}}, {{0, 0, 63, 30}}},
        {"a chain, merged in turn", {{0, 0, 10, 10}, {40, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 50, 10}}},
        {"empty ones left out", {{0, 0, 0, 10}, {5, 5, 10, 0}}, {}},
        {"everything moved: tiles of the whole", tiles, {{0, 0, 200, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mergeDamage(c.rects, 100), c.merged);
    }
}

TEST(Screen, PartialRedrawsAddUpToAWholeOne) {
    Stage stage(32, 32);
    for (int i = 0; i < 6; ++i) {
        stage.emplaceChild<Picture>(bitmapOf("ab.c/d.ef/ghi."), i % 2 == 0);
    }
    stage.childAt(0)->setFilters({std::make_shared<GlowFilter>()});
    Screen screen;
    for (int change = 0; change < 300; ++change) {
        // The changes pile up: one screen lives through all 300, while `fresh` draws each state
        // from nothing. An error left in the kept frame would therefore show even if it arose
        // several changes earlier.
        Node& node = *stage.childAt(int(Random::next() * 6));
        node.setPosition(Random::next() * 32, Random::next() * 32);
        // Scales from -4 to 4 give mirrored pictures as well as some shrunk to almost nothing, and
        // the alpha below goes up to 2, beyond the fully opaque 1.
        node.setScale(Random::next() * 8 - 4);
        node.setRotation(change % 2 * Random::next());
        node.setAlpha(Random::next() * 2);
        node.setVisible(change % 5 != 0);
        stage.setChildIndex(node, change % 6);

        Screen fresh;
        fresh.update(stage);
        screen.update(stage);
        ASSERT_TRUE(std::equal(fresh.frame().row(0), fresh.frame().row(32), screen.frame().row(0))) << change;
    }
}

TEST(DrawItem, HidesAnAreaOnlyWhereItLeavesEveryPixelOpaque) {
    const auto opaque = std::make_shared<Bitmap>(10, 10, 0xFF336699);
    const auto holed = std::make_shared<Bitmap>(10, 10, 0xFF336699);
    holed->setPixel(9, 9, 0);
    const PixelRect screen{0, 0, 100, 100};
    const auto picture = [&](const BitmapPtr& bitmap, const Matrix& transform, DrawOptions options = {}) {
        // A case that names no source draws the whole bitmap, and one that names no clip is cut
        // only by the 100 × 100 screen.
        options.source = options.source.value_or(bitmap->rect());
        options.clip = options.clip.value_or(screen);
        return DrawItem{bitmap, bitmap->revision(), transform, options};
    };
    const Matrix doubled = Matrix::scaling(2, 2).then(Matrix::translation(10, 10)); // Covers 10 to 30.
    struct Case {
        const char* name;
        DrawItem item;
        PixelRect area;
        bool hides;
    };
    // A picture is judged by all that its source covers, not by the part over the area: the clear
    // pixel at (9, 9) is drawn at 28 to 30, yet the area at 11 to 13 does not count as hidden.
    // With the source cut to 5 × 5 that pixel is left out and the answer turns. A picture must
    // also reach beyond the area on each side, while an opaque fill hides right up to its edges.
    const Case cases[] = {
        {"an opaque picture, inside", picture(opaque, doubled), {11, 11, 18, 18}, true},
        {"up to its edge, which may round either way", picture(opaque, doubled), {10, 11, 18, 18}, false},
        {"beyond it", picture(opaque, doubled), {25, 25, 10, 10}, false},
        {"one clear pixel in the picture", picture(holed, doubled), {11, 11, 2, 2}, false},
        {"only its opaque part drawn",
         picture(holed, doubled, {.source = PixelRect{0, 0, 5, 5}}),
         {11, 11, 8, 8},
         true},
        {"a source beyond the bitmap",
         picture(opaque, doubled, {.source = PixelRect{-1, 0, 11, 10}}),
         {13, 13, 4, 4},
         false},
        {"faded", picture(opaque, doubled, {.alpha = 254}), {11, 11, 18, 18}, false},
        {"tinted, which keeps the alpha", picture(opaque, doubled, {.tint = 0x808080}), {11, 11, 18, 18}, true},
        {"smoothed", picture(opaque, doubled, {.smooth = true}), {11, 11, 18, 18}, true},
        {"mirrored", picture(opaque, Matrix{-2, 0, 0, 2, 30, 10}), {11, 11, 18, 18}, true},
        {"turned", picture(opaque, Matrix::rotation(0.01).then(doubled)), {15, 15, 4, 4}, false},
        {"replacing", picture(opaque, doubled, {.blend = Blend::Replace}), {11, 11, 18, 18}, true},
        {"erasing", picture(opaque, doubled, {.blend = Blend::Erase}), {11, 11, 18, 18}, false},
        {"clipped short of the area",
         picture(opaque, doubled, {.clip = PixelRect{0, 0, 20, 100}}),
         {11, 11, 18, 18},
         false},
        {"an opaque fill, to its edges",
         {nullptr, 0, Matrix::mapping({0, 0, 1, 1}, {5, 5, 10, 10}), {.clip = screen}},
         {5, 5, 10, 10},
         true},
        {"a fill that is not opaque",
         {nullptr, 0, Matrix::mapping({0, 0, 1, 1}, {5, 5, 10, 10}), {.alpha = 128, .clip = screen}},
         {5, 5, 10, 10},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.hides(c.area), c.hides);
    }
    // A bitmap that changes is looked at again.
    const DrawItem cover = picture(opaque, doubled);
    ASSERT_TRUE(cover.hides({11, 11, 18, 18}));
    // The item itself is the same as before and only its bitmap has changed, so an answer
    // remembered from the first call must not be given again.
    opaque->setPixel(4, 4, 0x80FFFFFF);
    EXPECT_FALSE(cover.hides({11, 11, 18, 18}));
}

TEST(Screen, LeavesOutWhatOpaquePicturesHideAndDrawsTheSameFrame) {
    // Opaque pictures, some smoothed, some with a clear pixel, moved, scaled, mirrored and turned over one another;
    // every frame must be the one that drawing every item in turn gives.
    Stage stage(48, 40);
    for (int i = 0; i < 6; ++i) {
        // The largest factor is 6, and 6 × 0x2468AC still fits in 24 bits, so the product does not
        // spill into the alpha.
        const auto bitmap = std::make_shared<Bitmap>(6, 5, 0xFF000000 | Argb(0x2468AC * (i + 1)));
        if (i == 4) {
            // This one picture is not opaque throughout, so what lies under it must not be left
            // out.
            bitmap->setPixel(2, 2, 0x40FFFFFF);
        }
        stage.scene().emplaceChild<Picture>(bitmap, i % 3 == 0);
    }
    Random::seed(23);
    Screen screen;
    for (int change = 0; change < 400; ++change) {
        Node& node = *stage.scene().childAt(int(Random::next() * 6));
        node.setPosition(Random::next() * 48 - 8, Random::next() * 40 - 8);
        node.setScale(change % 7 == 0 ? -2 : 1 + Random::next() * 7);
        node.setRotation(change % 4 == 0 ? Random::next() * 90 : 0);
        node.setAlpha(change % 9 == 0 ? 0.5 : 1);
        stage.scene().setChildIndex(node, change % 6);

        const PixelRect whole{0, 0, 48, 40};
        // The list starts with a fill in the stage's colour over the whole frame, a unit square
        // scaled to 48 × 40, as the frame must be covered where no picture lies.
        DrawList list{{nullptr, 0, Matrix::scaling(48, 40), {.tint = stage.color(), .clip = whole}}};
        Painter::record(stage.scene(), {}, whole, list);
        Bitmap everyItem(48, 40);
        for (const DrawItem& item : list) {
            // Each item is drawn in turn, including those wholly covered by a later one. This is
            // the plain result that leaving out hidden items must not change.
            item.drawOn(everyItem, whole);
        }
        screen.update(stage);
        ASSERT_TRUE(std::equal(everyItem.row(0), everyItem.row(40), screen.frame().row(0))) << change;
    }
}

TEST(Screen, KeepsWhatLiesUnderTheMovingItemsOnlyWhileItStays) {
    // A scene as a match draws it: a doubled backdrop, part of which lets the stage's colour through, a doubled layer
    // clear at the top, one small picture among them, a turned leaf that falls over them all, and a fixed picture
    // above it. The leaf's fall leaves what lies under it kept; then one row's change reaches under it, and every
    // frame must still be the one that drawing every item gives.
    const auto patterned = [](int width, int height, auto alphaAt) {
        auto bitmap = std::make_shared<Bitmap>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bitmap->setPixel(x, y,
                                 Argb(alphaAt(x, y)) << 24 | (Argb(x * 37 + y * 11) * 2654435761U >> 8 & 0xFFFFFF));
            }
        }
        return bitmap;
    };
    struct Scene {
        Stage stage{200, 150}; // Tiles of the frame: 4 x 3, those of the last column and row cut short.
        std::shared_ptr<Picture> backdrop, layer, under, leaf, above;
        BitmapPtr underPixels;
    };
    const auto build = [&](Scene& scene) {
        Container& root = scene.stage.scene();
        // The left 20 columns, 40 on the stage once doubled, are partly clear, so a change of the
        // stage's colour shows through them.
        scene.backdrop = root.emplaceChild<Picture>(patterned(100, 75, [](int x, int) { return x < 20 ? 160 : 255; }));
        scene.backdrop->setScale(2);
        scene.underPixels = patterned(8, 6, [](int x, int) { return x * 32; });
        scene.under = root.emplaceChild<Picture>(scene.underPixels);
        scene.under->setPosition(60, 40);
        // Clear down to row 30, which is 60 on the stage, and in columns of alpha 0, 127 and 254
        // below that.
        scene.layer =
            root.emplaceChild<Picture>(patterned(100, 75, [](int x, int y) { return y < 30 ? 0 : x % 3 * 127; }));
        scene.layer->setScale(2);
        scene.leaf = root.emplaceChild<Picture>(patterned(7, 5, [](int x, int y) { return (x + y) % 4 * 85; }), true);
        scene.leaf->setScale(2);
        scene.above = root.emplaceChild<Picture>(patterned(10, 10, [](int, int y) { return y * 25; }));
        scene.above->setPosition(70, 30);
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    // The changes reach what was kept in different ways: an item moves, is edited, comes or goes,
    // up to the very first in the list. Tiles are 64 pixels wide, so 250 still takes four columns,
    // where the last only gets wider, while 260 needs a fifth.
    const Case cases[] = {
        {"a picture under the leaf moves", [](Scene& s) { s.under->setPosition(61, 40); }},
        {"its pixels change", [](Scene& s) { s.underPixels->setPixel(3, 3, 0xFF00FF00); }},
        {"one comes in under the leaf",
         [&](Scene& s) {
             // Index 2 puts the new picture between `under` and `layer`, so the items from the
             // layer on move up in the list.
             s.stage.scene().addChildAt(std::make_shared<Picture>(patterned(6, 6, [](int, int) { return 200; })), 2);
         }},
        {"one goes", [](Scene& s) { s.stage.scene().removeChild(*s.layer); }},
        {"the stage's colour, the first thing drawn, changes", [](Scene& s) { s.stage.setColor(0x123456); }},
        {"the first picture goes", [](Scene& s) { s.stage.scene().removeChild(*s.backdrop); }},
        {"the stage grows within the same tiles", [](Scene& s) { s.stage.resize(250, 150); }},
        {"the stage grows by a column of tiles", [](Scene& s) { s.stage.resize(260, 150); }},
    };
    // Each case in a function of its own, so that a failing frame ends only its case.
    const auto play = [&](const Case& c) {
        // A new scene and a new screen for each case, so that neither the change nor anything kept
        // carries over to the next.
        Scene scene;
        build(scene);
        Screen screen;
        for (int frame = 0; frame < 18; ++frame) {
            scene.leaf->setPosition(10 + frame * 17, 8 + frame * 4);
            scene.leaf->setRotation(frame * 0.3);
            // Twelve frames come first, in which only the leaf moves and what lies under it can be
            // kept. The frames after this one must be right too, so that nothing old comes back
            // later.
            if (frame == 12) {
                c.change(scene);
            }
            screen.update(scene.stage);
            Screen whole;
            whole.update(scene.stage);
            ASSERT_EQ(screen.frame().rect(), whole.frame().rect());
            ASSERT_TRUE(
                std::equal(whole.frame().row(0), whole.frame().row(whole.frame().height()), screen.frame().row(0)))
                << "frame " << frame;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c);
    }
}

TEST(Screen, GivesUpTheTilesOfARectangleThatFindsTooFew) {
    // Twenty-five pictures, each over three tiles of a 960 x 640 stage and far from the others, all move: they ask
    // for more tiles than are kept, so one rectangle takes the last of them and finds none for the rest of its
    // squares. Then each goes back alone, and every frame must be the one that drawing every item gives.
    Stage stage(960, 640);
    Container& root = stage.scene();
    const auto patterned = [](int width, int height, Argb alpha) {
        auto bitmap = std::make_shared<Bitmap>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bitmap->setPixel(x, y, (x + y) % 3 == 0 ? alpha << 24 | Argb(x * 40503 + y * 9973) % 0x1000000 : 0);
            }
        }
        return bitmap;
    };
    root.emplaceChild<Picture>(std::make_shared<Bitmap>(480, 320, 0xFF305070))->setScale(2);
    root.emplaceChild<Picture>(patterned(480, 320, 255))->setScale(2);
    std::vector<PicturePtr> pictures;
    for (int row = 0; row < 10; row += 2) {
        for (int column = 1; column < 15; column += 3) {
            // The reference points into the vector, so it holds only until the next
            // `emplace_back`, and the position is set before that.
            const PicturePtr& picture = pictures.emplace_back(root.emplaceChild<Picture>(patterned(83, 20, 200)));
            // The first picture runs from x = 54 to 137 and so touches the tiles that start at 0,
            // 64 and 128. With three columns from one picture to the next and every second row
            // left empty, no two share a tile, and the 25 of them ask for 75.
            picture->setPosition(column * 64 - 10, row * 64 + 20);
        }
    }
    Screen screen;
    const auto drawAndCompare = [&](int frame) {
        screen.update(stage);
        Screen whole;
        whole.update(stage);
        ASSERT_TRUE(std::equal(whole.frame().row(0), whole.frame().row(whole.frame().height()), screen.frame().row(0)))
            << "frame " << frame;
    };
    drawAndCompare(0);
    drawAndCompare(1); // What lies under the pictures is kept from here.
    for (const PicturePtr& picture : pictures) {
        // The move is small enough that each picture stays on its three tiles, so the number asked
        // for is known, and its old and new place make one rectangle.
        picture->setPosition(picture->x() + 3, picture->y() + 2);
    }
    drawAndCompare(2);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Only one picture moves in each of these frames. Its rectangle may find tiles that were
        // kept for it, tiles taken by another, or none, and each way has to give the same frame.
        pictures[i]->setPosition(pictures[i]->x() - 3, pictures[i]->y() - 2);
        drawAndCompare(int(i) + 3);
    }
}

TEST(Screen, DrawsEveryFrameOfAChangingSceneAsAWholeRedraw) {
    // Layers of pictures changed at random frame after frame: moved, turned, their pixels edited in place, fading,
    // replacing what lies under them, coming and going, low in the list as well as high, with the stage resized and the
    // canvas replaced now and then. On the small stage every tile can be kept; on the large one, when all the small
    // pictures move at once, they ask for more tiles than are kept.
    struct Case {
        int width;
        int height;
        int pictures;
        int frames;
    };
    const Case cases[] = {{300, 200, 8, 160}, {960, 640, 60, 100}};
    const auto randomBitmap = [](int width, int height, bool clearParts) {
        auto bitmap = std::make_shared<Bitmap>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // One of the alphas 0, 85, 170 and 255, so about a quarter of the pixels are clear
                // and a quarter opaque.
                const Argb alpha = clearParts ? Argb(Random::next() * 4) * 85 : 255;
                bitmap->setPixel(x, y, alpha << 24 | Argb(Random::next() * 0x1000000));
            }
        }
        return bitmap;
    };
    const auto within = [](double n) { return int(Random::next() * n); };
    Random::seed(1919);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Stage stage(c.width, c.height);
        Container& root = stage.scene();
        // The two lowest, which are kept the most, are among those edited.
        std::vector<BitmapPtr> bitmaps{randomBitmap(c.width / 2, c.height / 2, false),
                                       randomBitmap(c.width / 2, c.height / 2, true)};
        root.emplaceChild<Picture>(bitmaps[0])->setScale(2);
        root.emplaceChild<Picture>(bitmaps[1])->setScale(2);
        const auto addPicture = [&](int index) {
            // The bitmap stays in this list after its picture has been removed, so a later edit
            // may hit one that is no longer drawn, which must change nothing in the frame.
            const BitmapPtr& bitmap = bitmaps.emplace_back(randomBitmap(3 + within(20), 3 + within(20), true));
            auto picture = std::make_shared<Picture>(bitmap, Random::next() < 0.5);
            picture->setPosition(within(c.width), within(c.height));
            picture->setScale(0.5 + Random::next() * 2.5);
            picture->setRotation(Random::next() < 0.5 ? Random::next() * 6.3 : 0);
            root.addChildAt(std::move(picture), index);
        };
        for (int i = 0; i < c.pictures; ++i) {
            addPicture(root.numChildren());
        }
        Screen screen;
        BitmapPtr canvas;
        // Holds the pictures that a gust moved, as owning pointers: one that is removed in the
        // same frame stays alive until its turn to go back, and moving it then shows nowhere.
        std::vector<NodePtr> goingBack;
        for (int frame = 0; frame < c.frames; ++frame) {
            int changes = 1 + within(c.pictures / 4 + 2);
            if (frame % 25 == 5) {
                // A gust: every picture above the two lowest moves at once, over more tiles than are kept. Then each
                // goes back alone, in a frame of its own, whose rectangle finds what tiles the gust left.
                for (int i = 2; i < root.numChildren(); ++i) {
                    Node& node = *root.childAt(i);
                    node.setPosition(node.x() + 3, node.y() + 2);
                    // If a gust comes before the last one is worked off, the pictures are moved
                    // once more and noted once more. One picture can then be in the list twice and
                    // takes two steps to get back.
                    goingBack.push_back(root.childAt(i));
                }
            } else if (!goingBack.empty()) {
                goingBack.back()->setPosition(goingBack.back()->x() - 3, goingBack.back()->y() - 2);
                goingBack.pop_back();
                // No other change is made in such a frame, so the damage comes from that one
                // picture alone.
                changes = 0;
            }
            for (int k = 0; k < changes; ++k) {
                // Mostly among the upper layers, so that much of the list stays from frame to frame.
                const int index = Random::next() < 0.2
                                      ? within(root.numChildren())
                                      : root.numChildren() - 1 - within(std::min(4, root.numChildren()));
                Node& node = *root.childAt(index);
                const double what = Random::next();
                if (what < 0.4) {
                    node.setPosition(node.x() + within(9) - 4, node.y() + within(9) - 4);
                } else if (what < 0.5) {
                    node.setRotation(node.rotation() + 0.1);
                } else if (what < 0.65) {
                    const BitmapPtr& bitmap = bitmaps[std::size_t(within(double(bitmaps.size())))];
                    // The new value has a random alpha as well, so an edit can put a clear spot
                    // into a picture that was opaque until then, also into the lowest one.
                    bitmap->setPixel(within(bitmap->width()), within(bitmap->height()),
                                     Argb(Random::next() * 0x100000000));
                } else if (what < 0.75) {
                    node.setAlpha(Random::next());
                } else if (what < 0.78) {
                    node.setVisible(!node.visible());
                } else if (what < 0.8) {
                    node.setBlendMode(node.blendMode() == Node::BLEND_NONE ? Node::BLEND_NORMAL : Node::BLEND_NONE);
                } else if (what < 0.9 && root.numChildren() > 3) {
                    // The index is kept at 1 or more here and for new pictures below, so the
                    // lowest picture stays at the bottom throughout. With three children or fewer
                    // nothing is removed, and a picture is added instead.
                    root.removeChildAt(std::max(index, 1));
                } else {
                    addPicture(std::max(index, 1));
                }
            }
            // Now and then, though not while the pictures go back, the stage is resized or its colour changes, and the
            // window's surface is replaced by another of the same size, holding anything, which may replace another.
            if (goingBack.empty() && frame % 40 == 39) {
                stage.resize(c.width - within(70), c.height - within(70));
            }
            if (goingBack.empty() && frame % 25 == 24) {
                stage.setColor(Rgb(Random::next() * 0x1000000));
            }
            if (goingBack.empty() && (frame % 30 == 10 || frame % 30 == 15)) {
                // Filled with one bright colour, so any part that the screen wrongly takes as
                // already drawn shows up in the comparison.
                canvas = std::make_shared<Bitmap>(stage.stageWidth(), stage.stageHeight(), 0xFF00FF00);
            } else if (goingBack.empty() && frame % 30 == 20) {
                canvas = nullptr;
            }
            screen.update(stage, canvas);
            // Compared with a screen that has neither a canvas nor anything kept, so the frame
            // must not depend on the surface it was drawn on.
            Screen whole;
            whole.update(stage);
            ASSERT_EQ(screen.frame().rect(), whole.frame().rect()) << "frame " << frame;
            ASSERT_TRUE(
                std::equal(whole.frame().row(0), whole.frame().row(whole.frame().height()), screen.frame().row(0)))
                << "frame " << frame;
        }
    }
}

} // namespace
} // namespace tamblor::platform
