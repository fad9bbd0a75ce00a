#include "platform/images/png_encoder.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "platform/images/deflate_bands.hpp"
#include "platform/threads/parallel_rows.hpp"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void putU32(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t bytes[4];
    putU32(bytes, v);
    out.insert(out.end(), bytes, bytes + 4);
}

// A whole chunk of `size` bytes (its CRC computed here).
void appendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
                 std::size_t size) {
    appendU32(out, static_cast<std::uint32_t>(size));
    const auto* name = reinterpret_cast<const std::uint8_t*>(type);
    out.insert(out.end(), name, name + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    uLong crc = crc32(0, name, 4);
    if (size)
        crc = crc32(crc, data, static_cast<uInt>(size));
    appendU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

// One band of rows: its deflate state, what it made, and the row it filters into.
struct PngEncoder::Band {
    Deflater deflater;
    DeflatedBand deflated;
    PixelBytes row;
    uLong crc = 0;  // of the deflated bytes
    int begin = 0;

    // The rows unfiltered, as PNG holds them: a filter byte, then the pixels in RGBA order.
    template <PixelFormat F>
    void deflateRows(const Image& image, int first, int end, bool last) {
        constexpr int bpp = bytesPerPixel(F);
        constexpr ChannelOffsets c = channelOffsets(F);
        const std::size_t rowBytes = 1 + static_cast<std::size_t>(image.width) * bpp;
        row.resize(rowBytes);
        begin = first;
        deflater.deflateRows(
            first, end, rowBytes, !last,
            [&](int y) {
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
            },
            deflated);
        crc = crc32(0, deflated.bytes.data(), static_cast<uInt>(deflated.bytes.size()));
    }
};

PngEncoder::PngEncoder() {
    bands_.reserve(kMaxBands);
    for (int i = 0; i < kMaxBands; ++i) bands_.push_back(std::make_unique<Band>());
}

PngEncoder::~PngEncoder() = default;

void PngEncoder::prepare() {
    for (auto& band : bands_) band->deflater.prepare();
}

std::vector<std::uint8_t> PngEncoder::encode(const Image& image) {
    static_assert(kMaxBands >= kMaxRowParts);
    if (image.empty() || !image.wellFormed())
        return {};
    // Unfiltered rows at deflate level 1 with the default strategy: chosen on real captures of the four
    // rooms and the house (bench/png_encoders.cpp), the fastest setting for every picture, with files
    // close to the smallest any setting made. Bands of rows are deflated on the worker pool and joined
    // into one stream, as pigz does, so a share picture does not wait on one core.
    std::atomic<std::size_t> nextBand = 0;
    const auto deflateRows = [&](int begin, int end) {
        Band& band = *bands_[nextBand++];
        const bool last = end == image.height;
        switch (image.format) {
            case PixelFormat::RGB24:
                return band.deflateRows<PixelFormat::RGB24>(image, begin, end, last);
            case PixelFormat::RGBA32:
                return band.deflateRows<PixelFormat::RGBA32>(image, begin, end, last);
            case PixelFormat::BGRA32:
                return band.deflateRows<PixelFormat::BGRA32>(image, begin, end, last);
        }
    };
    forRows(image.height, static_cast<std::size_t>(image.width) * image.height, deflateRows);
    std::vector<Band*> bands;
    for (std::size_t i = 0; i < nextBand; ++i) bands.push_back(bands_[i].get());
    std::sort(bands.begin(), bands.end(), [](const Band* a, const Band* b) { return a->begin < b->begin; });

    // The picture data is one chunk: the zlib header, the bands' streams, the Adler-32 of all rows. Its
    // CRC joins the bands' own.
    std::size_t dataBytes = 2 + 4;
    for (const Band* band : bands) {
        if (!band->deflated.ok)
            return {};
        dataBytes += band->deflated.bytes.size();
    }
    std::vector<std::uint8_t> out;
    out.reserve(kSignature.size() + 25 + 12 + dataBytes + 12);
    out.insert(out.end(), kSignature.begin(), kSignature.end());
    std::uint8_t ihdr[13];
    putU32(ihdr, static_cast<std::uint32_t>(image.width));
    putU32(ihdr + 4, static_cast<std::uint32_t>(image.height));
    const bool alpha = image.format != PixelFormat::RGB24;
    const std::uint8_t rest[] = {8, static_cast<std::uint8_t>(alpha ? 6 : 2), 0, 0, 0};
    std::memcpy(ihdr + 8, rest, sizeof rest);
    appendChunk(out, "IHDR", ihdr, sizeof ihdr);

    appendU32(out, static_cast<std::uint32_t>(dataBytes));
    const std::uint8_t head[] = {'I', 'D', 'A', 'T', 0x78, 0x01};  // deflate, up to 32 KiB window, fastest
    out.insert(out.end(), head, head + sizeof head);
    uLong crc = crc32(0, head, sizeof head);
    uLong adler = 1;
    for (const Band* band : bands) {
        const auto& bytes = band->deflated.bytes;
        out.insert(out.end(), bytes.begin(), bytes.end());
        crc = crc32_combine(crc, band->crc, static_cast<z_off_t>(bytes.size()));
        adler = adler32_combine(adler, band->deflated.adler, static_cast<z_off_t>(band->deflated.rawBytes));
    }
    std::uint8_t trailer[4];
    putU32(trailer, static_cast<std::uint32_t>(adler));
    out.insert(out.end(), trailer, trailer + 4);
    appendU32(out, static_cast<std::uint32_t>(crc32(crc, trailer, 4)));
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace platform
