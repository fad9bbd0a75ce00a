#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/images/raster_cache.hpp"
#include "platform/images/row_runs.hpp"
#include "platform/render/renderer.hpp"

namespace platform::sdl {

/// The renderer over SDL_Renderer: accelerated in a window, SDL's software renderer headless. SVG sprites
/// are rasterised (platform/images/svg_raster.hpp) at the pixel size they are drawn at and kept as textures
/// (least recently used dropped first), each raster held once: as its texture, which the software renderer
/// also reads to make tinted copies. Drawing is recorded and carried out when the frame is read back or shown, or
/// the target changes: the SVG pictures it needs that are not kept yet are rasterised then all at once, on
/// worker threads, so a frame waits for its largest new picture instead of for all of them one after the
/// other. The pictures enter the cache in drawing order, as if each had been rasterised when it was drawn.
/// Off screen (a capture, shrunk afterwards into a picture file) a picture kept at one pixel more or less
/// than asked is used instead of being rasterised again: a capture camera's pixel grid lies a fraction of
/// a pixel off the screen's, so whole-pixel edges come out one pixel apart. Off screen a raster up to a
/// pixel larger than its destination is drawn at its own size; a smaller one is stretched.
/// With keepRasters, rasters are also kept on disk and read back on later runs instead of rasterised.
/// The software renderer keeps a large raster whose rows repeat as its distinct rows (RowRuns), drawn strip
/// by strip: a room's wall, floor and ceiling bands are most of a room's memory otherwise.
class SdlRenderer : public Renderer {
  public:
    /// Takes over `renderer` (destroyed with this object).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    RectI outputSize() const override;
    void setTarget(RenderTarget* target) override;
    std::unique_ptr<RenderTarget> createTarget(int width, int height) override;
    void setClip(std::optional<RectI> clip) override;
    void clear(Color color) override;
    void fillRect(const Rect& rect, Color color) override;
    void drawSprite(const Sprite& sprite, const Rect& destination, const Rect& source, Color tint) override;
    void drawSpriteTurned(const Sprite& sprite, const Rect& destination, float degrees, bool mirrored,
                          Color tint) override;
    /// Queues the SVG raster for a screen draw to be made on the worker pool, by at most half its
    /// threads, so the frames' own pictures still find threads free. Nothing while the texture cache is
    /// full: what it would bring in would go again at once.
    void prepareSprite(const Sprite& sprite, const Rect& destination, const Rect& source) override;
    /// Brings the rasters made ahead into the texture cache as textures (this thread's share of the work),
    /// as kept least recently, so they never push out what was drawn; how long each takes is judged by
    /// the pixels and what earlier ones cost. A draw that needs one first takes it itself, waiting for it
    /// when it is being made.
    bool takePrepared(double seconds) override;
    /// Called on a worker thread each time a raster made ahead is ready (a waiting loop wakes for it).
    /// Set before anything is prepared.
    void onPrepared(std::function<void()> ready) { onPrepared_ = std::move(ready); }
    /// SVG rasters made so far, rasterised or read back from the disk, for drawing or ahead.
    std::uint64_t rastersMade() const { return rastersMade_; }
    using Renderer::readPixels;
    bool readPixels(const RectI& rect, Image& into) override;
    void present() override;
    void finishBackgroundWork() override;
    void stopBackgroundWork() override;
    void backgroundWorkAlone() override;

    /// After the graphics device was lost and made again (Android takes an app's GL context back): the
    /// textures are gone, so the cache forgets them and each is made again when its picture is next drawn.
    void forgetTextures();
    /// Keeps rasterised pictures in `folder` (made when first written) for later runs.
    void keepRasters(const std::filesystem::path& folder);
    /// What the kept rasters' keys name as their maker: the rasteriser's version and this build.
    static std::string rasterProducer();
    /// The disk cache, when rasters are kept.
    RasterCache* rasterCache() const { return rasterCache_.get(); }
    SDL_Renderer* native() const { return renderer_; }
    /// The sprites of the kept textures, most recently drawn first (0 for a fill): the cache's order.
    std::vector<std::uint64_t> cacheOrder() const;
    /// Rasterised SVGs kept at most.
    static constexpr std::size_t kTextureBudget = 512;
    /// Pool jobs that rasterise a frame's new pictures while the main thread uploads them.
    static constexpr int kRasterThreads = 4;

