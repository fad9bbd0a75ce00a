/*
 * Draws the same SVG text twice, through SDL_image and through SvgPicture, and expects identical
 * RGBA bytes for several counts of bands. sdlImage makes the reference and ours the candidate,
 * both as a Raster; difference turns the pair into a string that is empty on equality, so a failed
 * EXPECT_EQ prints where they part. The comparison runs over the SVG files of the assets and over
 * small hand-written pictures. The last two tests cover the messages and size limits of refusals,
 * and a sprite whose text does not parse.
 */
#include "platform/images/svg_raster.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/images/image.hpp"
#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace platform {
namespace {

// An empty Raster, 0 x 0 with no pixels, stands for failure on either side. Two failures would
// therefore compare as equal, which is why the tests assert that the reference has pixels before
// comparing.
struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, tightly packed
};

// Read as binary, so both rasterisers get the file's exact bytes. A file that cannot be opened
// gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game rasterised with before: SDL_image's own call.
Raster sdlImage(const std::string& svg, int width, int height) {
    // The stream reads svg's bytes in place, so svg must outlive it. The load call leaves the
    // stream open, hence the close here whether or not a surface came back.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    Raster raster;
    if (!surface)
        return raster;
    // The rows below are copied as they are, which gives R, G, B, A only for this format on a
    // little-endian machine.
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ABGR8888);
    // The size comes from the surface, not from the arguments: a side asked for as 0 is derived
    // from the other one.
    raster.width = surface->w;
    raster.height = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        // Rows start pitch bytes apart, which may be more than width * 4. Copying just width * 4
        // bytes of each drops the padding, so the result lines up with the gapless buffer of ours.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        raster.pixels.insert(raster.pixels.end(), row, row + surface->w * 4);
    }
    SDL_FreeSurface(surface);
    return raster;
}

// Parses, settles the size, allocates, then draws: the buffer cannot be made before rasterSize has
// answered. A refusal at either step returns an empty Raster and drops the error text, so
// difference reports it as "size 0 x 0".
Raster ours(const std::string& svg, int width, int height, int bands = 0) {
    std::string error;
    const auto picture = SvgPicture::parse(svg, error);
    Raster raster;
    if (!picture)
        return raster;
    const auto size = picture->rasterSize(width, height, error);
    if (!size)
        return raster;
    raster.width = size->width;
    raster.height = size->height;
    // Filled with a pattern: every byte must be written.
    raster.pixels.assign(static_cast<std::size_t>(size->width) * size->height * 4, 0xA5);
    picture->rasterise(*size, raster.pixels.data(), static_cast<std::size_t>(size->width) * 4, bands);
    return raster;
}

// Where two rasters differ first, or "" when they are the same.
std::string difference(const Raster& want, const Raster& got) {
    // Sizes must be compared first: std::mismatch below gets no end for got and would read past a
    // shorter buffer.
    if (want.width != got.width || want.height != got.height)
        return "size " + std::to_string(got.width) + " x " + std::to_string(got.height) + ", not " +
               std::to_string(want.width) + " x " + std::to_string(want.height);
    const auto at = std::mismatch(want.pixels.begin(), want.pixels.end(), got.pixels.begin());
    if (at.first == want.pixels.end())
        return "";
    // With a width of 41, byte 1002 is in pixel 250, which is x = 250 % 41 = 4, y = 250 / 41 = 6,
    // channel 1002 % 4 = 2, blue.
    const auto i = static_cast<std::size_t>(at.first - want.pixels.begin());
    const std::size_t pixel = i / 4;
    std::size_t count = 0;
    // Counts bytes, not pixels: a pixel wrong in all four channels adds 4.
    for (std::size_t j = 0; j < want.pixels.size(); ++j) count += want.pixels[j] != got.pixels[j];
    return std::to_string(count) + " bytes differ, first at (" + std::to_string(pixel % want.width) + ", " +
           std::to_string(pixel / want.width) + ") channel " + std::to_string(i % 4) + ": " +
           std::to_string(*at.second) + ", not " + std::to_string(*at.first);
}

