/*
 * Checks how a finished picture gets from its capture path to its final place, using real files,
 * links, processes and environment variables. moveFileNoReplace is tried within one file system
 * and across two, and FolderGallery builds on the same promise by choosing a free name in its
 * folder. The last test covers how desktopPicturesFolder picks the folder from HOME and the
 * desktop's settings. The tests that need a second file system skip themselves when /dev/shm does
 * not offer one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/files/atomic_file.hpp"
#include "platform/files/gallery.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace platform {
namespace {

using FileMoveTest = testing::TempDirTest;

// A file that cannot be opened reads as "", so comparing with non-empty text also proves that the
// file is there.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the bytes can be read on the next
// line. Missing parent folders are not made and a failed write goes unreported, so the folder must
// exist first.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(FileMoveTest, MovesButNeverOverATakenNameOrAMissingFile) {
    writeText(dir_ / "capture.png", "new");
    writeText(dir_ / "taken.png", "old");
    std::string error;
    EXPECT_FALSE(moveFileNoReplace(dir_ / "capture.png", dir_ / "taken.png", &error));
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(readText(dir_ / "taken.png"), "old");
    EXPECT_EQ(readText(dir_ / "capture.png"), "new");

    EXPECT_TRUE(moveFileNoReplace(dir_ / "capture.png", dir_ / "free.png", &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "capture.png"));
    EXPECT_EQ(readText(dir_ / "free.png"), "new");

    // The move above took capture.png away, so this call has a free target but no source, and it
    // must not leave an empty again.png.
    EXPECT_FALSE(moveFileNoReplace(dir_ / "capture.png", dir_ / "again.png", &error));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "again.png"));
}

// Two pictures in one second share a timestamp: the later one takes the first free name beside it, a
// dangling link counting as taken; with every name taken the save fails and the capture stays.
TEST_F(FileMoveTest, AGallerySaveTakesTheFirstFreeNameAndNeverReplaces) {
    FolderGallery gallery(dir_ / "gallery");
    // Asking for the folder also makes it, which has to come before writeText puts files there.
    const std::filesystem::path folder = gallery.folder();
    writeText(folder / "room_1.png", "first");
    std::filesystem::create_symlink(dir_ / "nowhere", folder / "room_1_2.png");
    // Starts as a word no save reports, so the "" expected later proves that the callback also
    // runs on success, with an empty error.
    std::string said = "none";
    const auto hear = [&](const std::string& error) { said = error; };

    writeText(dir_ / "capture.png", "second");
    EXPECT_EQ(gallery.save(dir_ / "capture.png", folder / "room_1.png", hear), folder / "room_1_3.png");
    EXPECT_EQ(said, "");
    EXPECT_EQ(readText(folder / "room_1_3.png"), "second");
    EXPECT_EQ(readText(folder / "room_1.png"), "first");
    // Writing through the dangling link at room_1_2.png would have created this file.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere"));

    // room_1.png, the link at _2 and the picture saved at _3 are there already, so filling _4 up
    // to the limit leaves no name to try.
    for (int n = 4; n <= kMaxFreeNameTries; ++n)
        writeText(folder / ("room_1_" + std::to_string(n) + ".png"), "");
    writeText(dir_ / "capture.png", "third");
    EXPECT_EQ(gallery.save(dir_ / "capture.png", folder / "room_1.png", hear), std::filesystem::path());
    EXPECT_NE(said.find("File exists"), std::string::npos) << said;
    EXPECT_EQ(readText(dir_ / "capture.png"), "third");

    // A capture that is not there is said at once, without trying every name.
    std::filesystem::remove(dir_ / "capture.png");
    // room_2.png is free, so the error can only come from the missing capture.
    EXPECT_EQ(gallery.save(dir_ / "capture.png", folder / "room_2.png", hear), std::filesystem::path());
    EXPECT_NE(said.find("No such file"), std::string::npos) << said;
}

// /dev/shm is a memory file system wherever it exists; a rename cannot cross into it.
TEST_F(FileMoveTest, MovesOntoAnotherFileSystemByCopying) {
    struct stat here {
    }, shm{};
    // Differing st_dev values mean two file systems; on a single one the move would never need the
    // copy this test is about.
    if (::stat(dir_.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system to move onto";
    // /dev/shm is shared by the whole machine and lies outside dir_, so the process id keeps
    // parallel runs apart and the test removes the folder itself.
    const std::filesystem::path other = "/dev/shm/dollhouse-move-" + std::to_string(::getpid());
    std::filesystem::create_directories(other);
    const std::string picture(300000, 'p');
    writeText(dir_ / "capture.png", picture);
    writeText(other / "taken.png", "old");
    std::string error;
    // The refusal must leave the capture in place, since the next move uses the same file.
    EXPECT_FALSE(moveFileNoReplace(dir_ / "capture.png", other / "taken.png", &error));
    EXPECT_EQ(readText(other / "taken.png"), "old");
    EXPECT_TRUE(moveFileNoReplace(dir_ / "capture.png", other / "room.png", &error)) << error;
    EXPECT_EQ(readText(other / "room.png"), picture);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "capture.png"));
    std::filesystem::remove_all(other);
}

// Killed at the start of a copy onto another file system: nothing shows under the picture's name, the
// capture stays whole, and the half-made copy goes on the gallery's next start.
TEST_F(FileMoveTest, AKillMidCopyLeavesNoCutPictureAndTheNextStartRemovesTheLeftover) {
    struct stat here {
    }, shm{};
    if (::stat(dir_.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system to move onto";
    const std::filesystem::path other = "/dev/shm/dollhouse-kill-" + std::to_string(::getpid());
    std::filesystem::create_directories(other);
    const std::string picture(300000, 'p');
    writeText(dir_ / "capture.png", picture);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The callback kills the child from inside the move. Should it never be called, _exit ends
        // the child normally and the WIFSIGNALED check fails; _exit also keeps the child from
        // running the parent's exit handlers.
        moveFileNoReplace(dir_ / "capture.png", other / "room.png", nullptr, [] { ::raise(SIGKILL); });
        ::_exit(0);
    }
    int status = 0;
    // Besides fetching the status, this reaps the child: until then its process id, which the
    // leftover's name carries, would still count as existing.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(std::filesystem::exists(other / "room.png"));
    EXPECT_EQ(readText(dir_ / "capture.png"), picture);
    std::vector<std::filesystem::path> left;
    for (const auto& e : std::filesystem::directory_iterator(other)) left.push_back(e.path().filename());
    ASSERT_EQ(left.size(), 1u);
    // rfind with position 0 matches only at the start, so for child 4711 the name has to begin
    // with "room.png.4711-".
    EXPECT_EQ(left[0].string().rfind("room.png." + std::to_string(child) + "-", 0), 0u) << left[0];

    // A live writer's copy and files of other names stay.
    writeText(other / ("room.png." + std::to_string(::getppid()) + "-3.tmp"), "being made");
    // Shaped like a temporary, with number, dash, number and .tmp, and yet it must survive.
    writeText(other / "holiday.2024-1.tmp", "");  // the user's own
    // A new gallery on the same folder plays the next start, so the leftover has to be gone once
    // folder() has answered.
    EXPECT_EQ(FolderGallery(other).folder(), other.string());
    EXPECT_FALSE(std::filesystem::exists(other / left[0]));
    EXPECT_TRUE(std::filesystem::exists(other / ("room.png." + std::to_string(::getppid()) + "-3.tmp")));
    EXPECT_TRUE(std::filesystem::exists(other / "holiday.2024-1.tmp"));
    std::filesystem::remove_all(other);
}

TEST_F(FileMoveTest, GalleryFolderIsMadeWhenFirstNeeded) {
    // The empty last part gives the path a trailing slash, which folder() is expected to drop.
    // Pictures is missing too, so both levels have to be made.
    FolderGallery gallery(dir_ / "Pictures" / "Doll House" / "");
    EXPECT_EQ(gallery.folder(), (dir_ / "Pictures" / "Doll House").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Pictures" / "Doll House"));
    writeText(dir_ / "file", "");
    // No folder can be made below a plain file, and the answer is then an empty string.
    EXPECT_EQ(FolderGallery(dir_ / "file" / "Doll House").folder(), "");
}

TEST_F(FileMoveTest, PicturesFolderComesFromTheDesktopsSetting) {
    // The environment belongs to the whole process, so the destructor puts both variables back for
    // the tests that follow. An unset variable is kept as nullopt and unset again, which is not
    // the same as setting it to "".
    struct Restore {
        std::optional<std::string> home, config;
        static std::optional<std::string> get(const char* name) {
            const char* v = std::getenv(name);
            // The text is copied because a later setenv may invalidate the pointer from getenv.
            return v ? std::optional<std::string>(v) : std::nullopt;
        }
        static void put(const char* name, const std::optional<std::string>& v) {
            if (v)
                ::setenv(name, v->c_str(), 1);
            else
                ::unsetenv(name);
        }
        ~Restore() {
            put("HOME", home);
            put("XDG_CONFIG_HOME", config);
        }
    } restore{Restore::get("HOME"), Restore::get("XDG_CONFIG_HOME")};
    const std::string home = (dir_ / "home").string();
    std::filesystem::create_directories(dir_ / "config");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    // The config folder has no user-dirs.dirs yet, so this is the fallback below HOME. The home
    // folder itself is never created, so the answer cannot depend on it existing.
    EXPECT_EQ(desktopPicturesFolder(), dir_ / "home" / "Pictures");
    writeText(dir_ / "config" / "user-dirs.dirs",
              "# set by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(desktopPicturesFolder(), dir_ / "home" / "Bilder");
    // Overwrites the earlier setting; an absolute path is taken as it stands, without HOME in
    // front.
    writeText(dir_ / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/pictures\"\n");
    EXPECT_EQ(desktopPicturesFolder(), std::filesystem::path("/srv/pictures"));
    ::unsetenv("HOME");
    // The settings file still names /srv/pictures, yet without HOME there is no answer at all.
    EXPECT_EQ(desktopPicturesFolder(), std::nullopt);
}

}  // namespace
}  // namespace platform
