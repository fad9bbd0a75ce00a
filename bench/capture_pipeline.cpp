// Captures on real renders of the game: each of the four furnished rooms and the house, on a 1920 x 1080
// headless screen. Budgets, medians of a release build:
// - the thumbnail on leaving (read-back, rescale, encode, write) at most 4 ms; the share picture at most
//   8 ms; the house picture at most 7 ms; each in a warm loop ("Warm") and as the first capture of a
//   fresh process ("First": a new run of this program loads the scene and captures once);
// - the frame that reads a leave or share capture back costs the main thread at most 2 ms more than an
//   idle frame of the same room, both drawn ("FrameReadBack", its "extra_ms"; the rest runs on the worker);
// - the room selection's start with four thumbnails, decoded and uploaded, the rest of its pictures kept:
//   at most 15 ms ("Warm"; "Cold" also rasterises every picture of the screen, as a fresh process with
//   no rasters on disk does).
// The render itself (the frame the button is pressed in) is timed apart ("Render").
// Notes: from a 2568 x 1080 capture, eight row parts (kMaxRowParts) took the 1024 x 431 rescale from
// 2.9 ms to 0.95 ms and the 512 x 256 one from 0.9 ms to 0.47 ms on a 15-core machine; more gained
// nothing. On huge pages the first house picture of a run took 1.5 ms longer, hence the ordinary pages
// a picture being taken is made on (OrdinaryPagesHere).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "game_renders.hpp"
#include "platform/images/image_rescale.hpp"
#include "platform/scene/scene_loader.hpp"
#include "shell/room_select.hpp"
#include "support/budget.hpp"

extern char** environ;

