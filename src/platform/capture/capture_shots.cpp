/*
 * Lends capture shots out through leases and reuses those whose lease has ended. The shared state
 * is each shot's leased flag: a lease sets it when made and clears it when it ends, and only
 * unleased shots are finished or lent again. A size must be prepared before a shot can be taken.
 */
#include "platform/capture/capture_shots.hpp"

#include <utility>

namespace platform {

CaptureShots::Lease::Lease(std::shared_ptr<Shot> shot) : shot_(std::move(shot)) {
    shot_->leased = true;
}

CaptureShots::Lease& CaptureShots::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        end();
        shot_ = std::move(other.shot_);
    }
    return *this;
}

CaptureShots::Lease::~Lease() {
    end();
}

void CaptureShots::Lease::end() {
    // Emptied before the flag is cleared, so a second call does nothing; a shot already dropped
    // from the list is destroyed here.
    if (shot_)
        std::exchange(shot_, nullptr)->leased = false;
}

bool CaptureShots::prepare(int width, int height) {
    finishFree([](PictureResult&) {});
    // Shots of another size are dropped; a leased one goes when its lease ends.
    shots_.clear();
    width_ = width;
    height_ = height;
    auto shot = std::make_shared<Shot>();
    if (!shot->capture.prepare(width, height))
        return false;
    shots_.push_back(std::move(shot));
    return true;
}

CaptureShots::Lease CaptureShots::take(const Finished& finished) {
    // Must come before the search: a free shot may still have a picture pending, which its next
    // capture would otherwise take over.
    finishFree(finished);
    for (const auto& shot : shots_)
        if (!shot->leased)
            return Lease(shot);
    if (shots_.empty())
        return {};
    auto shot = std::make_shared<Shot>();
    if (!shot->capture.prepare(width_, height_))
        return {};
    shots_.push_back(shot);
    return Lease(std::move(shot));
}

void CaptureShots::finishFree(const Finished& finished) {
    for (const auto& shot : shots_)
        if (!shot->leased && shot->capture.job().pending()) {
            PictureResult result = shot->capture.job().finish();
            finished(result);
        }
}

}  // namespace platform
