/*
 * Checks three ways to resize a picture: nearest pixel, bilinear blend and a mipmapped shrink that
 * averages. Rows and columns of a few grey levels pin down which source positions are sampled,
 * with results that can be worked out by hand. Larger pictures are compared with slow
 * floating-point references computed in the tests themselves. Bad sizes and malformed sources give
 * an empty picture from the copying forms and false from the in-place ones, which then leave the
 * picture as it was.
 */
#include "platform/images/image_rescale.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

constexpr PixelFormat kFormats[] = {PixelFormat::RGB24, PixelFormat::RGBA32, PixelFormat::BGRA32};

// A grey picture of one row (or one column) with the given levels.
Image line(const std::vector<int>& levels, bool vertical) {
    const int n = static_cast<int>(levels.size());
    Image image(vertical ? 1 : n, vertical ? n : 1, PixelFormat::RGB24);
    for (int i = 0; i < n; ++i) {
        // Levels must lie in 0 to 255, or the cast wraps them.
        const auto v = static_cast<std::uint8_t>(levels[static_cast<std::size_t>(i)]);
        image.setPixel(vertical ? 0 : i, vertical ? i : 0, {v, v, v, 255});
    }
    return image;
}

// Reads only red, row by row, which is enough for grey pictures and for the red ramp further down.
std::vector<int> levels(const Image& image) {
    std::vector<int> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.push_back(image.pixel(x, y).r);
    return out;
}

TEST(ImageRescaleTest, OutputHasExactlyTheAskedSizeAndFormat) {
    // Mixes shrinking, stretching and a change of one axis only, with single-pixel sources and
    // results as the extremes.
    const struct {
        int sw, sh, w, h;
        PixelFormat in, out;
    } cases[] = {
        {2568, 1080, 512, 256, PixelFormat::BGRA32, PixelFormat::RGB24},   // the room thumbnail
        {2568, 1080, 1024, 431, PixelFormat::BGRA32, PixelFormat::RGB24},  // the share picture
        {1, 1, 4, 4, PixelFormat::RGB24, PixelFormat::RGBA32},
        {3, 7, 10, 20, PixelFormat::RGBA32, PixelFormat::BGRA32},
        {1024, 768, 1024, 1024, PixelFormat::RGB24, PixelFormat::RGB24},  // the house preview
        {100, 1, 1, 1, PixelFormat::RGBA32, PixelFormat::RGBA32},
    };
    for (const auto& c : cases) {
        const Image source(c.sw, c.sh, c.in);
        for (const Image& out :
             {rescaleBilinear(source, c.w, c.h, c.out), rescaleNearest(source, c.w, c.h, c.out)}) {
            EXPECT_EQ(out.width, c.w) << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h;
            EXPECT_EQ(out.height, c.h) << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h;
            EXPECT_EQ(out.format, c.out);
            EXPECT_TRUE(out.wellFormed());
        }
    }
}

