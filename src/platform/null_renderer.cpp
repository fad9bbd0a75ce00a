/*
 * A renderer back end that draws nothing: targets only remember their size, and reading pixels
 * returns a new image of the rectangle's size and requested format.
 */
#include "platform/renderer.hpp"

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

Image NullRenderer::readPixels(const RectI& rect, PixelFormat format) { return Image(rect.w, rect.h, format); }

}  // namespace platform
