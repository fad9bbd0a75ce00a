/*
 * Shrinks a capture to an RGB picture, encodes it as PNG and replaces a file with the bytes,
 * either at once or on the shared worker pool. start() hands run() to the pool and keeps its
 * future, finish() takes the result out of that future, and keepPicture() then splits off the
 * bytes and logs a failed write. Successive runs share one encoder, so two of them must not
 * overlap.
 */
#include "platform/images/picture_job.hpp"

#include <string_view>

#include "platform/files/atomic_file.hpp"
#include "platform/images/image_rescale.hpp"
#include "platform/images/png_codec.hpp"
#include "platform/os/large_blocks.hpp"
#include "platform/os/log.hpp"
#include "platform/threads/worker_pool.hpp"

namespace platform {

PictureJob::~PictureJob() {
    if (work_.valid())
        work_.wait();
}

bool keepPicture(PictureResult& result, std::vector<std::uint8_t>& bytes) {
    bytes = std::move(result.png);
    if (!result.written)
        Log::info("Picture not written: " + result.error);
    return result.written;
}

PictureResult PictureJob::run(const Image& source, int width, int height, const std::filesystem::path& file) {
    // The picture lives a moment: huge pages would make its first touch cost more than they save.
    const OrdinaryPagesHere briefly;
    PictureResult result;
    auto picture = std::make_shared<Image>(rescaleMipmapped(source, width, height, PixelFormat::RGB24));
    result.png = encoder_.encode(*picture);
    result.picture = std::move(picture);
    if (result.png.empty()) {
        result.error = "cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                       " picture of a " + std::to_string(source.width) + " x " +
                       std::to_string(source.height) + " capture for " + file.string();
        return result;
    }
    // The game's own folder, never one a link there leads to.
    if (!makeOwnFolder(file.parent_path(), &result.error)) {
        result.error = "cannot write " + file.string() + ": " + result.error;
        return result;
    }
    const std::string_view data(reinterpret_cast<const char*>(result.png.data()), result.png.size());
    result.written = replaceFile(file, data, &result.error);
    return result;
}

void PictureJob::start(const Image& source, int width, int height, std::filesystem::path file) {
    // Without this wait two runs would use encoder_ at once. The earlier result is dropped if
    // finish() was not called for it.
    if (work_.valid())
        work_.wait();
    work_ = WorkerPool::shared().run(
        [this, &source, width, height, file = std::move(file)] { return run(source, width, height, file); });
}

PictureResult PictureJob::finish() {
    if (!work_.valid())
        return {};
    // get() leaves work_ invalid, so pending() turns false and a second finish() gives the empty
    // result.
    return work_.get();
}

}  // namespace platform
