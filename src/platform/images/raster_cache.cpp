/*
 * Keeps finished rasters on disk as deflated bands of rows, so that a later run can inflate a
 * picture instead of drawing it again. key() names a raster, open() and load() read and check its
 * file, and store() queues pixels that drain() deflates and writes on pool threads. A hold pauses
 * those writers between bands, and stop() or the destructor overrides holds. mutex_ guards the
 * queue, the counters and the flags; books_ guards the list of files and their total size. Where
 * both are needed, books_ is taken first. A failed write turns storing off, while reading goes on.
 */
#include "platform/images/raster_cache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/files/atomic_file.hpp"
#include "platform/files/resource_cache.hpp"
#include "platform/images/deflate_bands.hpp"
#include "platform/math/hash128.hpp"
#include "platform/threads/parallel_rows.hpp"
#include "platform/threads/worker_pool.hpp"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'D', 'H', 'R', 'A', 'S', 'T', 'E', 'R'};
// magic, version, width, height, format, key, band count
constexpr std::size_t kFixedHeader = 8 + 4 * 4 + std::tuple_size_v<RasterFile::Key> + 4;
// The count is the last field of the fixed part: with a 16-byte key the header is 8 + 16 + 16 + 4
// = 44 bytes and the count sits at 40.
constexpr std::size_t kBandCountAt = kFixedHeader - 4;
constexpr std::string_view kSuffix = ".raster";
// Files of the first form were named for a 256-bit key: still the cache's own, to be removed.
constexpr std::size_t kFormerNameDigits = 64;
constexpr std::size_t kBandEntry = 3 * 4;  // rows, deflated bytes, Adler-32
// Bands of at least this much raw data; at most as many as the row workers can take.
constexpr std::size_t kBandRawBytes = 256u << 10;
// A bound for the reader, checked before the count is used as a size; encodeRasterFile itself
// makes at most 8 bands.
constexpr std::uint32_t kMaxBands = 64;
// The rasteriser keeps a picture's proportions and rounds the side it fits to up: a raster comes out
// smaller than asked, or up to a pixel larger (a strip asked at 640 x 7 comes back 641 x 7).
constexpr std::uint32_t kRoundedUp = 1;

// Little-endian whatever the machine, so 0x0102 is stored as 02 01 00 00. getU32 is its inverse.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Needs four readable bytes at `p`; parse() checks the file's length before it calls this.
std::uint32_t getU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

std::uint32_t crcOf(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

// The sides are widened before they are multiplied, so the product is not formed in int. Neither
// side may be negative.
std::size_t rawBytes(int width, int height, PixelFormat format) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
           static_cast<std::size_t>(bytesPerPixel(format));
}

// Whether `name` is one the cache gives its files: hex digits and the suffix.
bool isCacheName(const std::string& name) {
    if (!name.ends_with(kSuffix))
        return false;
    const std::size_t digits = name.size() - kSuffix.size();
    // With a 16-byte key that is 32 digits, or 64 for the former names. Only lower-case digits
    // count, as fileFor() writes them; a file that fails this test is neither counted nor removed.
    return (digits == 2 * std::tuple_size_v<RasterFile::Key> || digits == kFormerNameDigits) &&
           std::all_of(name.begin(), name.begin() + static_cast<long>(digits),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// For pixels packed without padding: row y starts y * rowBytes after `pixels`.
std::vector<std::uint8_t> encodeRasterFile(const RasterCache::Key& key, int width, int height,
                                           PixelFormat format, const std::uint8_t* pixels,
                                           const std::function<bool()>& goOn) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel(format));
    return encodeRasterFile(
        key, width, height, format, [&](int y) { return pixels + static_cast<std::size_t>(y) * rowBytes; },
        goOn);
}

