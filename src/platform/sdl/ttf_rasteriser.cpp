/*
 * Opens fonts through SDL_ttf and uses the faces to measure text, draw it into images and find
 * letters a font lacks. The public calls get their face from open, which caches faces by font,
 * pixel size, bold and italic. When SDL_ttf did not start or the font will not open, they get null
 * and answer with empty metrics, width 0, an empty image or, in missingGlyphs, the text's whole
 * set of letters.
 */
#include "platform/sdl/ttf_rasteriser.hpp"

#include <cstring>
#include <string>

#include "platform/os/log.hpp"
#include "platform/ui/font.hpp"

namespace platform::sdl {

TtfRasteriser::TtfRasteriser() {
    ready_ = TTF_Init() == 0;
    if (!ready_)
        Log::info(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

TtfRasteriser::~TtfRasteriser() {
    // Faces must be closed before TTF_Quit. The font bytes outlive them, as faces_ lets go of its
    // fonts only after this body.
    for (auto& [key, opened] : faces_)
        if (opened.face)
            TTF_CloseFont(opened.face);
    if (ready_)
        TTF_Quit();
}

TTF_Font* TtfRasteriser::open(const std::shared_ptr<const ui::Font>& font, ui::TextStyle style) {
    if (!ready_ || !font || style.pixelSize <= 0)
        return nullptr;
    // The key holds a bare address. The shared pointer stored with the entry keeps that font
    // alive, so no other font can take the address meanwhile.
    const Key key{font.get(), style.pixelSize, style.bold, style.italic};
    if (auto it = faces_.find(key); it != faces_.end())
        return it->second.face;
    SDL_RWops* rw = SDL_RWFromConstMem(font->data.data(), static_cast<int>(font->data.size()));
    TTF_Font* face = rw ? TTF_OpenFontRW(rw, 1, style.pixelSize) : nullptr;
    if (face) {
        TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
        TTF_SetFontStyle(face, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    } else {
        Log::info("Cannot open font " + font->path + ": " + TTF_GetError());
    }
    // A face that failed is remembered too, so the log says it once.
    faces_.emplace(key, Opened{font, face});
    return face;
}

std::u32string TtfRasteriser::missingGlyphs(const std::shared_ptr<const ui::Font>& font,
                                            std::string_view utf8) {
    TTF_Font* face = open(font, {});
    std::u32string missing;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // The lead byte gives the top bits and each following byte six more: C3 A9 has length 2,
        // starts as 3 and becomes (3 << 6) | 0x29, which is U+00E9.
        char32_t letter = length == 1   ? lead
                          : length == 2 ? lead & 0x1f
                          : length == 3 ? lead & 0x0f
                                        : lead & 0x07;
        // A sequence cut off by the end of the text is invalid, and the loop below then reads
        // nothing past it.
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next >> 6) == 2;
            letter = (letter << 6) | (next & 0x3f);
        }
        if (!valid)
            letter = U'\uFFFD';
        // After a bad sequence only one byte is skipped, so C3 41 yields U+FFFD and then the
        // letter A.
        i += valid ? length : 1;
        if ((!face || !TTF_GlyphIsProvided32(face, letter)) && missing.find(letter) == std::u32string::npos)
            missing += letter;
    }
    return missing;
}

ui::FontMetrics TtfRasteriser::metrics(const std::shared_ptr<const ui::Font>& font, ui::TextStyle style) {
    TTF_Font* face = open(font, style);
    if (!face)
        return {};
    // SDL_ttf gives the descent as a negative number below the baseline; here it becomes a
    // positive distance.
    return {TTF_FontAscent(face), -TTF_FontDescent(face), TTF_FontLineSkip(face)};
}

int TtfRasteriser::measure(const std::shared_ptr<const ui::Font>& font, ui::TextStyle style,
                           std::string_view utf8) {
    TTF_Font* face = open(font, style);
    if (!face || utf8.empty())
        return 0;
    int w = 0, h = 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    return TTF_SizeUTF8(face, text.c_str(), &w, &h) == 0 ? w : 0;
}

Image TtfRasteriser::render(const std::shared_ptr<const ui::Font>& font, ui::TextStyle style,
                            std::string_view utf8, Color colour) {
    TTF_Font* face = open(font, style);
    if (!face || utf8.empty())
        return {};
    const std::string text(utf8);
    const SDL_Color c{toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, text.c_str(), c);
    if (!drawn)
        return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba)
        return {};
    Image image(rgba->w, rgba->h, PixelFormat::RGBA32);
    if (!image.empty() && SDL_LockSurface(rgba) == 0) {
        // Copied row by row, because the surface's pitch may differ from the image's stride.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(image.row(y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<std::size_t>(image.stride()));
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace platform::sdl
