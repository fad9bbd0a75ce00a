/*
 * Checks the built catalogue against facts stated here a second time: how many entries of each
 * resting place a group holds, how keys, names and sheets relate, and a few single rows. The
 * fixture constructs a MenuItems for each test, so the shared table is filled before it is read,
 * either group by group through ReturmMenu or whole through mitd().
 */
#include "catalogue/catalogue_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/menu_items.hpp"

namespace catalogue {
namespace {

// Facts about the table that a slip in typing it in would break, checked on the built catalogue.

using enum RoomPosition;
using PositionCounts = std::map<RoomPosition, int>;

class CatalogueContents : public testing::Test {
  protected:
    MenuItems items_;
};

TEST_F(CatalogueContents, EachGroupHasItsRestingPlaces) {
    // The counts add up to the 99 entries: 8 + 8 + 30 + 13 + 14 + 5 + 11 + 10. Whole maps are
    // compared, so a place not listed for a group must not occur in it.
    const std::map<int, PositionCounts> expected = {
        {1, {{WallAndFloor, 8}}},
        {2, {{Floor, 7}, {WallNoMid, 1}}},
        {3, {{Floor, 25}, {Ceiling, 3}, {WallAndFloor, 2}}},
        {4, {{Floor, 9}, {Wall, 4}}},
        {5, {{WallAndFloor, 7}, {WallNoMid, 7}}},
        {6, {{WallAndFloor, 5}}},
        {7, {{WallTile, 11}}},
        {8, {{FloorCarpet, 10}}},
    };
    for (const auto& [menu, counts] : expected) {
        PositionCounts actual;
        for (const auto& entry : items_.ReturmMenu(menu)) {
            ++actual[entry.value->RoomPos];
        }
        EXPECT_EQ(actual, counts) << "group " << menu;
    }
}

TEST_F(CatalogueContents, EveryEntryHasItsButtonAndStartsUnlockedUnlessARewardDoll) {
    for (const auto& [key, item] : MenuItems::mitd()) {
        EXPECT_EQ(item->ButtonImgName, "btn" + key);
        // Keys have a fixed width, so comparing them as text follows their numbers. M01_02 to
        // M01_06 are left out because their locks depend on the reward step.
        if (key < "M01_02" || key > "M01_06") {
            EXPECT_FALSE(item->Locked) << key;
        }
    }
}

TEST_F(CatalogueContents, RoomItemsNameTheirOwnTemplateFromTheirSheet) {
    std::set<std::string> templates;
    for (const auto& [key, item] : MenuItems::mitd()) {
        if (isCovering(item->RoomPos)) {
            continue;
        }
        EXPECT_TRUE(templates.insert(item->Name).second) << key << " repeats template " << item->Name;
        if (key <= "M01_06") {
            EXPECT_EQ(item->Name, key) << "reward dolls are named like their keys";
            EXPECT_EQ(item->Atlas, "12") << key;
        } else {
            // The name is split at its first underscore: "12_12" gives sheet "12" and picture
            // "12". Without an underscore the sheet would be the whole name, and the substr below
            // would throw and fail the test.
            const std::string sheet = item->Name.substr(0, item->Name.find('_'));
            const std::string picture = item->Name.substr(sheet.size() + 1);
            EXPECT_EQ(sheet, item->Atlas) << key << " " << item->Name;
            EXPECT_FALSE(picture.empty()) << key;
            EXPECT_EQ(picture.find_first_not_of("0123456789"), std::string::npos) << key << " " << item->Name;
        }
    }
}

TEST_F(CatalogueContents, CoveringsAreNamedByKeyInTheirSheets) {
    // One sheet per entry in key order, so "1" stands for M07_03 alone. Comparing vectors checks
    // the order and the number of entries too.
    const std::map<int, std::vector<std::string>> sheets = {
        {7, {"2", "2", "1", "3", "3", "4", "4", "5", "5", "6", "6"}},
        {8, {"7", "7", "7", "7", "7", "8", "8", "8", "8", "8"}},
    };
    for (const auto& [menu, expected] : sheets) {
        std::vector<std::string> actual;
        for (const auto& [key, item] : items_.ReturmMenu(menu)) {
            EXPECT_EQ(item->Name, key);
            actual.push_back(item->Atlas);
        }
        EXPECT_EQ(actual, expected) << "group " << menu;
    }
}

TEST_F(CatalogueContents, SpotChecks) {
    const auto& ceilingLamp = *MenuItems::mitd().get("M03_11");
    EXPECT_EQ(ceilingLamp.RoomPos, Ceiling);
    EXPECT_EQ(ceilingLamp.Name, "9_1");
    const auto& wallItem = *MenuItems::mitd().get("M04_08");
    EXPECT_EQ(wallItem.RoomPos, Wall);
    EXPECT_EQ(wallItem.Name, "20_8");
    const auto& doll = *MenuItems::mitd().get("M01_07");
    // The first doll after the six reward dolls, where names change from the key itself to sheet
    // and picture number.
    EXPECT_EQ(doll.Name, "12_12");
    EXPECT_EQ(MenuItems::mitd().get("M02_01")->RoomPos, WallNoMid);
}

}  // namespace
}  // namespace catalogue
