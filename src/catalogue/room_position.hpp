#pragma once

#include <cstdint>

namespace catalogue {

/// Where an item may come to rest. The values are fixed: they are stored as 32-bit integers.
enum class RoomPosition : std::int32_t {
    Wall = 0,          ///< against the front wall, middle band allowed
    WallNoMid = 1,     ///< against the front wall, clear of the middle band
    Floor = 2,         ///< stands on the floor
    WallAndFloor = 3,  ///< against the front wall or on the floor, whichever it touches
    Ceiling = 4,       ///< hangs from the ceiling
    WallTile = 5,      ///< a wall covering
    FloorCarpet = 6,   ///< a floor covering
};

/// A wall or floor covering, which changes a room's surface instead of standing in the room.
constexpr bool isCovering(RoomPosition position) {
    return position == RoomPosition::WallTile || position == RoomPosition::FloorCarpet;
}

}  // namespace catalogue
