// The UI toolkit's share of a frame. Budgets (medians, release build):
// - layout and hit-testing of a screen of 200 widgets: at most 50 µs a frame;
// - a whole software-rendered 1920 x 1080 frame of the widget gallery (world and widgets): at most 8 ms.
// Notes: SDL's software renderer blends tinted copies and translucent fills about ten times slower than
// plain copies, so the renderer draws copies with the tint already in their pixels.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_dispatcher.hpp"
#include "platform/ui/horizontal_layout.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget_group.hpp"
#include "support/budget.hpp"

namespace {

using namespace platform;
using namespace platform::ui;

RectTransform& place(GameObject& o, Vec2 position, Vec2 size) {
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// Four panels of 20 labelled buttons and a scroll strip of 34 item buttons: 200 widgets.
void build200(Engine& engine) {
    World& w = engine.world();
    w.createObject("EventSystem").addComponent<EventDispatcher>();
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (int p = 0; p < 4; ++p) {
        GameObject& panel = w.createObject("panel" + std::to_string(p), &canvas);
        place(panel, {20.0f + 470 * p, 300}, {450, 760});
        panel.addComponent<ImageWidget>();
        panel.addComponent<WidgetGroup>();
        for (int b = 0; b < 20; ++b) {
            GameObject& button = w.createObject("btn" + std::to_string(p * 20 + b), &panel);
            place(button, {10.0f + 220 * (b % 2), 10.0f + 74 * (b / 2)}, {210, 64});
            button.addComponent<ImageWidget>();
            button.addComponent<Button>();
            GameObject& label = w.createObject("lbl", &button);
            auto& r = label.addComponent<RectTransform>();
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {0, 0};
            label.addComponent<TextWidget>().setText("Button");
        }
    }
    GameObject& view = w.createObject("ScrollMeni", &canvas);
    place(view, {20, 20}, {1880, 260});
    view.addComponent<ScrollView>();
    GameObject& content = w.createObject("scrollContent", &view);
    auto& cr = content.addComponent<RectTransform>();
    cr.anchorMin = {0, 0};
    cr.anchorMax = {0, 1};
    cr.pivot = {0, 0.5f};
    cr.sizeDelta = {0, 0};
    auto& layout = content.addComponent<HorizontalLayout>();
    layout.spacing = 20;
    layout.fitWidth = true;
    for (int i = 0; i < 34; ++i) {
        GameObject& item = w.createObject("item" + std::to_string(i), &content);
        place(item, {0, 0}, {200, 200});
        item.addComponent<ImageWidget>();
        item.addComponent<Button>();
    }
    w.endFrame();
}

class TwoHundredWidgets {
  public:
    TwoHundredWidgets() : engine_(options(), renderer_) {
        Log::setEcho(false);
        build200(engine_);
        engine_.step(1.0f / 60);
    }
    ~TwoHundredWidgets() { std::filesystem::remove_all(dir()); }
    Engine& engine() { return engine_; }

  private:
    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() / "dollhouse-bench-ui";
    }
    static EngineOptions options() {
        EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir();
        o.renderEveryFrame = false;
        return o;
    }
    NullRenderer renderer_;
    Engine engine_;
};

// What the UI does each frame before the updates: lay the canvas out and hit-test the pointer.
void BM_LayoutAndHitTest200Widgets(benchmark::State& state) {
    TwoHundredWidgets screen;
    UiSystem& ui = UiSystem::of(screen.engine());
    int i = 0;
    for (auto _ : state) {
        ui.layout();
        const Vec2 p{static_cast<float>((i * 37) % 1920), static_cast<float>((i * 53) % 1080)};
        benchmark::DoNotOptimize(ui.hitTest(p));
        ++i;
    }
    state.counters["widgets"] = static_cast<double>(ui.canvases().front()->nodes().size());
}
BENCHMARK(BM_LayoutAndHitTest200Widgets)->Unit(benchmark::kMicrosecond);
DH_BUDGET("BM_LayoutAndHitTest200Widgets", 50e-6);

// A whole frame of the engine over that screen, with a finger held down and dragging the strip.
void BM_FrameWith200WidgetsAndADrag(benchmark::State& state) {
    TwoHundredWidgets screen;
    Engine& engine = screen.engine();
    engine.input().pointerDown({960, 150});
    engine.step(1.0f / 60);
    int i = 0;
    for (auto _ : state) {
        engine.input().pointerMove({960.0f + static_cast<float>((i * 7) % 400) - 200, 150});
        engine.step(1.0f / 60);
        ++i;
    }
}
BENCHMARK(BM_FrameWith200WidgetsAndADrag)->Unit(benchmark::kMicrosecond);

// The gallery scene drawn by SDL's software renderer at 1920 x 1080, texts and SVGs already rasterised.
void BM_SoftwareFrameOfTheGallery(benchmark::State& state) {
    Log::setEcho(false);
    std::string error;
    auto app = sdl::SdlApp::create({true, 1920, 1080, std::nullopt, "bench"}, &error);
    if (!app) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "dollhouse-bench-gallery";
    EngineOptions o;
    o.assets = std::filesystem::path(DH_SOURCE_ASSETS) / ".." / "tests" / "ui" / "assets";
    o.dataDir = dir;
    o.screen = app->screen();
    o.renderEveryFrame = true;
    {
        Engine engine(o, app->renderer());
        app->attach(engine);
        engine.startScene("gallery");
        for (int i = 0; i < 3; ++i) engine.step(1.0f / 60);
        // Drawn each time: a still frame would otherwise be passed over as unchanged.
        for (auto _ : state) {
            engine.redraw();
            engine.step(1.0f / 60);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SoftwareFrameOfTheGallery)->Unit(benchmark::kMillisecond);
DH_BUDGET("BM_SoftwareFrameOfTheGallery", 8e-3);

}  // namespace
