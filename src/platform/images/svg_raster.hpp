#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/images/image.hpp"

struct NSVGimage;

namespace platform {

/// Names the SVG rasteriser and its version for whatever keeps its pixels (the raster cache). Raise the
/// version whenever a change could change a pixel.
inline constexpr std::string_view kSvgRasteriser = "svg bands 1 (nanosvg of SDL_image 2.6.3)";

/// An SVG picture parsed once, rasterised at any size. The pixels are those SDL_image 2.6.3's
/// IMG_LoadSizedSVG_RW gives, byte for byte, from the same parser and rasteriser (third_party/nanosvg),
/// but a large picture is drawn in bands of rows on the worker pool instead of on one thread.
class SvgPicture {
  public:
    /// The picture, or nullptr with `error` set when the text is no SVG picture with a size.
    static std::unique_ptr<SvgPicture> parse(std::string_view text, std::string& error);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    struct Size {
        int width = 0;
        int height = 0;
        float scale = 1;  // raster pixels per picture unit
    };
    /// The raster asked at width × height: the picture's aspect ratio kept at the smaller of the two
    /// scales, each side rounded up (a side ≤ 0 follows the other; both: the picture's own size). nullopt,
    /// with `error` set, when a side would come out below 1 or its row of bytes beyond an int.
    std::optional<Size> rasterSize(int width, int height, std::string& error) const;

    /// Draws the picture at `size` into `pixels`: RGBA bytes, straight alpha, `stride` bytes a row, every
    /// byte written. `bands` splits the rows (0: as many as the picture's size and the pool suit).
    void rasterise(const Size& size, std::uint8_t* pixels, std::size_t stride, int bands = 0) const;

  private:
    explicit SvgPicture(NSVGimage* image) : image_(image) {}
    NSVGimage* image_;
};

/// `text` rasterised as asked (SvgPicture::rasterSize) into a picture of its own, RGBA32, straight alpha;
/// its memory is first touched by the bands that draw it. nullopt, with `error` set, when the text is no
/// picture or the raster no picture we make (a side beyond kMaxImageSide).
std::optional<Image> rasteriseSvg(std::string_view text, int width, int height, std::string& error);

}  // namespace platform
