// A room saved onto a disk that is full, and onto one that is read-only: the save fails with one log
// line and the room file already there stays byte for byte. The disk is a small tmpfs the test mounts
// in a mount namespace of its own (so it needs root, as in CI); without one the test is skipped with
// the reason.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/log.hpp"
#include "room/room_file.hpp"
#include "room/room_fixture.hpp"

namespace room {
namespace {

class FullDiskTest : public testing::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // Mounts made here stay in this test's process and vanish with it.
        if (::unshare(CLONE_NEWNS) != 0)
            GTEST_SKIP() << "cannot make a mount namespace of our own (needs root): " << std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "cannot keep mounts private: " << std::strerror(errno);
        std::filesystem::create_directories(data());
        if (::mount("tmpfs", data().c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override {
        engine_.reset();
        if (mounted_) ::umount2(data().c_str(), MNT_DETACH);
        RoomFixture::TearDown();
    }
    std::filesystem::path data() const { return dir_ / "data"; }
    std::string roomBytes() {
        std::ifstream in(roomFilePath(data(), 1), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    /// Saves the room and returns the log lines that say it failed.
    std::vector<std::string> saveFailures() {
        platform::Log::clear();
        furniture().Save();
        std::vector<std::string> failures;
        for (const auto& line : platform::Log::lines())
            if (line.starts_with("Cannot save the room: ")) failures.push_back(line);
        return failures;
    }
    void furnish(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(furniture().CreateItem("M03_01", 3, {static_cast<float>(i % 10) - 5, 3, 0}));
        frames(100, 0.02f);
    }

    bool mounted_ = false;
};

TEST_F(FullDiskTest, SaveOnAFullOrReadOnlyDiskFailsAndKeepsThePreviousFile) {
    openRoom();
    furnish(3);
    ASSERT_TRUE(saveFailures().empty());
    const std::string before = roomBytes();
    ASSERT_FALSE(before.empty());

    // Fill the disk to the last byte.
    {
        std::ofstream filler(data() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    furnish(5);
    auto failures = saveFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("No space left on device"), std::string::npos) << failures[0];
    EXPECT_EQ(roomBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(data() / "rd1.dat.tmp"));
    platform::Log::clear();
    EXPECT_FALSE(engine().prefs().save());
    EXPECT_EQ(platform::Log::lines().size(), 1u);

    // Room again, but the disk is now read-only.
    std::filesystem::remove(data() / "filler");
    ASSERT_EQ(::mount(nullptr, data().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    failures = saveFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Read-only file system"), std::string::npos) << failures[0];
    EXPECT_EQ(roomBytes(), before);
    EXPECT_EQ(readRoomFile(roomFilePath(data(), 1)).saveFurnitureList.size(), 3u);
}

}  // namespace
}  // namespace room
