#pragma once

#include <cstdint>
#include <string>

#include "catalogue/room_position.hpp"
#include "platform/scene/object_handle.hpp"
#include "room/coll_bg.hpp"

namespace room {

/// One placed item of a room. Held by reference (std::shared_ptr): the same object sits in the room
/// editor's list of items and, while it settles, in its list of dropped items, and is what a room file
/// stores. `Item` and `roomPosition` are not stored.
struct RoomItem {
    /// The name of the item's scene object: the placed-item counter, "*", the key ("7*M03_12").
    std::string ID;
    platform::ObjectHandle Item;
    catalogue::RoomPosition roomPosition = catalogue::RoomPosition::Wall;
    std::string Key;
    /// Last recorded world position: where the item was made or last ranked, and where a restored item
    /// is put. Not a live copy of the object's position.
    float LocationX = 0, LocationY = 0, LocationZ = 0;
    /// True while the item settles.
    bool bMove = false;
    CollBG collBG;
    /// Depth rank, 1 farthest back.
    std::int32_t RBZ = 0;
    /// Drawn mirrored left to right about its centre, its collider with it (a double tap turns it).
    bool Mirrored = false;
};

}  // namespace room
