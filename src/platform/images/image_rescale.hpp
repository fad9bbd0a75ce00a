#pragma once

#include "platform/images/image.hpp"

namespace platform {

// Rescalers for captures and previews. Each destination pixel centre maps back to the source point
// ((x + 0.5) * srcW / w - 0.5, likewise for y); points beyond the outer pixel centres clamp to the edge.
// Any input format goes to any output format in one pass, so a BGRA32 read-back becomes an RGB24
// picture without an extra copy. Alpha is interpolated straight, like the colour channels; it is 255
// when the source has none. Sides outside 1..kMaxImageSide, or an empty or malformed source, give an
// empty image. Runs on the caller's thread, which may hand rows to worker threads and waits for them.

/// Blends the four source pixels around each destination pixel centre.
Image rescaleBilinear(const Image& src, int w, int h, PixelFormat out);
/// The bilinear blend, preceded where the picture shrinks more than twice on an axis by an area average
/// of that axis to exactly twice the asked size, as a mipmap would give but with a box as wide as the
/// scale asks; the bilinear step then takes the mean of each pair, so the whole is an area average: no
/// source pixel is skipped and a fine pattern does not shimmer. A room capture shrunk four times to a
/// thumbnail comes within 58 to 61 dB of an exact area average (what rounding its two steps to 8 bits
/// leaves), against 28 to 30 dB for the bilinear blend alone (bench/capture_pipeline.cpp,
/// BM_ThumbnailQuality).
Image rescaleMipmapped(const Image& src, int w, int h, PixelFormat out);
/// Takes the source pixel under each destination pixel centre.
Image rescaleNearest(const Image& src, int w, int h, PixelFormat out);

/// Replace `image` by its rescaled self, keeping its format; false (and `image` untouched) for sizes or
/// pictures the functions above refuse.
bool rescaleBilinearInPlace(Image& image, int w, int h);
bool rescaleNearestInPlace(Image& image, int w, int h);

}  // namespace platform
