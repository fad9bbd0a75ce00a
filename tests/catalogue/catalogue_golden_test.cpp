// The whole catalogue against a golden table: every row's key, group, sheet, name, resting place and
// lock, in the order the catalogue holds them, compared at once, so a field swapped or a row moved
// anywhere fails.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "catalogue/menu_items.hpp"
#include "rewards/daily_rewards.hpp"
#include "services/run_state.hpp"

namespace catalogue {
namespace {

using enum RoomPosition;

struct Row {
    std::string key;
    int group;
    std::string atlas, name;
    RoomPosition place;
    bool locked;
    bool operator==(const Row&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Row& r) {
        return out << r.key << " group " << r.group << " sheet " << r.atlas << " " << r.name << " place "
                   << static_cast<int>(r.place) << (r.locked ? " locked" : "");
    }
};

TEST(CatalogueGolden, EveryRowAsTheTableHasIt) {
    // The reward step at its start, 1: the reward dolls after the first are locked.
    services::RunState::nagrada = 1;
    MenuItems items;
    MenuItems::ReturnDollImage();
    const std::vector<Row> golden = {
        {"M01_01", 1, "12", "M01_01", WallAndFloor, false},
        {"M01_02", 1, "12", "M01_02", WallAndFloor, true},
        {"M01_03", 1, "12", "M01_03", WallAndFloor, true},
        {"M01_04", 1, "12", "M01_04", WallAndFloor, true},
        {"M01_05", 1, "12", "M01_05", WallAndFloor, true},
        {"M01_06", 1, "12", "M01_06", WallAndFloor, true},
        {"M01_07", 1, "12", "12_12", WallAndFloor, false},
        {"M01_08", 1, "12", "12_13", WallAndFloor, false},
        {"M02_01", 2, "9", "9_26", WallNoMid, false},
        {"M02_02", 2, "20", "20_13", Floor, false},
        {"M02_03", 2, "20", "20_14", Floor, false},
        {"M02_04", 2, "20", "20_15", Floor, false},
        {"M02_05", 2, "12", "12_3", Floor, false},
        {"M02_06", 2, "12", "12_7", Floor, false},
        {"M02_07", 2, "12", "12_8", Floor, false},
        {"M02_08", 2, "12", "12_11", Floor, false},
        {"M03_01", 3, "10", "10_0", Floor, false},
        {"M03_02", 3, "10", "10_3", Floor, false},
        {"M03_03", 3, "10", "10_4", Floor, false},
        {"M03_04", 3, "10", "10_7", Floor, false},
        {"M03_05", 3, "10", "10_11", Floor, false},
        {"M03_06", 3, "10", "10_12", Floor, false},
        {"M03_07", 3, "10", "10_13", Floor, false},
        {"M03_08", 3, "10", "10_14", Floor, false},
        {"M03_09", 3, "10", "10_15", Floor, false},
        {"M03_10", 3, "9", "9_0", Floor, false},
        {"M03_11", 3, "9", "9_1", Ceiling, false},
        {"M03_12", 3, "9", "9_7", WallAndFloor, false},
        {"M03_13", 3, "9", "9_8", Ceiling, false},
        {"M03_14", 3, "9", "9_3", Ceiling, false},
        {"M03_15", 3, "9", "9_9", WallAndFloor, false},
        {"M03_16", 3, "9", "9_28", Floor, false},
        {"M03_17", 3, "9", "9_19", Floor, false},
        {"M03_18", 3, "9", "9_11", Floor, false},
        {"M03_19", 3, "9", "9_12", Floor, false},
        {"M03_20", 3, "9", "9_14", Floor, false},
        {"M03_21", 3, "9", "9_20", Floor, false},
        {"M03_22", 3, "9", "9_18", Floor, false},
        {"M03_23", 3, "9", "9_16", Floor, false},
        {"M03_24", 3, "9", "9_29", Floor, false},
        {"M03_25", 3, "9", "9_30", Floor, false},
        {"M03_26", 3, "20", "20_16", Floor, false},
        {"M03_27", 3, "9", "9_21", Floor, false},
        {"M03_28", 3, "9", "9_32", Floor, false},
        {"M03_29", 3, "13", "13_8", Floor, false},
        {"M03_30", 3, "13", "13_1", Floor, false},
        {"M04_01", 4, "20", "20_2", Floor, false},
        {"M04_02", 4, "20", "20_3", Floor, false},
        {"M04_03", 4, "20", "20_4", Floor, false},
        {"M04_04", 4, "20", "20_5", Floor, false},
        {"M04_05", 4, "20", "20_6", Floor, false},
        {"M04_06", 4, "20", "20_7", Floor, false},
        {"M04_07", 4, "20", "20_10", Floor, false},
        {"M04_08", 4, "20", "20_8", Wall, false},
        {"M04_09", 4, "20", "20_9", Wall, false},
        {"M04_10", 4, "20", "20_11", Wall, false},
        {"M04_11", 4, "20", "20_12", Wall, false},
        {"M04_12", 4, "20", "20_0", Floor, false},
        {"M04_13", 4, "20", "20_1", Floor, false},
        {"M05_01", 5, "9", "9_10", WallAndFloor, false},
        {"M05_02", 5, "10", "10_1", WallAndFloor, false},
        {"M05_03", 5, "10", "10_5", WallNoMid, false},
        {"M05_04", 5, "10", "10_8", WallNoMid, false},
        {"M05_05", 5, "10", "10_10", WallNoMid, false},
        {"M05_06", 5, "10", "10_6", WallNoMid, false},
        {"M05_07", 5, "9", "9_25", WallNoMid, false},
        {"M05_08", 5, "9", "9_13", WallNoMid, false},
        {"M05_09", 5, "12", "12_9", WallAndFloor, false},
        {"M05_10", 5, "12", "12_10", WallAndFloor, false},
        {"M05_11", 5, "13", "13_7", WallAndFloor, false},
        {"M05_12", 5, "13", "13_6", WallAndFloor, false},
        {"M05_13", 5, "13", "13_2", WallNoMid, false},
        {"M05_14", 5, "13", "13_0", WallAndFloor, false},
        {"M06_01", 6, "10", "10_9", WallAndFloor, false},
        {"M06_02", 6, "10", "10_2", WallAndFloor, false},
        {"M06_03", 6, "13", "13_5", WallAndFloor, false},
        {"M06_04", 6, "13", "13_4", WallAndFloor, false},
        {"M06_05", 6, "13", "13_3", WallAndFloor, false},
        {"M07_01", 7, "2", "M07_01", WallTile, false},
        {"M07_02", 7, "2", "M07_02", WallTile, false},
        {"M07_03", 7, "1", "M07_03", WallTile, false},
        {"M07_04", 7, "3", "M07_04", WallTile, false},
        {"M07_05", 7, "3", "M07_05", WallTile, false},
        {"M07_06", 7, "4", "M07_06", WallTile, false},
        {"M07_07", 7, "4", "M07_07", WallTile, false},
        {"M07_08", 7, "5", "M07_08", WallTile, false},
        {"M07_09", 7, "5", "M07_09", WallTile, false},
        {"M07_10", 7, "6", "M07_10", WallTile, false},
        {"M07_11", 7, "6", "M07_11", WallTile, false},
        {"M08_01", 8, "7", "M08_01", FloorCarpet, false},
        {"M08_02", 8, "7", "M08_02", FloorCarpet, false},
        {"M08_03", 8, "7", "M08_03", FloorCarpet, false},
        {"M08_04", 8, "7", "M08_04", FloorCarpet, false},
        {"M08_05", 8, "7", "M08_05", FloorCarpet, false},
        {"M08_06", 8, "8", "M08_06", FloorCarpet, false},
        {"M08_07", 8, "8", "M08_07", FloorCarpet, false},
        {"M08_08", 8, "8", "M08_08", FloorCarpet, false},
        {"M08_09", 8, "8", "M08_09", FloorCarpet, false},
        {"M08_10", 8, "8", "M08_10", FloorCarpet, false},
    };
    std::vector<Row> built;
    for (const auto& [key, entry] : MenuItems::mitd())
        built.push_back({key, std::stoi(key.substr(1, 2)), entry->Atlas, entry->Name, entry->RoomPos, entry->Locked});
    ASSERT_EQ(golden.size(), 99u);
    EXPECT_EQ(built, golden);
    for (int group = 1; group <= 8; ++group) {
        std::vector<std::string> keys;
        for (const auto& entry : items.ReturmMenu(group)) keys.push_back(entry.key);
        std::vector<std::string> expected;
        for (const Row& r : golden)
            if (r.group == group) expected.push_back(r.key);
        EXPECT_EQ(keys, expected) << "group " << group;
    }
}

}  // namespace
}  // namespace catalogue
