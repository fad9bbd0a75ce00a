#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/images/image.hpp"
#include "platform/images/png_encoder.hpp"

namespace platform {

/// What one capture left: the rescaled picture, its PNG bytes, and whether the file was written.
struct PictureResult {
    std::shared_ptr<const Image> picture;
    std::vector<std::uint8_t> png;
    bool written = false;
    /// Why the picture was not written.
    std::string error;
};

/// Moves the result's PNG into `bytes` (what the share and save steps send on); a picture that was not
/// written is logged with its reason. True when it was written.
bool keepPicture(PictureResult& result, std::vector<std::uint8_t>& bytes);

/// The part of a capture after the read-back: rescale to the picture's size (RGB, area-averaged where it
/// shrinks a lot, then bilinear), encode as PNG and replace the file, in its folder (made if missing; a
/// link in the folder's place is refused, see makeOwnFolder). It runs on a worker thread so the
/// frame that read the pixels back is not held up, or at once where the caller cannot wait (the pause).
/// One job at a time; start() and finish() are for the main thread.
class PictureJob {
  public:
    PictureJob() = default;
    PictureJob(const PictureJob&) = delete;
    PictureJob& operator=(const PictureJob&) = delete;
    /// Waits for a job still running: it reads the caller's buffer.
    ~PictureJob();

    /// Makes what the encoder keeps between pictures now (as the scene starts), so the first picture
    /// does not wait for it.
    void prepare() { encoder_.prepare(); }
    /// The whole work on the caller's thread. Not while a job started is pending.
    PictureResult run(const Image& source, int width, int height, const std::filesystem::path& file);
    /// Starts the work on the shared worker pool (on this thread when it has no threads). `source` is read
    /// until finish() returns and must not change before.
    void start(const Image& source, int width, int height, std::filesystem::path file);
    bool pending() const { return work_.valid(); }
    /// Waits for the job started last and hands over its result; an empty result (nothing written) when
    /// none is pending.
    PictureResult finish();

  private:
    PngEncoder encoder_;  // used by one picture at a time
    std::future<PictureResult> work_;
};

}  // namespace platform
