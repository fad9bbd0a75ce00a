#include "platform/images/png_codec.hpp"

#include <fcntl.h>
#include <spng.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "platform/files/atomic_file.hpp"
#include "platform/files/resource_cache.hpp"
#include "platform/images/png_encoder.hpp"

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

std::vector<std::uint8_t> encodePng(const Image& image) {
    return PngEncoder().encode(image);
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
    if (!bytes)
        return std::nullopt;
    return decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), error);
}

std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& path, std::string* error) {
    // The signature, then the IHDR chunk's length and type, then its width and height, big-endian.
    std::array<std::uint8_t, 24> head{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot read " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::size_t got = 0;
    int err = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (err != 0) {
        setError(error, "cannot read " + path.string() + ": " + std::strerror(err));
        return std::nullopt;
    }
    constexpr std::array<std::uint8_t, 4> kIhdr = {'I', 'H', 'D', 'R'};
    if (got < head.size() || !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        !std::equal(kIhdr.begin(), kIhdr.end(), head.begin() + 12)) {
        setError(error, "not a PNG");
        return std::nullopt;
    }
    auto u32 = [&](std::size_t at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
               std::uint32_t{head[at + 2]} << 8 | head[at + 3];
    };
    // PNG sizes are below 2^31.
    const std::uint32_t w = u32(16), h = u32(20);
    if (w > 0x7fffffffu || h > 0x7fffffffu) {
        setError(error, "not a PNG");
        return std::nullopt;
    }
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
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
