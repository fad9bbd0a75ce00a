/*
 * Tests a disk cache for rasterised pictures and the file format it keeps them in. A key is made
 * from the source text, the asked size, the format and the rasteriser's name; store() takes
 * borrowed pixels and a release callback, a writer thread puts them in a file, and load() checks
 * that file before giving an image back. Tests wait with finishWrites() or on the callback,
 * because writing happens behind the caller. Others edit encoded files directly, or check removal
 * by budget and age, holds that pause the writer, and the shutdown order of stop() and
 * destruction.
 */
#include "platform/images/raster_cache.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/files/resource_cache.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace platform {
namespace {

// Smooth gradients and hard edges, as rasterised art has, and a size that does not split evenly.
Image picture(int width, int height, int seed = 0) {
    // Red runs across the width (x = 100 of 200 gives 127), blue jumps at the middle, and alpha is
    // 128 on each third diagonal, so partly transparent pixels must survive too.
    Image image(width, height, PixelFormat::RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y,
                {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>((y + seed) * 7),
                 static_cast<std::uint8_t>(x > width / 2 ? 200 : 10),
                 static_cast<std::uint8_t>((x + y) % 3 ? 255 : 128)});
    return image;
}

// Where the header holds its band count, past the magic, four fields and the key.
constexpr std::size_t kBandCountAt = 8 + 4 * 4 + std::tuple_size_v<RasterCache::Key>;

// The span only refers to the vector, so the vector must outlive its use.
std::span<const std::uint8_t> bytesOf(const std::vector<std::uint8_t>& v) {
    return v;
}

// The header's numbers are stored low byte first: 902 (0x386) becomes 86 03 00 00. The four bytes
// must already exist, since nothing is appended.
void putU32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A header edit that keeps the header's CRC right, so only the edited field is wrong.
std::vector<std::uint8_t> withField(std::vector<std::uint8_t> file, std::size_t at, std::uint32_t v) {
    // The edit comes before the band count is read, so changing the count itself also moves the
    // place of the CRC: with 0 bands it lands right after the count.
    putU32(file, at, v);
    const std::uint32_t bands = file[kBandCountAt];
    // Each band has a 12-byte entry after the count: rows, length and checksum, 4 bytes each. The
    // header's CRC follows the last entry and covers everything before it.
    const std::size_t header = kBandCountAt + 4 + 12 * bands;
    putU32(file, header, static_cast<std::uint32_t>(crc32_z(0, file.data(), header)));
    return file;
}

class RasterCacheTest : public testing::TempDirTest {
  protected:
    // Two levels below the temporary folder, neither of which exists at first, so a cache has to
    // create the path itself.
    std::filesystem::path folder() const { return dir_ / "data" / "raster-cache"; }
    // Stores `image` and waits until it is written; true once `release` ran.
    static bool storeNow(RasterCache& cache, const RasterCache::Key& key, const Image& image) {
        // The callback refers to this local and the cache to the caller's pixels. Waiting for the
        // writes before returning keeps both alive for as long as the writer needs them.
        bool released = false;
        cache.store(key, image.width, image.height, image.format, image.pixels.data(),
                    [&] { released = true; });
        cache.finishWrites();
        return released;
    }
};

TEST_F(RasterCacheTest, AKeptRasterReadsBackByteForByte) {
    // A single pixel, a tiny picture and one with odd sides. Each size has its own key, so the
    // first load finds nothing although the folder is shared between the rounds.
    for (const auto& [w, h] : {std::pair{1, 1}, {37, 5}, {1001, 613}}) {
        RasterCache cache(folder(), "test rasteriser 1");
        const Image image = picture(w, h);
        const auto key = cache.key("<svg/>", w, h, image.format);
        EXPECT_FALSE(cache.load(key, w, h, image.format)) << "nothing kept yet";
        EXPECT_TRUE(storeNow(cache, key, image));
        const auto back = cache.load(key, w, h, image.format);
        ASSERT_TRUE(back) << w << " x " << h;
        EXPECT_TRUE(back->pixels == image.pixels) << w << " x " << h;
        EXPECT_EQ(back->format, image.format);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder())) << "made when first written";
}

