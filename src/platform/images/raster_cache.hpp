#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/images/image.hpp"

namespace platform {

/// One kept raster's file, read whole and its header checked; its pixels are inflated when asked, so they
/// can go straight to where they are needed.
class RasterFile {
  public:
    using Key = std::array<std::uint8_t, 16>;
    /// nullopt when `bytes` are not a whole raster file of this key and format by their header, of the
    /// size asked, smaller (the rasteriser keeps a picture's proportions) or a pixel larger (it rounds).
    static std::optional<RasterFile> parse(std::string bytes, const Key& key, int width, int height,
                                           PixelFormat format);
    /// Inflates the pixels into rows `pitch` bytes apart, bands in parallel; false when a band is damaged
    /// (the rows are then undefined).
    bool inflateInto(std::uint8_t* pixels, std::size_t pitch) const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Band {
        std::size_t firstRow, rows, offset, size;
        std::uint32_t adler;
    };
    std::string bytes_;
    std::vector<Band> bands_;
    int width_ = 0, height_ = 0;
    std::size_t rowBytes_ = 0;
};

/// Rasterised pictures kept on disk between runs, so a later start reads a picture back instead of
/// rasterising it again: a start's largest cost. A file is named for a 128-bit hash of everything its
/// pixels depend on (the picture's bytes, the size asked and pixel format, what made it, and this file
/// form's version), so a changed picture or a new rasteriser never gets old pixels; the header holds the
/// raster's own size, which may be smaller than asked. Files are written by a job on the shared worker
/// pool behind the frames, each replaced whole; a damaged, cut short or foreign one is passed over (the
/// caller rasterises and stores again). As the way out begins, what is queued goes on being written in
/// the time the way out takes anyway: one file after another while the saves run (more threads then held
/// up the saves' own work on the pool), on several once they are done and the sound device is closing;
/// once the cache goes, the rest is dropped and a file being written stops at its next band. The folder is
/// made when first written and looked through once a run, by the first write: past the budget the files
/// read least recently go first, and files unread for kMaxAge go anyway. Only files named as the cache
/// names them are ever removed; a raster whose name is taken by something else, or that would leave the
/// disk less than a margin free, is not kept. A folder that cannot be written, or a pool without threads
/// to write on, just means nothing is kept.
class RasterCache {
  public:
    using Key = RasterFile::Key;
    /// Raises with every change to the file form, so old files are never read as new ones.
    static constexpr std::uint32_t kFileVersion = 2;
    /// Every screen and room of the game at two screen sizes takes a few MB deflated (the splash at
    /// 1920 x 1440: 0.3 MB of 11 MB raw); 32 MB keeps them all with room to spare and stays small beside
    /// a phone's storage.
    static constexpr std::uint64_t kBudgetBytes = 32u << 20;
    /// Rasters of old art or of a screen size no longer used go after a month unread.
    static constexpr std::chrono::hours kMaxAge{24 * 30};
    /// Free space a write leaves on the disk at least: a cache never takes the last of it.
    static constexpr std::uint64_t kDiskMarginBytes = 256u << 20;
    /// Raw pixels waiting to be written at most; rasters past it are not kept this time.
    static constexpr std::size_t kMaxQueuedBytes = 64u << 20;

