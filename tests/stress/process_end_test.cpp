// Every way the headless game's process can be ended, in every scene: the process exits 0 and the room
// file holds the room afterwards (the one furnished in the room, the one saved before elsewhere), with
// readable preferences and nothing set aside. And a second game on the same data folder says so and
// touches nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/atomic_file.hpp"
#include "platform/files/preferences.hpp"
#include "platform/os/log.hpp"
#include "platform/temp_dir_fixture.hpp"
#include "room/room_file.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How the run ends: a signal once the scene is up, or the script's end (with stderr a pipe nobody reads).
struct Ending {
    const char* name;
    int signal;  // 0: the script ends
    bool closedStderr;
};
const std::vector<Ending> kEndings = {{"SIGTERM", SIGTERM, false},
                                      {"SIGINT", SIGINT, false},
                                      {"SIGHUP", SIGHUP, false},
                                      {"script end", 0, false},
                                      {"stderr a closed pipe", 0, true}};

struct Scene {
    const char* name;
    std::vector<std::string> options;
    std::string script;  // up to the scene being ready
    bool furnishes;      // the run adds an item to room 1
};
const std::vector<Scene> kScenes = {
    {"splashScreen", {}, "frames 2\n", false},
    {"meni", {"--scene", "meni"}, "frames 3\n", false},
    {"room_select", {"--scene", "room_select"}, "frames 3\n", false},
    {"igra", {"--scene", "igra", "--room", "1"}, "frames 3\nclick btnGroup3\nclick M03_01\nwait 1\n", true},
};

