#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/os/large_blocks.hpp"

namespace platform {

/// Byte order of a pixel in memory. BGRA32 is what SDL's ARGB8888 targets read back as on little-endian
/// machines, so a read-back in that format is a plain copy.
enum class PixelFormat { RGB24, RGBA32, BGRA32 };

constexpr int bytesPerPixel(PixelFormat format) {
    return format == PixelFormat::RGB24 ? 3 : 4;
}

/// Where each channel sits inside a pixel of `format`; `a` is -1 for formats without alpha.
struct ChannelOffsets {
    int r, g, b, a;
};

constexpr ChannelOffsets channelOffsets(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB24:
            return {0, 1, 2, -1};
        case PixelFormat::RGBA32:
            return {0, 1, 2, 3};
        case PixelFormat::BGRA32:
            return {2, 1, 0, 3};
    }
    return {0, 1, 2, -1};
}

/// One pixel, 8 bits a channel, straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(Rgba8, Rgba8) = default;
};

/// Leaves new elements uninitialised instead of zeroing them, so a buffer that is about to be
/// overwritten whole (a read-back, a decode) costs no clearing pass. Buffers of picture size are mapped on
/// their own, on huge pages (see mapLargeBlock).
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (!large(n)) return std::allocator<T>::allocate(n);
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (void* block = mapLargeBlock(n * sizeof(T))) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (large(n))
            unmapLargeBlock(p, n * sizeof(T));
        else
            std::allocator<T>::deallocate(p, n);
    }
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }

  private:
    static bool large(std::size_t n) { return kLargeBlocksMapped && n >= kLargeBlockBytes / sizeof(T); }
};

using PixelBytes = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

/// Writes one byte of every memory page `bytes` spans, so the pages are mapped now rather than at their
/// first use (a capture, a deflate): the page faults are paid where waiting costs nothing.
void touchPages(PixelBytes& bytes);

/// Largest width or height of a picture we make or accept: far beyond any screen or asset, small enough
/// that a bogus size cannot ask for gigabytes.
constexpr int kMaxImageSide = 16384;

/// A picture in memory: tightly packed rows, top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGB24;
    PixelBytes pixels;

    Image() = default;
    /// A black (transparent) picture of that size; a side outside 1..kMaxImageSide makes an empty one.
    Image(int w, int h, PixelFormat f);
    /// A picture of one colour (its alpha is dropped in RGB24).
    static Image filled(int w, int h, PixelFormat f, Rgba8 colour);
    /// A picture of that size whose bytes are left as the allocator hands them out: for buffers that are
    /// written whole before they are read.
    static Image uninitialised(int w, int h, PixelFormat f);

    int stride() const { return width * bytesPerPixel(format); }
    bool empty() const { return width == 0 || height == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * stride(); }
    const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * stride(); }

    /// Sides within 1..kMaxImageSide (or both 0) and `pixels` holding exactly that many pixels. Code that
    /// walks the buffer checks this first, since the fields are public.
    bool wellFormed() const;
    /// The pixel at (x, y), alpha 255 in RGB24; transparent black outside the picture.
    Rgba8 pixel(int x, int y) const;
    /// Sets the pixel at (x, y); outside the picture nothing happens, in RGB24 the alpha is dropped.
    void setPixel(int x, int y, Rgba8 colour);
    /// The same picture in `target` byte order; alpha becomes 255 when this one has none. Empty if not
    /// well formed.
    Image converted(PixelFormat target) const;

  private:
    static constexpr std::size_t kOutside = static_cast<std::size_t>(-1);
    // Where pixel (x, y) starts in `pixels`, or kOutside when it lies outside the picture or the buffer.
    std::size_t offsetOf(int x, int y) const;
};

}  // namespace platform