std::vector<std::filesystem::path> assetSvgs() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DH_SOURCE_ASSETS))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            found.push_back(entry.path());
    // Directory iteration has no set order; sorting makes failures come in the same order on each
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(SvgRaster, EveryAssetIsSdlImagesPictureByteForByte) {
    const auto svgs = assetSvgs();
    // Without this, a wrong or empty assets folder would pass with nothing compared.
    ASSERT_GT(svgs.size(), 200u);
    for (const auto& path : svgs) {
        const std::string svg = readFile(path);
        std::string error;
        const auto picture = SvgPicture::parse(svg, error);
        ASSERT_NE(picture, nullptr) << path << ": " << error;
        const auto natural = picture->rasterSize(0, 0, error);
        ASSERT_TRUE(natural) << path;
        const int w = natural->width, h = natural->height;
        struct Asked {
            int width, height;
        };
        // For a 100 x 100 picture these ask for 100 x 100, 151 x 151, 40 x 0 and 500 x 53: its own
        // size, an uneven enlargement, a reduction with the height left open, and a box far from
        // its proportions.
        for (const Asked asked : {Asked{w, h}, Asked{w * 3 / 2 + 1, h * 3 / 2 + 1}, Asked{w / 3 + 7, 0},
                                  Asked{w * 5, h / 2 + 3}}) {
            const Raster want = sdlImage(svg, asked.width, asked.height);
            ASSERT_FALSE(want.pixels.empty()) << path;
            for (const int bands : {0, 1, 2, 7, want.height + 3})
                EXPECT_EQ(difference(want, ours(svg, asked.width, asked.height, bands)), "")
                    << path << " at " << asked.width << " x " << asked.height << " in " << bands << " bands";
        }
    }
}

