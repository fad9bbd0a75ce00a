#pragma once

#include <memory>

#include "pictures/picture_job.hpp"
#include "platform/image.hpp"

namespace platform {
class Camera;
class Renderer;
class RenderTarget;
}  // namespace platform

namespace pictures {

/// The first part every capture shares: render a capture camera into an off-screen target of the
/// capture's size, read the pixels back, and hand them to a PictureJob. The read-back buffer is made
/// once per capture camera (when its size is known, as the scene starts) and reused, so a capture pays
/// neither for a fresh 10 MB picture nor for its page faults. Main thread only.
class RenderCapture {
  public:
    RenderCapture();
    ~RenderCapture();
    RenderCapture(const RenderCapture&) = delete;
    RenderCapture& operator=(const RenderCapture&) = delete;

    /// Makes the read-back buffer for `width` x `height` captures and the job's encoder state, touching
    /// each of their pages so that the first capture finds them mapped. False for a size no picture can
    /// have.
    bool prepare(int width, int height);
    bool prepared() const { return !readBack_.empty(); }

    /// Steps 1 and 3: a render target of the prepared size becomes the camera's target and the camera
    /// draws into it. False (logged) when there is no buffer or no target.
    bool render(platform::Camera& camera, platform::Renderer& renderer);
    /// Step 5: the target's pixels go to the buffer; the camera's target is cleared (when it is still this
    /// one's) and the target destroyed. Waits for a job still reading the buffer first. False (logged) on a
    /// failure.
    bool readBack(platform::Camera& camera, platform::Renderer& renderer);

    /// The last read-back, BGRA: valid from readBack() until the next one.
    const platform::Image& pixels() const { return readBack_; }
    /// The job that turns the buffer into a picture file.
    PictureJob& job() { return job_; }

  private:
    platform::Image readBack_;
    std::unique_ptr<platform::RenderTarget> target_;
    PictureJob job_;  // after the buffer: destroyed (and waited for) first
};

}  // namespace pictures
