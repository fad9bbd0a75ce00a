/*
 * Draws a camera into an off-screen target and copies the pixels into a reusable buffer that the
 * job reads. The order is prepare, render, readBack, then the job, and render and readBack return
 * false when the step before has left nothing to work on. The job shares the buffer, so prepare
 * and readBack finish it before they touch the pixels.
 */
#include "pictures/render_capture.hpp"

#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/renderer.hpp"

namespace pictures {

RenderCapture::RenderCapture() = default;
// Defined here because the header only declares RenderTarget, and the unique_ptr needs the full
// type to delete it.
RenderCapture::~RenderCapture() = default;

bool RenderCapture::prepare(int width, int height) {
    job_.finish();
    job_.prepare();
    if (readBack_.width == width && readBack_.height == height && !readBack_.empty())
        return true;
    readBack_ = platform::Image::uninitialised(width, height, platform::PixelFormat::BGRA32);
    if (readBack_.empty()) {
        platform::Log::info("Cannot capture a " + std::to_string(width) + " x " + std::to_string(height) +
                            " picture");
        return false;
    }
    platform::touchPages(readBack_.pixels);
    return true;
}

bool RenderCapture::render(platform::Camera& camera, platform::Renderer& renderer) {
    if (readBack_.empty())
        return false;
    target_ = renderer.createTarget(readBack_.width, readBack_.height);
    if (!target_)
        return false;
    camera.targetTexture = target_.get();
    camera.render();
    return true;
}

bool RenderCapture::readBack(platform::Camera& camera, platform::Renderer& renderer) {
    if (!target_)
        return false;
    job_.finish();
    renderer.setTarget(target_.get());
    const bool read = renderer.readPixels({0, 0, readBack_.width, readBack_.height}, readBack_);
    // Another capture of the same camera may have rendered since; its target stays.
    if (camera.targetTexture == target_.get())
        camera.targetTexture = nullptr;
    // The renderer lets go of the target before it is destroyed. This happens after a failed read
    // too, so another readBack needs a new render first.
    renderer.setTarget(nullptr);
    target_.reset();
    return read;
}

}  // namespace pictures
