#include "platform/image_rescale.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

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

// Calls rowsWork(begin, end) over [0, rows), split across worker threads when the picture is big enough
// to pay for starting them; returns when every part is done. From a 2568 x 1080 capture, eight parts
// took a 1024 x 431 rescale from 2.9 ms to 0.95 ms and a 512 x 256 one from 0.9 ms to 0.47 ms on a
// 15-core machine; more threads gained nothing.
template <typename RowsWork>
void forRows(int rows, std::size_t outputPixels, const RowsWork& rowsWork) {
    constexpr std::size_t kPixelsPerThread = 16 * 1024;
    constexpr std::size_t kMaxThreads = 8;
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const int parts = static_cast<int>(
        std::clamp<std::size_t>(outputPixels / kPixelsPerThread, 1,
                                std::min({hardware, kMaxThreads, static_cast<std::size_t>(rows)})));
    auto part = [&](int p) { rowsWork(rows * p / parts, rows * (p + 1) / parts); };
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<std::size_t>(parts));
    int started = 1;
    try {
        for (; started < parts; ++started) workers.emplace_back(part, started);
    } catch (const std::system_error&) {
        // No more threads to be had: the caller's thread does the rest.
    }
    for (int p = started; p < parts; ++p) part(p);
    part(0);
}

template <PixelFormat In, PixelFormat Out>
void bilinearRows(const Image& src, Image& dst, const std::vector<Tap>& columns, const std::vector<Tap>& rows,
                  int begin, int end) {
    constexpr ChannelOffsets ic = channelOffsets(In), oc = channelOffsets(Out);
    constexpr int inBpp = bytesPerPixel(In), outBpp = bytesPerPixel(Out);
    constexpr int half = 1 << (2 * kWeightBits - 1);
    for (int y = begin; y < end; ++y) {
        const Tap& ty = rows[static_cast<std::size_t>(y)];
        const std::uint8_t* top = src.row(ty.first);
        const std::uint8_t* bottom = src.row(ty.second);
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

// Averages blocks of fx x fy source pixels into one (the blocks at the right and bottom edges may hold
// fewer), every byte of a pixel alike. fx and fy are powers of two, so this is that many halvings at once.
// The rows of a block are summed first as whole rows (a plain loop the compiler vectorises), then each
// block's columns; whole blocks divide by a shift. Fx is a template argument for the common widths so the
// column loop unrolls.
template <int Bpp, int Fx>
void boxRows(const Image& src, Image& dst, int fx, int fy, int begin, int end) {
    if constexpr (Fx > 0)
        fx = Fx;
    const auto rowBytes = static_cast<std::size_t>(src.width) * Bpp;
    std::vector<std::uint32_t> sums(rowBytes);
    const int shift =
        std::countr_zero(static_cast<unsigned>(fx)) + std::countr_zero(static_cast<unsigned>(fy));
    const std::uint32_t half = 1u << shift >> 1;
    const int wholeColumns = src.width / fx;
    for (int oy = begin; oy < end; ++oy) {
        const int y0 = oy * fy, y1 = std::min(y0 + fy, src.height);
        std::uint32_t* __restrict total = sums.data();
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = y0; sy < y1; ++sy) {
            const std::uint8_t* __restrict in = src.row(sy);
            for (std::size_t i = 0; i < rowBytes; ++i) total[i] += in[i];
        }
        std::uint8_t* out = dst.row(oy);
        const bool wholeRows = y1 - y0 == fy;
        int ox = 0;
        if (wholeRows) {
            for (; ox < wholeColumns; ++ox, out += Bpp) {
                const std::uint32_t* column = total + static_cast<std::size_t>(ox) * fx * Bpp;
                for (int c = 0; c < Bpp; ++c) {
                    std::uint32_t sum = 0;
                    for (int k = 0; k < fx; ++k) sum += column[k * Bpp + c];
                    out[c] = static_cast<std::uint8_t>((sum + half) >> shift);
                }
            }
        }
        for (; ox < dst.width; ++ox, out += Bpp) {
            const int x0 = ox * fx, n = std::min(fx, src.width - x0);
            const std::uint32_t* column = total + static_cast<std::size_t>(x0) * Bpp;
            const auto count = static_cast<std::uint32_t>(n * (y1 - y0));
            for (int c = 0; c < Bpp; ++c) {
                std::uint32_t sum = 0;
                for (int k = 0; k < n; ++k) sum += column[k * Bpp + c];
                out[c] = static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
    }
}

template <int Bpp>
void boxRowsOf(const Image& src, Image& dst, int fx, int fy, int begin, int end) {
    switch (fx) {
        case 1:
            return boxRows<Bpp, 1>(src, dst, fx, fy, begin, end);
        case 2:
            return boxRows<Bpp, 2>(src, dst, fx, fy, begin, end);
        case 4:
            return boxRows<Bpp, 4>(src, dst, fx, fy, begin, end);
        default:
            return boxRows<Bpp, 0>(src, dst, fx, fy, begin, end);
    }
}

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
    Image dst(w, h, out);
    const auto columns = bilinearTaps(src.width, w);
    const auto rows = bilinearTaps(src.height, h);
    dispatch(src.format, out, [&]<PixelFormat In, PixelFormat Out>() {
        forRows(h, static_cast<std::size_t>(w) * h,
                [&](int begin, int end) { bilinearRows<In, Out>(src, dst, columns, rows, begin, end); });
    });
    return dst;
}

Image rescaleMipmapped(const Image& src, int w, int h, PixelFormat out) {
    if (!acceptable(src, w, h))
        return Image();
    int fx = 1, fy = 1, boxW = src.width, boxH = src.height;
    while (boxW > 2 * w) {
        boxW = (boxW + 1) / 2;
        fx *= 2;
    }
    while (boxH > 2 * h) {
        boxH = (boxH + 1) / 2;
        fy *= 2;
    }
    if (fx == 1 && fy == 1)
        return rescaleBilinear(src, w, h, out);
    Image box = Image::uninitialised(boxW, boxH, src.format);
    forRows(boxH, static_cast<std::size_t>(src.width) * src.height / 4, [&](int begin, int end) {
        if (bytesPerPixel(src.format) == 3)
            boxRowsOf<3>(src, box, fx, fy, begin, end);
        else
            boxRowsOf<4>(src, box, fx, fy, begin, end);
    });
    return rescaleBilinear(box, w, h, out);
}

Image rescaleNearest(const Image& src, int w, int h, PixelFormat out) {
    if (!acceptable(src, w, h))
        return Image();
    Image dst(w, h, out);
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
