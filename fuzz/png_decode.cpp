// Arbitrary bytes as a PNG (thumbnails are read back from the data folder): each decodes or is refused
// with a reason, never a crash, out-of-bounds read, leak or hang; what decodes has the pixels its size
// says, and encodes and decodes back to the same pixels.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/images/png_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto image = platform::decodePng(std::span(data, size), &error);
    if (!image) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::size_t channels = image->format == platform::PixelFormat::RGB24 ? 3 : 4;
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) *
                                    channels)
        __builtin_trap();
    const auto png = platform::encodePng(*image);
    const auto again = platform::decodePng(png, &error);
    if (!again || again->pixels != image->pixels || again->format != image->format) __builtin_trap();
    return 0;
}
