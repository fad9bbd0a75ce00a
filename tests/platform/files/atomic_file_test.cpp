#include "platform/files/atomic_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/temp_dir_fixture.hpp"

namespace {
// While set, every stat of this binary sees the same times: a file system whose change times tick so
// coarsely that no change within a test moves them.
bool& coarseTimes() {
    static bool coarse = false;
    return coarse;
}
int coarsened(int result, struct stat* st) {
    if (result == 0 && coarseTimes())
        st->st_mtim = st->st_ctim = st->st_atim = timespec{};
    return result;
}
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

extern "C" int stat(const char* path, struct stat* st) {
    return coarsened(static_cast<int>(::syscall(SYS_newfstatat, AT_FDCWD, path, st, 0)), st);
}
extern "C" int lstat(const char* path, struct stat* st) {
    return coarsened(static_cast<int>(::syscall(SYS_newfstatat, AT_FDCWD, path, st, AT_SYMLINK_NOFOLLOW)),
                     st);
}

namespace platform {
namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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

// A change in place that keeps the size, on a file system whose times do not show it, is still seen:
// the bytes decide whether a save may be skipped.
TEST_F(AtomicFileTest, UnchangedSaveIsSkippedOnlyWhenTheBytesAreTheSame) {
    const auto file = dir_ / "rd1.dat";
    std::string error;
    coarseTimes() = true;
    ASSERT_TRUE(writeFileAtomicIfChanged(file, "room A", &error)) << error;
    std::ofstream(file, std::ios::in | std::ios::out) << "room Z";
    ASSERT_TRUE(writeFileAtomicIfChanged(file, "room A", &error)) << error;
    coarseTimes() = false;
    EXPECT_EQ(contentOf(file), "room A");
}

// The temporary file is made new, under a name of this process: a link planted at the old fixed name or
// at the next names this process would pick is never written through, and the target becomes a file.
TEST_F(AtomicFileTest, LinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    const auto file = dir_ / "rd1.dat", victim = dir_ / "elsewhere.txt";
    std::ofstream(victim) << "not the game's";
    std::filesystem::path seen;
    const auto look = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().ends_with(".tmp"))
                seen = entry.path();
    };
    std::string error;
    ASSERT_TRUE(writeFileAtomic(file, "room A", &error, look)) << error;
    const std::string name = seen.filename().string();
    EXPECT_TRUE(name.starts_with("rd1.dat." + std::to_string(::getpid()) + "-")) << name;

    // The next two names in turn, and the fixed name of old.
    const auto dash = name.rfind('-');
    const int next = std::stoi(name.substr(dash + 1)) + 1;
    const std::vector<std::filesystem::path> planted = {
        dir_ / "rd1.dat.tmp", dir_ / (name.substr(0, dash + 1) + std::to_string(next) + ".tmp"),
        dir_ / (name.substr(0, dash + 1) + std::to_string(next + 1) + ".tmp")};
    for (const auto& link : planted) std::filesystem::create_symlink(victim, link);
    for (const bool durable : {true, false}) {
        const std::string data = durable ? "room B" : "picture";
        ASSERT_TRUE(durable ? writeFileAtomic(file, data, &error) : replaceFile(file, data, &error)) << error;
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
        EXPECT_EQ(contentOf(file), data);
    }
    EXPECT_EQ(contentOf(victim), "not the game's");
    for (const auto& link : planted)
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link << " is not ours to remove";
}

