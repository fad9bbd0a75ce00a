/*
 * Builds, reads, writes and converts pictures held as packed bytes. Construction rejects a bad
 * side by yielding an empty picture, and single-pixel access goes through one bounds-checked
 * offset computation, so reads and writes share the same rule for coordinates outside. Conversion
 * checks the picture's shape once, then picks a loop compiled for that pair of formats by two
 * nested switches, source first and target second.
 */
#include "platform/images/image.hpp"

#include <unistd.h>

namespace platform {

// Each touched byte is overwritten with zero, so call this before the buffer holds anything worth
// keeping.
void touchPages(PixelBytes& bytes) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (std::size_t i = 0; i < bytes.size(); i += page) bytes[i] = 0;
}

namespace {

bool validSide(int side) {
    return side > 0 && side <= kMaxImageSide;
}

// One loop per pair of formats, so the channel offsets are constants the compiler can vectorise.
template <PixelFormat From, PixelFormat To>
void convertPixels(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
    constexpr ChannelOffsets i = channelOffsets(From), o = channelOffsets(To);
    constexpr int inBpp = bytesPerPixel(From), outBpp = bytesPerPixel(To);
    for (std::size_t n = 0; n < count; ++n, in += inBpp, out += outBpp) {
        out[o.r] = in[i.r];
        out[o.g] = in[i.g];
        out[o.b] = in[i.b];
        // RGB24 has alpha offset -1, so this write must not exist for it: it would land on the
        // last byte of the pixel before.
        if constexpr (o.a >= 0)
            out[o.a] = i.a >= 0 ? in[i.a] : 255;
    }
}

template <PixelFormat From>
void convertFrom(PixelFormat to, const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
    switch (to) {
        case PixelFormat::RGB24:
            return convertPixels<From, PixelFormat::RGB24>(in, out, count);
        case PixelFormat::RGBA32:
            return convertPixels<From, PixelFormat::RGBA32>(in, out, count);
        case PixelFormat::BGRA32:
            return convertPixels<From, PixelFormat::BGRA32>(in, out, count);
    }
}

}  // namespace

// Either bad side zeroes both, so 0 x 50 becomes 0 x 0. The buffer size uses the checked members,
// which relies on them being declared before `pixels`. The explicit 0 fill is needed because the
// allocator leaves unvalued elements uninitialised.
Image::Image(int w, int h, PixelFormat f)
    : width(validSide(w) && validSide(h) ? w : 0),
      height(validSide(w) && validSide(h) ? h : 0),
      format(f),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel(f), 0) {}

Image Image::uninitialised(int w, int h, PixelFormat f) {
    Image image;
    if (!validSide(w) || !validSide(h))
        return image;
    image.width = w;
    image.height = h;
    image.format = f;
    // Resizing without a value is what skips the clearing pass.
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * bytesPerPixel(f));
    return image;
}

Image Image::filled(int w, int h, PixelFormat f, Rgba8 colour) {
    Image image(w, h, f);
    const int bpp = bytesPerPixel(f);
    const ChannelOffsets c = channelOffsets(f);
    for (std::size_t i = 0; i < image.pixels.size(); i += bpp) {
        image.pixels[i + c.r] = colour.r;
        image.pixels[i + c.g] = colour.g;
        image.pixels[i + c.b] = colour.b;
        if (c.a >= 0)
            image.pixels[i + c.a] = colour.a;
    }
    return image;
}

// A picture with just one side at 0 fails, as does an empty one that still holds bytes.
bool Image::wellFormed() const {
    if (width == 0 && height == 0)
        return pixels.empty();
    return validSide(width) && validSide(height) &&
           pixels.size() ==
               static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel(format);
}

std::size_t Image::offsetOf(int x, int y) const {
    if (!contains(x, y))
        return kOutside;
    const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * bytesPerPixel(format);
    // The fields are public, so the buffer may be shorter than the sides say. In a 10 x 10 RGB24
    // picture, pixel (9, 9) starts at 297 and needs 300 bytes.
    return offset + bytesPerPixel(format) <= pixels.size() ? offset : kOutside;
}

Rgba8 Image::pixel(int x, int y) const {
    const std::size_t offset = offsetOf(x, y);
    if (offset == kOutside)
        return {0, 0, 0, 0};
    const std::uint8_t* p = pixels.data() + offset;
    const ChannelOffsets c = channelOffsets(format);
    return {p[c.r], p[c.g], p[c.b], c.a >= 0 ? p[c.a] : std::uint8_t{255}};
}

void Image::setPixel(int x, int y, Rgba8 colour) {
    const std::size_t offset = offsetOf(x, y);
    if (offset == kOutside)
        return;
    std::uint8_t* p = pixels.data() + offset;
    const ChannelOffsets c = channelOffsets(format);
    p[c.r] = colour.r;
    p[c.g] = colour.g;
    p[c.b] = colour.b;
    if (c.a >= 0)
        p[c.a] = colour.a;
}

Image Image::converted(PixelFormat target) const {
    // This copy is returned before the shape check, so a malformed picture already in `target`
    // format comes back unchanged, not empty.
    if (target == format)
        return *this;
    if (!wellFormed())
        return Image();
    Image out(width, height, target);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    switch (format) {
        case PixelFormat::RGB24:
            convertFrom<PixelFormat::RGB24>(target, pixels.data(), out.pixels.data(), count);
            break;
        case PixelFormat::RGBA32:
            convertFrom<PixelFormat::RGBA32>(target, pixels.data(), out.pixels.data(), count);
            break;
        case PixelFormat::BGRA32:
            convertFrom<PixelFormat::BGRA32>(target, pixels.data(), out.pixels.data(), count);
            break;
    }
    return out;
}

}  // namespace platform