// Gives the header, the band table, a CRC of both, then the deflated bands one after another. The
// result is empty when `goOn` says stop or a band fails to deflate. `height` must be at least 1,
// since the band count is clamped between 1 and a bound taken from it.
std::vector<std::uint8_t> encodeRasterFile(const RasterCache::Key& key, int width, int height,
                                           PixelFormat format, const RasterCache::Rows& row,
                                           const std::function<bool()>& goOn) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel(format));
    // A 1024 x 1024 picture of 4 bytes a pixel has 4 MiB, which would make 16 bands and is held to
    // 8 of 128 rows. A small picture gets one band.
    const int bandCount = static_cast<int>(std::clamp<std::size_t>(
        rawBytes(width, height, format) / kBandRawBytes, 1, std::min<std::size_t>(height, 8)));
    std::vector<int> firstRows(static_cast<std::size_t>(bandCount) + 1);
    // Spreads the remainder over the bands: 10 rows in 4 bands start at 0, 2, 5 and 7, and the
    // last entry is 10. As there are no more bands than rows, no band is empty, which parse()
    // would refuse.
    for (int b = 0; b <= bandCount; ++b) firstRows[static_cast<std::size_t>(b)] = height * b / bandCount;
    // The band table comes before the bands in the file and holds their sizes and checksums, so
    // the deflated bytes wait here until the last band is done.
    struct Deflated {
        std::vector<std::uint8_t> bytes;
        std::uint32_t adler = 1;
    };
    std::vector<Deflated> deflated(static_cast<std::size_t>(bandCount));
    // One deflate state and one band buffer for every band: a buffer per band (each the size of its raw
    // rows until deflated) held as much memory as the raster itself.
    Deflater deflater;
    DeflatedBand band;
    for (std::size_t i = 0; i < deflated.size(); ++i) {
        // Asked before each band, so stopping takes at most one band's work. The call may also
        // block, which is how write() pauses for a hold.
        if (goOn && !goOn())
            return {};
        // The `false` ends each band as a stream of its own, where the PNG encoder passes true for
        // bands that another one follows. inflateInto() depends on this to inflate bands
        // separately and in any order.
        deflater.deflateRows(firstRows[i], firstRows[i + 1], rowBytes, false, row, band);
        if (!band.ok)
            return {};
        // Copied out, because the next round deflates into the same `band`.
        deflated[i] = {{band.bytes.begin(), band.bytes.end()}, band.adler};
    }
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    putU32(out, RasterCache::kFileVersion);
    putU32(out, static_cast<std::uint32_t>(width));
    putU32(out, static_cast<std::uint32_t>(height));
    putU32(out, static_cast<std::uint32_t>(format));
    out.insert(out.end(), key.begin(), key.end());
    putU32(out, static_cast<std::uint32_t>(bandCount));
    for (std::size_t i = 0; i < deflated.size(); ++i) {
        putU32(out, static_cast<std::uint32_t>(firstRows[i + 1] - firstRows[i]));
        putU32(out, static_cast<std::uint32_t>(deflated[i].bytes.size()));
        putU32(out, deflated[i].adler);
    }
    // Covers the header and the band table. The deflated bytes are covered by each band's Adler-32
    // instead, which is checked when they are inflated.
    putU32(out, crcOf(out));
    for (const Deflated& d : deflated) out.insert(out.end(), d.bytes.begin(), d.bytes.end());
    return out;
}