TEST(ImageRescaleTest, RefusesBadSizesAndPicturesWithoutTouchingThem) {
    const Image good = Image::filled(4, 4, PixelFormat::RGB24, {1, 2, 3, 255});
    Image malformed = good;
    // One byte short of what the width, height and format ask for, so the picture no longer counts
    // as well formed.
    malformed.pixels.pop_back();
    const struct {
        // The unnamed Image() in the table lives as long as the table does, because brace
        // initialisation binds it straight to this reference.
        const Image& source;
        int w, h;
    } cases[] = {
        {good, 0, 4}, {good, 4, -1}, {good, kMaxImageSide + 1, 4}, {Image(), 4, 4}, {malformed, 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(rescaleBilinear(c.source, c.w, c.h, PixelFormat::RGB24).empty()) << c.w << "x" << c.h;
        EXPECT_TRUE(rescaleNearest(c.source, c.w, c.h, PixelFormat::RGB24).empty()) << c.w << "x" << c.h;
        Image copy = c.source;
        EXPECT_FALSE(rescaleBilinearInPlace(copy, c.w, c.h));
        EXPECT_FALSE(rescaleNearestInPlace(copy, c.w, c.h));
        // A refused call must leave the caller's picture as it was, since there is no other copy
        // to go back to.
        EXPECT_EQ(copy.pixels, c.source.pixels);
        EXPECT_EQ(copy.width, c.source.width);
    }
}

TEST(ImageRescaleTest, AFlatColourStaysFlatBetweenEveryPairOfFormats) {
    const Rgba8 colour{200, 17, 90, 128};
    // Two shrinks and one slight stretch, 2568 x 1080 to 2600 x 1100.
    const int sizes[][2] = {{1024, 431}, {7, 3}, {2600, 1100}};
    for (const PixelFormat in : kFormats) {
        const Image source = Image::filled(2568, 1080, in, colour);
        for (const PixelFormat out : kFormats) {
            Rgba8 expected = colour;
            // RGB24 stores no alpha: it is lost when either side has that format and reads back as
            // 255. The 128 survives only between the two four-byte formats.
            if (in == PixelFormat::RGB24 || out == PixelFormat::RGB24)
                expected.a = 255;
            for (const auto& size : sizes) {
                for (const Image& result : {rescaleBilinear(source, size[0], size[1], out),
                                            rescaleNearest(source, size[0], size[1], out)}) {
                    const Image reference = Image::filled(size[0], size[1], out, expected);
                    // Compares whole buffers byte for byte, so blend weights that did not add up
                    // to exactly one would show as a level too low or too high.
                    ASSERT_EQ(result.pixels, reference.pixels)
                        << static_cast<int>(in) << " -> " << static_cast<int>(out) << " at " << size[0] << "x"
                        << size[1];
                }
            }
        }
    }
}

TEST(ImageRescaleTest, BilinearSamplesAtPixelCentresAndClampsAtTheEdges) {
    // Destination pixel i samples the source at (i + 0.5) * n / size - 0.5. From 4 to 8, pixel 1
    // samples at 0.25 and gets 0.25 * 64 = 16, while pixel 0 falls at -0.25 and is clamped to the
    // first level. Six levels shrunk to one are sampled at 2.5, halfway between 60 and 90, hence
    // 75.
    const struct {
        std::vector<int> source;
        int size;
        std::vector<int> expected;
    } cases[] = {
        // Upscale: destination centres fall a quarter pixel either side of source centres; the outer
        // ones lie beyond the edge centres and take the edge value.
        {{0, 64, 128, 192}, 8, {0, 16, 48, 80, 112, 144, 176, 192}},
        // Halving blends each pair equally.
        {{0, 32, 64, 96, 128, 160, 192, 224}, 4, {16, 80, 144, 208}},
        {{0, 30, 60, 90, 120, 150}, 1, {75}},
        {{10, 250}, 2, {10, 250}},
        {{77}, 5, {77, 77, 77, 77, 77}},
    };
    for (const auto& c : cases) {
        // The same levels run as a row and as a column, so both axes must follow the same
        // arithmetic.
        for (const bool vertical : {false, true}) {
            const Image source = line(c.source, vertical);
            const Image out =
                rescaleBilinear(source, vertical ? 1 : c.size, vertical ? c.size : 1, PixelFormat::RGB24);
            EXPECT_EQ(levels(out), c.expected) << (vertical ? "vertical" : "horizontal") << " to " << c.size;
        }
    }
}

TEST(ImageRescaleTest, BilinearBlendsTheFourNeighboursOfACentre) {
    Image source(2, 2, PixelFormat::RGBA32);
    source.setPixel(0, 0, {0, 0, 0, 0});
    source.setPixel(1, 0, {100, 0, 0, 40});
    source.setPixel(0, 1, {200, 0, 0, 80});
    source.setPixel(1, 1, {40, 0, 0, 240});
    // The middle of 3 x 3 maps to the point between all four source centres.
    const Image out = rescaleBilinear(source, 3, 3, PixelFormat::RGBA32);
    // Equal quarters: (0 + 100 + 200 + 40) / 4 = 85 for red and (0 + 40 + 80 + 240) / 4 = 90 for
    // alpha. Alpha is blended like a colour and does not weight the others.
    EXPECT_EQ(out.pixel(1, 1), (Rgba8{85, 0, 0, 90}));
    // The corners map to about -0.17 and 1.17 on both axes, so they are clamped to 0 and 1 and
    // take a single source pixel.
    EXPECT_EQ(out.pixel(0, 0), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(out.pixel(2, 2), (Rgba8{40, 0, 0, 240}));
}

// A large capture split over worker threads must match the formula everywhere, row bands included.
TEST(ImageRescaleTest, LargeDownscaleMatchesTheBilinearFormulaEverywhere) {
    // The casts wrap at 256, which gives ramps with sharp jumps and blocks of uneven levels, so
    // reading a wrong row or column shows as a large difference.
    Image source(2568, 1080, PixelFormat::BGRA32);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            source.setPixel(x, y,
                            {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3),
                             static_cast<std::uint8_t>(((x / 9) * 31) ^ ((y / 5) * 17)), 255});
    // The factors are about 2.508 across and 2.506 down; as neither is whole, the blend weights
    // keep changing over the picture.
    const int w = 1024, h = 431;
    const Image out = rescaleBilinear(source, w, h, PixelFormat::RGB24);
    // Takes an unclamped source position and blends the four pixels around it in double precision.
    auto sample = [&](double fx, double fy, int channel) {
        auto clampTo = [](double v, int n) { return std::clamp(v, 0.0, n - 1.0); };
        const double sx = clampTo(fx, source.width), sy = clampTo(fy, source.height);
        // Clamping came first, so the value is not negative and the cast rounds down. At the last
        // column the fraction is 0, and the min below keeps the neighbour's index inside the
        // picture.
        const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
        const int x1 = std::min(x0 + 1, source.width - 1), y1 = std::min(y0 + 1, source.height - 1);
        const double ax = sx - x0, ay = sy - y0;
        auto at = [&](int x, int y) {
            const Rgba8 p = source.pixel(x, y);
            return static_cast<double>(channel == 0 ? p.r : channel == 1 ? p.g : p.b);
        };
        return (at(x0, y0) * (1 - ax) + at(x1, y0) * ax) * (1 - ay) +
               (at(x0, y1) * (1 - ax) + at(x1, y1) * ax) * ay;
    };
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Adding 0.5 turns the whole expression into double, so the division does not
            // truncate. For x = 0 the centre is 0.5 * 2568 / 1024 - 0.5, about 0.754.
            const double fx = (x + 0.5) * source.width / w - 0.5, fy = (y + 0.5) * source.height / h - 0.5;
            const Rgba8 p = out.pixel(x, y);
            const int got[] = {p.r, p.g, p.b};
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(got[c] - static_cast<int>(std::lround(sample(fx, fy, c)))));
        }
    // One level of slack leaves room for rounding in the rescaler's own arithmetic.
    EXPECT_LE(worst, 1) << "largest difference from the formula, in levels";
}

