/*
 * Tests the PNG encoder and decoder in memory, then the functions that write and read PNG files on
 * disk. Pictures from pattern() go through encodePng and back through decodePng and must return
 * with the same pixels, while PngBuilder makes inputs byte by byte for other colour types and for
 * sizes to be refused. Damaged inputs come from cutting or flipping bytes at offsets worked out
 * from the PNG layout. Refused input is checked by its error text as well, so a change of wording
 * shows up here. The file tests work in dir_, which their fixture provides.
 */
#include "platform/images/png_codec.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/temp_dir_fixture.hpp"

namespace platform {
namespace {

// Hand-made PNG files: chunks with real CRCs around uncompressed (stored) deflate data, so tests can
// make colour types and sizes our encoder never writes, and damage them precisely.
class PngBuilder {
  public:
    // IHDR has to be the first chunk, so the constructor writes it before a caller can add
    // another. The three zeros are the compression, filter and interlace methods, which bring the
    // data to its fixed 13 bytes.
    PngBuilder(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType) {
        std::vector<std::uint8_t> ihdr;
        put32(ihdr, width);
        put32(ihdr, height);
        ihdr.insert(ihdr.end(), {bitDepth, colourType, 0, 0, 0});
        chunk("IHDR", ihdr);
    }
    // The length counts the data alone, but the CRC covers type and data, so the two are joined in
    // `body` first. An empty chunk such as IEND still takes 12 bytes: 4 of length, 4 of type and 4
    // of CRC.
    PngBuilder& chunk(const std::string& type, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> body(type.begin(), type.end());
        body.insert(body.end(), data.begin(), data.end());
        put32(file_, static_cast<std::uint32_t>(data.size()));
        file_.insert(file_.end(), body.begin(), body.end());
        put32(file_, crc32(body));
        return *this;
    }
    // Scanlines as they stand (each starting with its filter byte), then the end of the file.
    std::vector<std::uint8_t> finish(const std::vector<std::uint8_t>& scanlines) {
        std::vector<std::uint8_t> z = {0x78, 0x01, 0x01};  // zlib header, one final stored block
        // A stored block has a 16-bit length, so the scanlines must stay within 65535 bytes. The
        // length and its complement go low byte first: 4 bytes of scanlines give 04 00 fb ff.
        const auto n = static_cast<std::uint16_t>(scanlines.size());
        z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                           static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
        z.insert(z.end(), scanlines.begin(), scanlines.end());
        // The checksum is taken over the scanlines before wrapping, and is written high byte
        // first, unlike the block length above.
        put32(z, adler32(scanlines));
        chunk("IDAT", z);
        chunk("IEND", {});
        // A copy is returned, so the result outlives a builder that was only a temporary. The
        // closing chunks stay in file_, so finish() is for one call per builder.
        return file_;
    }

