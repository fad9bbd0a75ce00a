#include "platform/images/image_rescale.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/threads/parallel_rows.hpp"

namespace platform {

namespace {

bool validSide(int side) {
    return side > 0 && side <= kMaxImageSide;
}

// Bilinear weights in fixed point: 11 fractional bits keep the two-step blend of 8-bit channels
// (255 << 22 at most) inside a signed 32-bit integer.
constexpr int kWeightBits = 11;
constexpr int kOne = 1 << kWeightBits;

// For one destination coordinate: the two source coordinates around its centre and the weight of the
// second one.
struct Tap {
    int first, second, weight;
};

std::vector<Tap> bilinearTaps(int srcSize, int dstSize) {
    std::vector<Tap> taps(static_cast<std::size_t>(dstSize));
    const double scale = static_cast<double>(srcSize) / dstSize;
    for (int d = 0; d < dstSize; ++d) {
        const double s = std::clamp((d + 0.5) * scale - 0.5, 0.0, static_cast<double>(srcSize - 1));
        int first = static_cast<int>(s);
        int weight = static_cast<int>(std::lround((s - first) * kOne));
        if (weight == kOne) {
            ++first;
            weight = 0;
        }
        taps[static_cast<std::size_t>(d)] = {first, std::min(first + 1, srcSize - 1), weight};
    }
    return taps;
}

// The source coordinate under each destination centre: floor((d + 0.5) * src / dst), exact in integers.
std::vector<int> nearestIndices(int srcSize, int dstSize) {
    std::vector<int> indices(static_cast<std::size_t>(dstSize));
    for (int d = 0; d < dstSize; ++d) {
        const auto s =
            (2 * static_cast<std::int64_t>(d) + 1) * srcSize / (2 * static_cast<std::int64_t>(dstSize));
        indices[static_cast<std::size_t>(d)] = static_cast<int>(std::min<std::int64_t>(s, srcSize - 1));
    }
    return indices;
}

// `rowOf(y)` gives source row y: the source picture's own, or one made on demand (the area pass).
template <PixelFormat In, PixelFormat Out, typename RowOf>
void bilinearRows(RowOf& rowOf, Image& dst, const std::vector<Tap>& columns, const std::vector<Tap>& rows,
                  int begin, int end) {
    constexpr ChannelOffsets ic = channelOffsets(In), oc = channelOffsets(Out);
    constexpr int inBpp = bytesPerPixel(In), outBpp = bytesPerPixel(Out);
    constexpr int half = 1 << (2 * kWeightBits - 1);
    for (int y = begin; y < end; ++y) {
        const Tap& ty = rows[static_cast<std::size_t>(y)];
        const std::uint8_t* top = rowOf(ty.first);
        const std::uint8_t* bottom = rowOf(ty.second);
        std::uint8_t* out = dst.row(y);
        const int wy = ty.weight;
        for (const Tap& tx : columns) {
            const std::uint8_t* a = top + tx.first * inBpp;
            const std::uint8_t* b = top + tx.second * inBpp;
            const std::uint8_t* c = bottom + tx.first * inBpp;
            const std::uint8_t* d = bottom + tx.second * inBpp;
            const int wx = tx.weight;
            auto blend = [&](int channel) {
                const int upper = (a[channel] << kWeightBits) + (b[channel] - a[channel]) * wx;
                const int lower = (c[channel] << kWeightBits) + (d[channel] - c[channel]) * wx;
                return static_cast<std::uint8_t>(((upper << kWeightBits) + (lower - upper) * wy + half) >>
                                                 (2 * kWeightBits));
            };
            out[oc.r] = blend(ic.r);
            out[oc.g] = blend(ic.g);
            out[oc.b] = blend(ic.b);
            if constexpr (oc.a >= 0) {
                if constexpr (ic.a >= 0)
                    out[oc.a] = blend(ic.a);
                else
                    out[oc.a] = 255;
            }
            out += outBpp;
        }
    }
}

template <PixelFormat In, PixelFormat Out>
void nearestRows(const Image& src, Image& dst, const std::vector<int>& columns, const std::vector<int>& rows,
                 int begin, int end) {
    constexpr ChannelOffsets ic = channelOffsets(In), oc = channelOffsets(Out);
    constexpr int inBpp = bytesPerPixel(In), outBpp = bytesPerPixel(Out);
    for (int y = begin; y < end; ++y) {
        const std::uint8_t* in = src.row(rows[static_cast<std::size_t>(y)]);
        std::uint8_t* out = dst.row(y);
        for (const int x : columns) {
            const std::uint8_t* p = in + x * inBpp;
            out[oc.r] = p[ic.r];
            out[oc.g] = p[ic.g];
            out[oc.b] = p[ic.b];
            if constexpr (oc.a >= 0)
                out[oc.a] = ic.a >= 0 ? p[ic.a] : 255;
            out += outBpp;
        }
    }
}

// Area-average weights for shrinking `srcSize` pixels to `dstSize`: destination d covers the source
// interval [d * s, (d + 1) * s), s = srcSize / dstSize, and each source pixel counts by the part of it
// inside, in kAreaBits fixed point. Cut points are rounded once, so the weights of each destination sum
// to exactly kAreaOne and a flat colour stays flat. Every destination gets `taps` weights (the last ones
// zero where it covers fewer pixels).
// Eight bits keep a row's weighted sum of 8-bit channels in 16 bits (255 << 8 at most), which vectorises
// on every target without a 32-bit multiply; the error this leaves is far below a level.
constexpr int kAreaBits = 8;
constexpr std::uint32_t kAreaOne = 1u << kAreaBits;

struct AreaSpans {
    int taps = 1;
    std::vector<int> first;
    std::vector<std::uint16_t> weights;
};

AreaSpans areaSpans(int srcSize, int dstSize) {
    // In units of 1 / dstSize: source pixel i is [i * dstSize, (i + 1) * dstSize), destination d is
    // [d * srcSize, (d + 1) * srcSize).
    const std::int64_t src = srcSize, dst = dstSize;
    auto cut = [&](std::int64_t from, std::int64_t at) {  // kAreaOne * (at - from) / srcSize, rounded
        return static_cast<std::uint16_t>((kAreaOne * (at - from) + src / 2) / src);
    };
    AreaSpans spans;
    for (std::int64_t d = 0; d < dst; ++d) {
        const std::int64_t a = d * src, b = a + src;
        spans.taps = std::max(spans.taps, static_cast<int>((b + dst - 1) / dst - a / dst));
    }
    spans.first.resize(static_cast<std::size_t>(dstSize));
    spans.weights.assign(static_cast<std::size_t>(dstSize) * static_cast<std::size_t>(spans.taps), 0);
    for (std::int64_t d = 0; d < dst; ++d) {
        const std::int64_t a = d * src, b = a + src;
        const std::int64_t first = a / dst;
        spans.first[static_cast<std::size_t>(d)] = static_cast<int>(first);
        std::uint16_t* w = &spans.weights[static_cast<std::size_t>(d * spans.taps)];
        for (std::int64_t i = first; i * dst < b; ++i)
            w[i - first] =
                static_cast<std::uint16_t>(cut(a, std::min((i + 1) * dst, b)) - cut(a, std::max(i * dst, a)));
    }
    return spans;
}

// The rows of a picture area-averaged to `width` x `height` (either may be the source's own), each made
// when asked for from the source rows it covers: the vertical weights sum whole rows first (a plain loop
// the compiler vectorises), then each destination pixel sums its columns. The last two rows are kept,
// which is all the bilinear step after it asks for. One per thread.
template <int Bpp>
class AreaRows {
  public:
    AreaRows(const Image& src, const AreaSpans& columns, const AreaSpans& rows)
        : src_(src),
          columns_(columns),
          rows_(rows),
          width_(static_cast<int>(columns.first.size())),
          // Zeros past the last column, where the zero weights of the last pixels point.
          sums_(static_cast<std::size_t>(src.width + columns.taps) * Bpp, 0),
          kept_(2 * static_cast<std::size_t>(width_) * Bpp) {}

