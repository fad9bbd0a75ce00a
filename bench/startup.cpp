// What a player waits for, each measured on a real `dollhouse` process (audio open on SDL's dummy
// driver), headless and, where Xvfb is installed, as "/window" in a 1280 x 720 window on an X server of
// the benchmark's own (SDL's OpenGL renderer on Mesa), medians against these budgets:
// - process start to the first drawn frame of the room (`--scene igra --room 1`): 120 ms;
// - process start to the first drawn frame of the splash: 60 ms;
// - process start to the first drawn frame of the main menu (`--scene meni`, the splash delay skipped):
//   150 ms;
// - the exit after a room, from its last frame drawn to the process gone: 15 ms;
// - the same two with the room furnished, 50 items read from its file ("FurnishedRoom"): 120 ms, 15 ms;
// - entering "igra" from the room selection in a fresh process (cold): 80 ms; again in the same process,
//   after going back through the loading screen (warm): 50 ms.
// A frame counts as drawn when its pixels are read back (in a window, once it is presented); nothing is
// encoded.
// Notes: the exit does not wait for rasters left unwritten (deflating them all took a first launch's exit
// to 30-45 ms): they are written in the time the way out takes anyway, and a player who lingers a moment
// gives them the rest. A first launch counts the rasters its quick quit leaves for the next start to make
// (the counter unkept_rasters: those the same run keeps when it idles before its exit, less those it kept).
// Each runs as a first launch ever (the data folder removed before every run) and, as "LaterLaunch", as
// any launch after it: the data folder kept from an earlier run of the same script that idled before its
// exit, rasters read back from its disk cache, so that it makes none (the counter made_rasters, budget 0).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <utility>

#include "fifty_item_room.hpp"
#include "game_process.hpp"
#include "support/budget.hpp"
#include "support/xvfb.hpp"

namespace {

// This process's own: benchmarks run at the same time must not share a data folder.
const std::filesystem::path kDir =
    std::filesystem::temp_directory_path() / ("dollhouse-bench-startup-" + std::to_string(::getpid()));

enum class Launch { first, later };

// The kept rasters' files, each by name and file (a raster made again replaces its file).
std::set<std::pair<std::string, std::uintmax_t>> keptRasters() {
    std::set<std::pair<std::string, std::uintmax_t>> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kDir / "data" / "raster-cache", ec)) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0)
            files.emplace(entry.path().filename().string(), st.st_ino);
    }
    return files;
}

// The data folder goes at exit, whatever ran last.
struct RemovedAtExit {
    ~RemovedAtExit() {
        std::error_code ec;
        std::filesystem::remove_all(kDir, ec);
        std::filesystem::remove_all(kDir.string() + "-room", ec);
    }
} removedAtExit;

// What the data folder holds before a run, beside what earlier runs left: nothing, or room 1 furnished.
enum class Room { empty, furnished };

// Runs the game `state`'s iterations times, timing each run by `measure`. A later launch counts the
// rasters it had to make ("made_rasters"): none, when the earlier runs left every one it needs.

template <typename Measure>
void timeRuns(benchmark::State& state, const bench::Where& where, const std::vector<std::string>& args,
              const std::string& script, Measure measure, Launch launch = Launch::first,
              Room room = Room::empty) {
    // Written once: a copy goes into each run's fresh data folder.
    static const std::filesystem::path furnished = [] {
        const auto folder = kDir.string() + "-room";
        bench::writeRoomFile(folder);
        return std::filesystem::path(folder) / "rd1.dat";
    }();
    auto lay = [&] {
        if (room == Room::furnished) {
            std::filesystem::create_directories(kDir / "data");
            std::filesystem::copy_file(furnished, kDir / "data" / "rd1.dat",
                                       std::filesystem::copy_options::overwrite_existing);
        }
    };
    // Later launches of one script share their earlier run, over every repetition and benchmark that runs
    // it.
    static std::string warmed;
    std::string key = where.display + "\n" + script + (room == Room::furnished ? "\nfurnished" : "");
    for (const auto& a : args) key += "\n" + a;
    if (launch == Launch::first || warmed != key) {
        std::filesystem::remove_all(kDir);
        warmed.clear();
    }
    if (launch == Launch::later && warmed.empty()) {
        lay();
        bench::runGame(kDir / "data", args, script + "idle\n", where);
        warmed = key;
    }
    std::size_t made = 0, kept = 0;
    for (auto _ : state) {
        if (launch == Launch::first)
            std::filesystem::remove_all(kDir);
        lay();
        const auto before = keptRasters();
        const bench::GameRun run = bench::runGame(kDir / "data", args, script, where);
        if (!run.ok) {
            state.SkipWithError("dollhouse failed: its script did not run to the end");
            std::filesystem::remove_all(kDir);
            warmed.clear();
            return;
        }
        state.SetIterationTime(measure(run));
        for (const auto& file : keptRasters()) made += before.contains(file) ? 0 : 1;
        kept += keptRasters().size();
    }
    if (launch == Launch::later)
        state.counters["made_rasters"] = static_cast<double>(made);
    if (launch == Launch::first && state.iterations() > 0) {
        std::filesystem::remove_all(kDir);
        lay();
        bench::runGame(kDir / "data", args, script + "idle\n", where);
        const double all = static_cast<double>(keptRasters().size());
        state.counters["unkept_rasters"] =
            all - static_cast<double>(kept) / static_cast<double>(state.iterations());
        std::filesystem::remove_all(kDir);
    }
}

