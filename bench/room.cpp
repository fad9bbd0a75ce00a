// The room editor's budgets (release build, medians):
// - the settling pass with 50 items all settling: at most 10 µs a frame;
// - Save and Load of a 50-item room: at most 1 ms each;
// - entering "igra" with every sprite rasterised: at most 300 ms from a cold start of the process (nothing
//   loaded or rasterised yet), at most 50 ms again with the sprites cached.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "catalogue/menu_items.hpp"
#include "game.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/renderer.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "room/furniture.hpp"

namespace {

using namespace platform;

/// The game's room scene on the null renderer with 50 placed items.
struct Room {
    explicit Room(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
        Log::setEcho(false);
        std::filesystem::remove_all(dir);
        EngineOptions options;
        options.assets = DH_SOURCE_ASSETS;
        options.dataDir = dir;
        options.renderEveryFrame = false;
        engine = std::make_unique<Engine>(options, renderer);
        game::registerGame(*engine);
        engine->startScene(game::prepareFirstScene(*engine, {"igra", 1}));
        engine->step(1.0f / 60);
        furniture = engine->world().find("Main Camera")->getComponent<room::Furniture>();
        int made = 0;
        for (const auto& [key, entry] : catalogue::MenuItems::mitd()) {
            if (made == 50)
                break;
            const int group = std::stoi(key.substr(1, 2));
            if (group <= 6 && furniture->CreateItem(key, group, {static_cast<float>(made % 10) - 5, 3, 0}))
                ++made;
        }
    }
    ~Room() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    NullRenderer renderer;
    std::unique_ptr<Engine> engine;
    room::Furniture* furniture = nullptr;
};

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

void BM_Save50ItemRoom(benchmark::State& state) {
    Room room("dollhouse-bench-save");
    for (int i = 0; i < 120; ++i) room.engine->step(1.0f / 60);
    for (auto _ : state) room.furniture->Save();
}
BENCHMARK(BM_Save50ItemRoom)->Unit(benchmark::kMicrosecond);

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

/// A headless game as main() makes it, entering the room and drawing its first frame.
struct Game {
    Game() {
        std::string error;
        app = sdl::SdlApp::create({true, 1920, 1080, 320.0f, "bench"}, &error);
        EngineOptions options;
        options.assets = DH_SOURCE_ASSETS;
        options.dataDir = std::filesystem::temp_directory_path() / "dollhouse-bench-enter";
        options.screen = app->screen();
        options.renderEveryFrame = false;
        engine = std::make_unique<Engine>(options, app->renderer());
        game::registerGame(*engine);
    }
    void enter() {
        engine->startScene(game::prepareFirstScene(*engine, {"igra", 1}));
        engine->step(1.0f / 60);
        engine->draw();
    }
    std::unique_ptr<sdl::SdlApp> app;
    std::unique_ptr<Engine> engine;
};

void BM_EnterRoomCold(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            Game game;
            game.enter();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
}
BENCHMARK(BM_EnterRoomCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EnterRoomCached(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    game.enter();
    for (auto _ : state) game.enter();
}
BENCHMARK(BM_EnterRoomCached)->Unit(benchmark::kMillisecond);

}  // namespace