    const std::uint8_t* operator()(int y) {
        const int slot = y & 1;
        std::uint8_t* out = kept_.data() + static_cast<std::size_t>(slot) * width_ * Bpp;
        if (keptRow_[slot] != y) {
            make(y, out);
            keptRow_[slot] = y;
        }
        return out;
    }

  private:
    void make(int y, std::uint8_t* out) {
        const auto rowBytes = static_cast<std::size_t>(src_.width) * Bpp;
        const int first = rows_.first[static_cast<std::size_t>(y)];
        const std::uint16_t* wy = &rows_.weights[static_cast<std::size_t>(y) * rows_.taps];
        std::uint16_t* __restrict sums = sums_.data();
        {
            const std::uint8_t* __restrict in = src_.row(first);
            const std::uint16_t w = wy[0];
            for (std::size_t i = 0; i < rowBytes; ++i) sums[i] = static_cast<std::uint16_t>(w * in[i]);
        }
        for (int k = 1; k < rows_.taps && wy[k] != 0; ++k) {
            const std::uint8_t* __restrict in = src_.row(first + k);
            const std::uint16_t w = wy[k];
            for (std::size_t i = 0; i < rowBytes; ++i)
                sums[i] = static_cast<std::uint16_t>(sums[i] + w * in[i]);
        }
        switch (columns_.taps) {
            case 1:
                return columnsOf<1>(out);
            case 2:
                return columnsOf<2>(out);
            case 3:
                return columnsOf<3>(out);
            case 4:
                return columnsOf<4>(out);
            default:
                return columnsOf<0>(out);
        }
    }

