// Makes the Android launcher icon from the game's art: one SVG rasterised, as the engine does, at each
// screen density's launcher size into the app's resources.
//
//   android_icon SVG RES_DIR      writes RES_DIR/mipmap-<density>/ic_launcher.png
//
// The committed icon is the doll button of the item menu (README, "Android").

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: android_icon SVG RES_DIR\n";
        return 2;
    }
    constexpr struct {
        const char* density;
        int pixels;
    } kSizes[] = {{"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}};
    for (const auto& size : kSizes) {
        SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size.pixels, size.pixels) : nullptr;
        if (in)
            SDL_RWclose(in);
        if (!icon) {
            std::cerr << "android_icon: cannot rasterise " << argv[1] << ": " << SDL_GetError() << "\n";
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
