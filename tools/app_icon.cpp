// Makes the game's icons from its art: one SVG rasterised, as the engine does, at each size a platform asks
// for, so the Android launcher and the desktop show the same picture.
//
//   app_icon android SVG RES_DIR    RES_DIR/mipmap-<density>/ic_launcher.png (committed)
//   app_icon hicolor SVG DIR NAME   DIR/<N>x<N>/apps/NAME.png, the desktop's icon theme (made at build time)
//
// The icon is the doll button of the item menu (README, "Android" and "Install").

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/images/svg_raster.hpp"

namespace {

struct Target {
    std::filesystem::path file;
    int pixels;
};

bool write(const std::string& svg, const char* source, const Target& target) {
    std::string error;
    auto raster = platform::rasteriseSvg(svg, target.pixels, target.pixels, error);
    SDL_Surface* icon =
        raster ? SDL_CreateRGBSurfaceWithFormatFrom(raster->pixels.data(), raster->width, raster->height, 32,
                                                    raster->stride(), SDL_PIXELFORMAT_ABGR8888)
               : nullptr;
    if (!icon) {
        std::cerr << "app_icon: cannot rasterise " << source << ": " << (raster ? SDL_GetError() : error)
                  << "\n";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(target.file.parent_path(), ec);
    const int saved = IMG_SavePNG(icon, target.file.c_str());
    SDL_FreeSurface(icon);
    if (saved != 0) {
        std::cerr << "app_icon: cannot write " << target.file << ": " << SDL_GetError() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    std::vector<Target> targets;
    if (kind == "android" && argc == 4) {
        constexpr struct {
            const char* density;
            int pixels;
        } kDensities[] = {{"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}};
        for (const auto& d : kDensities)
            targets.push_back(
                {std::filesystem::path(argv[3]) / (std::string("mipmap-") + d.density) / "ic_launcher.png",
                 d.pixels});
    } else if (kind == "hicolor" && argc == 5) {
        for (const int pixels : {16, 24, 32, 48, 64, 128, 256, 512}) {
            const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
            targets.push_back(
                {std::filesystem::path(argv[3]) / size / "apps" / (std::string(argv[4]) + ".png"), pixels});
        }
    } else {
        std::cerr << "usage: app_icon android SVG RES_DIR | app_icon hicolor SVG DIR NAME\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "app_icon: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::ostringstream svg;
    svg << in.rdbuf();
    for (const auto& target : targets)
        if (!write(svg.str(), argv[2], target))
            return 1;
    return 0;
}
