#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/images/image.hpp"

namespace platform {

/// The PNG writer behind encodePng, for callers that encode again and again (a capture camera): it keeps
/// a deflate state and an output buffer for each band of rows, since each state is about 140 KB that
/// zlib would otherwise allocate and clear, and page in, for every picture. Bands are
/// deflated on the worker pool and joined into one stream. One picture at a time.
class PngEncoder {
  public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    /// Makes every band's deflate state now and touches its pages, so that the first picture finds them
    /// ready (a capture camera calls this as its scene starts). About 1.1 MB in all.
    void prepare();
    /// What encodePng gives.
    std::vector<std::uint8_t> encode(const Image& image);

    /// Bands of rows at most, so deflate states at most.
    static constexpr int kMaxBands = 8;

  private:
    struct Band;
    std::vector<std::unique_ptr<Band>> bands_;
};

}  // namespace platform
