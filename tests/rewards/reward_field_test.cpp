/*
 * Pins down the text form of a reward field, "DailyRewards:" then year, month, day and step joined
 * by underscores and closed by "@". The tests go from writing, through clamping dates that could
 * not be read back, to parsing and refusing damaged text, and end with the search for the field in
 * a record. Writing and parsing are tied together by feeding the output of text() to parse(), so a
 * change to one side has to keep the other in step.
 */
#include "rewards/reward_field.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rewards {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

TEST(RewardFieldTest, WritesPlainDecimalFields) {
    EXPECT_EQ(RewardField::text(year_month_day{year(2024), month(3), day(7)}, 2), "DailyRewards:2024_3_7_2@");
    // A year below 1000 is written without padding, like the month and day.
    EXPECT_EQ(RewardField::text(year_month_day{year(987), month(12), day(31)}, 7),
              "DailyRewards:987_12_31_7@");
}

// Whatever the clock says, what is written reads back.
TEST(RewardFieldTest, DatesOutsideTheReadableYearsAreWrittenAsTheNearestReadableDay) {
    // Readable years run from 1 to 9999. A later date becomes 9999_12_31 and an earlier one 1_1_1,
    // so year 0 December 31 moves forward to 1_1_1. The last row sits on the upper edge and must
    // stay unchanged, and the step 2 is kept throughout.
    const std::pair<year_month_day, const char*> cases[] = {
        {year_month_day{year(10000), month(1), day(1)}, "DailyRewards:9999_12_31_2@"},
        {year_month_day{year(32767), month(6), day(1)}, "DailyRewards:9999_12_31_2@"},
        {year_month_day{year(0), month(12), day(31)}, "DailyRewards:1_1_1_2@"},
        {year_month_day{year(-40), month(1), day(1)}, "DailyRewards:1_1_1_2@"},
        {year_month_day{year(9999), month(12), day(31)}, "DailyRewards:9999_12_31_2@"},
    };
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(RewardField::text(date, 2), text);
        EXPECT_NO_THROW(RewardField::parse(RewardField::text(date, 2))) << text;
    }
}

TEST(RewardFieldTest, ReadsTheFieldAndKeepsTheRestUpToAFurtherAt) {
    struct Case {
        const char* record;
        year_month_day date;
        int step;
        // What follows the field's own "@", cut at the next "@": "a@b" leaves "a", and a doubled
        // field leaves the second one without its closing "@".
        const char* rest;
        // The field's text as it stood in the record, so leading zeros and a fifth part survive
        // here though the parsed values drop them.
        const char* logged;
    };
    const year_month_day march7{year(2024), month(3), day(7)};
    for (const Case c : {Case{"DailyRewards:2024_3_7_2@", march7, 2, "", "2024_3_7_2"},
                         Case{"DailyRewards:2024_03_07_2@music=on", march7, 2, "music=on", "2024_03_07_2"},
                         Case{"DailyRewards:2024_3_7_7@DailyRewards:2024_3_7_7@", march7, 7,
                              "DailyRewards:2024_3_7_7", "2024_3_7_7"},
                         Case{"DailyRewards:2024_3_7_2@a@b", march7, 2, "a", "2024_3_7_2"},
                         // Parts beyond the fourth are ignored, as they always have been.
                         Case{"DailyRewards:2024_3_7_2_9@", march7, 2, "", "2024_3_7_2_9"},
                         Case{"DailyRewards:2024_2_29_1@", year_month_day{year(2024), month(2), day(29)}, 1,
                              "", "2024_2_29_1"}}) {
        std::string logged;
        const RewardField f = RewardField::parse(c.record, &logged);
        EXPECT_EQ(f.date, c.date) << c.record;
        EXPECT_EQ(f.step, c.step) << c.record;
        EXPECT_EQ(f.rest, c.rest) << c.record;
        EXPECT_EQ(logged, c.logged) << c.record;
    }
}

TEST(RewardFieldTest, RefusesDamagedFieldsNamingTheCause) {
    struct Case {
        const char* record;
        const char* cause;
    };
    // The rows follow the stages of reading: closing "@", number of parts, digits, then calendar.
    // An empty field still counts as one part, and 2147483648 is one more than a 32-bit int holds.
    // In the last row, text before the prefix stays joined to the year, giving "note 2024".
    for (const Case c : {Case{"DailyRewards:2024_3_7_2", "the reward field has no \"@\""},
                         Case{"DailyRewards:2024_3_7@", "the reward field \"2024_3_7\" has 3 parts"},
                         Case{"DailyRewards:@", "the reward field \"\" has 1 parts"},
                         Case{"DailyRewards:2024_3_x_2@", "\"x\" is not a number"},
                         Case{"DailyRewards:2024_3_7_@", "\"\" is not a number"},
                         Case{"DailyRewards:2024_-3_7_2@", "\"-3\" is not a number"},
                         Case{"DailyRewards:2024_3_7_ 2@", "\" 2\" is not a number"},
                         Case{"DailyRewards:2024_3_7_2147483648@", "\"2147483648\" is not a number"},
                         Case{"DailyRewards:2024_2_30_2@", "the date 2024_2_30 is not on the calendar"},
                         Case{"DailyRewards:2023_2_29_2@", "the date 2023_2_29 is not on the calendar"},
                         Case{"DailyRewards:2024_13_1_2@", "the date 2024_13_1 is not on the calendar"},
                         Case{"DailyRewards:2024_0_1_2@", "the date 2024_0_1 is not on the calendar"},
                         Case{"DailyRewards:0_1_1_2@", "the date 0_1_1 is not on the calendar"},
                         Case{"DailyRewards:10000_1_1_2@", "the date 10000_1_1 is not on the calendar"},
                         Case{"DailyRewards:2024_1_300_2@", "the date 2024_1_300 is not on the calendar"},
                         Case{"note DailyRewards:2024_3_7_2@", "\"note 2024\" is not a number"}}) {
        try {
            RewardField::parse(c.record);
            // Does not end the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted: " << c.record;
        } catch (const RecordError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // check and the message may go on after the cause.
            EXPECT_EQ(std::string(e.what()).rfind(c.cause, 0), 0u) << e.what();
        }
    }
}

TEST(RewardFieldTest, FindsTheFieldAnywhereInTheRecord) {
    EXPECT_FALSE(RewardField::in(""));
    EXPECT_FALSE(RewardField::in("DailyRewards_2024"));
    // The prefix with its colon is enough, even after other text and with no closing "@"; a record
    // found here can still be refused by parse().
    EXPECT_TRUE(RewardField::in("x DailyRewards:"));
}

}  // namespace
}  // namespace rewards
