/*
 * Chooses the next move of a settling item from its contact flags alone, keeping no state between
 * calls. The kind of position decides whether the item rests and which way it goes vertically; the
 * sideways push is added only when it does not rest.
 */
#include "room/settle_rules.hpp"

namespace room {

namespace {
int horizontalPush(const CollBG& c) {
    if (c.left)
        return +1;
    if (c.right)
        return -1;
    return 0;
}
}  // namespace

SettleStep settleStep(catalogue::RoomPosition position, const CollBG& c) {
    using catalogue::RoomPosition;
    const bool sides = c.left || c.right;
    SettleStep s;
    switch (position) {
        case RoomPosition::Wall:
            s.rests = c.wall && !sides && !c.floor && !c.top && !c.bottom && !c.ceiling;
            s.pushY = (c.top || c.ceiling) ? -1 : (c.floor || c.bottom) ? +1 : 0;
            break;
        case RoomPosition::WallNoMid:
            // Touching mid prevents rest here and pushes up: wall and mid together give pushY +1,
            // where a plain Wall item would rest.
            s.rests = c.wall && !c.mid && !sides && !c.floor && !c.top && !c.bottom && !c.ceiling;
            s.pushY = (c.top || c.ceiling) ? -1 : (c.floor || c.bottom || c.mid) ? +1 : 0;
            break;
        case RoomPosition::Floor:
            // Touching the floor and the left limit gives no rest, pushX +1 and pushY 0, so the
            // item slides right along the floor.
            s.rests = c.floor && !sides && !c.top && !c.bottom && !c.ceiling;
            s.pushY = (c.top || !c.floor || c.ceiling) ? -1 : c.bottom ? +1 : 0;
            break;
        case RoomPosition::WallAndFloor:
            s.rests = (c.wall || c.floor) && !sides && !c.top && !c.bottom && !c.ceiling;
            s.pushY = (c.top || c.ceiling) ? -1 : c.bottom ? +1 : 0;
            break;
        case RoomPosition::Ceiling:
            s.rests = c.ceiling && !sides && !c.top && !c.bottom;
            s.pushY = c.top ? -1 : c.ceiling ? 0 : (c.bottom || c.floor || c.wall) ? +1 : 0;
            break;
        default:
            return {true, 0, 0};
    }
    if (s.rests)
        return {true, 0, 0};
    s.pushX = horizontalPush(c);
    return s;
}

}  // namespace room