// Checks the header and the band table and takes over the bytes, without inflating anything.
// Damaged pixel data therefore passes here and shows up in inflateInto(). `width` and `height` are
// the size asked for; the raster that comes back carries its own.
std::optional<RasterFile> RasterFile::parse(std::string bytes, const Key& key, int width, int height,
                                            PixelFormat format) {
    // The length is checked first, since the fixed fields and the CRC of the smallest file are
    // read without further tests.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        bytes.size() < kFixedHeader + 4)
        return std::nullopt;
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    const std::uint8_t* p = file.data();
    const std::uint32_t ownWidth = getU32(p + 12), ownHeight = getU32(p + 16);
    // Asked for 640 x 7, this takes a file of up to 641 x 8 and any smaller size but zero. The key
    // in the header must match too, so a file renamed to another key is refused.
    if (!std::equal(kMagic.begin(), kMagic.end(), p) || getU32(p + 8) != RasterCache::kFileVersion ||
        ownWidth == 0 || ownWidth > static_cast<std::uint32_t>(width) + kRoundedUp ||
        ownWidth > static_cast<std::uint32_t>(kMaxImageSide) || ownHeight == 0 ||
        ownHeight > static_cast<std::uint32_t>(height) + kRoundedUp ||
        ownHeight > static_cast<std::uint32_t>(kMaxImageSide) ||
        getU32(p + 20) != static_cast<std::uint32_t>(format) || !std::equal(key.begin(), key.end(), p + 24))
        return std::nullopt;
    // From here on the two names mean the file's own size, which the row count and rowBytes_ must
    // follow.
    width = static_cast<int>(ownWidth);
    height = static_cast<int>(ownHeight);
    const std::uint32_t bandCount = getU32(p + kBandCountAt);
    // Bounds the count before the table's length is worked out from it. More bands than rows would
    // mean an empty band.
    if (bandCount == 0 || bandCount > kMaxBands || bandCount > ownHeight)
        return std::nullopt;
    const std::size_t header = kFixedHeader + bandCount * kBandEntry;
    // The length is compared first, so that neither the table nor its CRC is read past the end.
    if (file.size() < header + 4 || getU32(p + header) != crcOf(file.first(header)))
        return std::nullopt;
    RasterFile raster;
    raster.bands_.resize(bandCount);
    std::size_t row = 0, offset = header + 4;
    for (std::uint32_t b = 0; b < bandCount; ++b) {
        const std::uint8_t* entry = p + kFixedHeader + b * kBandEntry;
        Band& band = raster.bands_[b];
        band = {row, getU32(entry), offset, getU32(entry + 4), getU32(entry + 8)};
        // Compared with what is left rather than by adding up, so a huge value cannot wrap around.
        // The subtractions stay at zero or above because `row` and `offset` grow only by amounts
        // that passed this test.
        if (band.rows == 0 || band.size == 0 || band.rows > static_cast<std::size_t>(height) - row ||
            band.size > file.size() - offset)
            return std::nullopt;
        row += band.rows;
        offset += band.size;
    }
    // The bands must fill the picture and the file exactly. load() inflates into uninitialised
    // memory, so a missing row would show whatever was there.
    if (row != static_cast<std::size_t>(height) || offset != file.size())
        return std::nullopt;
    // Moved last, since `file` and `p` look into `bytes`. Bands hold offsets, not pointers, and so
    // stay right after the move.
    raster.bytes_ = std::move(bytes);
    raster.width_ = width;
    raster.height_ = height;
    raster.rowBytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel(format));
    return raster;
}

// `pixels` must have room for height_ rows that start `pitch` bytes apart, with `pitch` no less
// than rowBytes_. On false some rows may already be overwritten, so the caller has to discard the
// picture.
bool RasterFile::inflateInto(std::uint8_t* pixels, std::size_t pitch) const {
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes_.data()),
                                             bytes_.size());
    // Shared by the workers: once one band fails, the others stop before their next band.
    std::atomic<bool> whole{true};
    // What is shared out here is bands, not pixel rows; the pixel count tells how much work there
    // is. Each band writes its own rows, so the workers need no lock between them.
    forRows(static_cast<int>(bands_.size()),
            static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), [&](int begin, int end) {
                for (int b = begin; b < end && whole; ++b) {
                    const Band& band = bands_[static_cast<std::size_t>(b)];
                    const std::span<const std::uint8_t> in = file.subspan(band.offset, band.size);
                    std::uint8_t* first = pixels + band.firstRow * pitch;
                    bool ok = false;
                    // Packed rows can be inflated straight into their place, which saves the
                    // buffer and the copy.
                    if (pitch == rowBytes_) {
                        const std::span<std::uint8_t> out(first, band.rows * rowBytes_);
                        ok = inflateExactly(in, out) && adler32Of(out) == band.adler;
                    } else {
                        // Rows apart: through one band's worth of packed rows.
                        std::vector<std::uint8_t> packed(band.rows * rowBytes_);
                        ok = inflateExactly(in, packed) && adler32Of(packed) == band.adler;
                        for (std::size_t r = 0; ok && r < band.rows; ++r)
                            std::memcpy(first + r * pitch, packed.data() + r * rowBytes_, rowBytes_);
                    }
                    if (!ok)
                        whole = false;
                }
            });
    return whole;
}