TEST(ImageRescaleTest, NearestTakesTheSourcePixelUnderEachCentre) {
    // Pixel i takes source index floor((i + 0.5) * n / size), without the half-pixel shift of the
    // bilinear form. From eight to four the centres are 1, 3, 5 and 7, each on a boundary between
    // two pixels; the later one wins, which gives 10, 30, 50 and 70.
    const struct {
        std::vector<int> source;
        int size;
        std::vector<int> expected;
    } cases[] = {
        {{0, 10, 20, 30, 40}, 2, {10, 30}},  // centres at 1.25 and 3.75
        {{0, 10}, 5, {0, 0, 10, 10, 10}},    // the middle centre lands exactly on 1.0
        {{0, 10, 20, 30, 40, 50, 60, 70}, 4, {10, 30, 50, 70}},
        {{5, 6, 7}, 3, {5, 6, 7}},
    };
    for (const auto& c : cases) {
        for (const bool vertical : {false, true}) {
            const Image out = rescaleNearest(line(c.source, vertical), vertical ? 1 : c.size,
                                             vertical ? c.size : 1, PixelFormat::BGRA32);
            EXPECT_EQ(levels(out), c.expected) << (vertical ? "vertical" : "horizontal") << " to " << c.size;
        }
    }
}

TEST(ImageRescaleTest, InPlaceFormsKeepTheFormatAndMatchTheCopyingOnes) {
    // Six by four becomes four by nine, so one call shrinks the width and stretches the height.
    // The levels below stay within a byte: the lowest alpha is 255 - 5 * 3 * 10 = 105.
    Image source(6, 4, PixelFormat::BGRA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            source.setPixel(x, y,
                            {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60), 9,
                             static_cast<std::uint8_t>(255 - x * y * 10)});
    // Each in-place call overwrites its picture, so both work on copies and the source stays for
    // the comparison.
    Image bilinear = source, nearest = source;
    ASSERT_TRUE(rescaleBilinearInPlace(bilinear, 4, 9));
    ASSERT_TRUE(rescaleNearestInPlace(nearest, 4, 9));
    EXPECT_EQ(bilinear.format, PixelFormat::BGRA32);
    EXPECT_EQ(bilinear.pixels, rescaleBilinear(source, 4, 9, PixelFormat::BGRA32).pixels);
    EXPECT_EQ(nearest.pixels, rescaleNearest(source, 4, 9, PixelFormat::BGRA32).pixels);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Peak signal-to-noise ratio of `a` against `b` over the colour channels, in dB.
double psnr(const Image& a, const Image& b) {
    // Expects both pictures to have the same size, as the loops take their limits from the first
    // one only.
    double squared = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
            // Subtracting two bytes is done in int, so a negative difference does not wrap before
            // it is squared.
            for (const auto& [u, v] : {std::pair{p.r, q.r}, std::pair{p.g, q.g}, std::pair{p.b, q.b}})
                squared += (u - v) * (u - v);
        }
    const double mse = squared / (3.0 * a.width * a.height);
    // Equal pictures would divide by zero, so they get a fixed 99. An error of one level
    // everywhere gives 10 * log10(65025), about 48 dB, and two levels give about 42.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST(ImageRescaleTest, MipmappedShrinkAveragesEveryPixelInsteadOfSkippingThem) {
    // One-pixel stripes of two colours: any shrink of five should give their mean everywhere.
    Image stripes(2560, 1080, PixelFormat::BGRA32);
    for (int y = 0; y < stripes.height; ++y)
        for (int x = 0; x < stripes.width; ++x)
            stripes.setPixel(x, y, (x + y) % 2 ? Rgba8{250, 40, 120, 255} : Rgba8{20, 200, 60, 255});
    // The midpoint of the two colours: (250 + 20) / 2 = 135, (40 + 200) / 2 = 120 and (120 + 60) /
    // 2 = 90.
    const Image mean = Image::filled(512, 256, PixelFormat::RGB24, {135, 120, 90, 255});
    const Image smooth = rescaleMipmapped(stripes, 512, 256, PixelFormat::RGB24);
    // Across, the centres fall at 5x + 2, exactly on a source column, so the blend sees one column
    // in five and the two colours stay apart.
    const Image skipping = rescaleBilinear(stripes, 512, 256, PixelFormat::RGB24);
    // A destination pixel covers 5 by about 4.2 source pixels, which need not hold both colours in
    // equal parts, so the limit is a close match and not equality. At 45 dB an error of one level
    // passes and one of two fails.
    EXPECT_GE(psnr(smooth, mean), 45);
    EXPECT_LT(psnr(skipping, mean), 30);
}

