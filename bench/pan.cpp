// The first pan across a room with 50 items, as a player makes it: the room entered in a new run, a
// second spent looking at it (the loop as the game runs it: waiting while nothing moves), then a drag on
// the wall from the view's right limit to its left one, a frame each 1/60 s. Timed: the worst frame of
// the pan, from its input to its frame presented (the display's refresh not waited for), on a tablet's
// 4:3 screen, where a pan reaches the side walls and the wall's tiles land on other pixels as it moves.
// Budget: 16.7 ms, one frame of a 60 Hz display. The counter again_ms is a second pan's worst frame:
// what drawing alone costs.
// Headless (SDL's software renderer) and in a window on an X server of the benchmark's own (the
// accelerated renderer; skipped where Xvfb is not installed); with the rasters' disk cache empty (a first
// launch) and kept from earlier runs (any later launch, its rasters read back).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "fifty_item_room.hpp"
#include "platform/scene/camera.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "room/drag_handler.hpp"
#include "support/budget.hpp"
#include "support/xvfb.hpp"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kDir =
    std::filesystem::temp_directory_path() / ("dollhouse-bench-pan-" + std::to_string(::getpid()));
constexpr int kWidth = 1024, kHeight = 768;
constexpr float kFrame = 1.0f / 60;
// Frames the pan takes each way: to the right limit, then all the way across to the left one.
constexpr int kPanOut = 20, kPanAcross = 40;

enum class Screen { headless, window };
enum class Cache { cold, warm };

// Runs the game's loop as a window runs it, waits included, for `seconds` of real time.
void look(platform::sdl::SdlApp& app, platform::Engine& engine, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // A resting room waits for input: an event ends the last wait.
    std::thread waker([until] {
        std::this_thread::sleep_until(until);
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    while (Clock::now() < until) {
        app.waitForChange(engine);
        app.pumpEvents(engine);
        engine.step(app.frameSeconds());
    }
    waker.join();
}

// The worst frames of one run's pans, in seconds.
struct Pan {
    double first, again;
};

// One run: its first pan and a second one, or nothing with `error` set.
std::optional<Pan> firstPan(Screen screen, const char** error) {
    std::string why;
    if (screen == Screen::window) {
        // A window on an X server of the benchmark's own, never SDL's offscreen stand-in where no display
        // is set: a window's figures or none.
        static const auto server = bench::Xvfb::start(kWidth, kHeight);
        if (!server) {
            *error = bench::Xvfb::installed()
                         ? "no X server could be started"
                         : "skipped: no Xvfb to open a window on (Debian's xvfb package)";
            return {};
        }
        setenv("DISPLAY", server->display().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // The display's refresh is not waited for, so a frame's time is its own work.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    auto app =
        platform::sdl::SdlApp::create({screen == Screen::headless, kWidth, kHeight, 96.0f, "bench"}, &why);
    if (!app) {
        *error = screen == Screen::window ? "no window on the benchmark's X server" : "SDL did not start";
        return {};
    }
    app->renderer().keepRasters(kDir / "data" / "raster-cache");
    platform::EngineOptions options;
    options.assets = DH_SOURCE_ASSETS;
    options.dataDir = kDir / "data";
    options.screen = app->screen();
    options.renderEveryFrame = true;
    platform::Engine engine(options, app->renderer());
    app->attach(engine);
    game::registerGame(engine);
    engine.startScene(game::prepareFirstScene(engine, {"igra", 1}));
    look(*app, engine, 1.0);

    platform::GameObject& view = *engine.world().find("Main Camera");
    const auto& drag = *view.getComponent<room::DragHandler>();
    const room::MoveLimit limit = drag.roomMinMaxMove[0];
    const float perUnit = view.getComponent<platform::Camera>()->pixelsPerUnit();
    // The mouse as SDL reports it (window points from the top-left), so the loop's waits end as they do
    // for a player's hand; a little above the wall's middle.
    float x = 0;
    const float y = kHeight * 0.4f;
    auto send = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(std::lround(x));
            e.motion.y = static_cast<Sint32>(y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(std::lround(x));
            e.button.y = static_cast<Sint32>(y);
        }
        SDL_PushEvent(&e);
    };
    double worst = 0;
    auto frame = [&] {
        app->waitForChange(engine);
        const auto start = Clock::now();
        app->pumpEvents(engine);
        engine.step(kFrame);
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
    };
    // The view follows the pointer the other way.
    auto panTo = [&](float to, int frames) {
        const float from = x, distance = (view.position().x - to) * perUnit;
        for (int i = 1; i <= frames; ++i) {
            x = from + distance * static_cast<float>(i) / static_cast<float>(frames);
            send(SDL_MOUSEMOTION);
            frame();
        }
    };
    // The worst frame of a drag from the view where it is to its right limit, then across to its left one,
    // the press on the wall at `wallX`, clear of every item.
    auto pan = [&](float wallX, int out) -> std::optional<double> {
        worst = 0;
        x = kWidth / 2.0f + (wallX - view.position().x) * perUnit;
        send(SDL_MOUSEBUTTONDOWN);
        frame();
        if (!drag.bCameraMove)
            return std::nullopt;
        panTo(limit.maxX, out);
        panTo(limit.minX, kPanAcross);
        send(SDL_MOUSEBUTTONUP);
        frame();
        if (std::abs(view.position().x - limit.minX) > 1.5f / perUnit)
            return std::nullopt;
        return worst;
    };
    const auto first = pan(6, kPanOut);
    // Everything it shows drawn once already: what drawing alone costs.
    const auto again = pan(-7, kPanAcross);
    if (!first || !again) {
        *error = "the drag did not pan across the room";
        return {};
    }
    return Pan{*first, *again};
}

void BM_FirstPanWorstFrame(benchmark::State& state, Screen screen, Cache cache) {
    std::filesystem::remove_all(kDir);
    bench::writeRoomFile(kDir / "data");
    const char* error = nullptr;
    // A later launch: the rasters an earlier run made, the pan's too, are on disk.
    if (cache == Cache::warm && !firstPan(screen, &error)) {
        state.SkipWithError(error);
        return;
    }
    std::vector<double> again;
    for (auto _ : state) {
        if (cache == Cache::cold)
            std::filesystem::remove_all(kDir / "data" / "raster-cache");
        const auto pan = firstPan(screen, &error);
        if (!pan) {
            state.SkipWithError(error);
            break;
        }
        state.SetIterationTime(pan->first);
        again.push_back(pan->again);
    }
    // The second pan's worst frame, a run's median: what drawing alone costs.
    std::sort(again.begin(), again.end());
    if (!again.empty())
        state.counters["again_ms"] = again[again.size() / 2] * 1e3;
    std::filesystem::remove_all(kDir);
}

void asRuns(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}
BENCHMARK_CAPTURE(BM_FirstPanWorstFrame, headless_cold, Screen::headless, Cache::cold)->Apply(asRuns);
BENCHMARK_CAPTURE(BM_FirstPanWorstFrame, headless_warm, Screen::headless, Cache::warm)->Apply(asRuns);
BENCHMARK_CAPTURE(BM_FirstPanWorstFrame, window_cold, Screen::window, Cache::cold)->Apply(asRuns);
BENCHMARK_CAPTURE(BM_FirstPanWorstFrame, window_warm, Screen::window, Cache::warm)->Apply(asRuns);
DH_BUDGET("BM_FirstPanWorstFrame", 16.7e-3);

}  // namespace
