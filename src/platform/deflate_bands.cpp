/*
 * Compresses a run of rows into raw deflate data that can be joined with other bands, and checks
 * or unpacks such data. Each band has its own zlib state and shares nothing, and carries its own
 * Adler-32 and raw length because raw deflate has no header or checksum.
 */
#include "platform/deflate_bands.hpp"

#include <zlib.h>

#include <limits>

namespace platform {

DeflatedBand deflateRows(int begin, int end, std::size_t rowBytes, bool joined,
                         const std::function<const std::uint8_t*(int y)>& row) {
    DeflatedBand band;
    z_stream zs{};
    if (deflateInit2(&zs, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return band;
    band.bytes.resize(
        deflateBound(&zs, static_cast<uLong>(rowBytes * static_cast<std::size_t>(end - begin))) + 64);
    zs.next_out = band.bytes.data();
    zs.avail_out = static_cast<uInt>(band.bytes.size());
    uLong adler = 1;
    bool ok = true;
    for (int y = begin; y < end && ok; ++y) {
        const std::uint8_t* in = row(y);
        adler = adler32(adler, in, static_cast<uInt>(rowBytes));
        zs.next_in = const_cast<Bytef*>(in);
        zs.avail_in = static_cast<uInt>(rowBytes);
        const bool lastRow = y + 1 == end;
        // Rows 0 to 9 with `joined` end row 9 on a sync flush, which stops at a byte boundary
        // without closing the stream, so another band can follow; without `joined`, row 9 closes
        // it.
        const int flush = lastRow ? (joined ? Z_SYNC_FLUSH : Z_FINISH) : Z_NO_FLUSH;
        const int result = deflate(&zs, flush);
        // The output space is never refilled, so input left over or an unfinished stream means the
        // band failed.
        ok = zs.avail_in == 0 && (flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK);
    }
    band.bytes.resize(band.bytes.size() - zs.avail_out);
    deflateEnd(&zs);
    band.adler = static_cast<std::uint32_t>(adler);
    band.rawBytes = rowBytes * static_cast<std::size_t>(end - begin);
    band.ok = ok;
    return band;
}

bool inflateExactly(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    // zlib counts in uInt; a larger size would be cut short by the casts below.
    if (in.size() > std::numeric_limits<uInt>::max() || out.size() > std::numeric_limits<uInt>::max())
        return false;
    z_stream zs{};
    if (inflateInit2(&zs, -15) != Z_OK)
        return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&zs, Z_FINISH);
    // The stream's end alone is not enough: 90 bytes unpacked into a 100 byte `out` leave
    // avail_out at 10, and that is refused, as is input left after the end.
    const bool whole = result == Z_STREAM_END && zs.avail_out == 0 && zs.avail_in == 0;
    inflateEnd(&zs);
    return whole;
}

std::uint32_t adler32Of(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
    return static_cast<std::uint32_t>(adler32_z(adler, bytes.data(), bytes.size()));
}

}  // namespace platform
