// Which PNG settings write the game's pictures fastest while the files stay small, chosen on real
// captures: the thumbnails and share pictures of the four furnished rooms and the whole house's
// picture, rescaled as the captures rescale them. Each run encodes every picture of its kind once per
// iteration and reports their total size ("bytes") and that size over the smallest any setting makes
// ("vs_smallest"). libspng was a quarter slower than libpng with byte-identical files, so only libpng
// settings are compared here, beside the game's own encoder.
// Notes: unfiltered rows at deflate level 1 (the game's choice) were the fastest setting for every
// picture, 24 to 39 % faster than Paeth with run-length deflate and 6 to 7 % smaller for the rooms (2 %
// larger for the house), within 3 to 4 % of the smallest file any setting made.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game_renders.hpp"
#include "platform/images/image_rescale.hpp"
#include "platform/images/png_codec.hpp"

namespace {

using platform::Image;
using platform::PixelFormat;

struct Settings {
    int level;
    int filters;  // PNG filter mask; libspng and libpng use the same bits
    int strategy;
};

std::vector<std::uint8_t> encodeWithLibpng(const Image& image, const Settings& s) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.row(y));
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, png_size_t n) {
                static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p))
                    ->insert(static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p))->end(), data,
                             data + n);
            },
            nullptr);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, s.level);
        png_set_compression_strategy(png, s.strategy);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, s.filters);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    } else {
        out.clear();
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

enum Kind { kThumbnail, kShare, kHouse };

// The pictures of one kind from real captures, made once.
const std::vector<Image>& pictures(Kind kind) {
    static const auto all = [] {
        std::array<std::vector<Image>, 3> out;
        const auto dir =
            std::filesystem::temp_directory_path() / ("dollhouse-bench-png-" + std::to_string(::getpid()));
        for (int room = 1; room <= 4; ++room) {
            bench::GameScene scene(room, dir);
            if (!scene.ok())
                return out;
            const Image render = bench::realCapture(scene);
            out[kThumbnail].push_back(platform::rescaleMipmapped(render, 512, 256, PixelFormat::RGB24));
            out[kShare].push_back(platform::rescaleMipmapped(
                render, 1024, pictures::CaptureCam::shareHeight(render.width, render.height),
                PixelFormat::RGB24));
        }
        bench::GameScene house(0, bench::houseData());
        out[kHouse].push_back(
            platform::rescaleMipmapped(bench::realCapture(house), 1024, 768, PixelFormat::RGB24));
        std::filesystem::remove_all(dir);
        return out;
    }();
    return all[kind];
}

std::string filterName(int filters) {
    switch (filters) {
        case PNG_FILTER_NONE:
            return "none";
        case PNG_FILTER_SUB:
            return "sub";
        case PNG_FILTER_UP:
            return "up";
        case PNG_FILTER_AVG:
            return "avg";
        case PNG_FILTER_PAETH:
            return "paeth";
        case PNG_ALL_FILTERS:
            return "all";
    }
    return std::to_string(filters);
}

std::string strategyName(int strategy) {
    return strategy == Z_RLE ? "rle" : strategy == Z_FILTERED ? "filtered" : "default";
}

const bool registered = [] {
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    const char* kinds[] = {"thumbnail", "share", "house"};
    for (const Kind kind : {kThumbnail, kShare, kHouse}) {
        const auto& images = pictures(kind);
        auto total = [&images](const auto& encode) {
            std::size_t n = 0;
            for (const Image& image : images) n += encode(image).size();
            return n;
        };
        std::vector<std::pair<std::string, std::function<std::vector<std::uint8_t>(const Image&)>>> encoders;
        for (const int level : {1, 2, 3})
            for (const int filter : filters)
                for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE}) {
                    const Settings s{level, filter, strategy};
                    encoders.emplace_back("libpng/level:" + std::to_string(level) +
                                              "/filter:" + filterName(filter) + "/" + strategyName(strategy),
                                          [s](const Image& image) { return encodeWithLibpng(image, s); });
                }
        encoders.emplace_back("game", [](const Image& image) { return platform::encodePng(image); });
        std::vector<std::size_t> bytes;
        for (const auto& [name, encode] : encoders) bytes.push_back(total(encode));
        const std::size_t smallest = *std::min_element(bytes.begin(), bytes.end());
        for (std::size_t i = 0; i < encoders.size(); ++i)
            benchmark::RegisterBenchmark(
                (std::string(kinds[kind]) + "/" + encoders[i].first).c_str(),
                [&images, encode = encoders[i].second, n = bytes[i],
                 ratio = static_cast<double>(bytes[i]) / smallest](benchmark::State& state) {
                    for (auto _ : state)
                        for (const Image& image : images) benchmark::DoNotOptimize(encode(image));
                    state.counters["bytes"] = static_cast<double>(n);
                    state.counters["vs_smallest"] = ratio;
                })
                ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
