// One frame of the loop with 200 idle objects (an empty behaviour and a sprite each) on the null
// renderer: updates, routines, the draw list and the end of the frame. Budget: 20 µs a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "support/budget.hpp"

namespace {

class Idle : public platform::Behaviour {
  public:
    void update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameWith200IdleObjects(benchmark::State& state) {
    using namespace platform;
    Log::setEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "dollhouse-bench-frame";
    NullRenderer renderer;
    EngineOptions options;
    options.assets = DH_SOURCE_ASSETS;
    options.dataDir = dir;
    options.renderEveryFrame = true;
    Engine engine(options, renderer);
    GameObject& camera = engine.world().createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.localPosition = {0, 0, -10};
    camera.addComponent<Camera>();
    const auto sprite =
        Sprite::fromSvg("bench", R"(<svg width="100" height="100" viewBox="0 0 100 100"></svg>)");
    for (int i = 0; i < 200; ++i) {
        GameObject& o = engine.world().createObject("idle" + std::to_string(i));
        o.localPosition = {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, -0.1f * i};
        o.addComponent<Idle>();
        o.addComponent<SpriteRenderer>().sprite = sprite;
    }
    engine.step(1.0f / 60);
    for (auto _ : state) engine.step(1.0f / 60);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWith200IdleObjects)->Unit(benchmark::kMicrosecond);
DH_BUDGET("BM_FrameWith200IdleObjects", 20e-6);

}  // namespace
