/*
 * Finds the colliders that a point or circle touches by walking the active objects and testing
 * their colliders one by one, so the cost grows with the scene. The four queries share that walk
 * and differ in the shape test; the single-result ones build the full list first and then pick
 * from it.
 */
#include "platform/scene/physics2d.hpp"

#include "platform/scene/world.hpp"

namespace platform::physics2d {

namespace {
// The layer is checked before the components are fetched, which spares the lookup for filtered
// objects. A mask of 5 (bits 0 and 2) admits layers 0 and 2.
template <class Test>
std::vector<Collider2D*> collect(const World& world, std::uint32_t mask, Test test) {
    std::vector<Collider2D*> out;
    world.forEachActive([&](GameObject& o) {
        if ((mask & layerBit(o.layer())) == 0) return;
        for (Collider2D* c : o.getComponents<Collider2D>())
            if (c->enabled && test(*c)) out.push_back(c);
    });
    return out;
}

// Null when there are no hits. The strict comparison keeps the first of equal z, so the order of
// the walk settles ties.
Collider2D* nearest(const std::vector<Collider2D*>& hits) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : hits) {
        const float z = c->gameObject().position().z;
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}
}  // namespace

std::vector<Collider2D*> overlapPointAll(const World& world, Vec2 point, std::uint32_t mask) {
    return collect(world, mask, [&](const Collider2D& c) { return c.overlapsPoint(point); });
}

Collider2D* overlapPoint(const World& world, Vec2 point, std::uint32_t mask) {
    return nearest(overlapPointAll(world, point, mask));
}

std::vector<Collider2D*> overlapCircleAll(const World& world, Vec2 center, float radius, std::uint32_t mask) {
    return collect(world, mask, [&](const Collider2D& c) { return c.overlapsCircle(center, radius); });
}

Collider2D* overlapCircle(const World& world, Vec2 center, float radius, std::uint32_t mask) {
    return nearest(overlapCircleAll(world, center, radius, mask));
}

}  // namespace platform::physics2d
