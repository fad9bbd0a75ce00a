/*
 * Checks the reading of ISO local times and a clock that is pinned to a moment of game time and
 * runs on from there.
 */
#include "platform/os/clock.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ClockTest, ParsesOnlyTheIsoLocalForm) {
    const auto t = LocalDateTime::parseIso("2026-02-28T23:59:30");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->iso(), "2026-02-28T23:59:30");
    // Each is one step from valid: 2026 has no 29 February, and hour 24 is refused.
    for (const char* bad : {"2026-02-29T00:00:00", "2026-13-01T00:00:00", "2026-01-01 00:00:00",
                            "2026-01-01T24:00:00", "2026-1-01T00:00:00", "2026-01-01T00:00:00Z", ""})
        EXPECT_FALSE(LocalDateTime::parseIso(bad)) << bad;
}

TEST(ClockTest, GoesOnWithGameTimeAcrossDayAndYearEnds) {
    Clock clock;
    // Ties this local time to game time 10.0. At 11.5 a second and a half has passed: one second
    // reaches midnight and the new year, the half is left as 500 ms.
    clock.set(*LocalDateTime::parseIso("2026-12-31T23:59:59"), 10.0);
    EXPECT_EQ(clock.now(10.0).iso(), "2026-12-31T23:59:59");
    EXPECT_EQ(clock.now(11.5).iso(), "2027-01-01T00:00:00");
    EXPECT_EQ(clock.now(11.5).millisecond, 500);
    EXPECT_EQ(clock.now(10.0 + 86400.0 * 365).iso(), "2027-12-31T23:59:59") << "2027 has 365 days";
    EXPECT_EQ(clock.now(11.0).daysSinceEpoch() - clock.now(10.0).daysSinceEpoch(), 1);
}

}  // namespace
}  // namespace platform