// One part changes at a time. An extra space in the source is enough for a new key, and 20 x 10
// must differ from 10 x 20, so width and height cannot simply be added or multiplied together.
TEST_F(RasterCacheTest, TheKeyCoversThePictureTheSizeTheFormatAndTheRasteriser) {
    const RasterCache cache(folder(), "test rasteriser 1");
    const auto key = cache.key("<svg/>", 10, 20, PixelFormat::RGBA32);
    EXPECT_EQ(key, cache.key("<svg/>", 10, 20, PixelFormat::RGBA32));
    EXPECT_NE(key, cache.key("<svg />", 10, 20, PixelFormat::RGBA32));
    EXPECT_NE(key, cache.key("<svg/>", 20, 10, PixelFormat::RGBA32));
    EXPECT_NE(key, cache.key("<svg/>", 10, 20, PixelFormat::BGRA32));
    EXPECT_NE(key, RasterCache(folder(), "test rasteriser 2").key("<svg/>", 10, 20, PixelFormat::RGBA32))
        << "a new rasteriser never gets old pixels";
}

TEST(RasterFileTest, DamagedForeignAndStaleFilesAreRefused) {
    const Image image = picture(300, 900);  // several bands
    RasterCache::Key key{};
    key[0] = 1;
    const auto file = encodeRasterFile(key, image.width, image.height, image.format, image.pixels.data());
    ASSERT_GT(file[kBandCountAt], 1) << "the picture is split in bands";
    // True needs both an accepted file and equal pixels, so a damaged file that decoded into
    // something else would count as refused.
    auto decodes = [&](const std::vector<std::uint8_t>& bytes, const RasterCache::Key& k, int w, int h,
                       PixelFormat f) {
        Image into = Image::uninitialised(w, h, f);
        return decodeRasterFile(bytesOf(bytes), k, into) && into.pixels == image.pixels;
    };
    EXPECT_TRUE(decodes(file, key, 300, 900, PixelFormat::RGBA32));
    // Told to stop (the exit), it deflates no further band and leaves nothing to write.
    int asked = 0;
    // The callback is asked before each band. The first call makes `asked` 1 and lets the band go
    // ahead; the second makes it 2 and returns false, so the result is empty although one band was
    // done.
    EXPECT_TRUE(encodeRasterFile(key, image.width, image.height, image.format, image.pixels.data(), [&] {
                    return ++asked < 2;
                }).empty());
    EXPECT_EQ(asked, 2) << "stopped before the second band";

    auto flipped = [&](std::size_t at) {
        auto f = file;
        f[at] ^= 0x10;
        return f;
    };
    auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<long>(size));
    };
    auto longer = file;
    longer.push_back(0);
    // The last 4 skip the header's CRC, so this is where the first band's data begins. The cases
    // below use it to aim past the header.
    const std::size_t header = kBandCountAt + 4 + 12 * std::size_t{file[kBandCountAt]} + 4;
    // Flips leave the checksums as they were, so these must notice the damage. The withField cases
    // mend the header's CRC and so reach the checks of single fields: 902 rows, for example, are
    // two more than the 900 asked, one past the leeway.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } damaged[] = {
        {"empty", {}},
        {"cut inside the header", cut(30)},
        {"cut after the header", cut(header)},
        {"cut in the last band", cut(file.size() - 1)},
        {"a byte more", longer},
        {"foreign magic", flipped(0)},
        {"header damaged", flipped(20)},
        {"first band damaged", flipped(header + 10)},
        {"last band damaged", flipped(file.size() - 3)},
        {"a newer version", withField(file, 8, RasterCache::kFileVersion + 1)},
        {"another width", withField(file, 12, 301)},
        {"more than a pixel taller than asked", withField(file, 16, 902)},
        {"another format", withField(file, 20, static_cast<std::uint32_t>(PixelFormat::BGRA32))},
        {"no bands", withField(file, kBandCountAt, 0)},
        {"more bands than the header holds", withField(file, kBandCountAt, 1000)},
        {"band rows past the picture", withField(file, kBandCountAt + 4, 5000)},
        {"band length past the file", withField(file, kBandCountAt + 8, 0x7fffffff)},
        {"band checksum wrong", withField(file, kBandCountAt + 12, 12345)},
        {"not a raster at all", std::vector<std::uint8_t>(5000, 'x')},
    };
    // Key, size and format asked are the right ones throughout, so a refusal can come only from
    // the bytes.
    for (const auto& d : damaged)
        EXPECT_FALSE(decodes(d.bytes, key, 300, 900, PixelFormat::RGBA32)) << d.what;

    // The file itself is whole here. The key stored inside must match the one asked for, and 900 x
    // 300 has the same number of pixels as 300 x 900, so comparing the total alone would not be
    // enough.
    RasterCache::Key otherKey = key;
    otherKey[15] = 9;
    EXPECT_FALSE(decodes(file, otherKey, 300, 900, PixelFormat::RGBA32)) << "a file renamed to another key";
    EXPECT_FALSE(decodes(file, key, 900, 300, PixelFormat::RGBA32)) << "asked at another size";
}

