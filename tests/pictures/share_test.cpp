/*
 * Checks that galleryTimestamp writes date and time zero-padded on a 24-hour clock, so half past
 * one at night and in the afternoon give different names.
 */
#include "pictures/share.hpp"

#include <gtest/gtest.h>

namespace pictures {
namespace {

TEST(GalleryTimestamp, UsesTheTwentyFourHourClock) {
    const auto at = [](const char* iso) { return galleryTimestamp(*platform::LocalDateTime::parseIso(iso)); };
    EXPECT_EQ(at("2024-03-03T14:05:09"), "20240303_140509");
    EXPECT_EQ(at("2024-03-03T01:30:00"), "20240303_013000");
    EXPECT_EQ(at("2024-03-03T13:30:00"), "20240303_133000");
    EXPECT_EQ(at("2024-12-31T00:00:00"), "20241231_000000");
}

}  // namespace
}  // namespace pictures
