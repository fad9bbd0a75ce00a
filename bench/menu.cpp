// A frame of the main menu while the settings panel slides in and out, on the null renderer: the game's
// work of the frame (the menu, the sprite buttons, the animators, the UI layout and hit test, the draw
// list), not the pixels. Budget: 2 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/world.hpp"
#include "shell/glavni_meni.hpp"
#include "support/budget.hpp"

namespace {

void BM_MenuFrameWithAPanelAnimating(benchmark::State& state) {
    using namespace platform;
    Log::setEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "dollhouse-bench-menu";
    std::filesystem::remove_all(dir);
    NullRenderer renderer(1920, 1080);
    EngineOptions options;
    options.assets = DH_SOURCE_ASSETS;
    options.dataDir = dir;
    options.renderEveryFrame = true;
    Engine engine(options, renderer);
    game::registerGame(engine);
    engine.startScene(game::prepareFirstScene(engine, {"meni", std::nullopt}));
    engine.step(1.0f / 60);
    auto* menu = engine.world().find("Main Camera")->getComponent<shell::GlavniMeni>();
    int frame = 0;
    for (auto _ : state) {
        // Open for 0.5 s, close, and 0.5 s later it is hidden: the panel animates most of the time.
        if (frame % 60 == 0)
            menu->btnSettingsClick();
        else if (frame % 60 == 30)
            menu->btnSettingsCloseClick();
        engine.step(1.0f / 60);
        ++frame;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrameWithAPanelAnimating)->Unit(benchmark::kMicrosecond);
DH_BUDGET("BM_MenuFrameWithAPanelAnimating", 2e-3);

}  // namespace