    // Taps is a template argument for the common counts so the loop over them unrolls. Four channels
    // are summed two at a time in the 32-bit halves of a 64-bit integer (at most 255 << 16 each).
    template <int Taps>
    void columnsOf(std::uint8_t* __restrict out) const {
        const int taps = Taps > 0 ? Taps : columns_.taps;
        constexpr int shift = 2 * kAreaBits;
        constexpr std::uint32_t half = 1u << (shift - 1);
        const std::uint16_t* sums = sums_.data();
        const std::uint16_t* w = columns_.weights.data();
        for (int x = 0; x < width_; ++x, w += taps, out += Bpp) {
            const std::uint16_t* column =
                sums + static_cast<std::size_t>(columns_.first[static_cast<std::size_t>(x)]) * Bpp;
            if constexpr (Bpp == 4) {
                constexpr std::uint64_t lanes = 0x0000FFFF0000FFFFull;
                std::uint64_t even = std::uint64_t{half} << 32 | half, odd = even;
                for (int k = 0; k < taps; ++k) {
                    std::uint64_t pixel;
                    std::memcpy(&pixel, column + 4 * k, sizeof pixel);
                    even += w[k] * (pixel & lanes);
                    odd += w[k] * (pixel >> 16 & lanes);
                }
                out[0] = static_cast<std::uint8_t>(even >> shift);
                out[1] = static_cast<std::uint8_t>(odd >> shift);
                out[2] = static_cast<std::uint8_t>(even >> (32 + shift));
                out[3] = static_cast<std::uint8_t>(odd >> (32 + shift));
            } else {
                for (int c = 0; c < Bpp; ++c) {
                    std::uint32_t sum = half;
                    for (int k = 0; k < taps; ++k) sum += std::uint32_t{w[k]} * column[k * Bpp + c];
                    out[c] = static_cast<std::uint8_t>(sum >> shift);
                }
            }
        }
    }