// The rasteriser keeps a picture's proportions, so a raster may come out smaller than asked: it is kept
// under the size asked and read back at its own, or every start would rasterise it again.
// Its side rounded up, a raster may also come out a pixel larger than asked (640 x 7 as 641 x 7): read
// back too, or every start would rasterise it again.
TEST_F(RasterCacheTest, ARasterSmallerOrAPixelLargerThanAskedReadsBackAtItsOwnSize) {
    RasterCache cache(folder(), "test rasteriser 1");
    // The first raster is 29 pixels narrower than asked; the other two are one pixel over, in
    // width and then in height. Keys are made from the asked size, as a caller knows nothing else
    // before loading.
    const struct {
        int width, height, askedWidth, askedHeight;
    } cases[] = {{3457, 36, 3486, 36}, {641, 7, 640, 7}, {636, 91, 640, 90}};
    for (const auto& c : cases) {
        const Image image = picture(c.width, c.height);
        const auto key = cache.key("<svg/>", c.askedWidth, c.askedHeight, image.format);
        storeNow(cache, key, image);
        const auto back = cache.load(key, c.askedWidth, c.askedHeight, image.format);
        ASSERT_TRUE(back) << c.width << " x " << c.height;
        EXPECT_EQ(back->width, c.width);
        EXPECT_EQ(back->height, c.height);
        EXPECT_TRUE(back->pixels == image.pixels);
    }
    // This is the first case's key again, so its file is found. At 3457 wide it is 57 more than
    // the 3400 asked here, and is refused for that.
    const auto key = cache.key("<svg/>", 3486, 36, PixelFormat::RGBA32);
    EXPECT_FALSE(cache.load(key, 3400, 36, PixelFormat::RGBA32)) << "never more than a pixel larger";
}

TEST_F(RasterCacheTest, ADamagedFileIsPassedOverAndReplaced) {
    RasterCache cache(folder(), "test rasteriser 1");
    const Image image = picture(200, 100);
    const auto key = cache.key("<svg/>", 200, 100, image.format);
    storeNow(cache, key, image);
    auto bytes = *readFile(cache.fileFor(key));
    bytes[bytes.size() / 2] ^= 1;
    // The stream is a temporary, closed at the end of this statement, so the damaged bytes are on
    // disk before the load below.
    std::ofstream(cache.fileFor(key), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(cache.load(key, 200, 100, image.format));
    // The same key is stored again: a damaged file already under that name must not pass for a
    // raster that is kept.
    storeNow(cache, key, image);
    const auto back = cache.load(key, 200, 100, image.format);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->pixels == image.pixels);
}

