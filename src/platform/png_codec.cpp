#include "platform/png_codec.hpp"

#include <png.h>
#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "platform/atomic_file.hpp"
#include "platform/resource_cache.hpp"

namespace platform {

namespace {

// Decoding allocates the whole picture up front, so a header may not ask for more than this many pixels
// (an 8192 x 4096 picture); the largest the game makes or ships is far smaller.
constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t{1} << 25;
// Ancillary chunks we never use may not make the decoder hold more than this.
constexpr std::size_t kMaxChunkBytes = 16u << 20;

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct CtxDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

void setError(std::string* error, const std::string& what) {
    if (error)
        *error = what;
}

std::optional<Image> fail(std::string* error, const std::string& what) {
    setError(error, what);
    return std::nullopt;
}

}  // namespace

namespace {
void appendToBuffer(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");  // no exception may cross libpng's C frames
    }
}

void flushNothing(png_structp) {}
}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty() || !image.wellFormed())
        return {};
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.row(y));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // Everything libpng may jump past on an error is made before this point.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToBuffer, flushNothing);
    const bool alpha = image.format != PixelFormat::RGB24;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Chosen on real captures of the four rooms and the house (bench/png_encoders.cpp): unfiltered rows
    // at deflate level 1 with the default strategy were the fastest setting for every picture, 24 to 39 %
    // faster than Paeth with run-length deflate, and 6 to 7 % smaller for the rooms (2 % larger for the
    // house), within 3 to 4 % of the smallest file any setting made. libpng does it a quarter faster than
    // libspng with byte-identical files.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_compression_level(png, 1);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, image.format == PixelFormat::BGRA32 ? PNG_TRANSFORM_BGR : PNG_TRANSFORM_IDENTITY,
                  nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::optional<Image> decodePng(std::span<const std::uint8_t> data, std::string* error) {
    if (data.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), data.begin()))
        return fail(error, "not a readable PNG: no PNG signature");
    Ctx ctx(spng_ctx_new(0));
    if (!ctx)
        return fail(error, "out of memory");
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkBytes);
    spng_set_png_buffer(ctx.get(), data.data(), data.size());
    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(ctx.get(), &ihdr); e != 0) {
        if (e == SPNG_EWIDTH || e == SPNG_EHEIGHT || e == SPNG_EUSER_WIDTH || e == SPNG_EUSER_HEIGHT)
            return fail(error,
                        "PNG too large: more than " + std::to_string(kMaxImageSide) + " pixels a side");
        return fail(error, std::string("damaged PNG header: ") + spng_strerror(e));
    }
    if (std::uint64_t{ihdr.width} * ihdr.height > kMaxDecodedPixels)
        return fail(error,
                    "PNG too large: " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height));
    // Alpha is kept when the picture has it, as a channel or as a transparent colour. Looking for the
    // latter reads the chunks up to the picture data, so it also finds damage there.
    spng_trns trns{};
    const int trnsResult = spng_get_trns(ctx.get(), &trns);
    if (trnsResult != 0 && trnsResult != SPNG_ECHUNKAVAIL)
        return fail(error, std::string("damaged PNG: ") + spng_strerror(trnsResult));
    const bool alpha = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                       ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA || trnsResult == 0;
    const int fmt = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
    // Decoded whole, so left uninitialised until then.
    Image image = Image::uninitialised(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height),
                                       alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24);
    std::size_t size = 0;
    if (int e = spng_decoded_image_size(ctx.get(), fmt, &size); e != 0)
        return fail(error, std::string("unsupported PNG: ") + spng_strerror(e));
    if (size != image.pixels.size())
        return fail(error, "unsupported PNG layout");
    if (int e = spng_decode_image(ctx.get(), image.pixels.data(), size, fmt, SPNG_DECODE_TRNS); e != 0)
        return fail(error, std::string("damaged PNG: ") + spng_strerror(e));
    // The decoder stops when the picture data is complete; asking for the text chunks that may follow
    // makes it read on to the end, checking the last data chunk's CRC and that the file is whole.
    std::uint32_t texts = 0;
    if (int e = spng_get_text(ctx.get(), nullptr, &texts); e != 0 && e != SPNG_ECHUNKAVAIL)
        return fail(error, std::string("damaged PNG: ") + spng_strerror(e));
    return image;
}

std::optional<Image> readPngFile(const std::filesystem::path& path, std::string* error) {
    const auto bytes = readFile(path, kMaxPngFileBytes, error);
    if (!bytes) return std::nullopt;
    return decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), error);
}

bool writePngFile(const std::filesystem::path& path, const Image& image, std::string* error) {
    const auto png = encodePng(image);
    if (png.empty()) {
        setError(error, "cannot encode a " + std::to_string(image.width) + " x " +
                            std::to_string(image.height) + " picture for " + path.string());
        return false;
    }
    // Pictures can be taken again: replaced whole, without waiting for the disk.
    return replaceFile(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

}  // namespace platform
