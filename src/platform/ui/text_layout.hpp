#pragma once

#include <memory>
#include <vector>

#include "platform/images/image.hpp"
#include "platform/math/math.hpp"
#include "platform/ui/rich_text.hpp"

namespace platform::ui {

struct Font;
class TextRasteriser;

enum class HorizontalAlign { left, center, right };

/// What to lay out: runs, the base style, and the box in pixels.
struct TextLayoutRequest {
    std::vector<TextRun> runs;
    std::shared_ptr<const Font> font;
    /// Pixels of the base size; <size=N> tags are scaled by `pixelsPerUnit` too.
    float pixelSize = 16;
    float pixelsPerUnit = 1;
    bool bold = false;
    bool italic = false;
    Color color = Color::white();
    /// Lines break at spaces (or inside a word too long for a line) to stay within this width; 0 or
    /// less: lines break only at newlines.
    float wrapWidth = 0;
    HorizontalAlign align = HorizontalAlign::left;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1;
};

/// Word-wraps and aligns styled text, and draws it into one picture as wide as its widest line and as
/// high as its lines (RGBA32, transparent where there is no ink). Empty text gives an empty picture.
Image layoutText(TextRasteriser& rasteriser, const TextLayoutRequest& request);
/// The height in pixels of the picture layoutText would draw, without drawing it.
int layoutTextHeight(TextRasteriser& rasteriser, const TextLayoutRequest& request);

}  // namespace platform::ui
