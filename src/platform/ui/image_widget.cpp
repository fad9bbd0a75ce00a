/*
 * Draws a tinted sprite, or a plain coloured rectangle when there is none, into the rectangle the
 * canvas passes in.
 */
#include "platform/ui/image_widget.hpp"

#include "platform/images/sprite.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"

namespace platform::ui {

void ImageWidget::configure(const nlohmann::json& f) {
    Graphic::configure(f);
    preserveAspect = readBool(f, "preserveAspect", preserveAspect);
    if (f.contains("sprite"))
        sprite = engine().resources().load<Sprite>(readString(f, "sprite"));
}

void ImageWidget::draw(Renderer& renderer, const DrawArgs& args) {
    const Color c{color.r * args.tint.r, color.g * args.tint.g, color.b * args.tint.b, color.a * args.tint.a};
    if (c.a <= 0)
        return;
    if (!sprite) {
        renderer.fillRect(args.rect, c);
        return;
    }
    Rect dst = args.rect;
    const Vec2 natural = sprite->pixelSize();
    // A zero size on either side would break the division or leave nothing to fit, so such cases
    // keep the full rectangle.
    if (preserveAspect && natural.x > 0 && natural.y > 0 && dst.w > 0 && dst.h > 0) {
        // The smaller ratio makes the whole sprite fit. A 100 x 50 sprite in a 200 x 200 rectangle
        // gets min(2, 4) = 2, so it is drawn 200 x 100, moved down by 50 to centre it.
        const float fit = std::min(dst.w / natural.x, dst.h / natural.y);
        const float w = natural.x * fit, h = natural.y * fit;
        dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    renderer.drawSprite(*sprite, dst, {0, 0, 1, 1}, c);
}

}  // namespace platform::ui
