/*
 * Answers overlap questions for boxes and circles in world space. The shapes are worked out from
 * the object's current position and scale on each call, so a moved object needs no update step.
 * Rotation plays no part, and shapes that only touch count as overlapping.
 */
#include "platform/scene/collider.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/game_object.hpp"
#include "platform/scene/json_fields.hpp"

namespace platform {

Vec2 Collider2D::worldCenter() const {
    const Vec3 p = gameObject().position();
    const Vec3 s = gameObject().lossyScale();
    // The scale keeps its sign, so a mirrored object mirrors the offset: position 10, offset 1 and
    // scale -2 give 8.
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

void Collider2D::configure(const nlohmann::json& j) {
    offset = readVec2(j, "offset", offset);
    enabled = readBool(j, "enabled", enabled);
}

Bounds2D BoxCollider2D::bounds() const {
    const Vec2 c = worldCenter();
    const Vec3 s = gameObject().lossyScale();
    // The absolute scale keeps min at or below max on mirrored objects, which the clamp in
    // overlapsCircle requires.
    const float hw = size.x * std::fabs(s.x) * 0.5f, hh = size.y * std::fabs(s.y) * 0.5f;
    return {{c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}};
}

bool BoxCollider2D::overlapsPoint(Vec2 point) const { return bounds().contains(point); }

bool BoxCollider2D::overlapsCircle(Vec2 center, float r) const {
    const Bounds2D b = bounds();
    // Clamping finds the box's nearest point to the centre; a centre inside gives distance 0.
    const float dx = center.x - std::clamp(center.x, b.min.x, b.max.x);
    const float dy = center.y - std::clamp(center.y, b.min.y, b.max.y);
    return dx * dx + dy * dy <= r * r;
}

void BoxCollider2D::configure(const nlohmann::json& j) {
    Collider2D::configure(j);
    size = readVec2(j, "size", size);
    if (size.x < 0 || size.y < 0) throw std::runtime_error("field \"size\" must not be negative");
}

float CircleCollider2D::worldRadius() const {
    const Vec3 s = gameObject().lossyScale();
    // Stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Bounds2D CircleCollider2D::bounds() const {
    const Vec2 c = worldCenter();
    const float r = worldRadius();
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

bool CircleCollider2D::overlapsPoint(Vec2 point) const { return overlapsCircle(point, 0); }

bool CircleCollider2D::overlapsCircle(Vec2 center, float r) const {
    const Vec2 c = worldCenter();
    const float reach = worldRadius() + r;
    const float dx = center.x - c.x, dy = center.y - c.y;
    return dx * dx + dy * dy <= reach * reach;
}

void CircleCollider2D::configure(const nlohmann::json& j) {
    Collider2D::configure(j);
    radius = readFloat(j, "radius", radius);
    // Squaring the reach in overlapsCircle would hide a negative radius.
    if (radius < 0) throw std::runtime_error("field \"radius\" must not be negative");
}

}  // namespace platform
