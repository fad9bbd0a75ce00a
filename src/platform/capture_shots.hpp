#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/render_capture.hpp"

namespace platform {

/// The captures of one capture camera, each with its own render target, read-back buffer and picture job
/// from its render until its routine lets go of it. So a second capture before the first one is read
/// back (a picture asked for, then the way out or a pause) neither replaces the first one's target nor
/// takes its picture. The routine holds its shot (a shared pointer); a shot nobody else holds is free again,
/// its picture still being written. The first shot is made as the scene starts and its buffer by its first
/// capture, which later ones reuse; one that overlaps another makes its own. Main thread only.
class CaptureShots {
  public:
    using Finished = std::function<void(PictureResult&)>;

    /// Makes the first shot for `width` x `height` captures. False for a size no picture can have.
    bool prepare(int width, int height);
    /// A free shot for a new capture, after handing every free shot's picture to `finished`; a new one
    /// when all are in use. Null when nothing was prepared or the buffer cannot be made.
    std::shared_ptr<RenderCapture> take(const Finished& finished);
    /// Waits for the pictures of the free shots and hands each to `finished`. A shot still held by its
    /// routine is left to it.
    void finishFree(const Finished& finished);

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::shared_ptr<RenderCapture>> shots_;
};

}  // namespace platform
