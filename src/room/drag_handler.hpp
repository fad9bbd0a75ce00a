#pragma once

#include <array>
#include <cstdint>

#include "platform/math/math.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace room {

class Furniture;

/// The lowest and highest world x the view may take.
struct MoveLimit {
    float minX = 0;
    float maxX = 0;
};

/// Dragging and panning, on "Main Camera" of the room scene beside Furniture: a press on an item drags
/// it at the offset where it was grabbed, a press on the room's background pans the view sideways within
/// the room's limits, and the release hands a dragged item to Furniture::DropItem (on the delete zone only
/// when it was carried there: a tap deletes nothing). Presses on widgets belong to the UI and start neither.
/// A double tap on a resting item (a press and release that do not travel the UI's drag threshold, twice
/// within kDoubleTap) also mirrors it. Main thread only.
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
    /// Seconds from the release of a tap to the press of the next one that make them a double tap.
    static constexpr double kDoubleTap = 0.3;

    /// Computes the pan limits from the fitted camera and clamps the view to them.
    void start() override;
    void update() override;
    /// A resized window: the fitted camera shows another width, so the limits follow.
    void onScreenChanged() override;

  private:
    void fitLimits();
    void clamp();
    platform::Vec3 pointerWorld() const;
    bool resting(const platform::GameObject& item) const;
    /// At the release of a drag: a tap that follows a tap on the same resting item mirrors it.
    void tapped(platform::GameObject& item);

    // The drag in progress: where and when its press was, whether the pointer has travelled far enough
    // since to make it a real drag, and whether the item rested at the press.
    platform::Vec2 pressPoint_;
    double pressTime_ = 0;
    bool travelled_ = false;
    bool pressedResting_ = false;
    // A tap on a resting item that waits for a second one: the item and the time of its release.
    platform::ObjectHandle tappedItem_;
    double tappedAt_ = 0;
};

}  // namespace room
