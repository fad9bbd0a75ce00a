/*
 * Takes a camera's picture in separate steps: prepare the size, render into a fresh target, then
 * read the target back into a buffer that the picture job works from. The buffer outlives each
 * capture while the target lasts for one, and the job must be finished before the buffer is
 * dropped or overwritten.
 */
#include "platform/capture/render_capture.hpp"

#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/camera.hpp"

namespace platform {

RenderCapture::RenderCapture() = default;
RenderCapture::~RenderCapture() = default;

bool RenderCapture::prepare(int width, int height) {
    // The job may still be reading the buffer that is replaced below.
    job_.finish();
    job_.prepare();
    if (readBack_.width != width || readBack_.height != height)
        readBack_ = Image();
    // Zero marks that no size is prepared; a refused size leaves it so, and makeBuffer() then
    // fails instead of allocating.
    width_ = height_ = 0;
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        Log::info("Cannot capture a " + std::to_string(width) + " x " + std::to_string(height) + " picture");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool RenderCapture::makeBuffer() {
    if (!readBack_.empty())
        return true;
    if (width_ == 0)
        return false;
    readBack_ = Image::uninitialised(width_, height_, PixelFormat::BGRA32);
    if (readBack_.empty()) {
        Log::info("Cannot capture a " + std::to_string(width_) + " x " + std::to_string(height_) +
                  " picture");
        return false;
    }
    touchPages(readBack_.pixels);
    return true;
}

bool RenderCapture::render(Camera& camera, Renderer& renderer) {
    if (!makeBuffer())
        return false;
    target_ = renderer.createTarget(readBack_.width, readBack_.height);
    if (!target_)
        return false;
    camera.targetTexture = target_.get();
    camera.render();
    return true;
}

bool RenderCapture::readBack(Camera& camera, Renderer& renderer) {
    if (!target_)
        return false;
    // Waiting is left until here because rendering does not touch the buffer: an earlier picture
    // can go on being encoded until its pixels are about to be overwritten.
    job_.finish();
    renderer.setTarget(target_.get());
    const bool read = renderer.readPixels({0, 0, readBack_.width, readBack_.height}, readBack_);
    // Another capture of the same camera may have rendered since; its target stays.
    if (camera.targetTexture == target_.get())
        camera.targetTexture = nullptr;
    // The renderer lets go of the target before it is destroyed.
    renderer.setTarget(nullptr);
    target_.reset();
    return read;
}

}  // namespace platform
