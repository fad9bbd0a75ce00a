/*
 * Checks the picture type that the rescalers work on: byte layout, size limits, access outside the
 * bounds and conversion between formats. Pixels are set and read as red, green, blue and alpha
 * whatever the order in memory, so only the first test looks at raw bytes. Width, height and
 * buffer are public and can stop agreeing, which is why access is also tested on a buffer that is
 * too short.
 */
#include "platform/images/image.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace platform {
namespace {

constexpr PixelFormat kFormats[] = {PixelFormat::RGB24, PixelFormat::RGBA32, PixelFormat::BGRA32};

TEST(ImageTest, PixelsSitInMemoryInTheirFormatsByteOrder) {
    const Rgba8 colour{10, 20, 30, 40};
    const struct {
        PixelFormat format;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {PixelFormat::RGB24, {10, 20, 30}},
        {PixelFormat::RGBA32, {10, 20, 30, 40}},
        {PixelFormat::BGRA32, {30, 20, 10, 40}},
    };
    for (const auto& c : cases) {
        Image image(3, 2, c.format);
        image.setPixel(2, 1, colour);
        // Pixel (2, 1) is the last of a 3 x 2 picture, so the bytes from here to the end are that
        // pixel alone. This also shows that no padding follows it.
        const std::size_t at = static_cast<std::size_t>(image.stride()) + 2 * c.bytes.size();
        EXPECT_EQ(std::vector(image.pixels.begin() + at, image.pixels.end()), c.bytes);
        const Rgba8 expected = c.format == PixelFormat::RGB24 ? Rgba8{10, 20, 30, 255} : colour;
        EXPECT_EQ(image.pixel(2, 1), expected) << "format " << static_cast<int>(c.format);
    }
}

TEST(ImageTest, SidesOutsideTheLimitsMakeAnEmptyPicture) {
    for (const auto& [w, h] :
         {std::pair{0, 5}, {5, 0}, {-3, 4}, {kMaxImageSide + 1, 1}, {1, kMaxImageSide + 1}}) {
        const Image image(w, h, PixelFormat::RGBA32);
        EXPECT_TRUE(image.empty()) << w << " x " << h;
        // One bad side is enough to reset the picture: for 5 x 0 the width becomes 0 as well.
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_TRUE(image.wellFormed());
    }
    // The limit itself is still allowed; only one more is refused.
    EXPECT_EQ(Image(kMaxImageSide, 1, PixelFormat::RGB24).width, kMaxImageSide);
}

TEST(ImageTest, AccessOutsideThePictureOrItsBufferIsHarmless) {
    Image image = Image::filled(2, 2, PixelFormat::RGBA32, {1, 2, 3, 4});
    // One step past each of the four edges: the write is ignored and the read gives zeros, alpha
    // included.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        image.setPixel(x, y, {9, 9, 9, 9});
        EXPECT_EQ(image.pixel(x, y), (Rgba8{0, 0, 0, 0}));
    }
    EXPECT_EQ(image.pixels, Image::filled(2, 2, PixelFormat::RGBA32, {1, 2, 3, 4}).pixels);

    // The fields are public: a buffer shorter than its sizes must not be read or written past its end.
    image.pixels.resize(9);
    // The sizes ask for 16 bytes and pixel (1, 1) starts at byte 12, beyond the 9 that are left.
    EXPECT_FALSE(image.wellFormed());
    EXPECT_EQ(image.pixel(1, 1), (Rgba8{0, 0, 0, 0}));
    image.setPixel(1, 1, {9, 9, 9, 9});
    // A malformed source converts to an empty picture, not to a partly filled one.
    EXPECT_TRUE(image.converted(PixelFormat::RGB24).empty());
}

TEST(ImageTest, ConversionKeepsColoursBetweenEveryPairOfFormats) {
    // Red and blue differ in each colour, so swapped channels would show. The last has alpha 0,
    // yet its colour must come through unchanged.
    const Rgba8 colours[] = {{255, 0, 0, 255}, {0, 128, 0, 60}, {1, 2, 250, 0}};
    for (const PixelFormat from : kFormats) {
        Image source(3, 1, from);
        for (int x = 0; x < 3; ++x) source.setPixel(x, 0, colours[x]);
        for (const PixelFormat to : kFormats) {
            const Image out = source.converted(to);
            ASSERT_EQ(out.format, to);
            ASSERT_TRUE(out.wellFormed());
            ASSERT_EQ(std::tie(out.width, out.height), std::tie(source.width, source.height));
            for (int x = 0; x < 3; ++x) {
                Rgba8 expected = colours[x];
                if (from == PixelFormat::RGB24 || to == PixelFormat::RGB24)
                    expected.a = 255;
                EXPECT_EQ(out.pixel(x, 0), expected)
                    << "from " << static_cast<int>(from) << " to " << static_cast<int>(to) << " at " << x;
            }
        }
    }
}

}  // namespace
}  // namespace platform
