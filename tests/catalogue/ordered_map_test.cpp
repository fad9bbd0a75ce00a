/*
 * Pins down what callers of OrderedMap rely on: iteration in insertion order, refusal of a second
 * value for a key, and an exception for an absent key that leaves the map unchanged.
 */
#include "catalogue/ordered_map.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace catalogue {
namespace {

std::vector<std::string> keysOf(const OrderedMap<int>& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST(OrderedMap, EnumeratesInInsertionOrderNotKeyOrder) {
    OrderedMap<int> map;
    // Inserted out of alphabetical order on purpose: a sorted container would list M01_01 first
    // and fail.
    EXPECT_TRUE(map.insert("M03_02", 2));
    EXPECT_TRUE(map.insert("M01_01", 1));
    EXPECT_TRUE(map.insert("M02_10", 3));

    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"M03_02", "M01_01", "M02_10"}));
    EXPECT_EQ(map.get("M01_01"), 1);
    EXPECT_EQ(map.get("M02_10"), 3);
}

TEST(OrderedMap, RefusesToReplaceAKey) {
    OrderedMap<int> map;
    map.insert("a", 1);
    map.insert("b", 2);

    EXPECT_FALSE(map.insert("a", 9));
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.get("a"), 1);
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"a", "b"}));
}

TEST(OrderedMap, AbsentKeyIsReportedNotInvented) {
    OrderedMap<int> map;
    map.insert("M01_01", 1);

    // A prefix of the stored key, so only a match of the whole key counts.
    EXPECT_FALSE(map.contains("M01_0"));
    EXPECT_FALSE(map.contains(""));
    try {
        map.get("M09_01");
        ADD_FAILURE() << "get of an absent key returned";
    } catch (const std::out_of_range& error) {
        // The message has to quote the missing key, so a failed lookup can be traced.
        EXPECT_NE(std::string(error.what()).find("\"M09_01\""), std::string::npos) << error.what();
    }
    EXPECT_EQ(map.size(), 1u);
}

}  // namespace
}  // namespace catalogue