TEST(ImageRescaleTest, MipmappedIsBilinearUpToAHalving) {
    // Nine to five and five to three are factors of 1.8 and about 1.67. Both are below two, so the
    // result must equal the bilinear one byte for byte.
    Image source(9, 5, PixelFormat::RGB24);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x) source.setPixel(x, y, {static_cast<std::uint8_t>(x * 20), 0, 0, 255});
    EXPECT_EQ(rescaleMipmapped(source, 5, 3, PixelFormat::RGB24).pixels,
              rescaleBilinear(source, 5, 3, PixelFormat::RGB24).pixels);
    // Nine columns to three: each is the mean of its three (0 20 40, 60 80 100, 120 140 160), which the
    // bilinear blend alone (the middle column of each three) also gives on a ramp.
    EXPECT_EQ(levels(rescaleMipmapped(source, 3, 1, PixelFormat::RGB24)), (std::vector<int>{20, 80, 140}));
    EXPECT_TRUE(rescaleMipmapped(Image(), 4, 4, PixelFormat::RGB24).empty());
}

// The exact mean of `src` over each destination pixel's area, partly covered pixels by the part covered.
Image areaAverage(const Image& src, int w, int h) {
    // Destination d covers source positions d * from / to up to (d + 1) * from / to. The overlap
    // with pixel i is divided by that length, so the weights of one destination add up to 1. From
    // 5 to 2, destination 0 covers 0 to 2.5: pixels 0 and 1 weigh 0.4 each and pixel 2 weighs 0.2.
    auto weight = [](int i, int d, int from, int to) {  // how much of source pixel i destination d covers
        const double a = d * static_cast<double>(from) / to, b = (d + 1) * static_cast<double>(from) / to;
        // A pixel outside the covered stretch gives a negative overlap, which becomes 0.
        return std::max(0.0, std::min<double>(i + 1, b) - std::max<double>(i, a)) * to / from;
    };
    Image out(w, h, PixelFormat::RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum[3] = {};
            // Visits the whole source for each destination pixel, which is slow but simple, and
            // bearable only because the test picture is small.
            for (int sy = 0; sy < src.height; ++sy)
                for (int sx = 0; sx < src.width; ++sx) {
                    const double k = weight(sx, x, src.width, w) * weight(sy, y, src.height, h);
                    const Rgba8 p = src.pixel(sx, sy);
                    sum[0] += k * p.r, sum[1] += k * p.g, sum[2] += k * p.b;
                }
            // Adding 0.5 before the cast rounds to the nearest level instead of down.
            out.setPixel(x, y,
                         {static_cast<std::uint8_t>(sum[0] + 0.5), static_cast<std::uint8_t>(sum[1] + 0.5),
                          static_cast<std::uint8_t>(sum[2] + 0.5), 255});
        }
    return out;
}

TEST(ImageRescaleTest, MipmappedShrinkIsAnAreaAverageAtAnyScale) {
    // Noise, so that every source pixel's weight shows; shrinks by uneven factors on one axis or both.
    Image noise(97, 61, PixelFormat::BGRA32);
    // A fixed seed gives the same noise on each run with the same C library, so a failure can be
    // repeated.
    std::srand(7);
    // Alpha gets noise too. The reference ignores it, so a shrink that weighted colours by alpha
    // would not match.
    for (auto& byte : noise.pixels) byte = static_cast<std::uint8_t>(std::rand());
    // Two sizes keep one axis as it is. The others shrink by uneven factors, such as 97 / 31,
    // about 3.13, and 61 / 29, about 2.10.
    const struct { int w, h; } sizes[] = {{20, 12}, {9, 61}, {97, 7}, {31, 29}};
    for (const auto& [w, h] : sizes) {
        const Image reference = areaAverage(noise, w, h);
        const Image shrunk = rescaleMipmapped(noise, w, h, PixelFormat::RGB24);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba8 p = shrunk.pixel(x, y), q = reference.pixel(x, y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        EXPECT_LE(worst, 2) << w << " x " << h;
    }
}

}  // namespace
}  // namespace platform