// `into` sets the size and the format. parse() lets through a raster of a slightly different size,
// so the exact size is compared afterwards; a smaller one would not fill the picture.
bool decodeRasterFile(std::span<const std::uint8_t> file, const RasterCache::Key& key, Image& into) {
    if (!into.wellFormed() || into.empty())
        return false;
    const auto raster =
        RasterFile::parse(std::string(reinterpret_cast<const char*>(file.data()), file.size()), key,
                          into.width, into.height, into.format);
    return raster && raster->width() == into.width && raster->height() == into.height &&
           raster->inflateInto(into.pixels.data(), static_cast<std::size_t>(into.stride()));
}

RasterCache::RasterCache(std::filesystem::path folder, std::string producer, std::uint64_t budgetBytes,
                         std::uint64_t diskMarginBytes)
    : folder_(std::move(folder)),
      producer_(std::move(producer)),
      budget_(budgetBytes),
      diskMargin_(diskMarginBytes) {
    // A link in the folder's place leads elsewhere: nothing is read, marked or removed there.
    std::error_code ec;
    // symlink_status() looks at the link itself instead of following it. The answer is kept for
    // the cache's life: linked_ turns open() away, and fail() makes store() refuse.
    linked_ = std::filesystem::is_symlink(std::filesystem::symlink_status(folder_, ec));
    if (linked_)
        fail(folder_.string() + " is a link, not a folder of the game's own");
}

RasterCache::~RasterCache() {
    {
        std::lock_guard lock(mutex_);
        // leaving_ frees writers from any hold, and stopping_ makes them drop what is queued
        // instead of writing it. Their release calls still run.
        leaving_ = stopping_ = true;
    }
    resumed_.notify_all();
    // The drains use `this`, so the members must outlive them.
    for (auto& drain : drains_) drain.wait();
}

// Takes no more rasters and overrides holds, but what is queued is still written, unlike in the
// destructor. It does not wait; finishWrites() does.
void RasterCache::stop() {
    {
        std::lock_guard lock(mutex_);
        leaving_ = true;
    }
    resumed_.notify_all();
}

// Does nothing before stop(): during play one writer at a time is enough, and more would compete
// with the frames for the pool.
void RasterCache::writeOnMoreThreads() {
    std::size_t helpers = 0;
    {
        std::lock_guard lock(mutex_);
        if (!leaving_)
            return;
        // Never more than the pool has threads: a pool without any would write them all right here.
        const auto workers = static_cast<std::size_t>(std::max(0, WorkerPool::shared().workers()));
        const std::size_t wanted = std::min({kWritersAtExit, queue_.size(), workers});
        helpers = wanted > drainers_ ? wanted - drainers_ : 0;
        // Counted before the helpers start, so that a finishWrites() called meanwhile already
        // waits for them.
        drainers_ += helpers;
    }
    for (std::size_t i = 0; i < helpers; ++i) {
        // Called without mutex_, which drain() locks first thing.
        auto drained = WorkerPool::shared().run([this] { drain(); });
        std::lock_guard lock(mutex_);
        drains_.push_back(std::move(drained));
    }
}