// One process a repetition; the medians are the figures to compare.
void asProcessRuns(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
}

using Timed = void (*)(benchmark::State&, const bench::Where&);

void inAWindow(benchmark::State& state, Timed timed) {
    const bench::Xvfb* x = bench::Xvfb::shared();
    if (!x) {
        state.SkipWithError("no X server could be started");
        return;
    }
    timed(state, {x->display()});
}

// Registers `timed` headless as `name` and, where Xvfb is installed, in a window as `name`/window.
int headlessAndInAWindow(const char* name, Timed timed) {
    benchmark::RegisterBenchmark(name, timed, bench::Where{})->Apply(asProcessRuns);
    if (bench::Xvfb::installed())
        benchmark::RegisterBenchmark((std::string(name) + "/window").c_str(), inAWindow, timed)
            ->Apply(asProcessRuns);
    return 0;
}
#define DH_STARTUP_BENCHMARK(name) \
    [[maybe_unused]] static const int DH_BUDGET_CAT(registered, name) = headlessAndInAWindow(#name, name)

const std::vector<std::string> kRoom = {"--scene", "igra", "--room", "1"};

void BM_StartToFirstRoomFrame(benchmark::State& state, const bench::Where& where) {
    timeRuns(state, where, kRoom, "frames 1\nmark drawn\n",
             [](const bench::GameRun& r) { return r.at("drawn"); });
}
DH_STARTUP_BENCHMARK(BM_StartToFirstRoomFrame);
DH_BUDGET("BM_StartToFirstRoomFrame", 120e-3);

void BM_StartToFirstRoomFrameLaterLaunch(benchmark::State& state, const bench::Where& where) {
    timeRuns(
        state, where, kRoom, "frames 1\nmark drawn\n", [](const bench::GameRun& r) { return r.at("drawn"); },
        Launch::later);
}
DH_STARTUP_BENCHMARK(BM_StartToFirstRoomFrameLaterLaunch);
// Every later launch, here and below.
DH_BUDGET("BM_", 0, "made_rasters");

void BM_StartToFirstSplashFrame(benchmark::State& state, const bench::Where& where) {
    timeRuns(state, where, {}, "frames 1\nmark drawn\n",
             [](const bench::GameRun& r) { return r.at("drawn"); });
}
DH_STARTUP_BENCHMARK(BM_StartToFirstSplashFrame);
DH_BUDGET("BM_StartToFirstSplashFrame", 60e-3);

void BM_StartToFirstSplashFrameLaterLaunch(benchmark::State& state, const bench::Where& where) {
    timeRuns(
        state, where, {}, "frames 1\nmark drawn\n", [](const bench::GameRun& r) { return r.at("drawn"); },
        Launch::later);
}
DH_STARTUP_BENCHMARK(BM_StartToFirstSplashFrameLaterLaunch);

void BM_StartToFirstMenuFrame(benchmark::State& state, const bench::Where& where) {
    timeRuns(state, where, {"--scene", "meni"}, "frames 1\nmark drawn\n",
             [](const bench::GameRun& r) { return r.at("drawn"); });
}
DH_STARTUP_BENCHMARK(BM_StartToFirstMenuFrame);
DH_BUDGET("BM_StartToFirstMenuFrame", 150e-3);

void BM_StartToFirstMenuFrameLaterLaunch(benchmark::State& state, const bench::Where& where) {
    timeRuns(
        state, where, {"--scene", "meni"}, "frames 1\nmark drawn\n",
        [](const bench::GameRun& r) { return r.at("drawn"); }, Launch::later);
}
DH_STARTUP_BENCHMARK(BM_StartToFirstMenuFrameLaterLaunch);

void BM_ExitAfterRoom(benchmark::State& state, const bench::Where& where) {
    timeRuns(state, where, kRoom, "frames 1\nmark drawn\n",
             [](const bench::GameRun& r) { return r.exit - r.at("drawn"); });
}
DH_STARTUP_BENCHMARK(BM_ExitAfterRoom);
DH_BUDGET("BM_ExitAfterRoom", 15e-3);

void BM_ExitAfterRoomLaterLaunch(benchmark::State& state, const bench::Where& where) {
    timeRuns(
        state, where, kRoom, "frames 1\nmark drawn\n",
        [](const bench::GameRun& r) { return r.exit - r.at("drawn"); }, Launch::later);
}
DH_STARTUP_BENCHMARK(BM_ExitAfterRoomLaterLaunch);

void BM_StartToFirstFurnishedRoomFrame(benchmark::State& state, const bench::Where& where) {
    timeRuns(
        state, where, kRoom, "frames 1\nmark drawn\n", [](const bench::GameRun& r) { return r.at("drawn"); },
        Launch::first, Room::furnished);
}
DH_STARTUP_BENCHMARK(BM_StartToFirstFurnishedRoomFrame);
DH_BUDGET("BM_StartToFirstFurnishedRoomFrame", 120e-3);

void BM_ExitAfterFurnishedRoom(benchmark::State& state, const bench::Where& where) {
    timeRuns(
        state, where, kRoom, "frames 1\nmark drawn\n",
        [](const bench::GameRun& r) { return r.exit - r.at("drawn"); }, Launch::first, Room::furnished);
}
DH_STARTUP_BENCHMARK(BM_ExitAfterFurnishedRoom);
DH_BUDGET("BM_ExitAfterFurnishedRoom", 15e-3);

// From the room selection's frame drawn to the room's first frame drawn: the click's two frames, the
// scene load at the end of the second, the room's first frame.
const std::string kEnterRoom = "click btnRoom1\nframes 1\nexpect scene igra\n";

void BM_EnterRoomCold(benchmark::State& state, const bench::Where& where) {
    timeRuns(state, where, {"--scene", "room_select"}, "frames 1\nmark ready\n" + kEnterRoom + "mark drawn\n",
             [](const bench::GameRun& r) { return r.at("drawn") - r.at("ready"); });
}
DH_STARTUP_BENCHMARK(BM_EnterRoomCold);
DH_BUDGET("BM_EnterRoomCold", 80e-3);

void BM_EnterRoomColdLaterLaunch(benchmark::State& state, const bench::Where& where) {
    timeRuns(
        state, where, {"--scene", "room_select"}, "frames 1\nmark ready\n" + kEnterRoom + "mark drawn\n",
        [](const bench::GameRun& r) { return r.at("drawn") - r.at("ready"); }, Launch::later);
}
DH_STARTUP_BENCHMARK(BM_EnterRoomColdLaterLaunch);

void BM_EnterRoomWarm(benchmark::State& state, const bench::Where& where) {
    // The room drawn once (headless runs draw only when asked), back to the room selection through the
    // loading screen (1 s, then the advert step), then in again.
    timeRuns(state, where, {"--scene", "room_select"},
             "frames 1\n" + kEnterRoom +
                 "mark shown\nkey back\nwait 3\nexpect scene room_select\nmark ready\n" + kEnterRoom +
                 "mark drawn\n",
             [](const bench::GameRun& r) { return r.at("drawn") - r.at("ready"); });
}
DH_STARTUP_BENCHMARK(BM_EnterRoomWarm);
DH_BUDGET("BM_EnterRoomWarm", 50e-3);

}  // namespace
