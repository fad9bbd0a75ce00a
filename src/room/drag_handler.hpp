#pragma once

#include <array>
#include <cstdint>

#include "platform/camera.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object_handle.hpp"

namespace room {

class Furniture;

/// The lowest and highest world x the view may take.
struct MoveLimit {
    float minX = 0;
    float maxX = 0;
};

/// Dragging and panning, on "Main Camera" of the room scene beside Furniture: a press on an item drags
/// it at the offset where it was grabbed, a press on the room's background pans the view sideways within
/// the room's limits, and the release hands a dragged item to Furniture::DropItem. Presses on widgets
/// belong to the UI and start neither. Main thread only.
class DragHandler : public platform::Behaviour {
  public:
    platform::ObjectHandle draggedItem;
    /// The grabbed item's position minus the pointer's world position at the press (z 0).
    platform::Vec3 startDelta;
    /// (pointer world x at the press, 0, 0).
    platform::Vec3 prevMousePos;
    platform::ComponentHandle<Furniture> furniture;
    bool bCameraMove = false;
    bool bDrag = false;
    /// Index into roomMinMaxMove; only entry 0 is computed and used.
    std::int32_t selectedRoom = 0;
    platform::ComponentHandle<platform::Camera> mainCamera;
    std::array<MoveLimit, 4> roomMinMaxMove{};

    /// Physics layers: items that can be picked up, background areas that start a pan.
    static constexpr std::uint32_t kItemMask = 1u << 8;
    static constexpr std::uint32_t kBackgroundMask = 1u << 9;
    /// Depth at which a dragged item is held, in front of every ranked item.
    static constexpr float kHeldZ = -5;

    /// Computes the pan limits from the fitted camera and clamps the view to them.
    void start() override;
    void update() override;
    /// A resized window: the fitted camera shows another width, so the limits follow.
    void onScreenChanged() override;

  private:
    void fitLimits();
    void clamp();
    platform::Vec3 pointerWorld() const;
};

}  // namespace room
