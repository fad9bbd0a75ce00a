// A room capture after the render: a 2568 x 1080 BGRA32 read-back rescaled to the thumbnail
// (512 x 256) or the share picture (1024 x 431) as RGB24 in one pass, PNG-encoded and written.
// Budgets, medians of a release build, read-back included: 6 ms for the thumbnail, 12 ms for the share
// picture. The stages are also timed alone, to show where the time goes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "cartoon_room.hpp"
#include "platform/image_rescale.hpp"
#include "platform/png_codec.hpp"

namespace {

using platform::Image;
using platform::PixelFormat;

constexpr int kRenderWidth = 2568;
constexpr int kRenderHeight = 1080;

// Stands in for the read-back until the SDL renderer can render the capture camera: replace it with a
// render of a room into a kRenderWidth x kRenderHeight target and renderer.readPixels(..., BGRA32)
// inside the timed loops below, so the budgets cover the read-back too.
const Image& readBack() {
    static const Image render = bench::cartoonRoom(kRenderWidth, kRenderHeight, PixelFormat::BGRA32);
    return render;
}

std::filesystem::path outputFile() {
    const auto dir = std::filesystem::temp_directory_path() / "dollhouse-bench-capture";
    std::filesystem::create_directories(dir);
    return dir / "room.png";
}

void BM_Capture(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Image& render = readBack();
    const auto file = outputFile();
    std::string error;
    for (auto _ : state) {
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
    const Image& render = readBack();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::rescaleBilinear(render, w, h, PixelFormat::RGB24));
}
BENCHMARK(BM_Rescale)->Args({512, 256})->Args({1024, 431})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Encode(benchmark::State& state) {
    const Image picture = platform::rescaleBilinear(readBack(), static_cast<int>(state.range(0)),
                                                    static_cast<int>(state.range(1)), PixelFormat::RGB24);
    for (auto _ : state) benchmark::DoNotOptimize(platform::encodePng(picture));
}
BENCHMARK(BM_Encode)->Args({512, 256})->Args({1024, 431})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
