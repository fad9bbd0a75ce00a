#pragma once

#include <optional>

#include "platform/math/math.hpp"
#include "platform/ui/widget.hpp"

namespace platform {
class Renderer;
}

namespace platform::ui {

class TextRasteriser;
class UiSystem;

/// How a canvas asks a graphic to draw itself.
struct DrawArgs {
    UiSystem& system;
    /// The widget's rectangle in pixels of the screen, origin top-left, as the renderer takes it.
    Rect rect;
    /// Multiplies the graphic's colour: the groups' opacity and a button's pressed or disabled look.
    Color tint;
    /// Screen pixels per reference unit of the canvas (rasterise at this density to stay sharp).
    float canvasScale;
    /// Scale of the widget beyond the canvas's own (an animated pop, a pressed shrink).
    Vec2 extraScale;
};

/// Something a canvas draws in its rectangle: an image or a text. A graphic with raycastTarget catches
/// the pointer (unless a group above it lets hits through).
class Graphic : public Widget {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    virtual void draw(Renderer& renderer, const DrawArgs& args) = 0;
    /// The height in reference units the graphic asks of its rectangle at `width` reference units, or
    /// nullopt to keep the rectangle's own. Asked at every layout.
    virtual std::optional<float> fittedHeight(TextRasteriser* /*rasteriser*/, float /*canvasScale*/,
                                              float /*width*/) {
        return std::nullopt;
    }

    void configure(const nlohmann::json& fields) override;
};

}  // namespace platform::ui
