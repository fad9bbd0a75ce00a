#include "platform/png_codec.hpp"

#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "platform/atomic_file.hpp"
#include "platform/deflate_bands.hpp"
#include "platform/parallel_rows.hpp"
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
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const auto* name = reinterpret_cast<const std::uint8_t*>(type);
    out.insert(out.end(), name, name + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    uLong crc = crc32(0, name, 4);
    if (size)
        crc = crc32(crc, data, static_cast<uInt>(size));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// One band of rows, unfiltered, as PNG holds them: a filter byte, then the pixels in RGBA order.
template <PixelFormat F>
DeflatedBand deflateBand(const Image& image, int begin, int end, bool last) {
    constexpr int bpp = bytesPerPixel(F);
    constexpr ChannelOffsets c = channelOffsets(F);
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(image.width) * bpp;
    std::vector<std::uint8_t> row(rowBytes);
    return deflateRows(begin, end, rowBytes, !last, [&](int y) {
        row[0] = 0;  // no filter
        const std::uint8_t* in = image.row(y);
        if constexpr (F == PixelFormat::BGRA32) {
            for (int x = 0; x < image.width; ++x, in += 4) {
                std::uint8_t* o = row.data() + 1 + 4 * static_cast<std::size_t>(x);
                o[0] = in[c.r], o[1] = in[c.g], o[2] = in[c.b], o[3] = in[c.a];
            }
        } else {
            std::copy(in, in + rowBytes - 1, row.begin() + 1);
        }
        return static_cast<const std::uint8_t*>(row.data());
    });
}
}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty() || !image.wellFormed())
        return {};
    // Unfiltered rows at deflate level 1 with the default strategy: chosen on real captures of the four
    // rooms and the house (bench/png_encoders.cpp), the fastest setting for every picture, 24 to 39 %
    // faster than Paeth with run-length deflate and 6 to 7 % smaller for the rooms (2 % larger for the
    // house), within 3 to 4 % of the smallest file any setting made. Bands of rows are deflated on worker
    // threads and joined into one stream, as pigz does, so a share picture does not wait on one core.
    std::vector<DeflatedBand> bands(static_cast<std::size_t>(image.height));
    std::vector<int> bandEnds(static_cast<std::size_t>(image.height));
    const auto deflatePart = [&](int begin, int end) {
        const auto i = static_cast<std::size_t>(begin);
        const bool last = end == image.height;
        bandEnds[i] = end;
        switch (image.format) {
            case PixelFormat::RGB24:
                bands[i] = deflateBand<PixelFormat::RGB24>(image, begin, end, last);
                break;
            case PixelFormat::RGBA32:
                bands[i] = deflateBand<PixelFormat::RGBA32>(image, begin, end, last);
                break;
            case PixelFormat::BGRA32:
                bands[i] = deflateBand<PixelFormat::BGRA32>(image, begin, end, last);
                break;
        }
    };
    forRows(image.height, static_cast<std::size_t>(image.width) * image.height, deflatePart);

    std::vector<std::uint8_t> idat = {0x78, 0x01};  // zlib header: deflate, 32 KiB window, fastest
    uLong adler = 1;
    for (int begin = 0; begin < image.height;) {
        const DeflatedBand& band = bands[static_cast<std::size_t>(begin)];
        if (!band.ok)
            return {};
        idat.insert(idat.end(), band.bytes.begin(), band.bytes.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawBytes));
        begin = bandEnds[static_cast<std::size_t>(begin)];
    }
    putU32(idat, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> ihdr;
    putU32(ihdr, static_cast<std::uint32_t>(image.width));
    putU32(ihdr, static_cast<std::uint32_t>(image.height));
    const bool alpha = image.format != PixelFormat::RGB24;
    ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(alpha ? 6 : 2), 0, 0, 0});
    putChunk(out, "IHDR", ihdr.data(), ihdr.size());
    putChunk(out, "IDAT", idat.data(), idat.size());
    putChunk(out, "IEND", nullptr, 0);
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
