#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

/// Byte order of a pixel in memory. BGRA32 is what SDL's ARGB8888 targets read back as on little-endian
/// machines, so a read-back in that format is a plain copy.
enum class PixelFormat { RGB24, RGBA32, BGRA32 };

constexpr int bytesPerPixel(PixelFormat format) { return format == PixelFormat::RGB24 ? 3 : 4; }

/// A picture in memory: tightly packed rows, top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGB24;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    /// A black (transparent) picture of that size; negative sizes make an empty one.
    Image(int w, int h, PixelFormat f)
        : width(w > 0 && h > 0 ? w : 0),
          height(w > 0 && h > 0 ? h : 0),
          format(f),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel(f)) {}

    int stride() const { return width * bytesPerPixel(format); }
    bool empty() const { return width == 0 || height == 0; }
    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * stride(); }
    const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * stride(); }
};

}  // namespace platform