class ProcessEndTest : public platform::testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        platform::Log::setEcho(false);
    }

    bool headless_ = true;  // false: the game opens a window on $DISPLAY

    /// Where the game's stderr goes (when it is not the closed pipe), to show when a run goes wrong.
    fs::path stderrFile() const { return dir_ / "game.err"; }
    std::string said() const {
        std::ifstream in(stderrFile());
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    struct Child {
        pid_t pid;
        int out;  // the game's stdout, where the script's mark arrives
    };

    /// Starts the game on `data` with `script`, and `environment` ("NAME=value") added; stderr goes to a
    /// pipe whose reader is gone, or to stderrFile().
    Child start(const fs::path& data, const Scene& scene, const std::string& script, bool closedStderr,
                const std::vector<std::string>& environment = {}) {
        const fs::path file = dir_ / (std::string(scene.name) + ".script");
        std::ofstream(file) << script;
        int out[2], err[2];
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(err), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::dup2(out[1], 1);
            if (closedStderr) {
                ::dup2(err[1], 2);
            } else {
                const int log = ::open(stderrFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(log, 2);
            }
            ::close(err[0]);
            std::vector<std::string> args = {DH_DOLLHOUSE,
                                             "--data-dir",
                                             data.string(),
                                             "--script",
                                             file.string(),
                                             "--log",
                                             (data.parent_path() / "run.log").string()};
            if (headless_)
                args.insert(args.begin() + 1, "--headless");
            args.insert(args.end(), scene.options.begin(), scene.options.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            for (const auto& variable : environment) putenv(const_cast<char*>(variable.c_str()));
            execv(DH_DOLLHOUSE, argv.data());
            _exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        ::close(err[0]);  // nobody reads the game's stderr any more
        return {child, out[0]};
    }

    /// Waits for the line `mark` on the child's stdout; false after a minute.
    static bool waitFor(const Child& c, const std::string& mark) {
        std::string seen;
        const auto until = Clock::now() + std::chrono::minutes(1);
        while (Clock::now() < until && seen.find(mark + "\n") == std::string::npos) {
            pollfd p{c.out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(c.out, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            seen.append(buffer, static_cast<std::size_t>(n));
        }
        return seen.find(mark + "\n") != std::string::npos;
    }

    /// The child's wait status; it is killed after a minute.
    static int finish(const Child& c) {
        int status = 0;
        const auto until = Clock::now() + std::chrono::minutes(1);
        while (waitpid(c.pid, &status, WNOHANG) == 0) {
            if (Clock::now() > until) {
                ::kill(c.pid, SIGKILL);
                waitpid(c.pid, &status, 0);
                ADD_FAILURE() << "the game did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(c.out);
        return status;
    }

    static void writeRoom(const fs::path& data, std::size_t items) {
        room::RoomData stored;
        for (std::size_t i = 0; i < items; ++i) {
            auto item = std::make_shared<room::RoomItem>();
            item->Key = "M03_01";
            item->LocationX = static_cast<float>(i);
            stored.saveFurnitureList.push_back(item);
        }
        ASSERT_TRUE(room::writeRoomFile(room::roomFilePath(data, 1), stored, nullptr));
    }
};

TEST_F(ProcessEndTest, EveryWayOutSavesTheRoomInEveryScene) {
    for (const auto& scene : kScenes) {
        for (const auto& ending : kEndings) {
            SCOPED_TRACE(std::string(scene.name) + ", " + ending.name);
            const fs::path data = dir_ / scene.name / ending.name / "data";
            fs::create_directories(data);
            // Another room saved before: a run elsewhere must leave it whole.
            writeRoom(data, 2);
            const std::string script =
                scene.script + "mark ready\n" + (ending.signal ? "frames 1000000\n" : "");
            const Child c = start(data, scene, script, ending.closedStderr);
            ASSERT_TRUE(waitFor(c, "ready")) << "status " << finish(c) << ": " << said();
            if (ending.signal)
                ::kill(c.pid, ending.signal);
            const int status = finish(c);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "status " << status << (WIFSIGNALED(status) ? " (killed by a signal)" : "") << ": "
                << said();
            const auto file = room::roomFilePath(data, 1);
            ASSERT_TRUE(fs::exists(file));
            EXPECT_EQ(room::readRoomFile(file).saveFurnitureList.size(), scene.furnishes ? 3u : 2u);
            EXPECT_TRUE(fs::exists(data / "preferences.json"));
            platform::Preferences prefs(data / "preferences.json");
            EXPECT_TRUE(platform::setAsideCopies(data / "preferences.json").empty());
            EXPECT_TRUE(platform::setAsideCopies(file).empty());
        }
    }
}

// A system that gives no thread at all: the game runs on its own thread alone, makes its pictures (the
// room's first frame, a screenshot) and leaves by every way out with the room saved.
TEST_F(ProcessEndTest, WithoutAThreadToBeHadTheGameRunsAndLeaves) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's runtime must come first in the process, before any preloaded library";
#endif
    const Scene& room = kScenes.back();
    for (const auto& ending : kEndings) {
        if (ending.closedStderr)
            continue;
        SCOPED_TRACE(ending.name);
        const fs::path data = dir_ / "no_threads" / ending.name / "data";
        fs::create_directories(data);
        writeRoom(data, 2);
        const fs::path shot = data.parent_path() / "shot.png";
        const std::string script = room.script + "screenshot \"" + shot.string() + "\"\nmark ready\n" +
                                   (ending.signal ? "frames 1000000\n" : "");
        const Child c = start(data, room, script, false, {std::string("LD_PRELOAD=") + DH_NO_THREADS_SHIM});
        ASSERT_TRUE(waitFor(c, "ready")) << "status " << finish(c) << ": " << said();
        if (ending.signal)
            ::kill(c.pid, ending.signal);
        const int status = finish(c);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << said();
        EXPECT_EQ(room::readRoomFile(room::roomFilePath(data, 1)).saveFurnitureList.size(), 3u);
        EXPECT_TRUE(fs::is_regular_file(shot));
        EXPECT_TRUE(fs::is_regular_file(data / "QuillameSC" / "room1.png"))
            << "the room's picture, at the pause";
        std::ifstream log(data.parent_path() / "run.log");
        const std::string logged((std::istreambuf_iterator<char>(log)), {});
        EXPECT_NE(logged.find("Rasters are not kept for later runs: no thread to write them on"),
                  std::string::npos)
            << "the shim took the threads away";
    }
}

// Links in place of the game's own folders inside its data folder (the rooms' pictures, the shared
// picture, the kept rasters) lead nowhere: the room's picture at the way out, a share, the kept rasters
// and a reset of every room write, mark and remove nothing in the folders linked to, and the runs end as
// ever, saying why.
TEST_F(ProcessEndTest, LinksInPlaceOfTheGamesFoldersLeadNowhere) {
    const fs::path data = dir_ / "links" / "data", outside = dir_ / "links" / "outside";
    fs::create_directories(data);
    const std::string cacheName(32, 'a');
    const std::map<std::string, std::vector<std::string>> theirs = {
        {"QuillameSC", {"room1.png", "room2.png"}},
        {"CAPTURE", {"room.png", "doll_house.png"}},
        {"raster-cache", {cacheName + ".raster", std::string(64, 'b') + ".raster"}}};
    for (const auto& [folder, files] : theirs) {
        fs::create_directories(outside / folder);
        for (const auto& file : files) std::ofstream(outside / folder / file) << "theirs: " << file;
        fs::create_directory_symlink(outside / folder, data / folder);
    }
    // Old enough for the cache to remove it as its own.
    fs::last_write_time(outside / "raster-cache" / (cacheName + ".raster"),
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    const auto listing = [&] {
        std::map<fs::path, std::pair<std::string, fs::file_time_type>> files;
        for (const auto& e : fs::recursive_directory_iterator(outside)) {
            if (e.is_directory())
                continue;
            std::ifstream in(e.path());
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            files[e.path()] = {std::to_string(bytes.size()) + " bytes, hash " +
                                   std::to_string(std::hash<std::string>()(bytes)),
                               e.last_write_time()};
        }
        return files;
    };
    const auto before = listing();

    // A share before the room is furnished, the room's picture at the way out; then a reset of every room.
    const Scene room = {"igra",
                        {"--scene", "igra", "--room", "1", "--gallery", (dir_ / "gallery").string()},
                        "frames 3\nclick btnShare\nwait 1\nclick btnGroup3\nclick M03_01\nwait 1\n",
                        true};
    const Scene rooms = {"room_select",
                         {"--scene", "room_select"},
                         "frames 3\nclick btnReset\nwait 0.5\nclick btnResetYes\nwait 0.5\n",
                         false};
    const std::vector<std::pair<Scene, std::vector<std::string>>> runs = {
        {room, {"QuillameSC", "CAPTURE", "raster-cache"}}, {rooms, {"QuillameSC", "CAPTURE"}}};
    for (const auto& [scene, refused] : runs) {
        SCOPED_TRACE(scene.name);
        const Child c = start(data, scene, scene.script, false);
        const int status = finish(c);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << said();
        EXPECT_EQ(listing(), before);
        for (const auto& [folder, files] : theirs) EXPECT_TRUE(fs::is_symlink(data / folder)) << folder;
        std::ifstream log(data.parent_path() / "run.log");
        const std::string logged((std::istreambuf_iterator<char>(log)), {});
        for (const auto& folder : refused)
            EXPECT_NE(logged.find((data / folder).string() + " is a link, not a folder of the game's own"),
                      std::string::npos)
                << folder << " in " << logged;
    }
    EXPECT_FALSE(fs::exists(room::roomFilePath(data, 1))) << "the rooms were reset";
    EXPECT_FALSE(fs::exists(dir_ / "gallery") && !fs::is_empty(dir_ / "gallery"));
}

// The X server of a window run goes away (killed): the game leaves as by any other way out, the room
// saved, and says why. The server is the test's own, on a display it picks free (or DH_XVFB_DISPLAY).
TEST_F(ProcessEndTest, LosingTheDisplaySavesTheRoom) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (::access(xvfb, X_OK) != 0)
        GTEST_SKIP() << "no Xvfb: scripts/setup installs it";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t server = fork();
    if (server == 0) {
        ::close(ready[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const std::string fd = std::to_string(ready[1]);
        if (const char* display = std::getenv("DH_XVFB_DISPLAY"))
            execl(xvfb, xvfb, (std::string(":") + display).c_str(), "-displayfd", fd.c_str(), "-nolisten",
                  "tcp", "-screen", "0", "1280x720x24", static_cast<char*>(nullptr));
        else
            execl(xvfb, xvfb, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x720x24",
                  static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(ready[1]);
    std::string display;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(ready[0]);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    const fs::path data = dir_ / "display" / "data";
    fs::create_directories(data);
    writeRoom(data, 2);
    headless_ = false;
    const Scene& room = kScenes.back();
    // With the display gone SDL is not shut down (its X connection would end the process as it closes), so
    // what its connections hold is never freed: a sanitizer build must not count that as a leak.
    const Child game = start(data, room, room.script + "mark ready\nframes 1000000\n", false,
                             {"DISPLAY=:" + display, "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
    const bool up = waitFor(game, "ready");
    ::kill(server, SIGTERM);
    int serverStatus = 0;
    waitpid(server, &serverStatus, 0);
    const int status = finish(game);
    ASSERT_TRUE(up) << "status " << status << ": " << said();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << said();
    EXPECT_EQ(room::readRoomFile(room::roomFilePath(data, 1)).saveFurnitureList.size(), 3u);
    std::ifstream log(data.parent_path() / "run.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(logged.find("The display went away; leaving"), std::string::npos) << logged;
}

// The second game says why on stderr and exits 2 without touching a file of the first one's folder; the
// first goes on and leaves as ever.
TEST_F(ProcessEndTest, SecondGameOnTheSameDataFolderTouchesNothing) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    writeRoom(data, 2);
    const Scene& room = kScenes.back();
    // Headless, the game draws only when asked: the first mark draws the room, whose rasters it writes
    // behind the frames until idle has seen them written; the second draws from the textures, writing
    // nothing, and its frames after it do not draw.
    const Child first =
        start(data, room, room.script + "mark drawn\nidle\nmark ready\nframes 1000000\n", false);
    ASSERT_TRUE(waitFor(first, "ready")) << "status " << finish(first) << ": " << said();

    // The first game's temporaries may vanish between the folder's listing and their look-up: such a file
    // is left out, not an error.
    const auto listing = [&] {
        std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(data, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code notFile, noSize, noTime;
            if (!it->is_regular_file(notFile))
                continue;
            const auto size = it->file_size(noSize);
            const auto time = it->last_write_time(noTime);
            if (!noSize && !noTime)
                files[it->path().string()] = {size, time};
        }
        return files;
    };
    const auto before = listing();
    const fs::path log = dir_ / "second.err";
    const pid_t second = fork();
    if (second == 0) {
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(DH_DOLLHOUSE, DH_DOLLHOUSE, "--headless", "--data-dir", data.c_str(), "--scene", "igra",
              "--room", "1", "--log", (data / "second.log").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(said, "dollhouse: another game is running on the data folder " + data.string() +
                        "; close it first\n");
    EXPECT_EQ(listing(), before);

    ::kill(first.pid, SIGTERM);
    status = finish(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(room::readRoomFile(room::roomFilePath(data, 1)).saveFurnitureList.size(), 3u);
}

}  // namespace
