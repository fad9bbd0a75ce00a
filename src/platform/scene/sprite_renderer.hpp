#pragma once

#include <memory>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class Sprite;

/// Draws a sprite at its object's position in the world. Order: lower sortingOrder first, then farther
/// (greater z) first, then creation order.
class SpriteRenderer : public Component {
public:
    enum class DrawMode { simple, tiled };

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool enabled = true;
    /// Tiled: the sprite repeats at its natural size over `size` (world units, before object scale).
    DrawMode drawMode = DrawMode::simple;
    Vec2 size;
    /// Degrees counter-clockwise about the sprite's centre, for drawing only (bounds stay upright).
    float rotation = 0;

    /// World-space rectangle covered (object scale included; a negative x scale mirrors the sprite about
    /// its pivot); empty without a sprite.
    Rect worldBounds() const;

    void configure(const nlohmann::json& fields) override;
};

}  // namespace platform