// Hashes the picture together with what else shapes its raster. A new file version, producer, size
// or format gives a new name, so older files are no longer found and go by age or budget.
RasterCache::Key RasterCache::key(std::string_view picture, int width, int height, PixelFormat format) const {
    std::vector<std::uint8_t> fields;
    putU32(fields, kFileVersion);
    // The length keeps the producer's text apart from the fields behind it, so two different sets
    // of fields cannot run together into the same bytes.
    putU32(fields, static_cast<std::uint32_t>(producer_.size()));
    fields.insert(fields.end(), producer_.begin(), producer_.end());
    putU32(fields, static_cast<std::uint32_t>(width));
    putU32(fields, static_cast<std::uint32_t>(height));
    putU32(fields, static_cast<std::uint32_t>(format));
    const Hash128 h =
        hash128(picture, hash128({reinterpret_cast<const char*>(fields.data()), fields.size()}));
    Key key{};
    // Shifts fix the byte order, low half first, so the same hash gives the same file name on any
    // machine.
    for (int i = 0; i < 8; ++i) {
        key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h.low >> (8 * i));
        key[static_cast<std::size_t>(i) + 8] = static_cast<std::uint8_t>(h.high >> (8 * i));
    }
    return key;
}

// Two lower-case digits a byte, so 0x0f becomes 0f. isCacheName() must accept what this makes, or
// the files would never be counted or removed.
std::filesystem::path RasterCache::fileFor(const Key& key) const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    for (const std::uint8_t b : key) {
        name += kHex[b >> 4];
        name += kHex[b & 15];
    }
    return folder_ / (name + std::string(kSuffix));
}

std::optional<RasterFile> RasterCache::open(const Key& key, int width, int height, PixelFormat format) const {
    if (linked_ || key == Key{} || width <= 0 || height <= 0 || width > kMaxImageSide ||
        height > kMaxImageSide)
        return std::nullopt;
    const std::filesystem::path path = fileFor(key);
    // Deflating never grows our pictures by more than a small fraction.
    const std::size_t raw = rawBytes(width + 1, height + 1, format);
    // The limit allows for one more pixel each way, as parse() does. For 640 x 7 at 4 bytes a
    // pixel, raw is 641 * 8 * 4 = 20512 and the limit 20512 + 2564 + 4096 = 27172 bytes.
    auto bytes = readFile(path, raw + raw / 8 + 4096);
    if (!bytes)
        return std::nullopt;
    auto raster = RasterFile::parse(std::move(*bytes), key, width, height, format);
    // The time of last use, which the budget goes by.
    if (raster)
        ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    return raster;
}

// The image has the raster's own size, which can differ from the one asked for. Damage in a band
// gives nullopt, like a missing file.
std::optional<Image> RasterCache::load(const Key& key, int width, int height, PixelFormat format) const {
    const auto raster = open(key, width, height, format);
    if (!raster)
        return std::nullopt;
    Image image = Image::uninitialised(raster->width(), raster->height(), format);
    if (!raster->inflateInto(image.pixels.data(), static_cast<std::size_t>(image.stride())))
        return std::nullopt;
    return image;
}

// The pixels are read later on a pool thread, so they must stay valid and unchanged until
// `release` is called.
void RasterCache::store(const Key& key, int width, int height, PixelFormat format, const std::uint8_t* pixels,
                        std::function<void()> release) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel(format));
    store(
        key, width, height, format,
        [pixels, rowBytes](int y) { return pixels + static_cast<std::size_t>(y) * rowBytes; },
        std::move(release));
}

