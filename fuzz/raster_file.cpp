// Arbitrary bytes as a kept raster (read back from the data folder): each is read or refused, never a
// crash, out-of-bounds read, leak or hang; what is read encodes back to a file that reads the same.
// The key and the size asked for are taken from the bytes' own header, so the fuzzer gets past it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/images/raster_cache.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::RasterCache::Key key{};
    if (size < 24 + key.size() + 4)
        return 0;
    auto u32 = [&](std::size_t at) {
        return std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 |
               std::uint32_t{data[at + 2]} << 16 | std::uint32_t{data[at + 3]} << 24;
    };
    // Small pictures only, so a header cannot make every run allocate a big one.
    const int width = static_cast<int>(std::clamp<std::uint32_t>(u32(12), 1, 256));
    const int height = static_cast<int>(std::clamp<std::uint32_t>(u32(16), 1, 256));
    std::copy(data + 24, data + 24 + key.size(), key.begin());
    platform::Image image = platform::Image::uninitialised(width, height, platform::PixelFormat::RGBA32);
    if (!platform::decodeRasterFile(std::span(data, size), key, image))
        return 0;
    const auto again = platform::encodeRasterFile(key, width, height, image.format, image.pixels.data());
    platform::Image back = platform::Image::uninitialised(width, height, platform::PixelFormat::RGBA32);
    if (!platform::decodeRasterFile(again, key, back) || back.pixels != image.pixels)
        __builtin_trap();
    return 0;
}
