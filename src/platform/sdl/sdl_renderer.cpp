#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "platform/images/sprite.hpp"
#include "platform/images/svg_raster.hpp"
#include "platform/os/build_id.hpp"
#include "platform/os/free_memory.hpp"
#include "platform/os/large_blocks.hpp"
#include "platform/os/log.hpp"
#include "platform/threads/worker_pool.hpp"

namespace platform::sdl {

namespace {
// Owns its texture, so it has to be destroyed before the renderer that made the texture.
class SdlTarget : public RenderTarget {
  public:
    SdlTarget(SDL_Texture* texture, int w, int h) : texture_(texture), w_(w), h_(h) {}
    ~SdlTarget() override { SDL_DestroyTexture(texture_); }
    int width() const override { return w_; }
    int height() const override { return h_; }
    SDL_Texture* texture() const { return texture_; }

  private:
    SDL_Texture* texture_;
    int w_, h_;
};

// SDL names these 32-bit formats from the highest bits down, so on a little-endian machine the
// bytes R, G, B, A in memory are ABGR8888, and B, G, R, A are ARGB8888.
Uint32 sdlFormat(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB24:
            return SDL_PIXELFORMAT_RGB24;
        case PixelFormat::RGBA32:
            return SDL_PIXELFORMAT_ABGR8888;
        case PixelFormat::BGRA32:
            return SDL_PIXELFORMAT_ARGB8888;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Red goes in the highest byte and alpha in the lowest: bytes 255, 128, 0, 255 give 0xFF8000FF.
// The value is part of the cache keys, so colours that round to the same bytes share a texture.
std::uint32_t packRgba(Color c) {
    return static_cast<std::uint32_t>(toByte(c.r)) << 24 | static_cast<std::uint32_t>(toByte(c.g)) << 16 |
           static_cast<std::uint32_t>(toByte(c.b)) << 8 | toByte(c.a);
}

void setColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

// The raster covers the whole sprite at the scale of a draw, so partial (tiled) draws stay sharp.
std::pair<int, int> rasterSize(const Rect& dst, const Rect& source) {
    // A draw 50 wide that shows a quarter of the sprite (source.w 0.25) asks for a raster 200
    // wide. The floor of 1e-4 avoids a division by zero, and the outer max keeps a very small draw
    // at one pixel.
    return {std::max(1, static_cast<int>(std::lround(dst.w / std::max(source.w, 1e-4f)))),
            std::max(1, static_cast<int>(std::lround(dst.h / std::max(source.h, 1e-4f))))};
}

// What SVGs are rasterised to: RGBA bytes.
constexpr Uint32 kRasterFormat = SDL_PIXELFORMAT_ABGR8888;
// Has to describe the same byte layout as kRasterFormat: surfaces are made with one and the cache
// is given the other for the same pixels.
constexpr PixelFormat kRasterPixels = PixelFormat::RGBA32;

// Any thread: the raster, over pixels of its own in `pixels`. On failure SDL's error (per thread) says why.
SDL_Surface* rasterSurface(const std::string& svg, int width, int height, std::unique_ptr<Image>& pixels) {
    std::string error;
    auto image = rasteriseSvg(svg, width, height, error);
    if (!image) {
        SDL_SetError("%s", error.c_str());
        return nullptr;
    }
    // SDL does not copy the pixels here; the surface points into the image's buffer, so the image
    // has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image->pixels.data(), image->width, image->height, 32, image->stride(), kRasterFormat);
    // Handing the image over relies on the move keeping the buffer at its address, as the surface
    // already points there. If no surface was made, the image is freed on return.
    if (surface)
        pixels = std::make_unique<Image>(std::move(*image));
    return surface;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, software_ stays false and the paths that lock textures
    // are not taken.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    stopMakingAhead();
    rasterCache_.reset();  // every pixel queued is let go here
    destroyWritten();
    for (auto& [key, texture] : prepared_) destroyTexture(texture);
    for (auto& [key, cached] : textures_) destroyTexture(cached.texture);
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::keepRasters(const std::filesystem::path& folder) {
    rasterCache_ = std::make_unique<RasterCache>(folder, rasterProducer());
}

std::string SdlRenderer::rasterProducer() {
    // The rasteriser, and the build: the build id covers how this code asks for rasters (sizes,
    // settings), so a new build never reads an old raster.
    return std::string(kSvgRasteriser) + " " + SDL_GetPixelFormatName(kRasterFormat) + " build " + buildId();
}

SdlRenderer::Raster SdlRenderer::rasterFor(const std::string& svg, int width, int height) const {
    ++rastersMade_;
    Raster raster;
    // Made whole before it is cut down to its kept rows, so a frame's large rasters are made one at a
    // time (each on the whole pool): three room bands whole at once held 20 MB more at the first frame.
    std::unique_lock oneLarge(largeRaster_, std::defer_lock);
    if (software_ && std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height) >=
                         kLargeBlockBytes)
        oneLarge.lock();
    if (rasterCache_) {
        raster.key = rasterCache_->key(svg, width, height, kRasterPixels);
        // The software renderer's textures are plain memory: the pixels are inflated into them, but for
        // a large raster, which may be kept as runs of rows.
        if (software_ && (raster.file = rasterCache_->open(raster.key, width, height, kRasterPixels))) {
            const auto w = static_cast<std::size_t>(raster.file->width()),
                       h = static_cast<std::size_t>(raster.file->height());
            if (w * h * 4 < kLargeBlockBytes)
                return raster;
            raster.file.reset();
        }
        if (auto kept = rasterCache_->load(raster.key, width, height, kRasterPixels)) {
            raster.readBack = std::make_unique<Image>(std::move(*kept));
            raster.surface = SDL_CreateRGBSurfaceWithFormatFrom(
                raster.readBack->pixels.data(), raster.readBack->width, raster.readBack->height, 32,
                raster.readBack->stride(), kRasterFormat);
            if (raster.surface) {
                keepAsRuns(raster);
                return raster;
            }
            raster.readBack.reset();
        }
    }
    raster.surface = rasterSurface(svg, width, height, raster.readBack);
    raster.fresh = rasterCache_ && raster.surface;
    keepAsRuns(raster);
    return raster;
}

void SdlRenderer::keepAsRuns(Raster& raster) const {
    if (!software_ || !raster.surface || !raster.readBack)
        return;
    const Image& image = *raster.readBack;
    const auto rowBytes = static_cast<std::size_t>(image.stride());
    if (rowBytes * static_cast<std::size_t>(image.height) < kLargeBlockBytes)
        return;
    raster.runs = RowRuns::of(image.pixels.data(), image.width, image.height, rowBytes, rowBytes);
    if (!raster.runs)
        return;
    SDL_FreeSurface(std::exchange(raster.surface, nullptr));
    raster.readBack.reset();
}

SDL_Texture* SdlRenderer::uploadRaster(Raster& raster, const std::string& svg, int width, int height) {
    if (raster.runs) {
        const RowRuns& runs = *raster.runs;
        SDL_Texture* texture = SDL_CreateTexture(renderer_, kRasterFormat, SDL_TEXTUREACCESS_STREAMING,
                                                 runs.width(), runs.keptRows());
        if (texture &&
            SDL_UpdateTexture(texture, nullptr, runs.pixels(), static_cast<int>(runs.rowBytes())) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (!texture) {
            raster.runs.reset();
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        rowMaps_.emplace(texture, runs.rowMap());
        raster.runs->letGoOfPixels();
        letGo(raster, texture);
        return texture;
    }
    if (raster.file) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, kRasterFormat, SDL_TEXTUREACCESS_STREAMING,
                                                 raster.file->width(), raster.file->height());
        void* pixels = nullptr;
        int pitch = 0;
        bool whole = texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
        if (whole) {
            whole =
                raster.file->inflateInto(static_cast<std::uint8_t*>(pixels), static_cast<std::size_t>(pitch));
            SDL_UnlockTexture(texture);
        }
        raster.file.reset();
        if (whole) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            return texture;
        }
        if (texture)
            SDL_DestroyTexture(texture);
        ++rastersMade_;
        raster.surface = rasterSurface(svg, width, height, raster.readBack);
        raster.fresh = raster.surface != nullptr;
    }
    if (!raster.surface)
        return nullptr;
    SDL_Texture* texture = upload(raster.surface, software_);
    letGo(raster, texture);
    return texture;
}

void SdlRenderer::letGo(Raster& raster, SDL_Texture* texture) {
    if (raster.runs) {
        // Written from the texture's kept rows, as a plain raster is from its texture below.
        const auto rows = raster.runs->rowMap();
        const int w = raster.runs->width(), h = raster.runs->height();
        raster.runs.reset();
        void* pixels = nullptr;
        int pitch = 0;
        if (!raster.fresh || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
            return;
        SDL_UnlockTexture(texture);
        auto written = std::make_shared<std::atomic<bool>>(false);
        beingKept_[texture] = {written};
        const auto* first = static_cast<const std::uint8_t*>(pixels);
        rasterCache_->store(
            raster.key, w, h, kRasterPixels,
            [first, pitch, rows](int y) {
                return first + static_cast<std::size_t>((*rows)[static_cast<std::size_t>(y)]) *
                                   static_cast<std::size_t>(pitch);
            },
            [written] { *written = true; });
        return;
    }
    SDL_Surface* surface = std::exchange(raster.surface, nullptr);
    // Freed at the return here, or once written: they may be the surface's pixels.
    std::shared_ptr<Image> owner = std::move(raster.readBack);
    if (!surface)
        return;
    const int w = surface->w, h = surface->h;
    if (!raster.fresh || surface->format->format != kRasterFormat || surface->pitch != w * 4) {
        SDL_FreeSurface(surface);
        return;
    }
    // The software renderer's texture is plain memory holding the same pixels: written from there, a first
    // launch holds no raster twice while it waits to be written.
    void* pixels = nullptr;
    int pitch = 0;
    if (software_ && texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        SDL_UnlockTexture(texture);
        if (pitch == w * 4) {
            SDL_FreeSurface(surface);
            auto written = std::make_shared<std::atomic<bool>>(false);
            beingKept_[texture] = {written};
            rasterCache_->store(raster.key, w, h, kRasterPixels, static_cast<const std::uint8_t*>(pixels),
                                [written] { *written = true; });
            return;
        }
    }
    rasterCache_->store(raster.key, w, h, kRasterPixels, static_cast<const std::uint8_t*>(surface->pixels),
                        [surface, owner] { SDL_FreeSurface(surface); });
}

void SdlRenderer::destroy(SDL_Texture* texture) {
    if (const auto kept = beingKept_.find(texture); kept != beingKept_.end() && !*kept->second.written) {
        kept->second.destroyed = true;
        return;
    }
    beingKept_.erase(texture);
    destroyTexture(texture);
}

void SdlRenderer::destroyTexture(SDL_Texture* texture) {
    rowMaps_.erase(texture);
    SDL_DestroyTexture(texture);
}

std::pair<int, int> SdlRenderer::pictureSize(SDL_Texture* texture) const {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (const auto rows = rowMaps_.find(texture); rows != rowMaps_.end())
        h = static_cast<int>(rows->second->size());
    return {w, h};
}

bool SdlRenderer::drawStrips(SDL_Texture* texture, const std::vector<int>& rows, const SDL_Rect& src,
                             const SDL_FRect& dst, float degrees, bool mirrored) {
    const auto [w, h] = pictureSize(texture);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // SDL's software renderer cuts the destination down to whole pixels. A copy that leaves the source's
    // size is plain, so each strip's copy is that copy's rows, pixel for pixel. A stretched one that
    // reaches past the target's edges is stretched (nearest pixel) into a picture of its own before it is
    // copied: its rows are then source rows picked as SDL picks them, each stretched alike across, so
    // strips of those rows, stretched only across and past the sides as the whole is, come out the same.
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                         static_cast<int>(dst.h)};
    const bool across = whole.x < 0 || whole.x + whole.w > outputW;
    const bool beyond = across || whole.y < 0 || whole.y + whole.h > outputH;
    const bool plain = whole.w == src.w && whole.h == src.h;
    if (degrees != 0 || mirrored || scaleX != 1 || scaleY != 1 || whole.w <= 0 || whole.h <= 0 ||
        !(plain || (beyond && (whole.w == src.w || across))) || src.x < 0 || src.y < 0 || src.w <= 0 ||
        src.h <= 0 || src.x + src.w > w || src.y + src.h > h || src.h > 0xFFFF)
        return false;
    // SDL's nearest-pixel rows, in its 16.16 fixed point: the identity for a copy of the same height.
    const std::uint32_t step =
        (static_cast<std::uint32_t>(src.h) << 16) / static_cast<std::uint32_t>(whole.h);
    auto keptRowAt = [&](int y) {
        const std::uint32_t row = (step / 2 + static_cast<std::uint32_t>(y) * step) >> 16;
        return rows[static_cast<std::size_t>(src.y) + row];
    };
    for (int y = 0; y < whole.h;) {
        const int first = keptRowAt(y);
        int count = 1;
        while (y + count < whole.h && keptRowAt(y + count) == first + count) ++count;
        const SDL_Rect from{src.x, first, src.w, count};
        const SDL_FRect to{static_cast<float>(whole.x), static_cast<float>(whole.y + y),
                           static_cast<float>(whole.w), static_cast<float>(count)};
        SDL_RenderCopyF(renderer_, texture, &from, &to);
        y += count;
    }
    return true;
}

SDL_Texture* SdlRenderer::wholePicture(SDL_Texture* texture, const std::vector<int>& rows) {
    const auto [w, h] = pictureSize(texture);
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* picture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (!picture || SDL_LockTexture(texture, nullptr, &from, &fromPitch) != 0) {
        if (picture)
            SDL_DestroyTexture(picture);
        return nullptr;
    }
    if (SDL_LockTexture(picture, nullptr, &to, &toPitch) == 0) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(to) + static_cast<std::size_t>(y) * toPitch,
                        static_cast<const std::uint8_t*>(from) +
                            static_cast<std::size_t>(rows[static_cast<std::size_t>(y)]) * fromPitch,
                        static_cast<std::size_t>(w) * 4);
        SDL_UnlockTexture(picture);
    } else {
        SDL_DestroyTexture(std::exchange(picture, nullptr));
    }
    SDL_UnlockTexture(texture);
    if (picture)
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    return picture;
}

