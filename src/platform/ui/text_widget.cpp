/*
 * Lays the text out into one picture, keeps it as a sprite, and stretches and places that in the
 * widget's rectangle. keyFor() gathers the inputs of a layout; draw() and preferredHeight() each
 * compare it with the key of their last result and redo the work only when it differs. The two
 * keys are separate, so measuring at one width does not discard a picture drawn at another.
 */
#include "platform/ui/text_widget.hpp"

#include <cmath>

#include "platform/images/sprite.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

TextWidget::TextWidget() {
    color = Color::black();
    bind("setText", [this](const std::string& text) { setText(text); });
}

std::string TextWidget::shownText() const {
    return richText ? stripRichText(text_) : text_;
}

// Sizes are in pixels: fontSize 32 at canvasScale 1.5 gives 48. With wrap off the width is entered
// as 0, so resizing the box forces no new layout. Alpha is fixed at 1 because draw() applies the
// real one, which lets text fade without being rasterised again. A new setting that affects the
// layout must be added here, or draw() keeps showing the old picture.
TextWidget::Key TextWidget::keyFor(float canvasScale, float boxWidth) const {
    return Key{text_,
               font.get(),
               fontSize * canvasScale,
               canvasScale,
               wrap ? boxWidth : 0,
               lineSpacing,
               {color.r, color.g, color.b, 1},
               bold,
               italic,
               richText,
               horizontalAlign};
}

// Sizes, colour and wrap width come from the key, the rest from the widget, so the widget must not
// change between keyFor() and this call.
TextLayoutRequest TextWidget::requestFor(const Key& key) const {
    TextLayoutRequest request;
    if (richText) {
        request.runs = parseRichText(text_);
    } else {
        // One run in the base style holds the whole text, so tags show as written.
        request.runs.emplace_back();
        request.runs.back().text = text_;
    }
    request.font = font;
    request.pixelSize = key.pixelSize;
    request.pixelsPerUnit = key.pixelsPerUnit;
    request.bold = bold;
    request.italic = italic;
    request.color = key.color;
    request.wrapWidth = key.wrapWidth;
    request.align = horizontalAlign;
    request.lineSpacing = lineSpacing;
    return request;
}

std::optional<float> TextWidget::preferredHeight(TextRasteriser* rasteriser, float canvasScale, float width) {
    if (!rasteriser || !font || !(canvasScale > 0))
        return std::nullopt;
    if (text_.empty())
        return 0.0f;
    Key key = keyFor(canvasScale, width * canvasScale);
    if (!(key == measured_)) {
        // Pixels back to reference units: 96 pixels at canvasScale 1.5 are 64 units.
        measuredHeight_ = static_cast<float>(layoutTextHeight(*rasteriser, requestFor(key))) / canvasScale;
        measured_ = std::move(key);
    }
    return measuredHeight_;
}

std::optional<float> TextWidget::fittedHeight(TextRasteriser* rasteriser, float canvasScale, float width) {
    if (!fitHeight)
        return std::nullopt;
    return preferredHeight(rasteriser, canvasScale, width);
}

void TextWidget::draw(Renderer& renderer, const DrawArgs& args) {
    TextRasteriser* rasteriser = args.system.textRasteriser();
    // A zero scale shows nothing and would divide by zero in the wrap width below. There a 300
    // pixel wide rectangle at extraScale 1.5 is laid out at 200, then stretched back.
    if (!rasteriser || !font || text_.empty() || args.extraScale.x == 0 || args.extraScale.y == 0)
        return;
    // Laid out at the canvas's density; a scaled widget stretches the picture rather than redrawing it.
    Key key = keyFor(args.canvasScale, args.rect.w / std::fabs(args.extraScale.x));
    if (!(key == drawn_)) {
        auto image = std::make_shared<const Image>(layoutText(*rasteriser, requestFor(key)));
        // An empty picture is kept as null while drawn_ is still updated, so it is not laid out
        // again at the next draw.
        raster_ = image->empty() ? nullptr
                                 : Sprite::fromImage("text:" + gameObject().name(), image,
                                                     {0, 0, image->width, image->height});
        drawn_ = std::move(key);
    }
    if (!raster_)
        return;
    const Vec2 natural = raster_->pixelSize();
    const float w = natural.x * std::fabs(args.extraScale.x), h = natural.y * std::fabs(args.extraScale.y);
    const Rect& r = args.rect;
    // The picture is only as wide as its widest line, so it must be placed as well: 120 pixels
    // centred in 200 start 40 in.
    float x = horizontalAlign == HorizontalAlign::left     ? r.x
              : horizontalAlign == HorizontalAlign::center ? r.x + (r.w - w) / 2
                                                           : r.x + r.w - w;
    float y = verticalAlign == VerticalAlign::upper    ? r.y
              : verticalAlign == VerticalAlign::middle ? r.y + (r.h - h) / 2
                                                       : r.y + r.h - h;
    if (args.extraScale.x == 1 && args.extraScale.y == 1) {
        // Whole pixels keep the glyphs as crisp as they were rasterised.
        x = std::round(x);
        y = std::round(y);
    }
    // The picture already holds the text's red, green and blue, so only its alpha is multiplied
    // in.
    const Color tint{args.tint.r, args.tint.g, args.tint.b, args.tint.a * color.a};
    renderer.drawSprite(*raster_, {x, y, w, h}, {0, 0, 1, 1}, tint);
}

void TextWidget::configure(const nlohmann::json& f) {
    Graphic::configure(f);
    text_ = readString(f, "text", text_);
    // A text the player reads comes from the language's table, so the scene holds no wording of its own.
    if (f.contains("textKey"))
        text_ = engine().language().text(readString(f, "textKey"));
    if (f.contains("font"))
        font = engine().resources().load<Font>(readString(f, "font"));
    else if (!font)
        font = engine().resources().tryLoad<Font>(kDefaultFont);
    fontSize = readFloat(f, "fontSize", fontSize);
    if (!(fontSize > 0))
        throw std::runtime_error("field \"fontSize\" must be above 0");
    const std::string style = readString(f, "fontStyle", "");
    // An absent style leaves both flags as they were, while "normal" clears them.
    if (!style.empty()) {
        if (style != "normal" && style != "bold" && style != "italic" && style != "boldItalic")
            throw std::runtime_error(
                "field \"fontStyle\" must be \"normal\", \"bold\", \"italic\" or \"boldItalic\"");
        bold = style == "bold" || style == "boldItalic";
        italic = style == "italic" || style == "boldItalic";
    }
    const std::string align = readString(f, "alignment", "");
    if (!align.empty()) {
        static const char* const vertical[] = {"upper", "middle", "lower"};
        static const char* const horizontal[] = {"Left", "Center", "Right"};
        bool found = false;
        for (int v = 0; v < 3 && !found; ++v)
            for (int h = 0; h < 3 && !found; ++h)
                if (align == std::string(vertical[v]) + horizontal[h]) {
                    // The casts need both arrays in the order of their enums: "middleRight" is v =
                    // 1, h = 2.
                    verticalAlign = static_cast<VerticalAlign>(v);
                    horizontalAlign = static_cast<HorizontalAlign>(h);
                    found = true;
                }
        if (!found)
            throw std::runtime_error(
                "field \"alignment\" must be one of upperLeft, upperCenter, upperRight, "
                "middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight");
    }
    wrap = readBool(f, "wrap", wrap);
    richText = readBool(f, "richText", richText);
    lineSpacing = readFloat(f, "lineSpacing", lineSpacing);
    fitHeight = readBool(f, "fitHeight", fitHeight);
}

}  // namespace platform::ui
