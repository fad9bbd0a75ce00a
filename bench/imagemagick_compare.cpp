// The captures' rescale and encode against ImageMagick's bilinear resize and PNG encode of the same
// picture, side by side in one run: a real room capture (the read-back of a furnished room) shrunk to the
// thumbnail and to the share picture. Budget: ours at least 10 times faster ("times_faster"). ImageMagick
// runs as its `convert` program on a PPM of the picture, timed from its start to its exit; without it the
// budget's line says skipped, and the summary counts it (scripts/setup installs it).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_renders.hpp"
#include "platform/images/image_rescale.hpp"
#include "platform/images/png_codec.hpp"
#include "support/budget.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Debian's imagemagick package puts its convert there; a wrapper of the same name earlier on PATH would
// add its own start-up to ImageMagick's time.
const char* const kConvert = "/usr/bin/convert";

// The first line of `convert -version`, which names ImageMagick when it is the real program.
bool imageMagickInstalled() {
    FILE* version = ::popen((std::string(kConvert) + " -version 2>/dev/null").c_str(), "r");
    if (!version)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, version) != nullptr;
    ::pclose(version);
    return read && std::string(line).starts_with("Version: ImageMagick");
}

struct Picture {
    std::filesystem::path dir, ppm;
    platform::Image render;
};

const Picture& picture() {
    static const Picture p = [] {
        Picture out;
        out.dir =
            std::filesystem::temp_directory_path() / ("dollhouse-bench-magick-" + std::to_string(::getpid()));
        std::filesystem::create_directories(out.dir);
        bench::GameScene scene(3, out.dir / "data");
        if (!scene.ok())
            return out;
        out.render = bench::realCapture(scene);
        out.ppm = out.dir / "capture.ppm";
        const platform::Image rgb = out.render.converted(platform::PixelFormat::RGB24);
        std::ofstream ppm(out.ppm, std::ios::binary);
        ppm << "P6\n" << rgb.width << " " << rgb.height << "\n255\n";
        ppm.write(reinterpret_cast<const char*>(rgb.pixels.data()),
                  static_cast<std::streamsize>(rgb.pixels.size()));
        return out;
    }();
    return p;
}

double runConvert(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto begin = Clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, kConvert, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

void BM_Compare(benchmark::State& state) {
    static const bool installed = imageMagickInstalled();
    if (!installed) {
        state.SkipWithError("skipped: ImageMagick is not installed (Debian's imagemagick package)");
        return;
    }
    const Picture& p = picture();
    if (p.render.empty()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    const int w = static_cast<int>(state.range(0));
    const int h = w == 512 ? 256 : pictures::CaptureCam::shareHeight(p.render.width, p.render.height);
    const std::string size = std::to_string(w) + "x" + std::to_string(h) + "!";
    const std::string out = (p.dir / "magick.png").string();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        const auto png =
            platform::encodePng(platform::rescaleMipmapped(p.render, w, h, platform::PixelFormat::RGB24));
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        benchmark::DoNotOptimize(png.data());
        const double magick = runConvert({"convert", p.ppm.string(), "-filter", "Triangle", "-resize", size,
                                          "-define", "png:compression-level=1", out});
        if (magick < 0) {
            state.SkipWithError("convert failed");
            return;
        }
        ours += seconds;
        theirs += magick;
        state.SetIterationTime(seconds);
    }
    state.counters["imagemagick_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
    state.counters["times_faster"] = theirs / ours;
}
BENCHMARK(BM_Compare)
    ->Arg(512)
    ->Arg(1024)
    ->ArgName("width")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
DH_BUDGET("BM_Compare", 10, "times_faster", true);

}  // namespace
