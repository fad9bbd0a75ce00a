// Makes the Android launcher icon from the game's art: one SVG rasterised, as the engine does, at each
// screen density's launcher size into the app's resources.
//
//   android_icon SVG RES_DIR      writes RES_DIR/mipmap-<density>/ic_launcher.png
//
// The committed icon is the doll button of the item menu (README, "Android").

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/svg_raster.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: android_icon SVG RES_DIR\n";
        return 2;
    }
    constexpr struct {
        const char* density;
        int pixels;
    } kSizes[] = {{"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}};
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream svg;
    svg << in.rdbuf();
    for (const auto& size : kSizes) {
        std::string error;
        auto raster = platform::rasteriseSvg(svg.str(), size.pixels, size.pixels, error);
        SDL_Surface* icon =
            raster ? SDL_CreateRGBSurfaceWithFormatFrom(raster->pixels.data(), raster->width, raster->height,
                                                        32, raster->stride(), SDL_PIXELFORMAT_ABGR8888)
                   : nullptr;
        if (!icon) {
            std::cerr << "android_icon: cannot rasterise " << argv[1] << ": "
                      << (raster ? SDL_GetError() : error) << "\n";
            return 1;
        }
        const std::filesystem::path folder =
            std::filesystem::path(argv[2]) / (std::string("mipmap-") + size.density);
        std::filesystem::create_directories(folder);
        const int saved = IMG_SavePNG(icon, (folder / "ic_launcher.png").c_str());
        SDL_FreeSurface(icon);
        if (saved != 0) {
            std::cerr << "android_icon: cannot write into " << folder << ": " << SDL_GetError() << "\n";
            return 1;
        }
    }
    return 0;
}
