#pragma once

#include <memory>

#include "platform/images/image.hpp"
#include "platform/images/picture_job.hpp"

namespace platform {

class Camera;
class Renderer;
class RenderTarget;

/// The first part every capture shares: render a capture camera into an off-screen target of the
/// capture's size, read the pixels back, and hand them to a PictureJob. The read-back buffer is made by
/// the first capture and reused, so a later capture pays neither for a fresh 10 MB picture nor for its
/// page faults, and a room nobody captures holds none. Main thread only.
class RenderCapture {
  public:
    RenderCapture();
    ~RenderCapture();
    RenderCapture(const RenderCapture&) = delete;
    RenderCapture& operator=(const RenderCapture&) = delete;

    /// Sizes the captures at `width` x `height` and makes the job's encoder state, touching its pages so
    /// that the first capture finds them mapped. False for a size no picture can have.
    bool prepare(int width, int height);

    /// Steps 1 and 3: a render target of the prepared size becomes the camera's target and the camera
    /// draws into it; the first render makes the read-back buffer and touches its pages, so the frame
    /// that reads back does not take their faults. False (logged) when there is no buffer or no target.
    bool render(Camera& camera, Renderer& renderer);
    /// Step 5: the target's pixels go to the buffer; the camera's target is cleared (when it is still this
    /// one's) and the target destroyed. Waits for a job still reading the buffer first. False (logged) on a
    /// failure.
    bool readBack(Camera& camera, Renderer& renderer);

    /// The last read-back, BGRA: valid from readBack() until the next one.
    const Image& pixels() const { return readBack_; }
    /// The job that turns the buffer into a picture file.
    PictureJob& job() { return job_; }

  private:
    bool makeBuffer();

    int width_ = 0, height_ = 0;
    Image readBack_;
    std::unique_ptr<RenderTarget> target_;
    PictureJob job_;  // after the buffer: destroyed (and waited for) first
};

}  // namespace platform
