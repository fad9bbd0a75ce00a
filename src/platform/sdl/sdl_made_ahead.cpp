// The SDL renderer's rasters made ahead of their first draw: the pictures a pan will reach, rasterised
// behind the frames and brought in as textures between them, so the pan's frames wait for none.

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/images/sprite.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/threads/worker_pool.hpp"

namespace platform::sdl {

namespace {
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes the pointer by reference so that it is null afterwards and a second call does nothing.
void freeRaster(SDL_Surface*& surface) {
    if (surface)
        SDL_FreeSurface(surface);
    surface = nullptr;
}
}  // namespace

// Queues one SVG raster under the key its draw will look up, and starts a maker job if too few are
// running. Nothing is queued when the pool has no workers, the texture cache is full, or the same
// key is cached or already listed.
void SdlRenderer::prepareSprite(const Sprite& sprite, const Rect& destination, const Rect& source) {
    WorkerPool& pool = WorkerPool::shared();
    if (sprite.source() != Sprite::Source::svg || destination.w <= 0 || destination.h <= 0 ||
        pool.workers() == 0 || textures_.size() >= kTextureBudget)
        return;
    // White leaves the pixels untinted, so the size is chosen against the same kUntinted key that
    // is queued below.
    const auto [w, h] = drawnSize(sprite, destination, source, Color::white());
    const Key key{sprite.id(), w, h, kUntinted};
    if (textures_.contains(key))
        return;
    {
        std::lock_guard lock(aheadMutex_);
        if (stopping_ ||
            std::any_of(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a->key == key; }))
            return;
        // The shared pointer keeps the sprite, and the SVG text a worker reads from it, alive
        // until the entry goes.
        ahead_.push_back(std::make_unique<Ahead>(Ahead{key, sprite.shared_from_this(), {}}));
        // Half the pool at most, but at least one: 6 workers allow 3 makers if kRasterThreads is
        // no lower, and 1 worker allows 1. At the limit the new entry still gets made, as a
        // running maker looks for more before it ends.
        if (aheadMakers_ >= std::clamp(pool.workers() / 2, 1, kRasterThreads))
            return;
        ++aheadMakers_;
    }
    // Polls without blocking and drops the futures of ended jobs, so the list does not grow with
    // each pan.
    std::erase_if(aheadJobs_, [](const std::future<void>& job) {
        return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    aheadJobs_.push_back(pool.run([this] { makeAhead(); }));
}

void SdlRenderer::makeAhead() {
    for (;;) {
        Ahead* job = nullptr;
        {
            std::lock_guard lock(aheadMutex_);
            const auto next = std::find_if(ahead_.begin(), ahead_.end(),
                                           [](const auto& a) { return a->state == Ahead::State::queued; });
            if (stopping_ || next == ahead_.end()) {
                // Counted down under the lock that found nothing queued: prepareSprite then either
                // adds its entry in time for this search or sees the lower count and starts
                // another maker.
                --aheadMakers_;
                return;
            }
            // The list holds pointers, so this one stays good while other entries are added or
            // erased and the vector moves.
            job = next->get();
            job->state = Ahead::State::making;
        }
        // Only this job changes a raster being made, and the main thread takes it off the list only once
        // it is made.
        // One that fails is made all the same, without a raster: the draw that waits for it hears why.
        Raster raster;
        std::exception_ptr error;
        try {
            raster = rasterFor(job->sprite->svg(), job->key.width, job->key.height);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(aheadMutex_);
            job->raster = std::move(raster);
            job->error = error;
            job->state = Ahead::State::made;
        }
        aheadMade_.notify_all();
        // Called on the worker's thread with the lock released.
        if (onPrepared_)
            onPrepared_();
    }
}

// Uploads finished rasters until the next one would overrun the given seconds. Returns whether
// entries remain, including those still queued or being made.
bool SdlRenderer::takePrepared(double seconds) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        std::unique_ptr<Ahead> job;
        {
            std::lock_guard lock(aheadMutex_);
            const auto made = std::find_if(ahead_.begin(), ahead_.end(),
                                           [](const auto& a) { return a->state == Ahead::State::made; });
            if (made == ahead_.end())
                return !ahead_.empty();
            const double pixels = static_cast<double>((*made)->key.width) * (*made)->key.height;
            // At 2 ns a pixel, a 1000 x 500 raster is expected to take 1 ms; with 0.5 ms spent of
            // 1.2 ms it stays listed for a later call or its draw.
            if (since(start) + takeSecondsPerPixel_ * pixels > seconds)
                return true;
            job = std::move(*made);
            ahead_.erase(made);
        }
        if (job->error)
            std::rethrow_exception(job->error);
        const Key& key = job->key;
        const Clock::time_point taking = Clock::now();
        SDL_Texture* texture = uploadRaster(job->raster, job->sprite->svg(), key.width, key.height);
        const double pixels = static_cast<double>(key.width) * key.height;
        // Averages the old estimate with the newest upload: 2 ns and a measured 4 ns give 3 ns.
        takeSecondsPerPixel_ = 0.5 * takeSecondsPerPixel_ + 0.5 * since(taking) / pixels;
        // One that failed is tried again where it is drawn, which reports why.
        if (!texture)
            continue;
        // A prepared picture never pushes out a cached one, and emplace would not replace an entry
        // with the same key.
        if (textures_.contains(key) || textures_.size() >= kTextureBudget) {
            destroy(texture);
            continue;
        }
        // Added at the least recently used end, where remember() evicts first; the first draw
        // moves it to the front through find().
        uses_.push_back(key);
        textures_.emplace(key, Cached{texture, std::prev(uses_.end())});
    }
}

