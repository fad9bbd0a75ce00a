/*
 * Tests how the catalogue is filled, how its locks follow the reward step, how groups are listed
 * and what an unknown key does. Table and step are shared by the whole process, so the fixture
 * puts the step back after each test and has the locks worked out again. Expected and actual
 * contents are compared as blank-separated key lists, which show the differing keys in a failure
 * message.
 */
#include "catalogue/menu_items.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>

#include "rewards/daily_rewards.hpp"
#include "services/run_state.hpp"

namespace catalogue {
namespace {

/// The catalogue is process-wide and so is the reward step: every test builds the catalogue and puts the
/// step back as it found it.
class MenuItemsTest : public testing::Test {
  protected:
    void TearDown() override {
        services::RunState::nagrada = savedStep_;
        // Must follow the line above: assigning the step changes no lock by itself, this call
        // does.
        MenuItems::ReturnDollImage();
    }

    MenuItems items_;

  private:
    // Read while the fixture is being constructed, before a test body can change the step.
    int savedStep_ = services::RunState::nagrada;
};

/// Appends `key` to a blank-separated list of keys.
void appendKey(std::string& keys, const std::string& key) {
    if (!keys.empty()) {
        keys += ' ';
    }
    keys += key;
}

// Lists the locked keys in catalogue order; an empty string means that nothing is locked.
std::string lockedKeys() {
    std::string keys;
    for (const auto& [key, item] : MenuItems::mitd()) {
        if (item->Locked) {
            appendKey(keys, key);
        }
    }
    return keys;
}

std::string keysOf(const ItemDictionary& items) {
    std::string keys;
    for (const auto& entry : items) {
        appendKey(keys, entry.key);
    }
    return keys;
}

/// "M" + two-digit group + "_" + two-digit item number.
std::string itemKey(int menu, int number) {
    std::ostringstream key;
    // The fill character stays set, but setw holds for one output only and has to be repeated.
    // Group 3, number 7 gives "M03_07".
    key << 'M' << std::setfill('0') << std::setw(2) << menu << '_' << std::setw(2) << number;
    return key.str();
}

TEST(MenuItemsFirstConstruction, FillsTheTableAndLocksByTheCurrentStep) {
    // A fresh process, so this construction is the one that fills the catalogue.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process and reports through stderr, the stream EXPECT_EXIT
    // matches against the pattern. Emptiness is read before the construction that fills the table,
    // and step 3 leaves the dolls 4 to 6 locked.
    EXPECT_EXIT(
        {
            const bool wasEmpty = MenuItems::mitd().empty();
            services::RunState::nagrada = 3;
            const MenuItems items;
            std::fprintf(stderr, "empty before: %d, entries: %zu, locked: %s\n", wasEmpty ? 1 : 0,
                         MenuItems::mitd().size(), lockedKeys().c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "empty before: 1, entries: 99, locked: M01_04 M01_05 M01_06\n");
}

TEST_F(MenuItemsTest, ConstructingAgainChangesNothing) {
    // Kept to show by identity that later constructions do not replace the entry.
    const auto doll = MenuItems::mitd().get("M01_04");
    services::RunState::nagrada = 6;
    MenuItems::ReturnDollImage();
    // ReturnDollImage is deliberately not called after this. If a constructor worked out the locks
    // again, step 1 would lock M01_02 to M01_06 and the last check would fail.
    services::RunState::nagrada = 1;

    const MenuItems second;
    const MenuItems third;

    EXPECT_EQ(MenuItems::mitd().size(), 99u);
    EXPECT_EQ(MenuItems::mitd().get("M01_04"), doll);
    EXPECT_EQ(lockedKeys(), "") << "only the reward step changes the lock once the catalogue is filled";
}

TEST_F(MenuItemsTest, ReturnDollImageNamesTheStepsDollAndLocksTheOthers) {
    struct Case {
        int step;
        const char* doll;
        const char* locked;
    };
    // The cases run in this order on one shared catalogue, each starting from the locks the one
    // before left. The last therefore goes from everything unlocked back to step 2. M01_01 is
    // unlocked at every step listed, even at 0, where no doll is named.
    const Case cases[] = {
        {0, "", "M01_02 M01_03 M01_04 M01_05 M01_06"},
        {1, "M01_01", "M01_02 M01_03 M01_04 M01_05 M01_06"},
        {2, "M01_02", "M01_03 M01_04 M01_05 M01_06"},
        {3, "M01_03", "M01_04 M01_05 M01_06"},
        {5, "M01_05", "M01_06"},
        {6, "M01_06", ""},
        {7, "", ""},                                   // the series is over
        {8, "", ""},                                   // reachable through the finished-series debug record
        {2, "M01_02", "M01_03 M01_04 M01_05 M01_06"},  // a lower step locks again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        services::RunState::nagrada = c.step;
        EXPECT_EQ(MenuItems::ReturnDollImage(), c.doll);
        EXPECT_EQ(lockedKeys(), c.locked);
    }
}

TEST_F(MenuItemsTest, ReturmMenuGivesAGroupInOrderNumberedWithoutGaps) {
    struct Case {
        int menu;
        int count;
    };
    // Group numbers outside 1 to 8, negative ones included, give an empty group and no exception.
    const Case cases[] = {{1, 8},  {2, 8}, {3, 30}, {4, 13}, {5, 14}, {6, 5},  {7, 11},
                          {8, 10}, {0, 0}, {9, 0},  {-1, 0}, {10, 0}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("menu " + std::to_string(c.menu));
        std::string expected;
        for (int n = 1; n <= c.count; ++n) {
            appendKey(expected, itemKey(c.menu, n));
        }
        EXPECT_EQ(keysOf(items_.ReturmMenu(c.menu)), expected);
    }
}

TEST_F(MenuItemsTest, ReturmMenuSharesTheCataloguesObjects) {
    const ItemDictionary group = items_.ReturmMenu(1);
    for (const auto& [key, item] : group) {
        // Compares the handles, not the contents, so a copied item would fail.
        EXPECT_EQ(item, MenuItems::mitd().get(key)) << key;
    }

    services::RunState::nagrada = 6;
    MenuItems::ReturnDollImage();
    EXPECT_FALSE(group.get("M01_06")->Locked) << "a menu built earlier sees the new lock";
}

TEST_F(MenuItemsTest, KeyOutsideTheCatalogueIsAbsent) {
    // One group too far, one item past the 30 of group 3, group 0, a group with one digit, a
    // lower-case letter, a trailing blank and no text at all: keys are matched exactly, without
    // trimming or folding case.
    for (const char* key : {"M09_01", "M03_31", "M00_01", "M3_01", "m01_01", "M01_01 ", ""}) {
        EXPECT_FALSE(MenuItems::mitd().contains(key)) << '"' << key << '"';
        EXPECT_THROW(MenuItems::mitd().get(key), std::out_of_range) << '"' << key << '"';
    }
    // The failed lookups must not have added entries.
    EXPECT_EQ(MenuItems::mitd().size(), 99u);
}

}  // namespace
}  // namespace catalogue
