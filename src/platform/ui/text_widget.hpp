#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/graphic.hpp"
#include "platform/ui/text_layout.hpp"

namespace platform {
class Sprite;
}

namespace platform::ui {

struct Font;

/// Text in the widget's rectangle: word-wrapped to its width (unless wrap is off), aligned in it, with
/// the rich-text tags <b>, <i>, <color=#rrggbb> and <size=N> when richText is on. It is rasterised at
/// the canvas's density and drawn again only when what it shows changes.
///
/// Scene data: {"type": "Text", "text": "..." or "textKey": "key" (the text in the player's language),
/// "font": "fonts/quicksand_medium", "fontSize": 32, "fontStyle": "normal" | "bold" | "italic" |
/// "boldItalic", "color": "#000000", "alignment": "upperLeft" | "upperCenter" | ... | "lowerRight", "wrap":
/// true, "richText": true, "lineSpacing": 1, "fitHeight": false, "raycastTarget": true}. With fitHeight the
/// rectangle's height follows the text's, laid out at its width (a long text in a vertical scroll view). A
/// font that does not exist is a scene error. The operation "setText" (its argument the new text) lets scene
/// data change it.
class TextWidget : public Graphic {
  public:
    static constexpr const char* kDefaultFont = "fonts/quicksand_medium";
    enum class VerticalAlign { upper, middle, lower };

    TextWidget();

    std::shared_ptr<const Font> font;
    /// Reference units.
    float fontSize = 32;
    bool bold = false;
    bool italic = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::left;
    VerticalAlign verticalAlign = VerticalAlign::upper;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    bool fitHeight = false;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    /// What the player reads: the text without its rich-text tags (when richText is on).
    std::string shownText() const;

    /// The height in reference units that shows every line at `width` reference units, rasterised at
    /// `canvasScale` pixels per unit; 0 for an empty text; nullopt when it cannot be measured (no
    /// rasteriser or font).
    std::optional<float> preferredHeight(TextRasteriser* rasteriser, float canvasScale, float width);
    /// With fitHeight, the preferred height.
    std::optional<float> fittedHeight(TextRasteriser* rasteriser, float canvasScale, float width) override;

    void draw(Renderer& renderer, const DrawArgs& args) override;
    void configure(const nlohmann::json& fields) override;

  private:
    struct Key;
    Key keyFor(float canvasScale, float boxWidth) const;
    TextLayoutRequest requestFor(const Key& key) const;

    struct Key {
        std::string text;
        const Font* font = nullptr;
        float pixelSize = 0, pixelsPerUnit = 0, wrapWidth = 0, lineSpacing = 0;
        Color color;
        bool bold = false, italic = false, rich = false;
        HorizontalAlign align = HorizontalAlign::left;
        bool operator==(const Key&) const = default;
    };

    std::string text_;
    Key drawn_;
    Key measured_;
    float measuredHeight_ = 0;
    std::shared_ptr<const Sprite> raster_;
};

}  // namespace platform::ui
