#include "room/settle_rules.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace room {
namespace {

using catalogue::RoomPosition;

/// Flags from a short code: w wall, m mid, f floor, l left, r right, b bottom, t top (item menu), c ceiling.
CollBG flags(std::string_view code) {
    auto has = [&](char k) { return code.find(k) != std::string_view::npos; };
    return {has('w'), has('m'), has('f'), has('l'), has('r'), has('b'), has('t'), has('c')};
}

struct Row {
    RoomPosition position;
    const char* touching;
    SettleStep expected;
};

constexpr SettleStep kRests{true, 0, 0};
constexpr SettleStep kStays{false, 0, 0};
constexpr SettleStep kUp{false, 0, +1};
constexpr SettleStep kDown{false, 0, -1};

TEST(SettleRules, EachRowRestsAndPushesAsItsKindAllows) {
    const std::vector<Row> rows = {
        // Wall: rests on the wall, the middle band allowed.
        {RoomPosition::Wall, "w", kRests},
        {RoomPosition::Wall, "wm", kRests},
        {RoomPosition::Wall, "wf", kUp},
        {RoomPosition::Wall, "wb", kUp},
        {RoomPosition::Wall, "wt", kDown},
        {RoomPosition::Wall, "wc", kDown},
        {RoomPosition::Wall, "wtf", kDown},           // the menu and ceiling win over the floor
        {RoomPosition::Wall, "lf", {false, +1, +1}},  // left limit and floor: right and up in one step
        {RoomPosition::Wall, "wr", {false, -1, 0}},
        {RoomPosition::Wall, "wlr", {false, +1, 0}},  // the left limit wins
        {RoomPosition::Wall, "", kStays},
        // WallNoMid: the middle band pushes it up as the floor does.
        {RoomPosition::WallNoMid, "w", kRests},
        {RoomPosition::WallNoMid, "wm", kUp},
        {RoomPosition::WallNoMid, "wmc", kDown},
        {RoomPosition::WallNoMid, "m", kUp},
        {RoomPosition::WallNoMid, "wl", {false, +1, 0}},
        // Floor: falls until it touches the floor; the wall and middle band do not matter.
        {RoomPosition::Floor, "", kDown},
        {RoomPosition::Floor, "wm", kDown},
        {RoomPosition::Floor, "f", kRests},
        {RoomPosition::Floor, "fwm", kRests},
        {RoomPosition::Floor, "ft", kDown},
        {RoomPosition::Floor, "fc", kDown},
        {RoomPosition::Floor, "fb", kUp},
        {RoomPosition::Floor, "b", kDown},  // not on the floor yet: down wins over the area below
        {RoomPosition::Floor, "fr", {false, -1, 0}},
        // WallAndFloor: whichever of the two it touches; only the area below the room pushes it up.
        {RoomPosition::WallAndFloor, "w", kRests},
        {RoomPosition::WallAndFloor, "f", kRests},
        {RoomPosition::WallAndFloor, "wfm", kRests},
        {RoomPosition::WallAndFloor, "", kStays},
        {RoomPosition::WallAndFloor, "t", kDown},
        {RoomPosition::WallAndFloor, "wc", kDown},
        {RoomPosition::WallAndFloor, "fb", kUp},
        {RoomPosition::WallAndFloor, "b", kUp},
        // Ceiling: rises until it touches the ceiling band; then the wall and floor do not matter.
        {RoomPosition::Ceiling, "c", kRests},
        {RoomPosition::Ceiling, "cw", kRests},
        {RoomPosition::Ceiling, "cwfm", kRests},
        {RoomPosition::Ceiling, "w", kUp},
        {RoomPosition::Ceiling, "f", kUp},
        {RoomPosition::Ceiling, "b", kUp},
        {RoomPosition::Ceiling, "m", kStays},
        {RoomPosition::Ceiling, "ct", kDown},
        {RoomPosition::Ceiling, "t", kDown},
        {RoomPosition::Ceiling, "cl", {false, +1, 0}},
        {RoomPosition::Ceiling, "cb", kStays},
        // Coverings and values outside the enumeration rest at once, wherever they are.
        {RoomPosition::WallTile, "lt", kRests},
        {RoomPosition::FloorCarpet, "", kRests},
        {static_cast<RoomPosition>(42), "b", kRests},
    };
    for (const Row& row : rows) {
        const SettleStep got = settleStep(row.position, flags(row.touching));
        EXPECT_EQ(got, row.expected) << "position " << static_cast<int>(row.position) << " touching \""
                                     << row.touching << "\": got rests=" << got.rests << " x=" << got.pushX
                                     << " y=" << got.pushY;
    }
}

}  // namespace
}  // namespace room