namespace {

using pictures::CaptureCam;
using pictures::CaptureCamHouse;
using Clock = std::chrono::steady_clock;

enum Kind { kThumbnail, kShare, kHouse };

// Where the pictures and the rooms' data go; a fresh process measuring a first capture is told its
// parent's.
std::filesystem::path& scratchDir() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path scratch() {
    auto& dir = scratchDir();
    if (dir.empty()) {
        dir = std::filesystem::temp_directory_path() /
              ("dollhouse-bench-capture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    return dir;
}

std::pair<int, int> pictureSize(Kind kind, int tw, int th) {
    if (kind == kThumbnail)
        return {CaptureCam::kThumbWidth, CaptureCam::kThumbHeight};
    if (kind == kShare)
        return {CaptureCam::kShareWidth, CaptureCam::shareHeight(tw, th)};
    return {CaptureCamHouse::kWidth, CaptureCamHouse::kHeight};
}

std::filesystem::path dataDir(Kind kind) {
    return kind == kHouse ? bench::houseData() : scratch() / "data";
}

std::unique_ptr<bench::GameScene> open(Kind kind, int room, const std::filesystem::path& data) {
    return std::make_unique<bench::GameScene>(kind == kHouse ? 0 : room, data);
}

/// The scene, or nullptr with the benchmark skipped when there is no renderer.
std::unique_ptr<bench::GameScene> openOrSkip(benchmark::State& state, Kind kind, int room) {
    auto scene = open(kind, room, dataDir(kind));
    if (scene->ok())
        return scene;
    state.SkipWithError("no headless renderer");
    return nullptr;
}

/// The scene's capture buffer, made as the scene's capture controller makes it.
void prepare(bench::GameScene& scene, platform::RenderCapture& capture) {
    const auto [tw, th] = scene.renderSize();
    capture.prepare(tw, th);
}

/// What one capture (read-back, rescale, encode and write, after the render) cost: its wall time, the CPU
/// time of all the process's threads over it, and the page faults it took.
struct Cost {
    double seconds = -1;
    double readBackSeconds = 0;
    double cpuSeconds = 0;
    double faults = 0;
};

double processCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double minorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

Cost timedCapture(bench::GameScene& scene, platform::RenderCapture& capture, Kind kind) {
    const auto [tw, th] = scene.renderSize();
    const auto [w, h] = pictureSize(kind, tw, th);
    capture.render(scene.captureCamera(), scene.engine().renderer());
    const double cpu = processCpuSeconds(), faults = minorFaults();
    const auto begin = Clock::now();
    capture.readBack(scene.captureCamera(), scene.engine().renderer());
    const auto readBack = Clock::now();
    const auto result = capture.job().run(capture.pixels(), w, h, scratch() / "picture.png");
    Cost cost;
    cost.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    cost.readBackSeconds = std::chrono::duration<double>(readBack - begin).count();
    cost.cpuSeconds = processCpuSeconds() - cpu;
    cost.faults = minorFaults() - faults;
    benchmark::DoNotOptimize(result.written);
    return cost;
}

// The mean CPU time (all threads), page faults and read-back time of a capture, beside the benchmark's own
// CPU time, which is the main thread's over the whole iteration (the render included).
struct CostCounters {
    double cpuSeconds = 0, faults = 0, readBackSeconds = 0;
    int n = 0;
    void add(const Cost& cost) {
        cpuSeconds += cost.cpuSeconds;
        readBackSeconds += cost.readBackSeconds;
        faults += cost.faults;
        ++n;
    }
    void report(benchmark::State& state) const {
        if (n == 0)
            return;
        state.counters["capture_cpu_ms"] = 1e3 * cpuSeconds / n;
        state.counters["faults"] = faults / n;
        state.counters["read_back_ms"] = 1e3 * readBackSeconds / n;
    }
};

void BM_Warm(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const int room = static_cast<int>(state.range(1));
    auto scene = openOrSkip(state, kind, room);
    if (!scene)
        return;
    platform::RenderCapture capture;
    prepare(*scene, capture);
    const auto [tw, th] = scene->renderSize();
    CostCounters costs;
    for (auto _ : state) {
        const Cost cost = timedCapture(*scene, capture, kind);
        state.SetIterationTime(cost.seconds);
        costs.add(cost);
    }
    costs.report(state);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(scratch() / "picture.png"));
    state.counters["render_px"] = static_cast<double>(tw) * th;
}

// The first capture of a process: a fresh run of this program (started with kFirstCapture) loads the
// scene (the read-back buffer is made then, as the game makes it), captures once and sends the cost back
// through a pipe. A forked child would not be fresh: writing over the pages its parent had used, each a
// copy-on-write fault, made its figure up to 2 ms larger after the warm loops had run in the parent.
constexpr std::string_view kFirstCapture = "--first-capture";

int firstCaptureChild(Kind kind, int room, const std::filesystem::path& data, int pipe) {
    Cost cost;
    {
        auto scene = open(kind, room, data);
        if (scene->ok()) {
            platform::RenderCapture capture;
            prepare(*scene, capture);
            cost = timedCapture(*scene, capture, kind);
        }
    }
    return ::write(pipe, &cost, sizeof cost) == sizeof cost ? 0 : 1;
}

void BM_First(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const int room = static_cast<int>(state.range(1));
    const std::string data = dataDir(kind).string(), dir = scratch().string();
    CostCounters costs;
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const std::string kindArg = std::to_string(kind), roomArg = std::to_string(room),
                          fdArg = std::to_string(pipe[1]);
        char self[] = "/proc/self/exe";
        std::vector<char*> argv = {self,
                                   const_cast<char*>(kFirstCapture.data()),
                                   const_cast<char*>(kindArg.c_str()),
                                   const_cast<char*>(roomArg.c_str()),
                                   const_cast<char*>(data.c_str()),
                                   const_cast<char*>(dir.c_str()),
                                   const_cast<char*>(fdArg.c_str()),
                                   nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addclose(&actions, pipe[0]);
        pid_t child = -1;
        const int spawned = ::posix_spawn(&child, self, &actions, nullptr, argv.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        Cost cost;
        if (spawned == 0) {
            if (::read(pipe[0], &cost, sizeof cost) != sizeof cost)
                cost.seconds = -1;
            ::waitpid(child, nullptr, 0);
        }
        ::close(pipe[0]);
        if (cost.seconds < 0) {
            state.SkipWithError("the child could not capture");
            return;
        }
        state.SetIterationTime(cost.seconds);
        costs.add(cost);
    }
    costs.report(state);
}

void captureArgs(benchmark::internal::Benchmark* b) {
    for (const Kind kind : {kThumbnail, kShare})
        for (int room = 1; room <= 4; ++room) b->Args({kind, room});
    b->Args({kHouse, 0});
    b->ArgNames({"kind", "room"});
}
BENCHMARK(BM_Warm)->Apply(captureArgs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_First)->Apply(captureArgs)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
DH_BUDGET("BM_Warm/kind:0/", 4e-3);
DH_BUDGET("BM_Warm/kind:1/", 8e-3);
DH_BUDGET("BM_Warm/kind:2/", 7e-3);
DH_BUDGET("BM_First/kind:0/", 4e-3);
DH_BUDGET("BM_First/kind:1/", 8e-3);
DH_BUDGET("BM_First/kind:2/", 7e-3);

void BM_Render(benchmark::State& state) {
    auto scene = openOrSkip(state, kThumbnail, 3);
    if (!scene)
        return;
    platform::RenderCapture capture;
    prepare(*scene, capture);
    for (auto _ : state) {
        const auto begin = Clock::now();
        capture.render(scene->captureCamera(), scene->engine().renderer());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        capture.readBack(scene->captureCamera(), scene->engine().renderer());
    }
}
BENCHMARK(BM_Render)->UseManualTime()->Unit(benchmark::kMillisecond);

// Draws the scene's frame and carries it out: the renderer only records the calls until the frame is
// read back (or shown), and rasterises and uploads what it needs then.
void drawFrame(bench::GameScene& scene) {
    scene.engine().draw();
    platform::Image pixel(1, 1, platform::PixelFormat::RGB24);
    scene.engine().renderer().readPixels({0, 0, 1, 1}, pixel);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The main thread's frame in which the leave capture's routine reads the pixels back and hands them to the
// worker, against an idle frame of the same room just before it: both stepped and drawn as the player gets
// them. Its time is the read-back frame's; "extra_ms" the difference of the medians, "idle_ms" the idle one.
void BM_FrameReadBack(benchmark::State& state) {
    auto scene = openOrSkip(state, kThumbnail, 2);
    if (!scene)
        return;
    auto* cam = scene->engine().world().find("ScreenCaptureCam")->getComponent<CaptureCam>();
    auto timedFrame = [&] {
        const auto begin = Clock::now();
        scene->step(1);
        drawFrame(*scene);
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    std::vector<double> idle, readBack;
    for (auto _ : state) {
        idle.push_back(timedFrame());
        cam->startRoutine(cam->cCaptureScreenOnExit());
        scene->step(5);  // 0.1 s at 60 frames a second: the read-back comes in the sixth
        readBack.push_back(timedFrame());
        state.SetIterationTime(readBack.back());
        cam->finishPicture();
    }
    state.counters["idle_ms"] = median(idle) * 1e3;
    state.counters["extra_ms"] = (median(readBack) - median(idle)) * 1e3;
}
BENCHMARK(BM_FrameReadBack)->UseManualTime()->Unit(benchmark::kMillisecond);
DH_BUDGET("BM_FrameReadBack", 2, "extra_ms");

// The room selection's first frame in a fresh scene, nothing rasterised yet (no disk cache): every
// picture of the screen rasterised, the four thumbnails decoded and uploaded.
void BM_RoomSelectThumbnailsCold(benchmark::State& state) {
    for (auto _ : state) {
        bench::GameScene scene(0, bench::houseData());
        if (!scene.ok()) {
            state.SkipWithError("no headless renderer");
            return;
        }
        const auto begin = Clock::now();
        drawFrame(scene);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
}
BENCHMARK(BM_RoomSelectThumbnailsCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The room selection's frame with the rest of the screen's pictures kept: the four thumbnails decoded and
// drawn again, so each is uploaded ("load:1"), against the same frame with the thumbnails already
// uploaded ("load:0"); the difference is their share of the start.
void BM_RoomSelectThumbnailsWarm(benchmark::State& state) {
    const bool load = state.range(0) != 0;
    bench::GameScene scene(0, bench::houseData());
    if (!scene.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    auto* screen = scene.engine().world().find("Main Camera")->getComponent<shell::RoomSelect>();
    drawFrame(scene);
    for (auto _ : state) {
        const auto begin = Clock::now();
        if (load)
            screen->LoadRoomShots();
        drawFrame(scene);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
}
BENCHMARK(BM_RoomSelectThumbnailsWarm)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("load")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
DH_BUDGET("BM_RoomSelectThumbnailsWarm", 15e-3);

}  // namespace

namespace {

// The exact area average of `src` over each destination pixel (partly covered source pixels count by the
// part they cover): what a thumbnail should look like.
platform::Image areaAverage(const platform::Image& src, int w, int h) {
    struct Span {
        int first;
        std::vector<double> weights;
    };
    auto spans = [](int from, int to) {
        std::vector<Span> out(static_cast<std::size_t>(to));
        const double scale = static_cast<double>(from) / to;
        for (int d = 0; d < to; ++d) {
            const double a = d * scale, b = (d + 1) * scale;
            Span& s = out[static_cast<std::size_t>(d)];
            s.first = static_cast<int>(a);
            for (int i = s.first; i < from && i < b; ++i)
                s.weights.push_back((std::min<double>(i + 1, b) - std::max<double>(i, a)) / scale);
        }
        return out;
    };
    const auto xs = spans(src.width, w), ys = spans(src.height, h);
    platform::Image out(w, h, platform::PixelFormat::RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0;
            const Span &sy = ys[static_cast<std::size_t>(y)], &sx = xs[static_cast<std::size_t>(x)];
            for (std::size_t j = 0; j < sy.weights.size(); ++j)
                for (std::size_t i = 0; i < sx.weights.size(); ++i) {
                    const auto p = src.pixel(sx.first + static_cast<int>(i), sy.first + static_cast<int>(j));
                    const double k = sx.weights[i] * sy.weights[j];
                    r += k * p.r, g += k * p.g, b += k * p.b;
                }
            out.setPixel(x, y,
                         {static_cast<std::uint8_t>(r + 0.5), static_cast<std::uint8_t>(g + 0.5),
                          static_cast<std::uint8_t>(b + 0.5), 255});
        }
    return out;
}

double psnr(const platform::Image& a, const platform::Image& b) {
    double squared = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            squared += (p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b);
        }
    const double mse = squared / (3.0 * a.width * a.height);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// How close each room's thumbnail comes to the exact area average (dB, at least 35 wanted), with the
// shrink the captures use (area pre-pass, then bilinear) and with the bilinear step alone. The time is
// the rescale's.
void BM_ThumbnailQuality(benchmark::State& state) {
    auto scene = openOrSkip(state, kThumbnail, static_cast<int>(state.range(0)));
    if (!scene)
        return;
    const platform::Image render = bench::realCapture(*scene);
    const platform::Image reference = areaAverage(render, 512, 256);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::rescaleMipmapped(render, 512, 256, platform::PixelFormat::RGB24));
    state.counters["psnr_dB"] =
        psnr(platform::rescaleMipmapped(render, 512, 256, platform::PixelFormat::RGB24), reference);
    state.counters["bilinear_dB"] =
        psnr(platform::rescaleBilinear(render, 512, 256, platform::PixelFormat::RGB24), reference);
}
BENCHMARK(BM_ThumbnailQuality)->DenseRange(1, 4)->ArgName("room")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && argv[1] == kFirstCapture) {
        scratchDir() = argv[5];
        return firstCaptureChild(static_cast<Kind>(std::atoi(argv[2])), std::atoi(argv[3]), argv[4],
                                 std::atoi(argv[6]));
    }
    return bench::runBenchmarks(argc, argv);
}