TEST_F(RasterCacheTest, PastTheBudgetTheLeastRecentlyReadGoFirst) {
    const Image image = picture(256, 256);  // deflates to a few kB
    const auto fileSize =
        encodeRasterFile(RasterCache::Key{}, 256, 256, image.format, image.pixels.data()).size();
    // Room for three and a half files. The same pixels are stored under each key, so the files are
    // equally long and the fourth goes over the budget by half a file, which takes one removal to
    // mend.
    RasterCache cache(folder(), "test rasteriser 1", 3 * fileSize + fileSize / 2);
    std::vector<RasterCache::Key> keys;
    for (int i = 0; i < 4; ++i) keys.push_back(cache.key("<svg/>", 256, 256 + i, image.format));
    auto kept = [&](int i) {
        return std::filesystem::exists(cache.fileFor(keys[static_cast<std::size_t>(i)]));
    };
    // Distinct times of use, oldest first, whatever the file system's time resolution.
    for (int i = 0; i < 3; ++i) {
        storeNow(cache, keys[static_cast<std::size_t>(i)], image);
        // The write time serves as the time of last use. The three files get ages of 10, 9 and 8
        // hours, so their order does not depend on how fast the test runs.
        std::filesystem::last_write_time(
            cache.fileFor(keys[static_cast<std::size_t>(i)]),
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(10 - i));
    }
    // Loading counts as a use and makes the oldest file the newest, which leaves keys[1] as the
    // one to go when the fourth is stored.
    ASSERT_TRUE(cache.load(keys[0], 256, 256, image.format)) << "the oldest, read now";
    storeNow(cache, keys[3], image);
    EXPECT_TRUE(kept(0)) << "read last, so kept";
    EXPECT_FALSE(kept(1)) << "read least recently";
    EXPECT_TRUE(kept(2));
    EXPECT_TRUE(kept(3));
}

