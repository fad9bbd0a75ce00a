#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {

/// World-space axis-aligned bounds. Bounds that only touch overlap.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    bool intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// A 2D collider on its object's physics layer; offsets and sizes are local, scaled by the object.
class Collider2D : public Component {
public:
    Vec2 offset;
    bool enabled = true;

    Vec2 worldCenter() const;
    virtual Bounds2D bounds() const = 0;
    virtual bool overlapsPoint(Vec2 point) const = 0;
    virtual bool overlapsCircle(Vec2 center, float radius) const = 0;

    void configure(const nlohmann::json& fields) override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    Bounds2D bounds() const override;
    bool overlapsPoint(Vec2 point) const override;
    bool overlapsCircle(Vec2 center, float radius) const override;
    void configure(const nlohmann::json& fields) override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    /// Radius in world units: scaled by the larger of the object's x and y scale.
    float worldRadius() const;
    Bounds2D bounds() const override;
    bool overlapsPoint(Vec2 point) const override;
    bool overlapsCircle(Vec2 center, float radius) const override;
    void configure(const nlohmann::json& fields) override;
};

}  // namespace platform
