// Kills the headless game with SIGKILL at random moments while it furnishes a room, pauses (which saves
// the room) and resumes, and checks after each kill that the room file is whole and holds the state of
// the last save begun or the one before, that the next start restores it, and that no temporary or
// damaged files pile up, and that a tenth of the kills at least came in the middle of a save. DH_STRESS_KILLS
// sets the number of kills (100 by default, 25 under the sanitizers), DH_STRESS_SEED the random moments,
// which are drawn over the length of an undisturbed run: measured first, or DH_STRESS_RUN_US (in
// microseconds) to replay a failed run with the figures it printed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/log.hpp"
#include "platform/temp_dir_fixture.hpp"
#include "room/room_file.hpp"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kCycles = 6;
constexpr std::size_t kMaxItems = 50;

int setting(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

class KillDuringSaveTest : public platform::testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        platform::Log::setEcho(false);
        data_ = dir_ / "data";
        fs::create_directories(data_);
        // The restored room is saved at once, then each cycle adds one item and saves again.
        std::ofstream script(dir_ / "furnish.script");
        script << "frames 2\npause\nresume\nclick btnGroup3\n";
        for (int i = 0; i < kCycles; ++i) script << "click M03_01\npause\nresume\n";
    }

    /// Starts the game on the data folder; the log goes to run.log there.
    pid_t start() {
        // Emptied before the start: a kill may come before the game has opened it.
        std::ofstream(dir_ / "run.log", std::ios::trunc);
        const pid_t child = fork();
        if (child == 0) {
            const std::string dataDir = data_.string(), script = (dir_ / "furnish.script").string(),
                              log = (dir_ / "run.log").string();
            freopen("/dev/null", "w", stderr);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(DH_DOLLHOUSE, DH_DOLLHOUSE, "--headless", "--data-dir", dataDir.c_str(), "--scene", "igra",
                  "--room", "1", "--script", script.c_str(), "--log", log.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }
    /// Items in the room file; -1 when there is none. A file that does not read fails the test.
    int itemsInFile() {
        const fs::path file = room::roomFilePath(data_, 1);
        if (!fs::exists(file)) return -1;
        try {
            return static_cast<int>(room::readRoomFile(file).saveFurnitureList.size());
        } catch (const room::RoomFileError& e) {
            ADD_FAILURE() << "the room file does not read: " << e.what();
            return -2;
        }
    }
    /// Saves begun in the last run: the room editor logs "f&w..." as each save starts.
    int savesBegun() {
        std::ifstream log(dir_ / "run.log");
        int n = 0;
        for (std::string line; std::getline(log, line);) n += line.starts_with("f&w");
        return n;
    }
    /// What save `k` of a run that started from `base` items writes (k = 0: the file before the run).
    static int afterSave(int base, int k) {
        if (k == 0) return base;
        return static_cast<int>(std::min<std::size_t>(kMaxItems, static_cast<std::size_t>(std::max(base, 0) + k - 1)));
    }
    /// Files of the data folder that are not the room file, the preferences or their temporary files.
    std::vector<std::string> strayFiles() {
        std::vector<std::string> stray;
        int temporary = 0;
        for (const auto& entry : fs::recursive_directory_iterator(data_)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".tmp")) ++temporary;
            if (name.ends_with(".damaged")) stray.push_back(name);
        }
        // One temporary file a target at most: a killed save leaves its own, and the next start removes it.
        if (temporary > 4) stray.push_back(std::to_string(temporary) + " temporary files");
        return stray;
    }

    fs::path data_;
};

TEST_F(KillDuringSaveTest, RoomFileHoldsTheLastOrThePreviousSaveAfterEveryKill) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitized game starts several times slower; the release run makes the hundred kills.
    const int kills = setting("DH_STRESS_KILLS", 25);
#else
    const int kills = setting("DH_STRESS_KILLS", 100);
#endif
    const unsigned seed = static_cast<unsigned>(setting("DH_STRESS_SEED", 12));
    std::mt19937 random(seed);

    // An undisturbed run first: it must finish, and it says how long a run lasts.
    const auto began = Clock::now();
    int status = 0;
    const pid_t first = start();
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const long measured = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count());
    const long runLength = setting("DH_STRESS_RUN_US", static_cast<int>(measured));
    ASSERT_EQ(itemsInFile(), kCycles);
    const std::string replay =
        "DH_STRESS_SEED=" + std::to_string(seed) + " DH_STRESS_RUN_US=" + std::to_string(runLength);
    // Said first too, so that a run that hangs or crashes can be replayed as well.
    std::printf("kill during save: %d kills drawn with %s\n", kills, replay.c_str());
    std::fflush(stdout);

    int midSave = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int base = itemsInFile();
        // A full room gains nothing more: start again from an empty one.
        if (base >= static_cast<int>(kMaxItems) - kCycles) {
            fs::remove(room::roomFilePath(data_, 1));
            base = -1;
        }
        const pid_t child = start();
        const long after = std::uniform_int_distribution<long>(0, runLength)(random);
        std::this_thread::sleep_for(std::chrono::microseconds(after));
        ::kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const int n = savesBegun(), items = itemsInFile();
        const int last = n == 0 ? base : afterSave(base, n), previous = n <= 1 ? base : afterSave(base, n - 1);
        EXPECT_TRUE(items == last || items == previous)
            << "kill " << kill << " after " << after << " us (replay: " << replay << "): " << n
            << " saves begun from " << base << " items; the file holds " << items << ", not " << last
            << " or " << previous;
        midSave += n > 0 && items == previous && last != previous;
        const auto stray = strayFiles();
        EXPECT_TRUE(stray.empty()) << "kill " << kill << " (replay: " << replay << "): " << stray.front();
        if (HasFailure()) break;
    }
    // The last state restores and saves cleanly, and leaves no temporary file behind.
    const int before = itemsInFile();
    const pid_t last = start();
    ASSERT_EQ(waitpid(last, &status, 0), last);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GE(savesBegun(), 1);
    EXPECT_EQ(itemsInFile(), afterSave(before, kCycles + 1));
    for (const auto& entry : fs::recursive_directory_iterator(data_))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
    RecordProperty("kills", kills);
    RecordProperty("killed_mid_save", midSave);
    std::printf("kill during save: %d kills (%s), %d of them in the middle of a save; a run lasts %ld ms\n",
                kills, replay.c_str(), midSave, measured / 1000);
    // Kills that all came between saves would test nothing of them (four in ten come mid-save).
    EXPECT_GE(midSave * 10, kills) << "too few kills came in the middle of a save (replay: " << replay << ")";
}

}  // namespace