  private:
    static constexpr std::uint32_t kUntinted = 0xFFFFFFFFu;
    struct Key {
        std::uint64_t sprite;  // 0: a plain fill
        int width, height;
        std::uint32_t tint;  // RGBA bytes the pixels were multiplied by
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        // Mixed in 64 bits, as a size_t of 32 (32-bit ARM, x86) cannot be shifted by 32, and folded by
        // hand: a 32-bit std::hash may keep only the lower half, and the tint sits in the upper one.
        std::size_t operator()(const Key& k) const {
            const std::uint64_t mixed = k.sprite ^ (std::uint64_t{k.tint} << 32) ^
                                        (std::uint64_t{static_cast<std::uint32_t>(k.width)} << 20) ^
                                        static_cast<std::uint32_t>(k.height);
            return std::hash<std::uint64_t>()(mixed ^ (mixed >> 32));
        }
    };
    // A rasterised picture: a surface of its own, one over pixels read back from the disk, or (software
    // renderer) a kept file whose pixels are inflated straight into their texture.
    struct Raster {
        SDL_Surface* surface = nullptr;
        std::unique_ptr<Image> readBack;  // owns the surface's pixels when read back or rasterised
        std::optional<RasterFile> file;
        std::optional<RowRuns> runs;  // in place of the surface, for a large one whose rows repeat
        RasterCache::Key key{};
        bool fresh = false;  // rasterised now, so worth keeping on disk
    };
    struct Cached {
        SDL_Texture* texture;
        std::list<Key>::iterator use;
    };
    // One recorded drawing call.
    struct Command {
        enum class Kind { clip, clear, fill, sprite } kind;
        std::optional<RectI> clip;
        Color color;  // the clear or fill colour, the sprite's tint
        Rect destination, source;
        std::shared_ptr<const Sprite> sprite;
        float degrees = 0;      // clockwise about the destination's centre
        bool mirrored = false;  // left to right, before turning
    };

    // Rasterises the recorded SVG pictures that are not kept, then carries out the recorded calls.
    void flush();
    void prepareRasters();
    void execute(const Command& command);
    void drawNow(const Sprite& sprite, const Rect& destination, const Rect& source, Color tint, float degrees,
                 bool mirrored);
    void fillNow(const Rect& rect, Color color);
    bool tints(Color tint) const;
    // The size of the raster a draw uses: its own, or off screen the size of one kept within a pixel.
    std::pair<int, int> drawnSize(const Sprite& sprite, const Rect& destination, const Rect& source,
                                  Color tint) const;
    SDL_Texture* textureFor(const Sprite& sprite, int width, int height);
    // SDL's software renderer blends tinted copies and translucent fills pixel by pixel, far slower than
    // plain copies: it draws copies with the tint already in their pixels instead.
    SDL_Texture* tintedFor(const Sprite& sprite, int width, int height, Color tint);
    SDL_Texture* fillFor(int width, int height, Color color);
    SDL_Texture* find(const Key& key);
    SDL_Texture* remember(const Key& key, SDL_Surface* surface, bool lockable);
    SDL_Texture* remember(const Key& key, SDL_Texture* texture);
    SDL_Texture* upload(SDL_Surface* surface, bool lockable);
    // Any thread.
    Raster rasterFor(const std::string& svg, int width, int height) const;
    // Any thread, software renderer: a large raster read back or rasterised becomes its distinct rows
    // where its rows repeat enough.
    void keepAsRuns(Raster& raster) const;
    // Main thread: the raster's texture. A kept file whose pixels turn out damaged is rasterised now.
    SDL_Texture* uploadRaster(Raster& raster, const std::string& svg, int width, int height);
    // Hands a fresh raster to the disk cache, which frees it once written (with the software renderer it is
    // written from `texture`, and the raster freed now); frees any other.
    void letGo(Raster& raster, SDL_Texture* texture);
    // Destroys `texture` now, or once the disk cache no longer reads its pixels.
    void destroy(SDL_Texture* texture);
    void destroyTexture(SDL_Texture* texture);
    // The size of the picture a texture shows: its own, or the whole picture of a texture of kept rows.
    std::pair<int, int> pictureSize(SDL_Texture* texture) const;
    // Draws a texture of kept rows as the plain copy `src` to `dst` would be, strip by strip; false when
    // the draw is not a plain copy (turned, mirrored, scaled).
    bool drawStrips(SDL_Texture* texture, const std::vector<int>& rows, const SDL_Rect& src,
                    const SDL_FRect& dst, float degrees, bool mirrored);
    // A texture of the whole picture a texture of kept rows shows, for a draw that is not a plain copy.
    SDL_Texture* wholePicture(SDL_Texture* texture, const std::vector<int>& rows);
    // Destroys the textures left to the disk cache that it has finished with.
    void destroyWritten();

