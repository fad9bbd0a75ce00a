// The pause on the way to the background, in the fullest room the game lets a player make (50 items):
// the room's file and its thumbnail, run inside SDL's event filter, which SDL on Android gives 500 ms
// before the surface goes. Budget, median of a release build on the headless renderer: at most 250 ms,
// - "handOff:1": from the notification on a thread of its own, as Android's comes from Java's, until it
//   returns, the main thread running its frames and taking the step over meanwhile;
// - "handOff:0": the notification on the main thread, which runs the step at once.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game_renders.hpp"
#include "support/budget.hpp"

namespace {

using Clock = std::chrono::steady_clock;

void pushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);  // the event filter takes it on this thread
}

void pauseInFullRoom(benchmark::State& state, const std::filesystem::path& data) {
    const bool handOff = state.range(0) != 0;
    bench::GameScene scene(1, data);
    if (!scene.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    auto& engine = scene.engine();
    scene.app().attach(engine);
    auto* furniture = engine.world().find("Main Camera")->getComponent<room::Furniture>();
    for (const auto& [key, entry] : catalogue::MenuItems::mitd()) {
        if (static_cast<int>(furniture->furnitureList.size()) >= furniture->maxElemNo)
            break;
        const int group = std::stoi(key.substr(1, 2));
        const int n = static_cast<int>(furniture->furnitureList.size());
        if (group <= 6 && !catalogue::isCovering(entry->RoomPos))
            furniture->CreateItem(key, group, {-5.5f + static_cast<float>(n % 9) * 1.35f, 1, 0});
    }
    scene.step(240);  // everything settles
    if (static_cast<int>(furniture->furnitureList.size()) != furniture->maxElemNo) {
        state.SkipWithError("the room is not full");
        return;
    }
    // An item moves a little before each pause, as the player does between two: the same bytes again
    // would time only the check that they are already there.
    room::RoomItem& item = *furniture->furnitureList.front();
    float nudge = 0.01f;
    for (auto _ : state) {
        item.LocationX += nudge;
        nudge = -nudge;
        double seconds = 0;
        if (handOff) {
            std::atomic<bool> returned{false};
            std::thread system([&] {
                const auto begin = Clock::now();
                pushAppEvent(SDL_APP_WILLENTERBACKGROUND);
                seconds = std::chrono::duration<double>(Clock::now() - begin).count();
                returned = true;
            });
            while (!returned) {
                scene.app().pumpEvents(engine);
                engine.step(1.0f / 60);
            }
            system.join();
        } else {
            const auto begin = Clock::now();
            pushAppEvent(SDL_APP_WILLENTERBACKGROUND);
            seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        }
        state.SetIterationTime(seconds);
        pushAppEvent(SDL_APP_DIDENTERFOREGROUND);
        scene.step(1);
    }
    const auto thumbnail = pictures::CaptureCam::thumbnailPath(data, 1);
    if (!std::filesystem::exists(thumbnail) || !std::filesystem::exists(data / "rd1.dat")) {
        state.SkipWithError("the pause left no thumbnail or no room file");
        return;
    }
    state.counters["thumbnail_bytes"] = static_cast<double>(std::filesystem::file_size(thumbnail));
    state.counters["room_file_bytes"] = static_cast<double>(std::filesystem::file_size(data / "rd1.dat"));
}

void BM_PauseInFullRoom(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("dollhouse-bench-pause-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    pauseInFullRoom(state, data);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_PauseInFullRoom)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("handOff")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
DH_BUDGET("BM_PauseInFullRoom", 250e-3);

}  // namespace
