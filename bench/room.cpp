// The room editor's budgets (release build, medians):
// - the settling pass with 50 items all settling: at most 10 µs a frame;
// - Save and Load of a 50-item room: at most 1 ms each.
// - peak memory of a real headless process drawing the first frame of a room with 50 items: 60 MB
//   (the counter drawn_MiB; peak_MiB is the whole run's, with the thumbnail taken on the way out; the
//   time is that of the frame).
// Entering the room is timed on a real process, in bench_startup.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "fifty_item_room.hpp"
#include "game_process.hpp"
#include "platform/scene/engine.hpp"
#include "room/furniture.hpp"
#include "room/undo_redo.hpp"
#include "support/budget.hpp"

namespace {

using namespace platform;
using bench::Room;

void BM_SettlingPass50Items(benchmark::State& state) {
    Room room("dollhouse-bench-settle");
    // Far above and beside the room, every item falls through no area for millions of frames.
    for (const auto& item : room.furniture->furnitureList) {
        item->roomPosition = catalogue::RoomPosition::Floor;
        item->Item->setPosition({100, 1e6f, -5});
    }
    room.engine->step(1.0f / 60);
    if (room.furniture->droppedItemsList.size() != 50)
        state.SkipWithError("not all items settle");
    for (auto _ : state) room.furniture->update();
}
BENCHMARK(BM_SettlingPass50Items)->Unit(benchmark::kMicrosecond);
DH_BUDGET("BM_SettlingPass50Items", 10e-6);

void BM_Save50ItemRoom(benchmark::State& state) {
    Room room("dollhouse-bench-save");
    for (int i = 0; i < 120; ++i) room.engine->step(1.0f / 60);
    // An item moves a little before each save, as between two real saves: the same bytes again would time
    // only the check that they are already there.
    room::RoomItem& item = *room.furniture->furnitureList.front();
    float step = 0.01f;
    for (auto _ : state) {
        item.LocationX += step;
        step = -step;
        room.furniture->Save();
    }
}
BENCHMARK(BM_Save50ItemRoom)->Unit(benchmark::kMicrosecond);
DH_BUDGET("BM_Save50ItemRoom", 1e-3);

void BM_Load50ItemRoom(benchmark::State& state) {
    Room room("dollhouse-bench-load");
    for (int i = 0; i < 120; ++i) room.engine->step(1.0f / 60);
    room.furniture->Save();
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& item : room.furniture->furnitureList)
            room.engine->world().destroy(*item->Item.get());
        room.furniture->furnitureList.clear();
        room.engine->world().endFrame();
        state.ResumeTiming();
        room.furniture->Load();
    }
    if (room.furniture->furnitureList.size() != 50)
        state.SkipWithError("the room did not come back whole");
}
BENCHMARK(BM_Load50ItemRoom)->Unit(benchmark::kMicrosecond);
DH_BUDGET("BM_Load50ItemRoom", 1e-3);

/// Times one way of a step, undo or redo, in a 50-item room at rest; the other way runs untimed.
template <class Act>
void undoRedoStep(benchmark::State& state, const char* name, Act act, bool timeUndo) {
    Room room(name);
    for (int i = 0; i < 120; ++i) room.engine->step(1.0f / 60);
    auto& undoRedo = *room.engine->world().find("Main Camera")->getComponent<room::UndoRedo>();
    auto& history = undoRedo.history;
    const std::size_t steps = history.size() + 1;  // the placements are steps too
    act(room);
    for (int i = 0; i < 120; ++i) room.engine->step(1.0f / 60);
    if (history.size() != steps || undoRedo.busy()) {
        state.SkipWithError("the action is not one finished step");
        return;
    }
    for (auto _ : state) {
        if (timeUndo) {
            history.undo(*room.furniture);
            state.PauseTiming();
            history.redo(*room.furniture);
        } else {
            state.PauseTiming();
            history.undo(*room.furniture);
            room.engine->world().endFrame();
            state.ResumeTiming();
            history.redo(*room.furniture);
            state.PauseTiming();
        }
        room.engine->world().endFrame();  // destroyed objects go
        state.ResumeTiming();
    }
    if (history.size() != steps || history.position() != steps)
        state.SkipWithError("undo and redo made steps of their own");
}

/// The first item is picked up and let go where it is: it comes to the front, every other rank closes up.
void moveFirst(Room& room) {
    auto& object = *room.furniture->furnitureList.front()->Item.get();
    object.setLayer(room::Furniture::kReleasedLayer);
    room.furniture->DropItem(object.name(), object);
}

/// The first item is let go over the delete zone.
void deleteFirst(Room& room) {
    auto& object = *room.furniture->furnitureList.front()->Item.get();
    object.setPosition(room.furniture->collDELETE.object()->position());
    object.setLayer(room::Furniture::kReleasedLayer);
    room.furniture->DropItem(object.name(), object);
}

void BM_UndoMove50ItemRoom(benchmark::State& state) {
    undoRedoStep(state, "dollhouse-bench-undo-move", moveFirst, true);
}
BENCHMARK(BM_UndoMove50ItemRoom)->Unit(benchmark::kMicrosecond);

void BM_RedoMove50ItemRoom(benchmark::State& state) {
    undoRedoStep(state, "dollhouse-bench-redo-move", moveFirst, false);
}
BENCHMARK(BM_RedoMove50ItemRoom)->Unit(benchmark::kMicrosecond);

void BM_UndoDeletion50ItemRoom(benchmark::State& state) {
    undoRedoStep(state, "dollhouse-bench-undo-delete", deleteFirst, true);
}
BENCHMARK(BM_UndoDeletion50ItemRoom)->Unit(benchmark::kMicrosecond);

void BM_RedoDeletion50ItemRoom(benchmark::State& state) {
    undoRedoStep(state, "dollhouse-bench-redo-delete", deleteFirst, false);
}
BENCHMARK(BM_RedoDeletion50ItemRoom)->Unit(benchmark::kMicrosecond);

/// The history's look at a resting 50-item room, which the room screen takes every frame.
void BM_HistoryLook50ItemRoom(benchmark::State& state) {
    Room room("dollhouse-bench-history-look");
    for (int i = 0; i < 120; ++i) room.engine->step(1.0f / 60);
    auto& history = room.engine->world().find("Main Camera")->getComponent<room::UndoRedo>()->history;
    for (auto _ : state) history.observe(*room.furniture, nullptr);
}
BENCHMARK(BM_HistoryLook50ItemRoom)->Unit(benchmark::kMicrosecond);

void BM_PeakMemoryRoom50Items(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "dollhouse-bench-memory";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    bench::writeRoomFile(data);
    double peak = 0, drawn = 0;
    for (auto _ : state) {
        // The frames after the mark draw nothing and keep the way out's picture out of the figure.
        const auto run =
            bench::runGame(data, {"--scene", "igra", "--room", "1"}, "frames 1\nmark drawn\nwait 10\n");
        if (!run.ok) {
            state.SkipWithError("dollhouse failed");
            break;
        }
        peak = std::max(peak, run.peakMiB);
        drawn = std::max(drawn, run.peakAtFirstMarkMiB);
        state.SetIterationTime(run.at("drawn"));
    }
    state.counters["drawn_MiB"] = drawn;
    state.counters["peak_MiB"] = peak;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_PeakMemoryRoom50Items)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
DH_BUDGET("BM_PeakMemoryRoom50Items", 60e6 / (1 << 20), "drawn_MiB");  // 60 MB

}  // namespace