    // A raster made ahead of its first draw (sdl_made_ahead.cpp).
    struct Ahead {
        Key key;
        std::shared_ptr<const Sprite> sprite;
        Raster raster;
        enum class State { queued, making, made } state = State::queued;
        std::exception_ptr error = nullptr;  // made without a raster: why, for the one that takes it
    };
    // A pool job: makes the queued rasters, nearest first, until none is left.
    void makeAhead();
    // The texture of the raster made ahead for `key`, waited for while it is being made; nullptr when none
    // was asked for, or only queued (dropped: the caller makes it now) or it failed; an exception its
    // making threw (out of memory) is thrown here.
    SDL_Texture* takeAhead(const Key& key);
    // Whether the raster for `key` is being made or made ahead, so a frame's batch leaves it to its draw;
    // one only queued is dropped, the caller making it now.
    bool madeAhead(const Key& key);
    // Drops what is queued to be made ahead, now and from now on; what is being made is left to finish.
    void dropQueuedAhead();
    // Drops what is queued and waits for what is being made: before the renderer and disk cache go.
    void stopMakingAhead();

    SDL_Renderer* renderer_;
    std::unique_ptr<RasterCache> rasterCache_;
    bool software_ = false;
    bool offScreen_ = false;  // drawing into a render target
    std::unordered_map<Key, Cached, KeyHash> textures_;
    std::list<Key> uses_;  // most recent first
    std::vector<Command> commands_;
    // Rasters made for the recorded calls, uploaded, waiting to enter the cache when their call is carried
    // out.
    std::unordered_map<Key, SDL_Texture*, KeyHash> prepared_;
    // Textures whose pixels the disk cache reads to write them: whether it has finished, and whether the
    // texture waits for that to be destroyed.
    struct BeingKept {
        std::shared_ptr<std::atomic<bool>> written;
        bool destroyed = false;
    };
    std::unordered_map<SDL_Texture*, BeingKept> beingKept_;
    // Textures of kept rows: which kept row each row of the picture shows.
    std::unordered_map<SDL_Texture*, std::shared_ptr<const std::vector<int>>> rowMaps_;
    // Rasters made ahead, in the order asked. The list and each one's state and raster are guarded by
    // the mutex; only this thread adds to or takes from the list.
    std::mutex aheadMutex_;
    std::condition_variable aheadMade_;
    std::deque<std::unique_ptr<Ahead>> ahead_;
    std::vector<std::future<void>> aheadJobs_;
    int aheadMakers_ = 0;
    bool stopping_ = false;
    std::function<void()> onPrepared_;
    double takeSecondsPerPixel_ = 4e-9;  // what bringing in a raster has cost so far; a guess at first
    mutable std::atomic<std::uint64_t> rastersMade_{0};
    // Held while a large raster is whole, before it is cut down to its kept rows: one at a time.
    mutable std::mutex largeRaster_;
};

}  // namespace platform::sdl