// Null tells textureFor to rasterise the picture itself: it was not listed, or was still queued
// and is taken off here so no worker makes it too. One being made is waited for.
SDL_Texture* SdlRenderer::takeAhead(const Key& key) {
    std::unique_ptr<Ahead> job;
    {
        std::unique_lock lock(aheadMutex_);
        auto find = [&] {
            return std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a->key == key; });
        };
        auto it = find();
        if (it == ahead_.end())
            return nullptr;
        if ((*it)->state == Ahead::State::queued) {
            ahead_.erase(it);
            return nullptr;
        }
        const Ahead* wanted = it->get();
        aheadMade_.wait(lock, [&] { return wanted->state == Ahead::State::made; });
        // The wait lets go of the lock, so the list may have grown and the old iterator may be
        // invalid.
        it = find();
        job = std::move(*it);
        ahead_.erase(it);
    }
    if (job->error)
        std::rethrow_exception(job->error);
    return uploadRaster(job->raster, job->sprite->svg(), key.width, key.height);
}

// Tells prepareRasters whether to leave a picture out of its batch. One being made counts, as its
// draw waits in takeAhead; a queued one is removed and joins the batch.
bool SdlRenderer::madeAhead(const Key& key) {
    std::lock_guard lock(aheadMutex_);
    const auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a->key == key; });
    if (it == ahead_.end())
        return false;
    if ((*it)->state != Ahead::State::queued)
        return true;
    ahead_.erase(it);
    return false;
}

void SdlRenderer::dropQueuedAhead() {
    std::lock_guard lock(aheadMutex_);
    // Makers end at their next look at the list and prepareSprite adds nothing more; a raster
    // already being made is still finished.
    stopping_ = true;
    std::erase_if(ahead_, [](const auto& a) { return a->state == Ahead::State::queued; });
}

void SdlRenderer::stopMakingAhead() {
    dropQueuedAhead();
    // Makers use this renderer and write into their entries, so they must end before the surfaces
    // are freed and the list cleared, which then needs no lock.
    for (auto& job : aheadJobs_) job.wait();
    for (auto& a : ahead_) freeRaster(a->raster.surface);
    ahead_.clear();
}

}  // namespace platform::sdl
