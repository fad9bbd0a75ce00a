// A room capture after the render: a 2568 x 1080 BGRA32 read-back rescaled to the thumbnail
// (512 x 256) or the share picture (1024 x 431) as RGB24 in one pass, PNG-encoded and written.
// Budgets, medians of a release build, read-back included: 6 ms for the thumbnail, 12 ms for the share
// picture. The stages are also timed alone, to show where the time goes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cartoon_room.hpp"
#include "platform/image_rescale.hpp"
#include "platform/png_codec.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sprite.hpp"

namespace {

using platform::Image;
using platform::PixelFormat;

constexpr int kRenderWidth = 2568;
constexpr int kRenderHeight = 1080;

const Image& cartoon() {
    static const Image render = bench::cartoonRoom(kRenderWidth, kRenderHeight, PixelFormat::BGRA32);
    return render;
}

// The headless SDL renderer with a render target holding the cartoon room, as the capture camera leaves it.
struct CaptureTarget {
    CaptureTarget() {
        std::string error;
        app = platform::sdl::SdlApp::create({true, 1920, 1080, std::nullopt, "bench"}, &error);
        if (!app) return;
        target = app->renderer().createTarget(kRenderWidth, kRenderHeight);
        auto picture = std::make_shared<const Image>(cartoon());
        const auto sprite = platform::Sprite::fromImage("bench", picture, {0, 0, kRenderWidth, kRenderHeight});
        app->renderer().setTarget(target.get());
        app->renderer().drawSprite(*sprite, {0, 0, kRenderWidth, kRenderHeight}, {0, 0, 1, 1},
                                   platform::Color::white());
        app->renderer().setTarget(nullptr);
    }
    Image readBack() {
        app->renderer().setTarget(target.get());
        Image image = app->renderer().readPixels({0, 0, kRenderWidth, kRenderHeight}, PixelFormat::BGRA32);
        app->renderer().setTarget(nullptr);
        return image;
    }
    std::unique_ptr<platform::sdl::SdlApp> app;
    std::unique_ptr<platform::RenderTarget> target;
};

CaptureTarget& capture() {
    static CaptureTarget c;
    return c;
}

std::filesystem::path outputFile() {
    const auto dir = std::filesystem::temp_directory_path() / "dollhouse-bench-capture";
    std::filesystem::create_directories(dir);
    return dir / "room.png";
}

void BM_Capture(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    CaptureTarget& c = capture();
    if (!c.target) {
        state.SkipWithError("no headless renderer");
        return;
    }
    const auto file = outputFile();
    std::string error;
    for (auto _ : state) {
        const Image render = c.readBack();
        const Image picture = platform::rescaleBilinear(render, w, h, PixelFormat::RGB24);
        if (!platform::writePngFile(file, picture, &error))
            state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_Capture)->Args({512, 256})->Args({1024, 431})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Rescale(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Image& render = cartoon();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::rescaleBilinear(render, w, h, PixelFormat::RGB24));
}
BENCHMARK(BM_Rescale)->Args({512, 256})->Args({1024, 431})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Encode(benchmark::State& state) {
    const Image picture = platform::rescaleBilinear(cartoon(), static_cast<int>(state.range(0)),
                                                    static_cast<int>(state.range(1)), PixelFormat::RGB24);
    for (auto _ : state) benchmark::DoNotOptimize(platform::encodePng(picture));
}
BENCHMARK(BM_Encode)->Args({512, 256})->Args({1024, 431})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
