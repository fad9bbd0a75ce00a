/*
 * Compares the SDL asset reader with the plain folder reader, then checks how it refuses a missing
 * asset and one over the size limit.
 */
#include "platform/sdl/sdl_assets.hpp"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

// SDL's reader gives what the plain folder reader gives, for the game's own assets.
TEST(SdlAssets, ReadsTheAssetsAsTheFolderHoldsThem) {
    const SdlAssets sdl(std::string(DH_SOURCE_ASSETS) + "/");
    const FolderAssets folder(DH_SOURCE_ASSETS);
    for (const char* asset : {"scenes/meni.json", "scenes/igra.json", "resources/privacy_policy.xml"}) {
        ASSERT_TRUE(sdl.exists(asset)) << asset;
        const auto bytes = sdl.read(asset);
        // Needed before the comparison: two failed reads would both be empty and compare equal.
        ASSERT_TRUE(bytes) << asset;
        EXPECT_EQ(bytes, folder.read(asset)) << asset;
    }
}

TEST(SdlAssets, MissingAndOversizedAssetsAreRefusedWithAReason) {
    const SdlAssets sdl(std::string(DH_SOURCE_ASSETS) + "/");
    std::string error;
    EXPECT_FALSE(sdl.exists("scenes/nowhere.json"));
    EXPECT_EQ(sdl.read("scenes/nowhere.json", kAnySize, &error), std::nullopt);
    EXPECT_NE(error.find("scenes/nowhere.json"), std::string::npos) << error;
    // The file exceeds the 10-byte limit, so the read gives nothing rather than its first 10
    // bytes, and the reason names the limit.
    EXPECT_EQ(sdl.read("scenes/meni.json", 10, &error), std::nullopt);
    EXPECT_NE(error.find("larger than 10 bytes"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::sdl