  private:
    static void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    }
    static std::uint32_t crc32(const std::vector<std::uint8_t>& data) {
        std::uint32_t c = 0xffffffffu;
        for (const std::uint8_t byte : data) {
            c ^= byte;
            // `0u - (c & 1u)` is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    }
    // `a` starts at 1, so even leading zero bytes change `b`. For {0, 1, 2, 3}, `a` runs 1, 2, 4,
    // 7 and `b` runs 1, 3, 7, 14, which gives 0x000e0007.
    static std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
        std::uint32_t a = 1, b = 0;
        for (const std::uint8_t byte : data) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        return (b << 16) | a;
    }
    // The PNG signature is in place before the constructor body runs, so IHDR lands right after
    // it.
    std::vector<std::uint8_t> file_ = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
};

// Each channel follows its own formula, so swapped channels, rows or columns change the result;
// pixel (1, 0) is {37, 0, 0x5a, 246}. The casts wrap values past 255 on purpose of variety in
// larger pictures.
Image pattern(int w, int h, PixelFormat format) {
    Image image(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(
                x, y,
                {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53),
                 static_cast<std::uint8_t>((x * y) ^ 0x5a), static_cast<std::uint8_t>(255 - x * 9)});
    return image;
}

// Where the chunk `type` starts (its length field) in a PNG file.
std::size_t findChunk(const std::vector<std::uint8_t>& png, const std::string& type) {
    // The name follows the 4-byte length, hence the step back by 4. The chunk must be present, and
    // the first match of its four letters is taken.
    const auto it = std::search(png.begin(), png.end(), type.begin(), type.end());
    return static_cast<std::size_t>(it - png.begin()) - 4;
}

// BGRA32 has no PNG colour type of its own, so it is written as RGBA and comes back as RGBA32; the
// expected pixels are therefore converted before comparing.
TEST(PngCodecTest, RoundTripKeepsEveryPixelAndTheColourType) {
    const struct {
        PixelFormat format, decodedAs;
        std::uint8_t colourType;
    } formats[] = {
        {PixelFormat::RGB24, PixelFormat::RGB24, 2},
        {PixelFormat::RGBA32, PixelFormat::RGBA32, 6},
        {PixelFormat::BGRA32, PixelFormat::RGBA32, 6},
    };
    for (const auto& f : formats) {
        for (const auto& [w, h] : {std::pair{1, 1}, {3, 7}, {512, 256}, {1024, 431}}) {
            const Image image = pattern(w, h, f.format);
            const auto png = encodePng(image);
            // Signature (8) and IHDR chunk (4 + 4 + 13 + 4) make 33 bytes, so a file with picture
            // data must be longer. Width and height take bytes 16 to 23, which puts the bit depth
            // at 24 and the colour type at 25.
            ASSERT_GT(png.size(), 33u);
            EXPECT_EQ(png[24], 8) << "bit depth";
            EXPECT_EQ(png[25], f.colourType);
            std::string error;
            const auto decoded = decodePng(png, &error);
            ASSERT_TRUE(decoded) << error;
            EXPECT_EQ(decoded->format, f.decodedAs);
            EXPECT_EQ(decoded->pixels, image.converted(f.decodedAs).pixels) << w << "x" << h;
        }
    }
}

TEST(PngCodecTest, NothingToEncodeGivesNoFile) {
    Image malformed(4, 4, PixelFormat::RGB24);
    // A 4 x 4 RGB24 picture needs 48 bytes; with 10 its size and its pixels no longer agree.
    malformed.pixels.resize(10);
    EXPECT_TRUE(encodePng(Image()).empty());
    EXPECT_TRUE(encodePng(malformed).empty());
}

// Each scanline starts with filter byte 0. Of 16-bit samples the high byte is kept, so 0x12 0x34
// becomes 0x12. Palette indexes 1, 0 pick the second entry, then the first. The tRNS chunk gives
// alpha for entry 0 alone, so entry 1 stays opaque, yet the whole picture becomes RGBA32.
TEST(PngCodecTest, DecodesOtherColourTypesTo8BitRgbOrRgba) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> png;
        PixelFormat format;
        std::vector<Rgba8> pixels;
    } cases[] = {
        {"grey",
         PngBuilder(2, 1, 8, 0).finish({0, 7, 200}),
         PixelFormat::RGB24,
         {{7, 7, 7, 255}, {200, 200, 200, 255}}},
        {"16-bit RGB",
         PngBuilder(1, 1, 16, 2).finish({0, 0x12, 0x34, 0xab, 0xcd, 0xff, 0xff}),
         PixelFormat::RGB24,
         {{0x12, 0xab, 0xff, 255}}},
        {"palette",
         PngBuilder(2, 1, 8, 3).chunk("PLTE", {10, 20, 30, 40, 50, 60}).finish({0, 1, 0}),
         PixelFormat::RGB24,
         {{40, 50, 60, 255}, {10, 20, 30, 255}}},
        {"palette with a transparent entry",
         PngBuilder(2, 1, 8, 3).chunk("PLTE", {10, 20, 30, 40, 50, 60}).chunk("tRNS", {0}).finish({0, 1, 0}),
         PixelFormat::RGBA32,
         {{40, 50, 60, 255}, {10, 20, 30, 0}}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto image = decodePng(c.png, &error);
        ASSERT_TRUE(image) << c.what << ": " << error;
        EXPECT_EQ(image->format, c.format) << c.what;
        for (int x = 0; x < image->width; ++x)
            EXPECT_EQ(image->pixel(x, 0), c.pixels[x]) << c.what << " at " << x;
    }
}

TEST(PngCodecTest, RefusesDamagedOrForeignDataWithAReason) {
    const auto good = encodePng(pattern(16, 9, PixelFormat::RGB24));
    const std::size_t idat = findChunk(good, "IDAT");
    auto cut = [&](std::size_t n) { return std::vector(good.begin(), good.begin() + static_cast<long>(n)); };
    // One flipped bit is enough for a CRC to stop matching, and the copy keeps `good` intact for
    // the other cases.
    auto flip = [&](std::size_t at) {
        auto damaged = good;
        damaged[at] ^= 0x01;
        return damaged;
    };
    // The length is stored high byte first. The top byte is widened before its shift, since a
    // plain int could overflow into its sign bit.
    const std::uint32_t idatLength =
        (std::uint32_t{good[idat]} << 24) | (good[idat + 1] << 16) | (good[idat + 2] << 8) | good[idat + 3];
    // Offsets follow the chunk layout: the data starts 8 bytes after the chunk and its CRC comes
    // right after the data. Byte 29 is the first of the IHDR CRC (8 + 8 + 13), and the last 12
    // bytes are the whole IEND chunk.
    const struct {
        const char* what;
        std::vector<std::uint8_t> data;
        const char* reason;
    } cases[] = {
        {"nothing", {}, "not a readable PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a readable PNG"},
        {"a JPEG", {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0}, "not a readable PNG"},
        {"only the signature", cut(8), "damaged"},
        {"cut inside the header", cut(20), "damaged"},
        {"cut inside the picture data", cut(idat + 8 + idatLength / 2), "damaged"},
        {"flipped header CRC", flip(29), "damaged"},
        {"flipped picture data CRC", flip(idat + 8 + idatLength), "damaged"},
        {"flipped picture data byte", flip(idat + 8 + idatLength / 2), "damaged"},
        {"flipped end CRC", flip(good.size() - 1), "damaged"},
        {"cut before the end chunk", cut(good.size() - 12), "damaged"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decodePng(c.data, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PngCodecTest, RefusesPicturesTooLargeToBeOurs) {
    // Only the headers are believable: refusing must not depend on reading (or allocating for) the data.
    for (const auto& [w, h] : {std::pair{20000u, 10u}, {10u, 20000u}, {8192u, 8192u}, {0x7fffffffu, 1u}}) {
        // Four bytes of scanline data fit none of these sizes, so the reason must be the size and
        // not the missing data. The cases cover one long side in either direction, two moderate
        // sides with 67108864 pixels, and a width whose row of 3-byte pixels passes 32 bits.
        const auto png = PngBuilder(w, h, 8, 2).finish({0, 1, 2, 3});
        std::string error;
        EXPECT_FALSE(decodePng(png, &error)) << w << "x" << h;
        EXPECT_NE(error.find("too large"), std::string::npos) << w << "x" << h << ": " << error;
    }
}

class PngFileTest : public testing::TempDirTest {
  protected:
    // A file that cannot be opened reads as empty, so comparing with earlier, non-empty contents
    // also notices a file that has gone.
    static std::vector<std::uint8_t> read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(PngFileTest, WritingReplacesTheFileWhole) {
    const auto file = dir_ / "room1.png";
    const Image first = pattern(512, 256, PixelFormat::RGB24);
    const Image second = Image::filled(512, 256, PixelFormat::RGB24, {1, 2, 3, 255});
    std::string error;
    ASSERT_TRUE(writePngFile(file, first, &error)) << error;
    ASSERT_TRUE(writePngFile(file, second, &error)) << error;
    const auto decoded = decodePng(read(file), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->pixels, second.pixels);
    // One entry in the folder means that the second write took the first one's place and left
    // nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file left";
}

TEST_F(PngFileTest, FailuresSayWhyAndLeaveTheOldFile) {
    const auto file = dir_ / "room.png";
    const Image picture = pattern(8, 8, PixelFormat::RGB24);
    std::string error;
    ASSERT_TRUE(writePngFile(file, picture, &error)) << error;
    // The bytes on disk are kept for comparison, so a failed write that truncates or rewrites the
    // old file is noticed.
    const auto before = read(file);

    EXPECT_FALSE(writePngFile(file, Image(), &error));
    EXPECT_NE(error.find("room.png"), std::string::npos) << error;
    EXPECT_EQ(read(file), before);

    error.clear();
    EXPECT_FALSE(writePngFile(dir_ / "CAPTURE" / "room.png", picture, &error)) << "its folder does not exist";
    EXPECT_NE(error.find("CAPTURE"), std::string::npos) << error;
}

// A thumbnail is read back from the data folder, where anything may lie: a file far larger than any
// picture of ours is refused before it is read.
TEST_F(PngFileTest, ReadingBackRefusesFilesLargerThanAnyOfOurs) {
    const auto file = dir_ / "room1.png";
    std::string error;
    ASSERT_TRUE(writePngFile(file, pattern(8, 8, PixelFormat::RGB24), &error)) << error;
    const auto back = readPngFile(file, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 8);
    // Growing the file leaves its valid PNG start in place, so the refusal has to come from the
    // size, one byte past the limit.
    std::filesystem::resize_file(file, kMaxPngFileBytes + 1);
    EXPECT_FALSE(readPngFile(file, &error));
    EXPECT_EQ(error, file.string() + " is larger than " + std::to_string(kMaxPngFileBytes) + " bytes");
    EXPECT_FALSE(readPngFile(dir_, &error));
    EXPECT_EQ(error, dir_.string() + " is not a file");
}

// The size from the header alone: the rest of the file is never looked at.
TEST_F(PngFileTest, TheSizeComesFromTheHeaderWithoutDecoding) {
    const auto file = dir_ / "room1.png";
    std::string error;
    ASSERT_TRUE(writePngFile(file, pattern(512, 256, PixelFormat::RGB24), &error)) << error;
    // 24 bytes hold the signature (8), the IHDR length and type (8), and width and height (8). One
    // byte less, as below, cuts off the end of the height.
    std::filesystem::resize_file(file, 24);
    EXPECT_EQ(readPngSize(file, &error), std::pair(512, 256)) << error;

    std::filesystem::resize_file(file, 23);
    EXPECT_FALSE(readPngSize(file, &error));
    EXPECT_EQ(error, "not a PNG");
    EXPECT_FALSE(readPngSize(dir_ / "absent.png", &error));
    // `rfind` with position 0 can match only at the start, so this checks how the message begins.
    EXPECT_EQ(error.rfind("cannot read", 0), 0u) << error;
    EXPECT_FALSE(readPngSize(dir_, &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
