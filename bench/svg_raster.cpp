// The splash's picture rasterised at 2033 x 1525, the size a first launch asks of it: parsed and drawn
// into fresh memory as the renderer does, in bands on the worker pool. Budget: 25 ms, what leaves a first
// launch's splash frame within its 60. SDL_image's own call, on one thread, for comparison (no budget).
#include "platform/images/svg_raster.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/images/image.hpp"
#include "platform/threads/worker_pool.hpp"
#include "support/budget.hpp"

namespace {

constexpr int kWidth = 2033, kHeight = 1525;

const std::string& splash() {
    static const std::string text = [] {
        std::ifstream in(std::string(DH_SOURCE_ASSETS) + "/resources/ui/splash/background.svg",
                         std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return text;
}

void BM_SplashRaster(benchmark::State& state) {
    platform::WorkerPool::shared();  // started with the engine, before any picture
    for (auto _ : state) {
        std::string error;
        const auto picture = platform::SvgPicture::parse(splash(), error);
        const auto size = picture ? picture->rasterSize(kWidth, kHeight, error) : std::nullopt;
        if (!size) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto pixels =
            platform::Image::uninitialised(size->width, size->height, platform::PixelFormat::RGBA32);
        picture->rasterise(*size, pixels.pixels.data(), static_cast<std::size_t>(pixels.stride()));
        benchmark::DoNotOptimize(pixels.pixels.data());
    }
}
BENCHMARK(BM_SplashRaster)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
DH_BUDGET("BM_SplashRaster", 25e-3);

void BM_SdlImageSplashRaster(benchmark::State& state) {
    for (auto _ : state) {
        SDL_RWops* rw = SDL_RWFromConstMem(splash().data(), static_cast<int>(splash().size()));
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, kWidth, kHeight);
        SDL_RWclose(rw);
        if (!surface) {
            state.SkipWithError(IMG_GetError());
            break;
        }
        SDL_FreeSurface(surface);
    }
}
BENCHMARK(BM_SdlImageSplashRaster)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
