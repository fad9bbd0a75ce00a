#include "platform/images/row_runs.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

// Rows of two bytes named by one letter each ("aab": two rows of 'a' bytes, then one of 'b'), each row
// followed by `padding` bytes of junk that are no part of it.
std::vector<std::uint8_t> rowsOf(const std::string& letters, std::size_t padding = 0) {
    std::vector<std::uint8_t> bytes;
    for (const char c : letters) {
        bytes.insert(bytes.end(), 2, static_cast<std::uint8_t>(c));
        for (std::size_t i = 0; i < padding; ++i) bytes.push_back(static_cast<std::uint8_t>(bytes.size()));
    }
    return bytes;
}

// The picture the runs show, row by row, as letters again.
std::string shown(const RowRuns& runs) {
    std::string letters;
    for (int y = 0; y < runs.height(); ++y) {
        const std::uint8_t* row = runs.pixels() + static_cast<std::size_t>(runs.keptRow(y)) * runs.rowBytes();
        EXPECT_EQ(row[0], row[1]) << "row " << y;
        letters.push_back(static_cast<char>(row[0]));
    }
    return letters;
}

TEST(RowRunsTest, KeepsEachRunOfEqualRowsOnceAndShowsThePictureAsItWas) {
    const struct {
        std::string rows;
        std::size_t padding;
        int kept;
    } cases[] = {
        {"aaaaaaaa", 0, 1},
        {"aaaabbbb", 0, 2},
        {"aaaaaaab", 0, 2},                          // a last row of its own
        {"aaaaaaaaaaaabbbbbbbbbbbbaaaaaaaa", 0, 3},  // a row seen before, after others, is kept again
        {"aaaabbbb", 3, 2},                          // rows further apart than their bytes
    };
    for (const auto& c : cases) {
        const auto bytes = rowsOf(c.rows, c.padding);
        const auto height = static_cast<int>(c.rows.size());
        const auto runs = RowRuns::of(bytes.data(), 1, height, 2 + c.padding, 2);
        if (c.kept * RowRuns::kMostKeptPart > height) {
            EXPECT_FALSE(runs) << c.rows;
            continue;
        }
        ASSERT_TRUE(runs) << c.rows;
        EXPECT_EQ(runs->keptRows(), c.kept) << c.rows;
        EXPECT_EQ(runs->height(), height);
        EXPECT_EQ(shown(*runs), c.rows);
        EXPECT_EQ(runs->rowMap()->size(), c.rows.size());
    }
}

TEST(RowRunsTest, APictureThatRepeatsTooLittleOrHasNoRowsIsNotKeptAsRuns) {
    const auto distinct = rowsOf("abcdefgh");
    EXPECT_FALSE(RowRuns::of(distinct.data(), 1, 8, 2, 2));
    // One row more than a quarter kept.
    const auto almost = rowsOf("aaaaaabc");
    EXPECT_FALSE(RowRuns::of(almost.data(), 1, 8, 2, 2));
    const auto quarter = rowsOf("aaaaaabb");
    EXPECT_TRUE(RowRuns::of(quarter.data(), 1, 8, 2, 2));
    EXPECT_FALSE(RowRuns::of(distinct.data(), 1, 0, 2, 2));
    EXPECT_FALSE(RowRuns::of(distinct.data(), 0, 8, 2, 0));
}

TEST(RowRunsTest, TheKeptRowsOutliveThePictureTheyWereTakenFromUntilLetGo) {
    auto bytes = rowsOf("aaaabbbb");
    auto runs = RowRuns::of(bytes.data(), 1, 8, 2, 2);
    ASSERT_TRUE(runs);
    std::memset(bytes.data(), 'z', bytes.size());
    EXPECT_EQ(shown(*runs), "aaaabbbb");
    const auto map = runs->rowMap();
    runs->letGoOfPixels();
    EXPECT_EQ(runs->pixels(), nullptr);
    EXPECT_EQ((*map)[5], 1) << "the row map stays for the texture that holds the rows now";
}

}  // namespace
}  // namespace platform
