#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "room/room_item.hpp"

namespace room {

/// The record of one saved room.
struct RoomData {
    /// The room number at the time of saving; not read back.
    std::int32_t room = 0;
    std::vector<std::shared_ptr<RoomItem>> saveFurnitureList;
    /// Keys of the wall and floor coverings, empty while none was chosen.
    std::string wallTexName;
    std::string floorTexName;
};

}  // namespace room