// Queues one raster and starts a writer if none is running. `release` is called when the raster
// has been written, dropped or refused, so the caller can free the pixels there whatever came of
// it.
void RasterCache::store(const Key& key, int width, int height, PixelFormat format, Rows row,
                        std::function<void()> release) {
    const std::size_t bytes = rawBytes(width, height, format);
    // Written behind the frames or not at all: a pool without threads would write on the caller's thread,
    // which may hold the writes itself while it makes a frame.
    if (WorkerPool::shared().workers() == 0)
        fail("no thread to write them on");
    {
        std::lock_guard lock(mutex_);
        if (off_ || leaving_ || key == Key{} || queuedBytes_ + bytes > kMaxQueuedBytes) {
            // Refused work is released on the caller's thread with mutex_ held, so `release` must
            // not call back into methods that lock it.
            release();
            return;
        }
        queue_.push_back({key, width, height, format, std::move(row), std::move(release)});
        queuedBytes_ += bytes;
        // A running writer looks at the queue again under this same mutex before it leaves, so it
        // cannot miss the new entry.
        if (drainers_ > 0)
            return;
        ++drainers_;
    }
    auto drained = WorkerPool::shared().run([this] { drain(); });
    std::lock_guard lock(mutex_);
    // Futures of writers that have ended are dropped here; otherwise the list would grow by one
    // each time the queue ran dry and filled again.
    std::erase_if(drains_, [](const std::future<void>& d) {
        return d.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    drains_.push_back(std::move(drained));
}

// Holds are counted, so they may overlap. A null cache makes a hold that does nothing.
RasterCache::Hold::Hold(RasterCache* cache) : cache_(cache) {
    if (!cache_)
        return;
    std::lock_guard lock(cache_->mutex_);
    ++cache_->holds_;
}

RasterCache::Hold::~Hold() {
    if (!cache_)
        return;
    {
        std::lock_guard lock(cache_->mutex_);
        // Only the last hold to end wakes the writers.
        if (--cache_->holds_ > 0)
            return;
    }
    cache_->resumed_.notify_all();
}

// Called with mutex_ locked, and returns with it locked, but gives it up while waiting. heldBack_
// runs under the lock. The loop tests again after each wake-up, because a new hold may have begun
// by then.
void RasterCache::waitUnlessHeld(std::unique_lock<std::mutex>& lock) {
    while (holds_ > 0 && !leaving_) {
        if (heldBack_)
            heldBack_();
        resumed_.wait(lock);
    }
}

void RasterCache::finishWrites() {
    std::unique_lock lock(mutex_);
    // Waits for the writers rather than for an empty queue, since a raster already taken from the
    // queue may still be on its way to disk. While a hold lasts and stop() has not been called,
    // this waits for the hold too.
    idle_.wait(lock, [&] { return drainers_ == 0; });
}

// Gives the reason once, so that the caller can report it without repeating itself.
std::optional<std::string> RasterCache::takeFailure() {
    std::lock_guard lock(mutex_);
    if (!failure_ || failureTaken_)
        return std::nullopt;
    failureTaken_ = true;
    return failure_;
}

// Locks mutex_, so it must not be called with that held. The first reason is kept, as later
// failures tend to follow from it.
void RasterCache::fail(std::string why) {
    std::lock_guard lock(mutex_);
    off_ = true;
    if (!failure_)
        failure_ = std::move(why);
}

void RasterCache::drain() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        waitUnlessHeld(lock);
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        const bool keep = !off_ && !stopping_;
        lock.unlock();
        // Entries are still taken from the queue after a failure or on the way out, so that their
        // pixels are released.
        if (keep) {
            try {
                write(next);
            } catch (const std::exception& e) {
                fail(e.what());  // out of memory, most likely: nothing more is kept this run
            }
        }
        // Runs without the lock, and also after write() has failed.
        next.release();
        lock.lock();
        // Taken off only after the release, so the limit on queued bytes also counts the raster
        // being written.
        queuedBytes_ -= rawBytes(next.width, next.height, next.format);
    }
    if (--drainers_ == 0)
        idle_.notify_all();
}

