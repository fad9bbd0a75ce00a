#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ui/text_rasteriser.hpp"

namespace platform::sdl {

/// Text through SDL_ttf: each font is opened once per pixel size and style, from the font resource's
/// bytes, with light hinting. Needs no window, so headless runs and tests draw text too.
class TtfRasteriser : public ui::TextRasteriser {
  public:
    TtfRasteriser();
    ~TtfRasteriser() override;
    TtfRasteriser(const TtfRasteriser&) = delete;
    TtfRasteriser& operator=(const TtfRasteriser&) = delete;

    ui::FontMetrics metrics(const std::shared_ptr<const ui::Font>& font, ui::TextStyle style) override;
    int measure(const std::shared_ptr<const ui::Font>& font, ui::TextStyle style,
                std::string_view utf8) override;
    Image render(const std::shared_ptr<const ui::Font>& font, ui::TextStyle style, std::string_view utf8,
                 Color colour) override;
    /// The letters of a UTF-8 text the font has no glyph for (a font that cannot be opened has none; a
    /// byte that is not UTF-8 counts as U+FFFD), each once, in the order met.
    std::u32string missingGlyphs(const std::shared_ptr<const ui::Font>& font, std::string_view utf8);

  private:
    using Key = std::tuple<const ui::Font*, int, bool, bool>;
    struct Opened {
        std::shared_ptr<const ui::Font> font;  // SDL_ttf reads the bytes for as long as the face is open
        TTF_Font* face;
    };
    TTF_Font* open(const std::shared_ptr<const ui::Font>& font, ui::TextStyle style);

    bool ready_ = false;
    std::map<Key, Opened> faces_;
};

}  // namespace platform::sdl
