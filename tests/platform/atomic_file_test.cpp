#include "platform/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "temp_dir_fixture.hpp"

namespace {
// What each flush of this test binary flushed: whether it was a folder, and its inode.
struct Flushed {
    bool folder;
    ino_t inode;
};
std::vector<Flushed>& flushed() {
    static std::vector<Flushed> f;
    return f;
}
}  // namespace

// Stands in for the C library's fsync in this binary, to see what a write flushes, then flushes it.
extern "C" int fsync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        flushed().push_back({S_ISDIR(st.st_mode), st.st_ino});
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace platform {
namespace {

class AtomicFileTest : public testing::TempDirTest {};

// The rename lives in the folder: the folder is flushed after it, or a power cut can lose the new file.
TEST_F(AtomicFileTest, DurableWriteFlushesTheFileAndThenItsFolder) {
    flushed().clear();
    const auto file = dir_ / "rd1.dat";
    std::string error;
    ASSERT_TRUE(writeFileAtomic(file, "new room", &error)) << error;
    struct stat folder {
    }, written{};
    ASSERT_EQ(::stat(dir_.c_str(), &folder), 0);
    ASSERT_EQ(::stat(file.c_str(), &written), 0);
    ASSERT_EQ(flushed().size(), 2u);
    EXPECT_FALSE(flushed()[0].folder);
    EXPECT_EQ(flushed()[0].inode, written.st_ino);
    EXPECT_TRUE(flushed()[1].folder);
    EXPECT_EQ(flushed()[1].inode, folder.st_ino);

    // Pictures that can be made again skip both flushes.
    flushed().clear();
    ASSERT_TRUE(replaceFile(dir_ / "room.png", "picture", &error)) << error;
    EXPECT_TRUE(flushed().empty());
}

// A picture taken again is swapped in for the old one: the old one goes, nothing is left beside it, and
// a folder in the way is neither replaced nor lost.
TEST_F(AtomicFileTest, ReplacingSwapsTheNewFileInAndLeavesNothingBehind) {
    const auto file = dir_ / "room.png";
    std::string error;
    for (const std::string picture : {"first", "second picture", "third"}) {
        ASSERT_TRUE(replaceFile(file, picture, &error)) << error;
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), picture);
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "room.png.tmp"));

    const auto folder = dir_ / "taken";
    std::filesystem::create_directories(folder / "inside");
    EXPECT_FALSE(replaceFile(folder, "picture", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "taken.tmp"));
}

TEST_F(AtomicFileTest, WritingTheSameBytesAgainOverItsOwnFlushedFileFlushesNothing) {
    const auto file = dir_ / "rd1.dat";
    auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    auto content = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string error;
    ASSERT_TRUE(writeFileAtomicIfChanged(file, "room A", &error)) << error;
    const ino_t first = inode();

    flushed().clear();
    ASSERT_TRUE(writeFileAtomicIfChanged(file, "room A", &error)) << error;
    EXPECT_TRUE(flushed().empty());
    EXPECT_EQ(inode(), first) << "not replaced";

    // A file another process left with the same bytes (the one read at start) stays, flushed with its
    // folder where it stands.
    const auto other = dir_ / "prefs.json";
    std::ofstream(other) << "room A";
    struct stat before {};
    ASSERT_EQ(::stat(other.c_str(), &before), 0);
    flushed().clear();
    ASSERT_TRUE(writeFileAtomicIfChanged(other, "room A", &error)) << error;
    ASSERT_EQ(flushed().size(), 2u);
    EXPECT_EQ(flushed()[0].inode, before.st_ino) << "flushed where it stands";
    EXPECT_TRUE(flushed()[1].folder);
    flushed().clear();
    ASSERT_TRUE(writeFileAtomicIfChanged(other, "room A", &error)) << error;
    EXPECT_TRUE(flushed().empty()) << "and then known as flushed";

    // Anything else is written and flushed as ever: new bytes, a file removed, a file another writer
    // changed in place to the same length.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"new bytes", [] {}},
        {"removed", [&] { std::filesystem::remove(file); }},
        {"changed in place", [&] { std::ofstream(file, std::ios::in | std::ios::out) << "room Z"; }},
    };
    for (const auto& [what, change] : cases) {
        ASSERT_TRUE(writeFileAtomicIfChanged(file, "room B", &error)) << error;
        change();
        const std::string wanted = std::string(what) == "new bytes" ? "room C" : "room B";
        flushed().clear();
        ASSERT_TRUE(writeFileAtomicIfChanged(file, wanted, &error)) << what << ": " << error;
        EXPECT_EQ(flushed().size(), 2u) << what;
        EXPECT_EQ(content(), wanted) << what;
    }
}

}  // namespace
}  // namespace platform
