#include "platform/png_codec.hpp"

#include <spng.h>

#include <cstdio>
#include <memory>

namespace platform {

namespace {
// Larger than any picture the game makes or ships; refuses decompression bombs.
constexpr std::uint32_t kMaxSide = 16384;

struct CtxDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

void setError(std::string* error, const std::string& what) {
    if (error) *error = what;
}

Image toRgba(const Image& bgra) {
    Image out(bgra.width, bgra.height, PixelFormat::RGBA32);
    const std::size_t n = bgra.pixels.size();
    for (std::size_t i = 0; i < n; i += 4) {
        out.pixels[i] = bgra.pixels[i + 2];
        out.pixels[i + 1] = bgra.pixels[i + 1];
        out.pixels[i + 2] = bgra.pixels[i];
        out.pixels[i + 3] = bgra.pixels[i + 3];
    }
    return out;
}
}  // namespace

std::vector<std::uint8_t> encodePng(const Image& input) {
    if (input.empty()) return {};
    const Image converted = input.format == PixelFormat::BGRA32 ? toRgba(input) : Image();
    const Image& image = input.format == PixelFormat::BGRA32 ? converted : input;
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return {};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Flat cartoon art: a fast deflate level with the Up filter keeps files small at a fraction of
    // the cost of the default search.
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 3);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = image.format == PixelFormat::RGB24 ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &ihdr);
    if (spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        return {};
    std::size_t size = 0;
    int err = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &err);
    if (!buffer || err) return {};
    std::vector<std::uint8_t> out(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
    std::free(buffer);
    return out;
}

std::optional<Image> decodePng(std::span<const std::uint8_t> data, std::string* error) {
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) {
        setError(error, "out of memory");
        return std::nullopt;
    }
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_set_png_buffer(ctx.get(), data.data(), data.size());
    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(ctx.get(), &ihdr); e != 0) {
        setError(error, std::string("not a readable PNG: ") + spng_strerror(e));
        return std::nullopt;
    }
    const bool alpha = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                       ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                       ihdr.color_type == SPNG_COLOR_TYPE_INDEXED;
    const int fmt = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
    std::size_t size = 0;
    if (int e = spng_decoded_image_size(ctx.get(), fmt, &size); e != 0) {
        setError(error, std::string("not a readable PNG: ") + spng_strerror(e));
        return std::nullopt;
    }
    Image image(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height),
                alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24);
    if (image.pixels.size() != size) {
        setError(error, "unexpected PNG layout");
        return std::nullopt;
    }
    if (int e = spng_decode_image(ctx.get(), image.pixels.data(), size, fmt, SPNG_DECODE_TRNS); e != 0) {
        setError(error, std::string("damaged PNG: ") + spng_strerror(e));
        return std::nullopt;
    }
    return image;
}

bool writePngFile(const std::filesystem::path& path, const Image& image, std::string* error) {
    const auto png = encodePng(image);
    if (png.empty()) {
        setError(error, "cannot encode the picture");
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        setError(error, "cannot write " + path.string());
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (std::fclose(f) != 0 || !ok) {
        setError(error, "cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace platform
