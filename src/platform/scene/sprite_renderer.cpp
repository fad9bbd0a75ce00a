/*
 * Works out the world rectangle a sprite covers and reads the renderer's settings from scene data.
 * The drawing mode links the two: a tiled sprite takes its extent from `size`, a simple one from
 * the picture itself.
 */
#include "platform/scene/sprite_renderer.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/images/sprite.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"

namespace platform {

Rect SpriteRenderer::worldBounds() const {
    if (!sprite) return {};
    const Vec3 p = gameObject().position();
    const Vec3 s = gameObject().lossyScale();
    const Vec2 natural = drawMode == DrawMode::tiled ? size : sprite->size();
    const float w = natural.x * std::fabs(s.x), h = natural.y * std::fabs(s.y);
    const Vec2 pivot = sprite->pivot();
    // Mirrored by a negative x scale, the pivot mirrors with the picture.
    const float left = s.x < 0 ? (1 - pivot.x) * w : pivot.x * w;
    return {p.x - left, p.y - pivot.y * h, w, h};
}

void SpriteRenderer::configure(const nlohmann::json& j) {
    if (auto path = readString(j, "sprite"); !path.empty()) sprite = engine().resources().load<Sprite>(path);
    color = readColor(j, "color", color);
    sortingOrder = readInt(j, "order", sortingOrder);
    // Unlike the other fields, an absent mode does not keep the current value but selects
    // "simple".
    const std::string mode = readString(j, "drawMode", "simple");
    if (mode != "simple" && mode != "tiled")
        throw std::runtime_error("field \"drawMode\" must be \"simple\" or \"tiled\"");
    drawMode = mode == "tiled" ? DrawMode::tiled : DrawMode::simple;
    size = readVec2(j, "size", size);
    rotation = readFloat(j, "rotation", rotation);
    // Checked last because it needs both the final mode and the final size. Written as a negation,
    // it also rejects NaN.
    if (drawMode == DrawMode::tiled && !(size.x > 0 && size.y > 0))
        throw std::runtime_error("a tiled sprite needs a positive \"size\"");
}

}  // namespace platform