void SdlRenderer::destroyWritten() {
    std::erase_if(beingKept_, [this](const auto& entry) {
        const auto& [texture, kept] = entry;
        if (!*kept.written)
            return false;
        if (kept.destroyed)
            destroyTexture(texture);
        return true;
    });
}

RectI SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, w, h};
}

void SdlRenderer::setTarget(RenderTarget* target) {
    // The queued commands were meant for the old target. They must also run before offScreen_
    // changes, since drawnSize and drawNow depend on it.
    flush();
    // The cast is unchecked, so a target has to be one that createTarget returned; null means the
    // screen.
    SDL_SetRenderTarget(renderer_, target ? static_cast<SdlTarget*>(target)->texture() : nullptr);
    offScreen_ = target != nullptr;
}

std::unique_ptr<RenderTarget> SdlRenderer::createTarget(int width, int height) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::info(std::string("Cannot create a render target: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlTarget>(t, width, height);
}

void SdlRenderer::setClip(std::optional<RectI> clip) {
    // Queued like a draw, so it affects just the commands after it. An empty clip turns clipping
    // off.
    commands_.push_back({Command::Kind::clip, clip, {}, {}, {}, nullptr});
}

void SdlRenderer::clear(Color color) {
    commands_.push_back({Command::Kind::clear, std::nullopt, color, {}, {}, nullptr});
}

void SdlRenderer::fillRect(const Rect& rect, Color color) {
    commands_.push_back({Command::Kind::fill, std::nullopt, color, rect, {}, nullptr});
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Rect& dst, const Rect& source, Color tint) {
    if (dst.w <= 0 || dst.h <= 0)
        return;
    // The queue shares ownership of the sprite, so the caller may drop its own before flush().
    // This requires sprites to be held by a shared_ptr.
    commands_.push_back({Command::Kind::sprite, std::nullopt, tint, dst, source, sprite.shared_from_this()});
}

void SdlRenderer::drawSpriteTurned(const Sprite& sprite, const Rect& dst, float degrees, bool mirrored,
                                   Color tint) {
    if (dst.w <= 0 || dst.h <= 0)
        return;
    commands_.push_back({Command::Kind::sprite,
                         std::nullopt,
                         tint,
                         dst,
                         {0, 0, 1, 1},
                         sprite.shared_from_this(),
                         degrees,
                         mirrored});
}

// Textures already written are cleaned up first, then missing rasters are made, then the commands
// run in the order they were queued, as later draws cover earlier ones.
void SdlRenderer::flush() {
    if (commands_.empty())
        return;
    if (rasterCache_)
        if (const auto why = rasterCache_->takeFailure())
            Log::info("Rasters are not kept for later runs: " + *why);
    destroyWritten();
    {
        const RasterCache::Hold making(rasterCache_.get());
        prepareRasters();
    }
    for (const Command& c : commands_) execute(c);
    commands_.clear();
    // Left over only where a call drew nothing after all.
    for (auto& [key, texture] : prepared_) destroy(texture);
    prepared_.clear();
}

// Only the software renderer gets tinted copies of its textures; elsewhere drawNow passes the tint
// to SDL as colour and alpha modulation.
bool SdlRenderer::tints(Color tint) const {
    return software_ && packRgba(tint) != kUntinted;
}

// Off screen, an SVG may use a kept raster one pixel off in either direction. With 100 x 40 kept,
// a draw that rounds to 101 x 40 gets 100 x 40 and no new raster is made. prepareRasters and
// drawNow both ask here, so a raster made ahead of the draw is found under the same size.
std::pair<int, int> SdlRenderer::drawnSize(const Sprite& sprite, const Rect& dst, const Rect& source,
                                           Color tint) const {
    const auto [w, h] = rasterSize(dst, source);
    if (!offScreen_ || sprite.source() != Sprite::Source::svg)
        return {w, h};
    const std::uint32_t tinted = tints(tint) ? packRgba(tint) : kUntinted;
    // Rasters made for this batch count as kept: they enter the cache as their calls are carried out.
    auto kept = [&](int kw, int kh) {
        const Key plain{sprite.id(), kw, kh, kUntinted};
        return textures_.contains(plain) || prepared_.contains(plain) ||
               textures_.contains(Key{sprite.id(), kw, kh, tinted});
    };
    if (kept(w, h))
        return {w, h};
    // The exact size was tried above; of the neighbours, the smaller ones are tried first,
    // starting at one less in both directions.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (kept(w + dx, h + dy))
                return {w + dx, h + dy};
    return {w, h};
}

void SdlRenderer::prepareRasters() {
    struct Job {
        Key key;
        const std::string* svg;
        Raster raster;
    };
    std::vector<Job> jobs;
    std::unordered_set<Key, KeyHash> seen;
    for (const Command& c : commands_) {
        if (c.kind != Command::Kind::sprite || c.sprite->source() != Sprite::Source::svg)
            continue;
        const auto [w, h] = drawnSize(*c.sprite, c.destination, c.source, c.color);
        const Key key{c.sprite->id(), w, h, kUntinted};
        if (tints(c.color) && textures_.contains(Key{key.sprite, w, h, packRgba(c.color)}))
            continue;
        if (!textures_.contains(key) && !madeAhead(key) && seen.insert(key).second)
            jobs.push_back({key, &c.sprite->svg(), {}});
    }
    // A single new picture is rasterised where it is drawn, as it always was.
    if (jobs.size() < 2)
        return;
    // Largest first, so the threads finish together.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return static_cast<long>(a.key.width) * a.key.height > static_cast<long>(b.key.width) * b.key.height;
    });
    // Workers rasterise; this thread uploads each raster as it comes, so few are held twice at once. A
    // worker that fails (out of memory) stops the others taking more; this thread rethrows its error once
    // all have ended, so a frame, or the way out, never waits for rasters that will not come.
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::size_t> finished;
    std::atomic<std::size_t> next{0};
    std::size_t running = 0;  // workers started and not ended, under the lock
    std::exception_ptr failure;
    auto work = [&] {
        try {
            for (std::size_t i; (i = next++) < jobs.size();) {
                jobs[i].raster = rasterFor(*jobs[i].svg, jobs[i].key.width, jobs[i].key.height);
                std::lock_guard lock(mutex);
                finished.push_back(i);
                done.notify_one();
            }
        } catch (...) {
            next = jobs.size();
            std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        --running;
        done.notify_one();
    };
    std::vector<std::future<void>> workers;
    const std::size_t threads = std::min<std::size_t>(kRasterThreads, jobs.size());
    workers.reserve(threads);
    try {
        for (std::size_t t = 0; t < threads; ++t) {
            {
                std::lock_guard lock(mutex);
                ++running;
            }
            try {
                workers.push_back(WorkerPool::shared().run(work));
            } catch (...) {
                std::lock_guard lock(mutex);
                --running;
                throw;
            }
        }
        for (;;) {
            std::vector<std::size_t> ready;
            {
                std::unique_lock lock(mutex);
                done.wait(lock, [&] { return !finished.empty() || running == 0; });
                if (finished.empty())
                    break;
                ready.swap(finished);
            }
            for (const std::size_t i : ready) {
                // A picture that failed is tried again where it is drawn, which reports why.
                const Job& job = jobs[i];
                if (SDL_Texture* texture =
                        uploadRaster(jobs[i].raster, *job.svg, job.key.width, job.key.height))
                    prepared_.emplace(job.key, texture);
            }
        }
    } catch (...) {
        // The workers use this frame's jobs: they end before the jobs go.
        next = jobs.size();
        for (auto& worker : workers) worker.wait();
        throw;
    }
    for (auto& worker : workers) worker.wait();
    if (failure)
        std::rethrow_exception(failure);
    // What the workers freed stays in their heaps (8 MB after a room's first frame): handed back before
    // the frame is drawn, whose copies take memory of their own.
    returnFreeMemory();
}

