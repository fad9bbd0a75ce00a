#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/collider.hpp"

namespace platform {

class World;

/// Overlap queries over the enabled colliders of active objects, filtered by a mask of physics layers
/// (bit n selects layer n).
namespace physics2d {

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t layerBit(int layer) { return 1u << layer; }

/// The collider at `point` nearest the viewer (smallest world z; the earlier-made object on a tie).
Collider2D* overlapPoint(const World& world, Vec2 point, std::uint32_t layerMask = kAllLayers);
std::vector<Collider2D*> overlapPointAll(const World& world, Vec2 point, std::uint32_t layerMask = kAllLayers);
/// The collider touching the circle nearest the viewer.
Collider2D* overlapCircle(const World& world, Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
std::vector<Collider2D*> overlapCircleAll(const World& world, Vec2 center, float radius,
                                          std::uint32_t layerMask = kAllLayers);

}  // namespace physics2d
}  // namespace platform