    const Image& src_;
    const AreaSpans& columns_;
    const AreaSpans& rows_;
    int width_;
    std::vector<std::uint16_t> sums_;
    std::vector<std::uint8_t> kept_;
    int keptRow_[2] = {-1, -1};
};

// Calls f.template operator()<In, Out>() for the formats of the call, so every pair gets its own loop.
template <typename F>
void dispatch(PixelFormat in, PixelFormat out, const F& f) {
    auto withOut = [&]<PixelFormat In>() {
        switch (out) {
            case PixelFormat::RGB24:
                return f.template operator()<In, PixelFormat::RGB24>();
            case PixelFormat::RGBA32:
                return f.template operator()<In, PixelFormat::RGBA32>();
            case PixelFormat::BGRA32:
                return f.template operator()<In, PixelFormat::BGRA32>();
        }
    };
    switch (in) {
        case PixelFormat::RGB24:
            return withOut.template operator()<PixelFormat::RGB24>();
        case PixelFormat::RGBA32:
            return withOut.template operator()<PixelFormat::RGBA32>();
        case PixelFormat::BGRA32:
            return withOut.template operator()<PixelFormat::BGRA32>();
    }
}

bool acceptable(const Image& src, int w, int h) {
    return validSide(w) && validSide(h) && !src.empty() && src.wellFormed();
}

}  // namespace

Image rescaleBilinear(const Image& src, int w, int h, PixelFormat out) {
    if (!acceptable(src, w, h))
        return Image();
    Image dst = Image::uninitialised(w, h, out);
    const auto columns = bilinearTaps(src.width, w);
    const auto rows = bilinearTaps(src.height, h);
    dispatch(src.format, out, [&]<PixelFormat In, PixelFormat Out>() {
        forRows(h, static_cast<std::size_t>(w) * h, [&](int begin, int end) {
            auto rowOf = [&](int y) { return src.row(y); };
            bilinearRows<In, Out>(rowOf, dst, columns, rows, begin, end);
        });
    });
    return dst;
}

Image rescaleMipmapped(const Image& src, int w, int h, PixelFormat out) {
    if (!acceptable(src, w, h))
        return Image();
    const int areaW = src.width > 2 * w ? 2 * w : src.width;
    const int areaH = src.height > 2 * h ? 2 * h : src.height;
    if (areaW == src.width && areaH == src.height)
        return rescaleBilinear(src, w, h, out);
    Image dst = Image::uninitialised(w, h, out);
    const AreaSpans areaColumns = areaSpans(src.width, areaW), areaRows = areaSpans(src.height, areaH);
    const auto columns = bilinearTaps(areaW, w);
    const auto rows = bilinearTaps(areaH, h);
    dispatch(src.format, out, [&]<PixelFormat In, PixelFormat Out>() {
        // The work follows the source's size: every source pixel is read.
        forRows(h, static_cast<std::size_t>(src.width) * src.height / 4, [&](int begin, int end) {
            AreaRows<bytesPerPixel(In)> rowOf(src, areaColumns, areaRows);
            bilinearRows<In, Out>(rowOf, dst, columns, rows, begin, end);
        });
    });
    return dst;
}

Image rescaleNearest(const Image& src, int w, int h, PixelFormat out) {
    if (!acceptable(src, w, h))
        return Image();
    Image dst = Image::uninitialised(w, h, out);
    const auto columns = nearestIndices(src.width, w);
    const auto rows = nearestIndices(src.height, h);
    dispatch(src.format, out, [&]<PixelFormat In, PixelFormat Out>() {
        forRows(h, static_cast<std::size_t>(w) * h,
                [&](int begin, int end) { nearestRows<In, Out>(src, dst, columns, rows, begin, end); });
    });
    return dst;
}

bool rescaleBilinearInPlace(Image& image, int w, int h) {
    if (!acceptable(image, w, h))
        return false;
    image = rescaleBilinear(image, w, h, image.format);
    return true;
}

bool rescaleNearestInPlace(Image& image, int w, int h) {
    if (!acceptable(image, w, h))
        return false;
    image = rescaleNearest(image, w, h, image.format);
    return true;
}

}  // namespace platform