void SdlRenderer::execute(const Command& c) {
    switch (c.kind) {
        case Command::Kind::clip:
            if (c.clip) {
                const SDL_Rect r{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
            break;
        case Command::Kind::clear:
            setColor(renderer_, c.color);
            SDL_RenderClear(renderer_);
            break;
        case Command::Kind::fill:
            fillNow(c.destination, c.color);
            break;
        case Command::Kind::sprite:
            drawNow(*c.sprite, c.destination, c.source, c.color, c.degrees, c.mirrored);
            break;
    }
}

// An opaque fill goes straight to SDL with blending off. With the software renderer a translucent
// one is copied from a cached texture of that size and colour, and falls back to a plain blended
// fill if there is no texture.
void SdlRenderer::fillNow(const Rect& rect, Color color) {
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    // An opaque fill needs no blending, and SDL's software renderer blends a fill pixel by pixel.
    const bool opaque = toByte(color.a) == 255;
    if (software_ && !opaque && toByte(color.a) > 0) {
        const int w = static_cast<int>(std::lround(rect.w)), h = static_cast<int>(std::lround(rect.h));
        // On this path a fill that rounds to nothing, such as one 0.4 wide, is not drawn at all.
        if (w <= 0 || h <= 0)
            return;
        if (SDL_Texture* t = fillFor(w, h, color)) {
            SDL_RenderCopyF(renderer_, t, nullptr, &r);
            return;
        }
    }
    setColor(renderer_, color);
    if (opaque)
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    // The other draws count on the blending the constructor set, so it has to be put back.
    if (opaque)
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderer::upload(SDL_Surface* surface, bool lockable) {
    SDL_Texture* t = nullptr;
    if (lockable) {
        // In the surface's own format, as SDL_CreateTextureFromSurface picks it, so the pixels drawn stay
        // the same; streaming, so the software renderer can lock it and read the raster back.
        t = SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STREAMING, surface->w,
                              surface->h);
        if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    } else {
        t = SDL_CreateTextureFromSurface(renderer_, surface);
    }
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Takes over the surface and frees it even when the upload fails; callers must not use it
// afterwards.
SDL_Texture* SdlRenderer::remember(const Key& key, SDL_Surface* surface, bool lockable) {
    SDL_Texture* texture = upload(surface, lockable);
    SDL_FreeSurface(surface);
    return texture ? remember(key, texture) : nullptr;
}

// The key must not be in the cache yet, which callers make sure of with find. Otherwise emplace
// would keep the old entry and uses_ would list the key twice.
SDL_Texture* SdlRenderer::remember(const Key& key, SDL_Texture* texture) {
    uses_.push_front(key);
    textures_.emplace(key, Cached{texture, uses_.begin()});
    // The new key is at the front and removal is from the back, so the texture returned survives
    // as long as the budget is at least one.
    while (textures_.size() > kTextureBudget) {
        auto old = textures_.find(uses_.back());
        destroy(old->second.texture);
        textures_.erase(old);
        uses_.pop_back();
    }
    return texture;
}

// Most recently used first. A sprite appears once per cached size and tint, and fills appear as 0.
std::vector<std::uint64_t> SdlRenderer::cacheOrder() const {
    std::vector<std::uint64_t> order;
    for (const Key& key : uses_) order.push_back(key.sprite);
    return order;
}

SDL_Texture* SdlRenderer::find(const Key& key) {
    const auto it = textures_.find(key);
    if (it == textures_.end())
        return nullptr;
    // splice moves the list node without copying it, so the iterator stored in the cache entry
    // stays valid.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.texture;
}

// Fills share the sprites' cache and its budget, under sprite number 0 with the colour in place of
// a tint.
SDL_Texture* SdlRenderer::fillFor(int width, int height, Color color) {
    const Key key{0, width, height, packRgba(color)};
    if (SDL_Texture* cached = find(key))
        return cached;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_FillRect(
        surface, nullptr,
        SDL_MapRGBA(surface->format, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)));
    return remember(key, surface, false);
}

SDL_Texture* SdlRenderer::tintedFor(const Sprite& sprite, int width, int height, Color tint) {
    const bool svg = sprite.source() == Sprite::Source::svg;
    const std::uint32_t t[4] = {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
    const Key key{sprite.id(), svg ? width : 0, svg ? height : 0, packRgba(tint)};
    if (SDL_Texture* cached = find(key))
        return cached;
    // The untinted pixels: the SVG's raster, read from its texture, or the bitmap itself.
    SDL_Surface* base = nullptr;
    SDL_Texture* raster = nullptr;
    // A raster of kept rows is tinted as its kept rows.
    std::shared_ptr<const std::vector<int>> rows;
    if (svg) {
        raster = textureFor(sprite, width, height);
        void* pixels = nullptr;
        int pitch = 0, w = 0, h = 0;
        Uint32 format = 0;
        if (!raster || SDL_QueryTexture(raster, &format, nullptr, &w, &h) != 0 ||
            SDL_LockTexture(raster, nullptr, &pixels, &pitch) != 0)
            return nullptr;
        if (const auto kept = rowMaps_.find(raster); kept != rowMaps_.end())
            rows = kept->second;
        base = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
    } else {
        const Image& image = *sprite.image();
        const int bpp = image.format == PixelFormat::RGB24 ? 3 : 4;
        base = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                  image.height, bpp * 8, image.width * bpp,
                                                  sdlFormat(image.format));
    }
    SDL_Surface* tinted = base ? SDL_ConvertSurfaceFormat(base, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (base)
        SDL_FreeSurface(base);
    if (raster)
        SDL_UnlockTexture(raster);
    if (!tinted)
        return nullptr;
    SDL_LockSurface(tinted);
    for (int y = 0; y < tinted->h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(tinted->pixels) + y * tinted->pitch);
        for (int x = 0; x < tinted->w; ++x) {
            const std::uint32_t p = row[x];
            row[x] = ((p >> 24) * t[3] / 255) << 24 | ((p >> 16 & 0xFF) * t[0] / 255) << 16 |
                     ((p >> 8 & 0xFF) * t[1] / 255) << 8 | (p & 0xFF) * t[2] / 255;
        }
    }
    SDL_UnlockSurface(tinted);
    if (!rows)
        return remember(key, tinted, false);
    // Lockable, as the raster's own: a draw that is no plain copy reads the kept rows back.
    SDL_Texture* texture = upload(tinted, true);
    SDL_FreeSurface(tinted);
    if (!texture)
        return nullptr;
    rowMaps_.emplace(texture, std::move(rows));
    return remember(key, texture);
}

// Looks in the cache, then among this batch's prepared textures, and for an SVG then among those
// made ahead, before it rasterises here. The result belongs to the cache and may be destroyed when
// later textures push it out, so callers must not keep it.
SDL_Texture* SdlRenderer::textureFor(const Sprite& sprite, int width, int height) {
    // Bitmaps are uploaded once at their own size; SVGs are rasterised per drawn size.
    const bool svg = sprite.source() == Sprite::Source::svg;
    const Key key = svg ? Key{sprite.id(), width, height, kUntinted} : Key{sprite.id(), 0, 0, kUntinted};
    if (SDL_Texture* cached = find(key))
        return cached;
    if (const auto ready = prepared_.find(key); ready != prepared_.end()) {
        SDL_Texture* texture = ready->second;
        // Taken out of prepared_ before it enters the cache; otherwise flush() would destroy it as
        // a leftover while the cache still pointed to it.
        prepared_.erase(ready);
        return remember(key, texture);
    }
    if (svg) {
        if (SDL_Texture* texture = takeAhead(key))
            return remember(key, texture);
        const RasterCache::Hold making(rasterCache_.get());
        Raster raster = rasterFor(sprite.svg(), width, height);
        if (SDL_Texture* texture = uploadRaster(raster, sprite.svg(), width, height))
            return remember(key, texture);
        Log::info("Cannot rasterise sprite \"" + sprite.path() + "\": " + SDL_GetError());
        return nullptr;
    }
    const Image& image = *sprite.image();
    const int bpp = image.format == PixelFormat::RGB24 ? 3 : 4;
    // The surface borrows the sprite's pixels, which are only read despite the cast, and remember
    // frees just the surface. The pitch assumes image rows without padding.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, bpp * 8, image.width * bpp, sdlFormat(image.format));
    if (!surface) {
        Log::info("Cannot rasterise sprite \"" + sprite.path() + "\": " + SDL_GetError());
        return nullptr;
    }
    return remember(key, surface, false);
}

void SdlRenderer::drawNow(const Sprite& sprite, const Rect& dst, const Rect& source, Color tint,
                          float degrees, bool mirrored) {
    const auto [fullW, fullH] = drawnSize(sprite, dst, source, tint);
    const bool tinted = tints(tint);
    SDL_Texture* texture = tinted ? tintedFor(sprite, fullW, fullH, tint) : textureFor(sprite, fullW, fullH);
    if (!texture)
        return;
    if (tinted)
        tint = Color::white();
    SDL_Rect src;
    if (sprite.source() == Sprite::Source::bitmap) {
        const RectI r = sprite.rect();
        src = {r.x + static_cast<int>(source.x * r.w), r.y + static_cast<int>(source.y * r.h),
               std::max(1, static_cast<int>(std::lround(source.w * r.w))),
               std::max(1, static_cast<int>(std::lround(source.h * r.h)))};
    } else {
        const auto [tw, th] = pictureSize(texture);
        src = {static_cast<int>(source.x * tw), static_cast<int>(source.y * th),
               std::max(1, static_cast<int>(std::lround(source.w * tw))),
               std::max(1, static_cast<int>(std::lround(source.h * th)))};
    }
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // Off screen a raster up to a pixel larger than its destination is drawn at its own size, up to a pixel
    // past it: a plain copy of the kept pixels, where squeezing it would drop a column (and cost SDL's
    // software renderer a scaled copy through a temporary picture the size of the destination).
    if (offScreen_ && sprite.source() == Sprite::Source::svg) {
        const auto w = static_cast<float>(src.w), h = static_cast<float>(src.h);
        if (w > d.w && w <= d.w + 1)
            d.w = w;
        if (h > d.h && h <= d.h + 1)
            d.h = h;
    }
    // A texture of kept rows is drawn strip by strip, or where that is no plain copy, from its whole
    // picture made for the draw.
    SDL_Texture* whole = nullptr;
    if (const auto rows = rowMaps_.find(texture); rows != rowMaps_.end()) {
        const auto map = rows->second;
        SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
        SDL_SetTextureAlphaMod(texture, toByte(tint.a));
        if (drawStrips(texture, *map, src, d, degrees, mirrored))
            return;
        whole = texture = wholePicture(texture, *map);
        if (!texture)
            return;
    }
    SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(texture, toByte(tint.a));
    const SDL_RendererFlip flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (degrees == 0 && !mirrored)
        SDL_RenderCopyF(renderer_, texture, &src, &d);
    else if (degrees == 0)
        SDL_RenderCopyExF(renderer_, texture, &src, &d, 0, nullptr, flip);
    else {
        // Turned pixels fall between the texture's: sample them smoothly, or the edges come out jagged.
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(texture, &mode);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_RenderCopyExF(renderer_, texture, &src, &d, degrees, nullptr, flip);
        SDL_SetTextureScaleMode(texture, mode);
    }
    if (whole)
        SDL_DestroyTexture(whole);
}

// Draws what is queued first, so the pixels include it. The caller supplies the picture, which
// must be exactly the size of the rectangle; SDL converts to its format, and false means it must
// not be used.
bool SdlRenderer::readPixels(const RectI& rect, Image& into) {
    flush();
    if (!into.wellFormed() || into.empty() || into.width != rect.w || into.height != rect.h) {
        Log::info("Cannot read back pixels: the picture is not " + std::to_string(rect.w) + " x " +
                  std::to_string(rect.h));
        return false;
    }
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    if (SDL_RenderReadPixels(renderer_, &r, sdlFormat(into.format), into.pixels.data(), into.stride()) != 0) {
        Log::info(std::string("Cannot read back pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderer::present() {
    flush();
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::stopBackgroundWork() {
    dropQueuedAhead();
    if (rasterCache_)
        rasterCache_->stop();
}

void SdlRenderer::backgroundWorkAlone() {
    if (rasterCache_)
        rasterCache_->writeOnMoreThreads();
}

void SdlRenderer::finishBackgroundWork() {
    if (!rasterCache_)
        return;
    rasterCache_->finishWrites();
    // With the writes finished, textures whose destruction was put off can go now instead of at
    // the next flush.
    destroyWritten();
}

}  // namespace platform::sdl