// The folder may be a link to somewhere that holds other files (a folder of photos): only the cache's
// own files ever go, by the budget or because they went unread for long; an older form's files go too.
TEST_F(RasterCacheTest, OnlyTheCachesOwnFilesAreRemovedByAgeAndBudget) {
    const Image image = picture(256, 256);
    const auto fileSize =
        encodeRasterFile(RasterCache::Key{}, 256, 256, image.format, image.pixels.data()).size();
    std::filesystem::create_directories(folder());
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    // The time is set after the temporary stream has closed, as writing the contents would set it
    // to now again.
    auto plant = [&](const std::string& name, std::uintmax_t size) {
        std::ofstream(folder() / name, std::ios::binary) << std::string(size, 'p');
        std::filesystem::last_write_time(folder() / name, longAgo);
        return folder() / name;
    };
    // None of these has the cache's form of name, 32 lowercase hex digits and ".raster": one is a
    // photo, one has a further extension, one is in capitals. They are as old as the stale file,
    // so age alone would have removed them.
    const std::filesystem::path foreign[] = {plant("IMG_0001.jpg", 3 * fileSize),
                                             plant("0123456789abcdef0123456789abcdef.raster.jpg", fileSize),
                                             plant("0123456789ABCDEF0123456789ABCDEF.raster", fileSize)};
    // The name has the right form, but it is a link to a folder, so the name alone must not be
    // enough for removal.
    std::filesystem::create_directory_symlink(dir_, folder() / "fedcba9876543210fedcba9876543210.raster");
    const auto stale = plant("00112233445566778899aabbccddeeff.raster", fileSize);
    const auto formerForm = plant(std::string(64, 'a') + ".raster", fileSize);
    // An hour old, so age does not remove it. It is still older than the rasters stored below,
    // which makes it the first to go for the budget.
    const auto recent = plant("ffeeddccbbaa99887766554433221100.raster", fileSize);
    std::filesystem::last_write_time(recent,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    // Room for two and a half files. The foreign files add up to five, so counting them would
    // leave no room for the two rasters expected to stay at the end. Of the cache's own, `recent`
    // goes first and then keys[0].
    RasterCache cache(folder(), "test rasteriser 1", 2 * fileSize + fileSize / 2);
    std::vector<RasterCache::Key> keys;
    for (int i = 0; i < 3; ++i) {
        keys.push_back(cache.key("<svg/>", 256, 256 + i, image.format));
        storeNow(cache, keys.back(), image);
    }
    for (const auto& f : foreign) EXPECT_TRUE(std::filesystem::exists(f)) << f << " is not the cache's";
    EXPECT_TRUE(std::filesystem::is_symlink(folder() / "fedcba9876543210fedcba9876543210.raster"));
    EXPECT_FALSE(std::filesystem::exists(stale)) << "unread for over a year";
    EXPECT_FALSE(std::filesystem::exists(formerForm)) << "never read again";
    EXPECT_FALSE(std::filesystem::exists(recent)) << "the least recently read of the cache's own";
    EXPECT_FALSE(std::filesystem::exists(cache.fileFor(keys[0])));
    EXPECT_TRUE(cache.load(keys[1], 256, 257, image.format));
    EXPECT_TRUE(cache.load(keys[2], 256, 258, image.format));
}

TEST_F(RasterCacheTest, AFolderUnderAFilesNameOnlyLosesThatFile) {
    RasterCache cache(folder(), "test rasteriser 1");
    const Image image = picture(64, 64);
    const auto taken = cache.key("<svg/>", 64, 64, image.format);
    // The folder inside makes this one non-empty, so a plain remove could not clear the name for
    // the new file.
    std::filesystem::create_directories(cache.fileFor(taken) / "inside");
    EXPECT_TRUE(storeNow(cache, taken, image));
    EXPECT_TRUE(std::filesystem::is_directory(cache.fileFor(taken) / "inside")) << "left as it was";
    // One name that cannot be written is not reported as a failure of the whole cache, and the
    // next store under another key still works.
    EXPECT_FALSE(cache.takeFailure());
    const auto other = cache.key("<svg/>", 64, 65, image.format);
    storeNow(cache, other, image);
    EXPECT_TRUE(cache.load(other, 64, 65, image.format)) << "caching goes on";
}

TEST_F(RasterCacheTest, AWriteThatWouldLeaveTooLittleOfTheDiskIsNotMade) {
    const Image image = picture(64, 64);
    {
        // The last argument is how much of the disk must stay free. No disk has half the 64-bit
        // range to spare, so the write is skipped, but the pixels must still be let go. With 0
        // below, the same raster is written.
        RasterCache cache(folder(), "test rasteriser 1", RasterCache::kBudgetBytes,
                          std::numeric_limits<std::uint64_t>::max() / 2);
        const auto key = cache.key("<svg/>", 64, 64, image.format);
        EXPECT_TRUE(storeNow(cache, key, image));
        EXPECT_FALSE(std::filesystem::exists(cache.fileFor(key)));
        EXPECT_FALSE(cache.takeFailure()) << "not a failure: the disk is just too full to spare it";
    }
    RasterCache cache(folder(), "test rasteriser 1", RasterCache::kBudgetBytes, 0);
    const auto key = cache.key("<svg/>", 64, 64, image.format);
    storeNow(cache, key, image);
    EXPECT_TRUE(cache.load(key, 64, 64, image.format));
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenJustKeepsNothing) {
    // A regular file stands where a parent folder is needed, so creating the cache's folder fails
    // whatever rights the test runs with.
    std::ofstream(dir_ / "file") << "in the way";
    RasterCache cache(dir_ / "file" / "raster-cache", "test rasteriser 1");
    const Image image = picture(64, 64);
    const auto key = cache.key("<svg/>", 64, 64, image.format);
    EXPECT_TRUE(storeNow(cache, key, image)) << "the pixels are let go";
    EXPECT_FALSE(cache.load(key, 64, 64, image.format));
    // takeFailure() hands the failure over and clears it, so a caller that asks repeatedly reports
    // it once. Later stores must still run their release, or the lent pixels would never be freed.
    EXPECT_TRUE(cache.takeFailure()) << "said once";
    EXPECT_FALSE(cache.takeFailure());
    EXPECT_TRUE(storeNow(cache, key, image)) << "no more tries, still let go";
}

// As the way out begins, what is queued is still written in the time the way out takes, a frame's hold
// no longer keeping it back, on several threads once the saves are done; what is stored after is let go
// at once and never written.
TEST_F(RasterCacheTest, OnTheWayOutWhatIsQueuedIsStillWrittenAndNothingNewIs) {
    // Declared before the cache, so it is destroyed after it and the lent pixels stay valid for
    // the writer.
    const Image image = picture(300, 200);
    constexpr int kQueued = 9;
    RasterCache cache(folder(), "test rasteriser 1");
    std::vector<std::filesystem::path> files;
    std::mutex mutex;
    std::condition_variable changed;
    int released = 0;
    {
        // A frame still being made when the player quits.
        const RasterCache::Hold making(&cache);
        // The pixels are the same each time; the asked heights 200 to 208 make nine keys and so
        // nine files.
        for (int i = 0; i < kQueued; ++i) {
            const auto key = cache.key("<svg/>", 300, 200 + i, image.format);
            files.push_back(cache.fileFor(key));
            cache.store(key, 300, 200, image.format, image.pixels.data(), [&] {
                // Several writer threads may run these callbacks at once, so the count is changed
                // under the mutex the waiting test uses.
                std::lock_guard lock(mutex);
                ++released;
                changed.notify_all();
            });
        }
        // stop() comes before the late store, which marks the line between what is still written
        // and what is refused. Extra threads are asked for afterwards, when the queue can no
        // longer grow.
        cache.stop();
        const auto late = cache.key("<svg/>", 300, 199, image.format);
        bool lateReleased = false;
        cache.store(late, 300, 200, image.format, image.pixels.data(), [&] { lateReleased = true; });
        // Checked without a wait or a lock: after stop(), store() has to run the callback itself
        // before it returns.
        EXPECT_TRUE(lateReleased);
        files.push_back(cache.fileFor(late));
        cache.writeOnMoreThreads();
        std::unique_lock lock(mutex);
        // The hold is still in scope here, so reaching nine shows that stop() overrides it.
        // wait_for gives up the mutex while waiting, which lets the callbacks count.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return released == kQueued; }))
            << "written though the frame's hold is still there";
    }
    // The count shows only that the pixels were let go, so the writes are waited for before the
    // files are read.
    cache.finishWrites();
    for (int i = 0; i < kQueued; ++i)
        EXPECT_TRUE(cache.load(cache.key("<svg/>", 300, 200 + i, image.format), 300, 200, image.format))
            << files[static_cast<std::size_t>(i)];
    // Nine rasters are expected. The late key, made with height 199, would add a tenth file if it
    // were written.
    std::size_t onDisk = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        onDisk += entry.path().extension() == ".raster" ? 1 : 0;
    EXPECT_EQ(onDisk, static_cast<std::size_t>(kQueued)) << "no temporary left, each written once";
    EXPECT_FALSE(std::filesystem::exists(files.back())) << "nothing new is queued once leaving";
}

// When the cache goes, what is still queued is dropped (a later start makes it again), the file being
// written stops at its next band, and what is on disk is whole.
TEST_F(RasterCacheTest, WhenTheCacheGoesRastersNotWrittenYetAreDroppedAndEveryOneIsLetGo) {
    // 16000000 bytes of pixels each, so that writing takes long enough for the cache to go while
    // rasters are still queued.
    const Image image = picture(2000, 2000);
    int released = 0;
    std::vector<std::filesystem::path> files;
    {
        RasterCache cache(folder(), "test rasteriser 1");
        for (int i = 0; i < 3; ++i) {
            const auto key = cache.key("<svg/>", 2000, 2000 + i, image.format);
            files.push_back(cache.fileFor(key));
            cache.store(key, 2000, 2000, image.format, image.pixels.data(), [&] { ++released; });
        }
        // The way out begins, and the cache goes at once after.
        cache.stop();
        const auto late = cache.key("<svg/>", 2000, 1999, image.format);
        bool lateReleased = false;
        cache.store(late, 2000, 2000, image.format, image.pixels.data(), [&] { lateReleased = true; });
        EXPECT_TRUE(lateReleased);
        files.push_back(cache.fileFor(late));
    }
    // Read after the cache is destroyed, when no callback can be running any more, so the plain
    // int needs no lock.
    EXPECT_EQ(released, 3) << "every queued raster is let go, written or not";
    EXPECT_FALSE(std::filesystem::exists(files.back())) << "nothing is written once stopped";
    EXPECT_FALSE(std::filesystem::exists(files[2])) << "the last one queued was not waited for";
    RasterCache later(folder(), "test rasteriser 1");
    // How many files were finished depends on timing, so a missing one is passed over. One that
    // exists must load, which a half-written file would not.
    for (int i = 0; i < 3; ++i) {
        if (!std::filesystem::exists(files[static_cast<std::size_t>(i)]))
            continue;
        EXPECT_TRUE(later.load(later.key("<svg/>", 2000, 2000 + i, image.format), 2000, 2000, image.format))
            << "a file on disk is whole";
    }
    // With an error code, a missing folder gives an empty loop instead of an exception.
    std::error_code none;  // nothing written: no folder either
    for (const auto& entry : std::filesystem::directory_iterator(folder(), none))
        EXPECT_EQ(entry.path().extension(), ".raster") << "no temporary is left: " << entry.path();
}

// Nobody waits for the writes: they happen behind the frames, and what they wrote a later start reads.
TEST_F(RasterCacheTest, RastersAreWrittenBehindTheFramesUnasked) {
    const Image image = picture(300, 200);
    std::filesystem::path file;
    {
        RasterCache cache(folder(), "test rasteriser 1");
        const auto key = cache.key("<svg/>", 300, 200, image.format);
        file = cache.fileFor(key);
        // Set on the writer's thread and polled here, hence atomic. finishWrites() is left out on
        // purpose: the write has to start without being asked for.
        std::atomic<bool> released{false};
        cache.store(key, 300, 200, image.format, image.pixels.data(), [&] { released = true; });
        // At most 2000 waits of 10 ms, which is the 20 s named below; the loop ends early once the
        // pixels are let go.
        for (int i = 0; i < 2000 && !released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(released) << "written within 20 s";
    }
    // A second cache over the same folder stands for the next start. It makes the same key from
    // the same inputs, so nothing but the file carries over.
    RasterCache later(folder(), "test rasteriser 1");
    const auto kept = later.load(later.key("<svg/>", 300, 200, image.format), 300, 200, image.format);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->pixels == image.pixels);
}

// The writer stops at a hold, nested ones counted: once it has stopped, nothing is written until the last
// one goes.
TEST_F(RasterCacheTest, NothingIsWrittenWhileRastersAreBeingMade) {
    RasterCache cache(folder(), "test rasteriser 1");
    const Image image = picture(700, 500);
    const auto key = cache.key("<svg/>", image.width, image.height, image.format);
    std::mutex mutex;
    std::condition_variable changed;
    bool heldBack = false, released = false;
    // Set before anything is stored, so the writer's first stop at the hold cannot be missed.
    cache.onHeldBack([&] {
        std::lock_guard lock(mutex);
        heldBack = true;
        changed.notify_all();
    });
    {
        // The inner hold ends before the store, taking the count from 2 back to 1. A plain flag
        // would be cleared there and let the writer go on.
        const RasterCache::Hold making(&cache);
        { const RasterCache::Hold nested(&cache); }
        cache.store(key, image.width, image.height, image.format, image.pixels.data(), [&] {
            std::lock_guard lock(mutex);
            released = true;
            changed.notify_all();
        });
        std::unique_lock lock(mutex);
        // Either event ends the wait, so a writer that ignores the hold fails the checks below at
        // once instead of using up the 20 seconds.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return heldBack || released; }));
        EXPECT_TRUE(heldBack) << "the writer stops for the outer hold";
        EXPECT_FALSE(released);
        EXPECT_FALSE(std::filesystem::exists(cache.fileFor(key)));
    }
    // `lock` was declared after `making`, so the mutex is freed before the hold ends and the
    // release callback can take it. Only then can the queued raster be written and waited for.
    cache.finishWrites();
    EXPECT_TRUE(released);
    EXPECT_TRUE(cache.load(key, image.width, image.height, image.format)) << "written once let go";
}

}  // namespace
}  // namespace platform
