#include "platform/svg_raster.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace platform {
namespace {

struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, tightly packed
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game rasterised with before: SDL_image's own call.
Raster sdlImage(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    Raster raster;
    if (!surface)
        return raster;
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ABGR8888);
    raster.width = surface->w;
    raster.height = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        raster.pixels.insert(raster.pixels.end(), row, row + surface->w * 4);
    }
    SDL_FreeSurface(surface);
    return raster;
}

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
    if (want.width != got.width || want.height != got.height)
        return "size " + std::to_string(got.width) + " x " + std::to_string(got.height) + ", not " +
               std::to_string(want.width) + " x " + std::to_string(want.height);
    const auto at = std::mismatch(want.pixels.begin(), want.pixels.end(), got.pixels.begin());
    if (at.first == want.pixels.end())
        return "";
    const auto i = static_cast<std::size_t>(at.first - want.pixels.begin());
    const std::size_t pixel = i / 4;
    std::size_t count = 0;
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
    std::sort(found.begin(), found.end());
    return found;
}

TEST(SvgRaster, EveryAssetIsSdlImagesPictureByteForByte) {
    const auto svgs = assetSvgs();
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

}  // namespace
}  // namespace platform
