#pragma once

#include "catalogue/room_position.hpp"
#include "room/coll_bg.hpp"

namespace room {

/// What a settling item does in one step, from the areas it touches: it rests, or it is pushed along x
/// and then along y. Pushes are -1, 0 or +1 (+x right, +y up).
struct SettleStep {
    bool rests = false;
    int pushX = 0;
    int pushY = 0;
    friend bool operator==(const SettleStep&, const SettleStep&) = default;
};

/// The contact rules: a side limit pushes the item back into the room (the left one winning); the item
/// menu's area and the ceiling push wall items down, the floor and the area below the room push them up;
/// floor items fall until they touch the floor; ceiling items rise until they touch the ceiling band.
/// Coverings, and any value outside the enumeration, rest at once.
SettleStep settleStep(catalogue::RoomPosition position, const CollBG& touching);

}  // namespace room
