#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/capture/render_capture.hpp"

namespace platform {

/// The captures of one capture camera, each with its own render target, read-back buffer and picture job
/// from its render until its routine lets go of it. So a second capture before the first one is read
/// back (a picture asked for, then the way out or a pause) neither replaces the first one's target nor
/// takes its picture. A capture holds its shot by a Lease, which cannot be copied: the shot is free again
/// when its one lease ends, its picture still being written. The first shot is made as the scene starts
/// and its buffer by its first capture, which later ones reuse; one that overlaps another makes its own.
/// Main thread only.
class CaptureShots {
    struct Shot {
        RenderCapture capture;
        bool leased = false;
    };

  public:
    using Finished = std::function<void(PictureResult&)>;

    /// A capture's hold on its shot. Moving it hands the hold on; ending it frees the shot, which a shot
    /// dropped by prepare() meanwhile keeps alive until then.
    class Lease {
      public:
        Lease() = default;
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&& other) noexcept;
        ~Lease();

        explicit operator bool() const { return shot_ != nullptr; }
        RenderCapture* operator->() const { return &shot_->capture; }
        RenderCapture& operator*() const { return shot_->capture; }

      private:
        friend class CaptureShots;
        explicit Lease(std::shared_ptr<Shot> shot);
        void end();

        std::shared_ptr<Shot> shot_;
    };

    /// Makes the first shot for `width` x `height` captures. False for a size no picture can have.
    bool prepare(int width, int height);
    /// A free shot for a new capture, after handing every free shot's picture to `finished`; a new one
    /// when all are leased. Empty when nothing was prepared or the buffer cannot be made.
    Lease take(const Finished& finished);
    /// Waits for the pictures of the free shots and hands each to `finished`. A leased shot is left to its
    /// capture.
    void finishFree(const Finished& finished);

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::shared_ptr<Shot>> shots_;
};

}  // namespace platform
