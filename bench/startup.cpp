// What a player waits for, each measured on a real `dollhouse --headless` process (audio open on SDL's
// dummy driver), medians against these budgets:
// - process start to the first drawn frame of the room (`--scene igra --room 1`): 120 ms;
// - process start to the first drawn frame of the splash: 60 ms;
// - process start to the first drawn frame of the main menu (`--scene meni`, the splash delay skipped):
//   150 ms;
// - the exit after a room, from its last frame drawn to the process gone: 15 ms;
// - entering "igra" from the room selection in a fresh process (cold): 80 ms; again in the same process,
//   after going back through the loading screen (warm): 50 ms.
// A frame counts as drawn when its pixels are read back; nothing is encoded.
// Notes: the exit writes no raster left unwritten (deflating them took a first launch's exit to 30-45 ms);
// a player who lingers a moment gives them the time.
// Each runs as a first launch ever (the data folder removed before every run) and, as "LaterLaunch", as
// any launch after it: the data folder kept from an earlier run of the same script that idled before its
// exit, rasters read back from its disk cache.
#include <benchmark/benchmark.h>

#include "game_process.hpp"
#include "support/budget.hpp"

namespace {

const std::filesystem::path kDir = std::filesystem::temp_directory_path() / "dollhouse-bench-startup";

enum class Launch { first, later };

// Runs the game `state`'s iterations times, timing each run by `measure`.
template <typename Measure>
void timeRuns(benchmark::State& state, const std::vector<std::string>& args, const std::string& script,
              Measure measure, Launch launch = Launch::first) {
    std::filesystem::remove_all(kDir);
    if (launch == Launch::later)
        bench::runGame(kDir / "data", args, script + "idle\n");
    for (auto _ : state) {
        if (launch == Launch::first)
            std::filesystem::remove_all(kDir);
        const bench::GameRun run = bench::runGame(kDir / "data", args, script);
        if (!run.ok) {
            state.SkipWithError("dollhouse failed: its script did not run to the end");
            break;
        }
        state.SetIterationTime(measure(run));
    }
    std::filesystem::remove_all(kDir);
}

// One process a repetition; the medians are the figures to compare.
void asProcessRuns(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
}

const std::vector<std::string> kRoom = {"--scene", "igra", "--room", "1"};

void BM_StartToFirstRoomFrame(benchmark::State& state) {
    timeRuns(state, kRoom, "frames 1\nmark drawn\n", [](const bench::GameRun& r) { return r.at("drawn"); });
}
BENCHMARK(BM_StartToFirstRoomFrame)->Apply(asProcessRuns);
DH_BUDGET("BM_StartToFirstRoomFrame", 120e-3);

void BM_StartToFirstRoomFrameLaterLaunch(benchmark::State& state) {
    timeRuns(
        state, kRoom, "frames 1\nmark drawn\n", [](const bench::GameRun& r) { return r.at("drawn"); },
        Launch::later);
}
BENCHMARK(BM_StartToFirstRoomFrameLaterLaunch)->Apply(asProcessRuns);

void BM_StartToFirstSplashFrame(benchmark::State& state) {
    timeRuns(state, {}, "frames 1\nmark drawn\n", [](const bench::GameRun& r) { return r.at("drawn"); });
}
BENCHMARK(BM_StartToFirstSplashFrame)->Apply(asProcessRuns);
DH_BUDGET("BM_StartToFirstSplashFrame", 60e-3);

void BM_StartToFirstSplashFrameLaterLaunch(benchmark::State& state) {
    timeRuns(
        state, {}, "frames 1\nmark drawn\n", [](const bench::GameRun& r) { return r.at("drawn"); },
        Launch::later);
}
BENCHMARK(BM_StartToFirstSplashFrameLaterLaunch)->Apply(asProcessRuns);

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    timeRuns(state, {"--scene", "meni"}, "frames 1\nmark drawn\n",
             [](const bench::GameRun& r) { return r.at("drawn"); });
}
BENCHMARK(BM_StartToFirstMenuFrame)->Apply(asProcessRuns);
DH_BUDGET("BM_StartToFirstMenuFrame", 150e-3);

void BM_StartToFirstMenuFrameLaterLaunch(benchmark::State& state) {
    timeRuns(
        state, {"--scene", "meni"}, "frames 1\nmark drawn\n",
        [](const bench::GameRun& r) { return r.at("drawn"); }, Launch::later);
}
BENCHMARK(BM_StartToFirstMenuFrameLaterLaunch)->Apply(asProcessRuns);

void BM_ExitAfterRoom(benchmark::State& state) {
    timeRuns(state, kRoom, "frames 1\nmark drawn\n",
             [](const bench::GameRun& r) { return r.exit - r.at("drawn"); });
}
BENCHMARK(BM_ExitAfterRoom)->Apply(asProcessRuns);
DH_BUDGET("BM_ExitAfterRoom", 15e-3);

void BM_ExitAfterRoomLaterLaunch(benchmark::State& state) {
    timeRuns(
        state, kRoom, "frames 1\nmark drawn\n",
        [](const bench::GameRun& r) { return r.exit - r.at("drawn"); }, Launch::later);
}
BENCHMARK(BM_ExitAfterRoomLaterLaunch)->Apply(asProcessRuns);

// From the room selection's frame drawn to the room's first frame drawn: the click's two frames, the
// scene load at the end of the second, the room's first frame.
const std::string kEnterRoom = "click btnRoom1\nframes 1\nexpect scene igra\n";

void BM_EnterRoomCold(benchmark::State& state) {
    timeRuns(state, {"--scene", "room_select"}, "frames 1\nmark ready\n" + kEnterRoom + "mark drawn\n",
             [](const bench::GameRun& r) { return r.at("drawn") - r.at("ready"); });
}
BENCHMARK(BM_EnterRoomCold)->Apply(asProcessRuns);
DH_BUDGET("BM_EnterRoomCold", 80e-3);

void BM_EnterRoomColdLaterLaunch(benchmark::State& state) {
    timeRuns(
        state, {"--scene", "room_select"}, "frames 1\nmark ready\n" + kEnterRoom + "mark drawn\n",
        [](const bench::GameRun& r) { return r.at("drawn") - r.at("ready"); }, Launch::later);
}
BENCHMARK(BM_EnterRoomColdLaterLaunch)->Apply(asProcessRuns);

void BM_EnterRoomWarm(benchmark::State& state) {
    // The room drawn once (headless runs draw only when asked), back to the room selection through the
    // loading screen (1 s, then the advert step), then in again.
    timeRuns(state, {"--scene", "room_select"},
             "frames 1\n" + kEnterRoom +
                 "mark shown\nkey back\nwait 3\nexpect scene room_select\nmark ready\n" + kEnterRoom +
                 "mark drawn\n",
             [](const bench::GameRun& r) { return r.at("drawn") - r.at("ready"); });
}
BENCHMARK(BM_EnterRoomWarm)->Apply(asProcessRuns);
DH_BUDGET("BM_EnterRoomWarm", 50e-3);

}  // namespace