// Small pictures that reach the rasteriser's corners, each drawn in 1 band, 2, an odd number and more
// bands than rows.
TEST(SvgRaster, CornerCasesAreSdlImagesPictureInAnyNumberOfBands) {
    const auto picture = [](const std::string& body, const char* size = R"(width="41" height="37")") {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + size + ">" + body + "</svg>";
    };
    struct Case {
        const char* name;
        std::string svg;
    };
    // The raw strings carry the delimiter svg because some bodies contain a bracket followed by a
    // quote, as in url(#l)", which would end a plain raw string early.
    const Case cases[] = {
        {"no shapes", picture("")},
        {"only hidden shapes", picture(R"svg(<rect width="41" height="37" fill="red" display="none"/>)svg")},
        {"degenerate shapes",
         picture(
             R"svg(<rect width="0" height="10"/><path d="M5 5"/><path d="M3 3 L30 3"/>)svg"
             R"svg(<circle cx="9" cy="9" r="0"/><path d="M1 1 L20 20" stroke="blue" stroke-width="0.001"/>)svg")},
        // Two squares of one path meet at x = 10.3: where the whole-picture pass has their two edges
        // there in one order, a band that took them in the other would round that column differently.
        {"edges at the same x across bands",
         picture(
             R"svg(<path d="M0.5 0.5 H10.3 V36.5 H0.5 Z M10.3 0.5 H20.7 V36.5 H10.3 Z" fill="#208040"/>)svg"
             R"svg(<path d="M30.2 2 L40 35 L21 35 Z M30.2 2 L39 2 L40 35 Z" fill="#c02060"/>)svg")},
        {"slopes that meet and cross between bands",
         picture(R"svg(<path d="M2 1 L39 36 L39 1 L2 36 Z" fill="#4060ff" opacity="0.6"/>)svg"
                 R"svg(<path d="M20.5 0 L21.5 37 L20.5 37 L21.5 0 Z" fill-rule="evenodd"/>)svg")},
        {"strokes: dashed, round, square, mitred",
         picture(
             R"svg(<path d="M3 30 Q20 -10 38 30" fill="none" stroke="#000" stroke-width="3" stroke-dasharray="4 2 1"/>)svg"
             R"svg(<polyline points="4,4 20,18 36,4" fill="none" stroke="#f80" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>)svg"
             R"svg(<polyline points="4,34 20,22 36,34" fill="none" stroke="#08f" stroke-width="4" stroke-linejoin="miter" stroke-linecap="square"/>)svg")},
        {"gradients",
         picture(
             R"svg(<defs><linearGradient id="l" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f00"/>)svg"
             R"svg(<stop offset="1" stop-color="#00f" stop-opacity="0.3"/></linearGradient>)svg"
             R"svg(<radialGradient id="r"><stop offset="0.2" stop-color="#ff0"/><stop offset="1" stop-color="#0f0"/>)svg"
             R"svg(</radialGradient></defs><rect width="41" height="20" fill="url(#l)"/>)svg"
             R"svg(<ellipse cx="20" cy="26" rx="18" ry="10" fill="url(#r)" stroke="url(#l)"/>)svg")},
        {"shapes beyond every side",
         picture(R"svg(<rect x="-20" y="-20" width="30" height="90" fill="#123456"/>)svg"
                 R"svg(<circle cx="41" cy="37" r="15" fill="#abcdef" stroke="#000" stroke-width="8"/>)svg"
                 R"svg(<path d="M-1e6 18 L1e6 19 L1e6 20 Z"/>)svg")},
        {"a tall thin picture",
         picture(R"svg(<rect x="0.5" y="0.25" width="1" height="499" fill="#f0f"/>)svg",
                 R"svg(width="2" height="500")svg")},
    };
    // The 0 leaves the height to follow from the width, so the 2 x 500 picture at width 97 grows
    // to about 24250 rows.
    for (const Case& c : cases)
        for (const auto& [w, h] : {std::pair{41, 37}, std::pair{97, 0}, std::pair{13, 200}}) {
            const Raster want = sdlImage(c.svg, w, h);
            ASSERT_FALSE(want.pixels.empty()) << c.name << ": " << IMG_GetError();
            for (const int bands : {1, 2, 7, want.height + 5})
                EXPECT_EQ(difference(want, ours(c.svg, w, h, bands)), "")
                    << c.name << " at " << w << " x " << h << " in " << bands << " bands";
        }
}

// The refusals SDL_image gave, in its words. (Not asked of SDL_image itself here: it leaks the parsed
// picture when it refuses it.)
TEST(SvgRaster, WhatIsNoPictureIsRefusedWithAReason) {
    for (const char* text : {"", "not an svg", "<svg>", R"(<svg width="0" height="10"/>)",
                             R"(<svg width="-5" height="10"/>)", R"(<?xml version="1.0"?><nothing/>)"}) {
        // A fresh string for each text, so a message left by the previous refusal cannot satisfy
        // the check.
        std::string error;
        EXPECT_EQ(SvgPicture::parse(text, error), nullptr) << text;
        EXPECT_EQ(error, "Couldn't parse SVG image") << text;
    }
    // A side whose row of bytes would not fit in an int is refused before any memory is asked for.
    std::string error;
    const auto square = SvgPicture::parse(R"(<svg width="10" height="10"/>)", error);
    ASSERT_NE(square, nullptr);
    EXPECT_FALSE(square->rasterSize(1 << 30, 1 << 30, error));
    EXPECT_NE(error.find("is not one we make"), std::string::npos) << error;
    EXPECT_TRUE(square->rasterSize(1 << 20, 0, error));
    EXPECT_FALSE(square->rasterSize(1 << 29, 0, error)) << "2^29 pixels of four bytes are past an int";
    // (2^29 - 32) * 4 is 2147483520, which still fits in an int. Floats just below 2^29 are 32
    // apart, so the next one up is 2^29 itself, refused above.
    EXPECT_TRUE(square->rasterSize((1 << 29) - 32, 0, error)) << "the widest float side below it";
    // A raster is a picture: no side beyond kMaxImageSide.
    EXPECT_FALSE(rasteriseSvg(R"(<svg width="10" height="10"/>)", kMaxImageSide + 1, 0, error));
    EXPECT_NE(error.find("larger than a picture may be"), std::string::npos) << error;
}

TEST(SvgRaster, AnUnparsableSpriteIsLoggedAndDrawsNothing) {
    // The log is shared by the whole process; clearing it ensures that the message found at the
    // end was written during this test.
    Log::setEcho(false);
    Log::clear();
    std::string error;
    auto app = sdl::SdlApp::create({true, 64, 64, std::nullopt, "test"}, &error);
    ASSERT_NE(app, nullptr) << error;
    // Sized for the sprite, but the svg element is inside a comment, where the parser never looks.
    const auto sprite = Sprite::fromSvg("broken", R"(<!-- <svg width="10" height="10"> -->)");
    // The sprite is expected to exist although its text holds no picture: the failure shows in the
    // log, not as a null pointer.
    ASSERT_NE(sprite, nullptr);
    sdl::SdlRenderer& r = app->renderer();
    // Opaque black gives the pixel checked below a known value when nothing is drawn over it.
    r.clear({0, 0, 0, 1});
    r.drawSprite(*sprite, {0, 0, 32, 32}, {0, 0, 1, 1}, Color::white());
    const Image frame = r.readPixels({0, 0, 64, 64}, PixelFormat::RGB24);
    // The frame is read as RGB24, which stores no alpha, so the pixel is expected to report 255
    // for it.
    EXPECT_EQ(frame.pixel(10, 10), (Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(Log::contains(R"(Cannot rasterise sprite "broken": Couldn't parse SVG image)"));
}

}  // namespace
}  // namespace platform