// A FIFO where the file should be is not opened to compare (that would wait for a writer for ever): the
// save goes on and puts a file there.
TEST_F(AtomicFileTest, FifoAtTheTargetDoesNotBlockTheSave) {
    const auto file = dir_ / "preferences.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(writeFileAtomicIfChanged(file, "{}") ? 0 : 1);
    int status = 0;
    pid_t done = 0;
    for (int waited = 0; waited < 500 && (done = waitpid(child, &status, WNOHANG)) == 0; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        ::kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the save blocked on the FIFO";
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(contentOf(file), "{}");
}

// A start removes what a killed writer left half-written, and nothing else: not a live process's file in
// the middle of its write, not a file of another name, not what lies behind a link.
TEST_F(AtomicFileTest, LeftoverTemporariesOfDeadWritersAreRemoved) {
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), live = std::to_string(::getppid());
    const auto outside = dir_ / "outside";
    std::filesystem::create_directories(dir_ / "data" / "CAPTURE");
    std::filesystem::create_directories(outside);
    std::filesystem::create_directory_symlink(outside, dir_ / "data" / "linked");
    const std::vector<std::filesystem::path> leftovers = {
        dir_ / "data" / ("rd1.dat." + dead + "-0.tmp"),
        dir_ / "data" / "CAPTURE" / ("room.png." + dead + "-12.tmp")};
    const std::vector<std::filesystem::path> kept = {
        dir_ / "data" / ("rd2.dat." + live + "-3.tmp"), dir_ / "data" / "notes.tmp",
        dir_ / "data" / "rd1.dat.tmp", dir_ / "data" / ("rd1.dat." + dead + "-x.tmp"),
        outside / ("rd1.dat." + dead + "-0.tmp")};
    for (const auto& f : leftovers) std::ofstream(f) << "half";
    for (const auto& f : kept) std::ofstream(f) << "keep";
    EXPECT_EQ(removeLeftoverTemporaries(dir_ / "data"), 2);
    for (const auto& f : leftovers) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

// A second damaged copy never replaces the first; when every name is taken the file stays.
// A folder of the game's own is made where missing and kept where it is one; whatever else stands in its
// place (a link to a folder, a dangling link, a file) is refused and left as it was.
TEST_F(AtomicFileTest, OwnFolderIsAFolderNeverALink) {
    const auto elsewhere = dir_ / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
        const char* refusal;  // nullptr: the folder is had
    };
    const std::vector<Case> cases = {
        {"missing", [](const auto&) {}, nullptr},
        {"a folder", [](const auto& at) { std::filesystem::create_directory(at); }, nullptr},
        {"a link to a folder",
         [&](const auto& at) { std::filesystem::create_directory_symlink(elsewhere, at); },
         " is a link, not a folder of the game's own"},
        {"a dangling link",
         [&](const auto& at) { std::filesystem::create_directory_symlink(elsewhere / "gone", at); },
         " is a link, not a folder of the game's own"},
        {"a file", [](const auto& at) { std::ofstream(at) << "theirs"; },
         " is not a folder and cannot be made (Not a directory)"},
    };
    for (const auto& c : cases) {
        const auto at = dir_ / c.name;
        c.plant(at);
        const auto kind = std::filesystem::symlink_status(at).type();
        std::string why;
        EXPECT_EQ(makeOwnFolder(at, &why), c.refusal == nullptr) << c.name;
        if (c.refusal) {
            EXPECT_EQ(why, at.string() + c.refusal) << c.name;
            EXPECT_EQ(std::filesystem::symlink_status(at).type(), kind) << c.name;
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(at))) << c.name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "gone"));
}

TEST_F(AtomicFileTest, SetAsideNeverReplacesAnEarlierCopy) {
    const auto file = dir_ / "rd1.dat";
    for (const std::string text : {"first", "second", "third"}) {
        std::ofstream(file) << text;
        const auto aside = setAside(file);
        ASSERT_TRUE(aside);
        EXPECT_EQ(contentOf(*aside), text);
    }
    const auto copies = setAsideCopies(file);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].filename(), "rd1.dat.damaged");
    EXPECT_EQ(copies[2].filename(), "rd1.dat.damaged-3");
    EXPECT_EQ(contentOf(copies[0]), "first");

    for (int n = 4; n <= kMaxSetAside; ++n)
        std::ofstream(file.string() + ".damaged-" + std::to_string(n)) << n;
    std::ofstream(file) << "last";
    std::string error;
    EXPECT_FALSE(setAside(file, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(contentOf(file), "last");
    EXPECT_EQ(contentOf(copies[0]), "first");
}

}  // namespace
}  // namespace platform
