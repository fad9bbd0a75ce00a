/*
 * Holds the renderer that draws nothing, whose targets have a size but no pixels, and the
 * image-returning readPixels that every back end inherits. That one allocates the picture and
 * leaves the filling to the back end's own override.
 */
#include <algorithm>

#include "platform/render/renderer.hpp"

namespace platform {

namespace {
class NullTarget : public RenderTarget {
public:
    NullTarget(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

private:
    int w_, h_;
};
}  // namespace

std::unique_ptr<RenderTarget> NullRenderer::createTarget(int width, int height) {
    return std::make_unique<NullTarget>(width, height);
}

Image Renderer::readPixels(const RectI& rect, PixelFormat format) {
    Image image = Image::uninitialised(rect.w, rect.h, format);
    // A failed read leaves the buffer unspecified, so a newly constructed image is returned in its
    // place.
    if (image.empty() || !readPixels(rect, image))
        return Image(rect.w, rect.h, format);
    return image;
}

bool NullRenderer::readPixels(const RectI& rect, Image& into) {
    if (!into.wellFormed() || into.width != rect.w || into.height != rect.h)
        return false;
    std::fill(into.pixels.begin(), into.pixels.end(), std::uint8_t{0});
    return true;
}

}  // namespace platform
