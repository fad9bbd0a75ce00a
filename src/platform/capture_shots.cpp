/*
 * Keeps a pool of captures of one size and tells from the reference count which are free. take()
 * finishes the pending pictures of free shots before it hands one out, and adds a shot only when
 * all are held.
 */
#include "platform/capture_shots.hpp"

namespace platform {

namespace {
bool isFree(const std::shared_ptr<RenderCapture>& shot) {
    // The one reference is the pool's own, so callers must loop by reference: a copied pointer
    // would make every shot look in use.
    return shot.use_count() == 1;
}
}  // namespace

bool CaptureShots::prepare(int width, int height) {
    finishFree([](PictureResult&) {});
    // Shots of another size are dropped; one still in use goes when its routine lets go of it.
    shots_.clear();
    width_ = width;
    height_ = height;
    auto shot = std::make_shared<RenderCapture>();
    if (!shot->prepare(width, height))
        return false;
    shots_.push_back(std::move(shot));
    return true;
}

std::shared_ptr<RenderCapture> CaptureShots::take(const Finished& finished) {
    finishFree(finished);
    for (const auto& shot : shots_)
        if (isFree(shot))
            return shot;
    // The pool is empty until prepare() succeeds, and again after it fails.
    if (shots_.empty())
        return nullptr;
    auto shot = std::make_shared<RenderCapture>();
    if (!shot->prepare(width_, height_))
        return nullptr;
    shots_.push_back(shot);
    return shot;
}

void CaptureShots::finishFree(const Finished& finished) {
    for (const auto& shot : shots_)
        if (isFree(shot) && shot->job().pending()) {
            PictureResult result = shot->job().finish();
            finished(result);
        }
}

}  // namespace platform
