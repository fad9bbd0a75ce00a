// Which PNG encoder, deflate level, filter and strategy writes the game's pictures fastest while the file
// stays within 25 % of the smallest: libspng and libpng on a cartoon room rescaled as the captures are
// (512 x 256 thumbnail, 1024 x 431 share picture). Each run reports its file size ("bytes") and that size
// over the smallest file either library makes of the same picture ("vs_smallest": level 9, every filter).
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cartoon_room.hpp"
#include "platform/image_rescale.hpp"
#include "platform/png_codec.hpp"

namespace {

using platform::Image;
using platform::PixelFormat;

struct Settings {
    int level;
    int filters;  // PNG filter mask; libspng and libpng use the same bits
    int strategy;
};

std::vector<std::uint8_t> encodeWithSpng(const Image& image, const Settings& s) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, s.level);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_STRATEGY, s.strategy);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, s.filters);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx, &ihdr);
    std::vector<std::uint8_t> out;
    if (spng_encode_image(ctx, image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t size = 0;
        int error = 0;
        auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &size, &error));
        if (buffer)
            out.assign(buffer, buffer + size);
        std::free(buffer);
    }
    spng_ctx_free(ctx);
    return out;
}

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

using Encoder = std::function<std::vector<std::uint8_t>(const Image&, const Settings&)>;

const Image& picture(int w, int h) {
    static const Image room = bench::cartoonRoom(2568, 1080, PixelFormat::BGRA32);
    static std::map<int, Image> pictures;
    auto it = pictures.find(w);
    if (it == pictures.end())
        it = pictures.emplace(w, platform::rescaleBilinear(room, w, h, PixelFormat::RGB24)).first;
    return it->second;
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
    const std::pair<const char*, Encoder> encoders[] = {{"spng", encodeWithSpng},
                                                        {"libpng", encodeWithLibpng}};
    const int sizes[][2] = {{512, 256}, {1024, 431}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    for (const auto& size : sizes) {
        const Image& image = picture(size[0], size[1]);
        std::vector<std::pair<std::string, std::function<void(benchmark::State&)>>> runs;
        std::vector<std::size_t> bytes;
        std::size_t smallest = SIZE_MAX;
        for (const auto& [library, encode] : encoders) {
            smallest = std::min(smallest, encode(image, {9, PNG_ALL_FILTERS, Z_FILTERED}).size());
            for (const int level : {1, 2, 3, 6})
                for (const int filter : filters)
                    for (const int strategy : {Z_FILTERED, Z_RLE}) {
                        const Settings s{level, filter, strategy};
                        const std::size_t n = encode(image, s).size();
                        bytes.push_back(n);
                        runs.emplace_back(std::string(library) + "/" + std::to_string(size[0]) + "x" +
                                              std::to_string(size[1]) + "/level:" + std::to_string(level) +
                                              "/filter:" + filterName(filter) + "/" + strategyName(strategy),
                                          [encode, s, &image, n](benchmark::State& state) {
                                              for (auto _ : state) benchmark::DoNotOptimize(encode(image, s));
                                              state.counters["bytes"] = static_cast<double>(n);
                                          });
                    }
        }
        // The game's own encoder, whichever library and settings it settled on.
        bytes.push_back(platform::encodePng(image).size());
        runs.emplace_back("game/" + std::to_string(size[0]) + "x" + std::to_string(size[1]),
                          [&image, n = bytes.back()](benchmark::State& state) {
                              for (auto _ : state) benchmark::DoNotOptimize(platform::encodePng(image));
                              state.counters["bytes"] = static_cast<double>(n);
                          });
        smallest = std::min(smallest, *std::min_element(bytes.begin(), bytes.end()));
        for (std::size_t i = 0; i < runs.size(); ++i)
            benchmark::RegisterBenchmark(runs[i].first.c_str(), [run = runs[i].second,
                                                                 ratio = static_cast<double>(bytes[i]) /
                                                                         smallest](benchmark::State& state) {
                run(state);
                state.counters["vs_smallest"] = ratio;
            })->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