void RasterCache::write(const Pending& pending) {
    std::string why;
    {
        const std::lock_guard books(books_);
        // The folder is made and listed at the first write, on a writer's thread, so that
        // constructing the cache does not wait for it.
        if (!files_) {
            if (!makeOwnFolder(folder_, &why))
                return fail(why);
            lookThroughFolder();
        }
    }
    // Files are written behind the frames, one band after another: deflating on every worker of the pool
    // would hold up the frames' own work there.
    const auto file =
        encodeRasterFile(pending.key, pending.width, pending.height, pending.format, pending.row, [&] {
            std::unique_lock lock(mutex_);
            waitUnlessHeld(lock);
            return !stopping_;
        });
    // Empty when the cache is stopping or deflating failed; this raster is skipped and storing
    // stays on.
    if (file.empty())
        return;
    // books_ is not held while deflating, so several writers can deflate at once and one paused by
    // a hold does not block the rest.
    const std::lock_guard books(books_);
    // Too little room passes over this raster alone; a smaller one may still fit.
    if (!leavesDiskMargin(file.size()))
        return;
    const std::filesystem::path path = fileFor(pending.key);
    const std::string name = path.filename().string();
    // Something else under the file's name (a folder, a link) is not the cache's to replace: this one
    // raster is not kept, the others still are.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!ec && status.type() != std::filesystem::file_type::regular)
        return;
    if (!replaceFile(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), &why))
        return fail(why);
    // The file just replaced leaves the total before its successor joins it: a 300 KB file
    // replaced by one of 280 KB lowers the total by 20 KB.
    if (const auto old = files_->find(name); old != files_->end())
        total_ -= old->second.size;
    // Listed by the file's own time, so that reads, which mark the file, compare on the same clock.
    const auto written = std::filesystem::last_write_time(path, ec);
    (*files_)[name] = {file.size(), ec ? std::filesystem::file_time_type::clock::now() : written, ++writes_};
    total_ += file.size();
    // The newest raster is not exempt: one larger than the whole budget is removed again.
    if (total_ > budget_)
        keepWithinBudget();
}

bool RasterCache::leavesDiskMargin(std::uint64_t bytes) const {
    struct statvfs disk {};
    if (::statvfs(folder_.c_str(), &disk) != 0)
        return true;  // not known: the write itself says whether there is room
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize.
    const std::uint64_t free = std::uint64_t{disk.f_bavail} * disk.f_frsize;
    // The first comparison keeps the subtraction from wrapping. With 500 MB free and a margin of
    // 400 MB, a file of 50 MB fits and one of 150 MB does not.
    return free >= bytes && free - bytes >= diskMargin_;
}

// Builds the list of files and their total, removing stale ones on the way. The caller holds
// books_.
void RasterCache::lookThroughFolder() {
    files_.emplace();
    total_ = 0;
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - kMaxAge;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened yields no entries, and the
    // list starts empty.
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
        std::error_code entryError;
        std::string name = e.path().filename().string();
        // Other names, links and folders are not the cache's own: they are left in place and do
        // not count towards the budget.
        if (!isCacheName(name) || e.symlink_status(entryError).type() != std::filesystem::file_type::regular)
            continue;
        const auto size = e.file_size(entryError);
        const auto used = e.last_write_time(entryError);
        if (entryError)
            continue;
        // Old art, old screen sizes, files of an older form: none is read again.
        const bool current = name.size() == 2 * std::tuple_size_v<Key> + kSuffix.size();
        if (!current || used < staleBefore) {
            std::filesystem::remove(e.path(), entryError);
            continue;
        }
        files_->emplace(std::move(name), Entry{size, used});
        total_ += size;
    }
    if (total_ > budget_)
        keepWithinBudget();
}

// Removes the files used longest ago until the total fits. The caller holds books_ and has filled
// files_.
void RasterCache::keepWithinBudget() {
    while (total_ > budget_ && !files_->empty()) {
        // Where times are equal, the write number decides, so the raster written earlier goes
        // first.
        auto oldest = std::min_element(files_->begin(), files_->end(), [](const auto& a, const auto& b) {
            return std::tie(a.second.used, a.second.written) < std::tie(b.second.used, b.second.written);
        });
        // Reads of this run mark the file, not the list: a file read since is put back in its place. The
        // file's time is the truth, so any difference counts (a file system may keep coarse times).
        const std::filesystem::path path = folder_ / oldest->first;
        std::error_code ec;
        if (const auto used = std::filesystem::last_write_time(path, ec);
            !ec && used != oldest->second.used) {
            // Say A is listed at 10:00 and B at 10:05, but A was read at 10:20: A gets its new
            // time, the search runs again and B is removed.
            oldest->second.used = used;
            continue;
        }
        // The entry goes whether or not the removal succeeds, so each round shortens the list or
        // corrects a time and the loop ends.
        std::filesystem::remove(path, ec);
        total_ -= oldest->second.size;
        files_->erase(oldest);
    }
}

}  // namespace platform
