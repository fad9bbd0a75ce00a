#pragma once

#include <memory>
#include <string_view>

#include "platform/images/image.hpp"
#include "platform/math/math.hpp"

namespace platform::ui {

struct Font;

struct TextStyle {
    /// Height of the em square in pixels.
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// Pixels above and below the baseline, and from one baseline to the next.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

/// Turns runs of one style into pixels. The SDL back end provides it; game code never sees it. Main
/// thread only.
class TextRasteriser {
  public:
    virtual ~TextRasteriser() = default;
    virtual FontMetrics metrics(const std::shared_ptr<const Font>& font, TextStyle style) = 0;
    /// Advance width of a UTF-8 run in pixels.
    virtual int measure(const std::shared_ptr<const Font>& font, TextStyle style, std::string_view utf8) = 0;
    /// The run drawn in `colour` on transparent pixels (RGBA32): ascent + descent high, its top row
    /// `ascent` above the baseline. Empty for an empty run or a font that cannot be opened.
    virtual Image render(const std::shared_ptr<const Font>& font, TextStyle style, std::string_view utf8,
                         Color colour) = 0;
};

}  // namespace platform::ui
