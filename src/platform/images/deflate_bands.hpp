#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/images/image.hpp"

namespace platform {

/// A band of rows as raw deflate data (level 1: on our pictures the fastest setting, and within a few
/// per cent of the smallest), with the Adler-32 of the bytes it holds. Bands deflated on their own
/// threads either join into one stream (PNG) or stay streams of their own that inflate in parallel.
struct DeflatedBand {
    PixelBytes bytes;  // not cleared as it grows: deflate writes what is kept
    std::uint32_t adler = 1;
    std::size_t rawBytes = 0;
    bool ok = false;
};

/// A deflate state kept from band to band, for work done again and again (a capture camera's pictures,
/// the bands of a raster): zlib's state is about 140 KB, allocated, cleared and paged in for every band
/// otherwise. One band at a time.
class Deflater {
  public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    /// Makes the state now and touches its pages, so the first band finds it ready.
    void prepare();
    /// Deflates rows [begin, end) of `rowBytes` bytes each into `band`, whose buffer is reused; `row(y)`
    /// gives row y (read before the next call). `joined`: the band ends on a byte boundary without closing
    /// its stream, so it can be followed by the next band's; otherwise it is a whole raw deflate stream.
    void deflateRows(int begin, int end, std::size_t rowBytes, bool joined,
                     const std::function<const std::uint8_t*(int y)>& row, DeflatedBand& band);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Inflates a whole raw deflate stream that holds exactly `out.size()` bytes; false for one that is
/// damaged, holds more or less, or does not end where `in` ends.
bool inflateExactly(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

/// Adler-32 of `bytes`, continuing from `adler`.
std::uint32_t adler32Of(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

}  // namespace platform
