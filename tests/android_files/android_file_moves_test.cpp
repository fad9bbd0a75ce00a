#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "android_file_rules.hpp"
#include "platform/files/atomic_file.hpp"
#include "platform/files/preferences.hpp"
#include "platform/os/log.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace platform {
namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The game's file moves under Android's rules, at the lowest API level the game runs on and at the first
// with renameat2.
class AndroidFileMovesTest : public testing::TempDirTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Log::setEcho(false);
        own_ = dir_ / "files";
        public_ = dir_ / "Pictures" / "Doll House";
        std::filesystem::create_directories(own_);
        std::filesystem::create_directories(public_);
        testing::setAndroidFileRules(testing::AndroidFileRules{GetParam(), public_});
    }
    void TearDown() override {
        testing::setAndroidFileRules(std::nullopt);
        TempDirTest::TearDown();
    }
    std::filesystem::path own_, public_;
};

TEST_P(AndroidFileMovesTest, MovesInsideTheGamesOwnStorageNeedNoHardLinks) {
    writeText(own_ / "room.png", "picture");
    writeText(own_ / "taken.png", "older");
    std::string error;
    EXPECT_FALSE(moveOwnFileNoReplace(own_ / "room.png", own_ / "taken.png", &error));
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(readText(own_ / "taken.png"), "older");
    EXPECT_TRUE(moveOwnFileNoReplace(own_ / "room.png", own_ / "room_1.png", &error)) << error;
    EXPECT_EQ(readText(own_ / "room_1.png"), "picture");
    EXPECT_FALSE(std::filesystem::exists(own_ / "room.png"));
}

// A damaged preferences file is set aside, so the next save writes the file again.
TEST_P(AndroidFileMovesTest, ADamagedFileIsSetAsideAndTheNextSaveWrites) {
    const auto file = own_ / "preferences.json";
    writeText(file, "{not json");
    writeText(own_ / "preferences.json.damaged", "set aside before");
    {
        Preferences prefs(file);
        prefs.setInt("MusicEnabled", 1);
        ASSERT_TRUE(prefs.save());
    }
    EXPECT_EQ(readText(own_ / "preferences.json.damaged"), "set aside before");
    EXPECT_EQ(readText(own_ / "preferences.json.damaged-2"), "{not json");
    EXPECT_EQ(Preferences(file).getInt("MusicEnabled"), 1);
}

// Why pictures do not move into the public folder by path there: the move must copy, and the copy's
// temporary is not a picture. The move fails whole: the capture stays, nothing is left in the folder.
TEST_P(AndroidFileMovesTest, AMoveIntoThePublicFolderFailsWhole) {
    writeText(own_ / "room.png", "picture");
    std::string error;
    EXPECT_FALSE(moveFileNoReplace(own_ / "room.png", public_ / "room_20240303_140509.png", &error));
    EXPECT_NE(error.find("Operation not permitted"), std::string::npos) << error;
    EXPECT_EQ(readText(own_ / "room.png"), "picture");
    EXPECT_TRUE(std::filesystem::is_empty(public_));
}

INSTANTIATE_TEST_SUITE_P(ApiLevels, AndroidFileMovesTest, ::testing::Values(29, 30),
                         [](const auto& info) { return "api" + std::to_string(info.param); });

}  // namespace
}  // namespace platform