    /// `producer` names what makes the pixels (the rasteriser, its version and settings).
    RasterCache(std::filesystem::path folder, std::string producer, std::uint64_t budgetBytes = kBudgetBytes,
                std::uint64_t diskMarginBytes = kDiskMarginBytes);
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    Key key(std::string_view picture, int width, int height, PixelFormat format) const;
    /// Any thread. The kept raster asked at `width` x `height` (its own size may differ), or nullopt
    /// when there is none or its file is damaged or not for this key. Marks the file as just used.
    std::optional<Image> load(const Key& key, int width, int height, PixelFormat format) const;
    /// The same, its pixels not inflated yet.
    std::optional<RasterFile> open(const Key& key, int width, int height, PixelFormat format) const;
    /// Any thread. Queues tightly packed `pixels` (4 bytes a pixel) to be written; `release` is called,
    /// on any thread, once they are no longer read (at once when they are not queued).
    void store(const Key& key, int width, int height, PixelFormat format, const std::uint8_t* pixels,
               std::function<void()> release);
    /// The same for pixels that are not one block (a picture kept as its distinct rows): `row(y)` gives
    /// row y until `release` is called.
    using Rows = std::function<const std::uint8_t*(int y)>;
    void store(const Key& key, int width, int height, PixelFormat format, Rows row,
               std::function<void()> release);
    /// Waits until everything queued is written or dropped.
    void finishWrites();
    /// The process is leaving: what is stored from now on is dropped, and what is queued is written
    /// without waiting for holds, until the destructor drops the rest (a file being written stops at its
    /// next band) and waits for that band. Asked as the way out begins, so the writes use its time.
    void stop();
    /// Once leaving, when the rest of the way out needs no more of the pool (the saves are done): what is
    /// queued is written by up to kWritersAtExit jobs at once in the time left.
    void writeOnMoreThreads();
    static constexpr std::size_t kWritersAtExit = 4;
    /// While one lives (any thread; they nest), no band is deflated: the pictures of a frame being made
    /// come first. Deflating beside them slowed a room's first frame on a first launch by a tenth.
    class Hold {
      public:
        explicit Hold(RasterCache* cache);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        RasterCache* cache_;
    };
    /// Runs on the writer, under the cache's lock, each time it stops for a hold (tests wait on it). Set
    /// before the first store.
    void onHeldBack(std::function<void()> heldBack) { heldBack_ = std::move(heldBack); }
    /// Why files cannot be written, once, the first time it is asked after they could not.
    std::optional<std::string> takeFailure();
    std::filesystem::path fileFor(const Key& key) const;

  private:
    struct Pending {
        Key key;
        int width, height;
        PixelFormat format;
        Rows row;
        std::function<void()> release;
    };
    void drain();
    void write(const Pending& pending);
    // Waits while writes are held; the lock is held.
    void waitUnlessHeld(std::unique_lock<std::mutex>& lock);
    // The folder's files as the cache names them: their bytes and time of last use (under books_).
    struct Entry {
        std::uint64_t size;
        std::filesystem::file_time_type used;
        std::uint64_t written = 0;  // this run's order of writes: files of one clock tick go oldest first
    };
    void lookThroughFolder();
    void keepWithinBudget();
    bool leavesDiskMargin(std::uint64_t bytes) const;
    void fail(std::string why);

    std::filesystem::path folder_;
    std::string producer_;
    std::uint64_t budget_;
    std::uint64_t diskMargin_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::condition_variable resumed_;  // the last hold let go, or stopping
    int holds_ = 0;
    std::function<void()> heldBack_;
    std::deque<Pending> queue_;
    std::size_t queuedBytes_ = 0;
    std::size_t drainers_ = 0;  // pool jobs writing the queue
    bool leaving_ = false;      // the way out has begun: nothing more is queued or held back
    bool stopping_ = false;     // the cache goes: nothing more is written
    std::optional<std::string> failure_;
    bool failureTaken_ = false;
    std::atomic<bool> off_{false};
    bool linked_ = false;  // a link stood in the folder's place at the start: nothing there is read either
    // The writers': the cache's files, once looked through, and their bytes.
    std::mutex books_;
    std::optional<std::map<std::string, Entry>> files_;
    std::uint64_t total_ = 0;
    std::uint64_t writes_ = 0;
    std::vector<std::future<void>> drains_;  // pool jobs that use this object
};

/// The file form of one raster, apart so damaged files can be tested and fuzzed: a header (magic,
/// version, size, pixel format, key, and each band's rows, deflated length and Adler-32) with its CRC-32,
/// then each band of rows as a raw deflate stream of its own, so bands inflate in parallel.
/// `goOn` is asked before each band is deflated; once it says no, nothing more is deflated and the
/// result is empty.
std::vector<std::uint8_t> encodeRasterFile(const RasterCache::Key& key, int width, int height,
                                           PixelFormat format, const std::uint8_t* pixels,
                                           const std::function<bool()>& goOn = {});
/// The same, row y of the pixels given by `row(y)`.
std::vector<std::uint8_t> encodeRasterFile(const RasterCache::Key& key, int width, int height,
                                           PixelFormat format, const RasterCache::Rows& row,
                                           const std::function<bool()>& goOn = {});
/// Fills `into` (already the expected size and format) from `file`; false, leaving it undefined, when the
/// file is not a whole, undamaged raster of that key, size and format.
bool decodeRasterFile(std::span<const std::uint8_t> file, const RasterCache::Key& key, Image& into);

}  // namespace platform
