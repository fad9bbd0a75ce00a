#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <new>
#include <thread>

#include "platform/files/resource_cache.hpp"
#include "platform/images/sprite.hpp"
#include "platform/images/svg_raster.hpp"
#include "platform/os/build_id.hpp"
#include "platform/os/large_blocks.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/threads/worker_pool.hpp"
#include "sdl/sdl_fixture.hpp"

namespace platform::sdl {
namespace {

// A red square on a transparent 100 x 100 canvas: one world unit.
constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="100" height="100" fill="#ff0000"/></svg>)";

// 320 x 180 pixels with a camera two units high, so pixel (160, 90) is at the world's origin.
class SdlRenderTest : public testing::SdlFixture {
  protected:
    SdlRenderTest() : SdlFixture(320, 180) {}

    // Makes a new camera object on each call; a test that clears the scene has to call it again.
    Camera& camera() {
        GameObject& o = engine_->world().createObject("Main Camera");
        o.setTag("MainCamera");
        o.localPosition = {0, 0, -10};
        auto& c = o.addComponent<Camera>();
        c.orthographicSize = 1;  // 180 px for two world units: 90 px a unit
        c.background = {0, 0, 1, 1};
        return c;
    }
};

TEST_F(SdlRenderTest, HeadlessScreenHasTheAskedSizeAndDensity) {
    EXPECT_EQ(app_->screen().width, 320);
    EXPECT_EQ(app_->screen().height, 180);
    EXPECT_FLOAT_EQ(app_->screen().dpi, 320);
}

TEST_F(SdlRenderTest, SvgSpriteIsDrawnAtItsWorldSizeAndReadBack) {
    camera();
    GameObject& o = engine_->world().createObject("square");
    o.addComponent<SpriteRenderer>().sprite = Sprite::fromSvg("red", kRedSquare);
    engine_->draw();
    const Image img = app_->renderer().readPixels({0, 0, 320, 180}, PixelFormat::RGB24);
    // Three bytes a pixel and 320 pixels a row: (160, 90) starts at byte (90 * 320 + 160) * 3 =
    // 86880.
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * 320 + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(160, 90), (std::array<int, 3>{255, 0, 0})) << "centre of the square";
    EXPECT_EQ(pixel(160 + 40, 90), (std::array<int, 3>{255, 0, 0})) << "inside: the square is 90 px wide";
    EXPECT_EQ(pixel(160 + 50, 90), (std::array<int, 3>{0, 0, 255})) << "outside: the camera's background";
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(SdlRenderTest, NegativeXScaleDrawsTheSpriteMirroredAboutItsPosition) {
    camera();
    // Red on the left half, green on the right; tinted too, as the software renderer tints copies itself.
    const auto halves = Sprite::fromSvg(
        "halves",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        R"(<rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#00ff00"/></svg>)");
    for (const Color tint : {Color::white(), Color{1, 1, 1, 0.999f}}) {
        SCOPED_TRACE(tint.a);
        // Without this the item of the first pass would still be in the picture during the second;
        // the camera is made again below for the emptied scene.
        engine_->world().clearScene();
        camera();
        GameObject& o = engine_->world().createObject("item");
        o.localScale = {-1, 1, 1};
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = halves;
        r.color = tint;
        engine_->draw();
        const Image img = app_->renderer().readPixels({0, 0, 320, 180}, PixelFormat::RGB24);
        auto pixel = [&](int x, int y) {
            const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * 320 + x) * 3];
            // Each channel becomes 0 or 1 about the middle value, so the trace of blue that shows
            // through the 0.999 tint does not matter.
            return std::array<int, 3>{p[0] > 128, p[1] > 128, p[2] > 128};
        };
        EXPECT_EQ(pixel(160 - 30, 90), (std::array<int, 3>{0, 1, 0})) << "green now on the left";
        EXPECT_EQ(pixel(160 + 30, 90), (std::array<int, 3>{1, 0, 0})) << "red on the right";
        EXPECT_EQ(pixel(160 + 50, 90), (std::array<int, 3>{0, 0, 1}))
            << "in place: 90 px wide about its centre";
    }
}

TEST_F(SdlRenderTest, CameraRendersIntoAnOffScreenTarget) {
    Camera& c = camera();
    c.renderOnRequest = true;
    GameObject& o = engine_->world().createObject("square");
    o.localPosition = {-0.5f, 0, 0};
    o.addComponent<SpriteRenderer>().sprite = Sprite::fromSvg("red", kRedSquare);
    auto target = app_->renderer().createTarget(64, 32);
    ASSERT_NE(target, nullptr);
    c.targetTexture = target.get();
    c.render();  // 32 px high for two units: 16 px a unit, so the square covers x 8..24 of 64
    // Pixels are read from the current target, so the texture is set for the reading and the
    // screen put back afterwards.
    app_->renderer().setTarget(target.get());
    const Image img = app_->renderer().readPixels({0, 0, 64, 32}, PixelFormat::BGRA32);
    app_->renderer().setTarget(nullptr);
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    // The BGRA bytes are handed back as red, green, blue, so the colours below read like those of
    // the RGB24 tests.
    auto bgra = [&](int x, int y) {
        const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4];
        return std::array<int, 3>{p[2], p[1], p[0]};
    };
    // x = 16 is the middle of the square's 8..24 span; x = 40 lies past it, on the blue
    // background.
    EXPECT_EQ(bgra(16, 16), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(bgra(40, 16), (std::array<int, 3>{0, 0, 255}));
}

// The room's art, drawn as a frame draws it: wide layers, a partial (tiled) draw, tinted copies.
struct Drawing {
    std::vector<std::shared_ptr<Sprite>> sprites;
    Drawing() {
        for (const char* name : {"wall_base", "floor_base", "ceiling_band", "delete_zone", "skirting"}) {
            const auto svg = readFile(std::filesystem::path(DH_SOURCE_ASSETS) / "resources/room" /
                                      (name + std::string(".svg")));
            sprites.push_back(Sprite::fromSvg(name, *svg));
        }
    }
    // Calls `after` after each drawing call.
    void draw(Renderer& r, const std::function<void()>& after) const {
        // Five pictures in six calls make seven cache entries: sprites 2 and 3 are tinted, which
        // adds a copy each, while the second, white draw of sprite 3 needs just its plain raster.
        r.clear({0.2f, 0.3f, 0.4f, 1});
        r.drawSprite(*sprites[0], {-10, 0, 700.5f, 200}, {0, 0, 1, 1}, Color::white());
        after();
        r.drawSprite(*sprites[1], {0, 200, 350, 160}, {0, 0, 0.5f, 1}, Color::white());
        after();
        r.drawSprite(*sprites[2], {0, 0, 640, 90}, {0, 0, 1, 1}, {1, 0.8f, 0.9f, 0.75f});
        after();
        r.drawSprite(*sprites[3], {20, 100, 80, 80}, {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
        after();
        r.drawSprite(*sprites[3], {200, 100, 80, 80}, {0, 0, 1, 1}, Color::white());
        after();
        r.drawSprite(*sprites[4], {0, 190, 640, 7}, {0, 0, 1, 1}, Color::white());
        after();
    }
};

TEST(SdlRasterTest, PicturesRasterisedTogetherMatchPicturesRasterisedOneByOne) {
    Log::setEcho(false);
    // Made once and drawn by both runs, so that a difference can come only from how the drawing
    // was carried out.
    const Drawing drawing;
    // Draws the frame in a fresh app, with or without the small reads between calls, and passes
    // the cache order out by reference, as it returns the image.
    auto run = [&](bool oneByOne, std::vector<std::uint64_t>& order) {
        std::string error;
        auto app = SdlApp::create({true, 640, 360, std::nullopt, "test"}, &error);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns an Image.
        EXPECT_NE(app, nullptr) << error;
        Renderer& r = app->renderer();
        // Reading a pixel carries out what was drawn so far: one new picture at a time.
        drawing.draw(r, [&] {
            if (oneByOne)
                r.readPixels({0, 0, 1, 1}, PixelFormat::RGB24);
        });
        const Image frame = r.readPixels({0, 0, 640, 360}, PixelFormat::RGBA32);
        order = app->renderer().cacheOrder();
        return frame;
    };
    std::vector<std::uint64_t> together, oneByOne;
    const Image a = run(false, together);
    const Image b = run(true, oneByOne);
    // The order counts as well as the pixels: rasterising several pictures together has to enter
    // them in the cache as single ones would.
    EXPECT_EQ(together, oneByOne);
    EXPECT_EQ(together.size(), 7u) << "five rasters and two tinted copies";
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    EXPECT_TRUE(a.pixels == b.pixels);
}

TEST(SdlRasterTest, RastersKeptOnDiskDrawTheSameFrameOnALaterRun) {
    Log::setEcho(false);
    const Drawing drawing;
    // The process id keeps test processes that run at the same time out of one another's folder.
    const auto folder = std::filesystem::temp_directory_path() / "dollhouse-tests" /
                        ("kept-rasters." + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto run = [&](bool keep, std::vector<std::uint64_t>& order) {
        std::string error;
        auto app = SdlApp::create({true, 640, 360, std::nullopt, "test"}, &error);
        EXPECT_NE(app, nullptr) << error;
        if (keep)
            app->renderer().keepRasters(folder);
        drawing.draw(app->renderer(), [] {});
        const Image frame = app->renderer().readPixels({0, 0, 640, 360}, PixelFormat::RGBA32);
        order = app->renderer().cacheOrder();
        // The run idles before it ends, as a player lingers: every raster is written by then.
        app->renderer().finishBackgroundWork();
        return frame;
    };
    // A new file put in place of the old has another inode, while a file that is read or has its
    // times changed keeps its own. A failed stat gives 0.
    auto inode = [](const std::filesystem::path& f) {
        struct stat st {};
        return ::stat(f.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    std::vector<std::uint64_t> orderWithout, orderFirst, orderLater;
    // No folder is set for this run, so its frame and order are the measure for the three runs
    // that keep rasters.
    const Image without = run(false, orderWithout);
    const Image first = run(true, orderFirst);
    std::vector<std::filesystem::path> files;
    std::vector<ino_t> inodes;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        files.push_back(e.path());
        inodes.push_back(inode(e.path()));
        // Long ago, so a read on the later run shows.
        std::filesystem::last_write_time(
            e.path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    EXPECT_EQ(files.size(), 5u) << "each picture's raster; tinted copies are made from them";
    const Image later = run(true, orderLater);
    for (const auto& f : files)
        EXPECT_GT(std::filesystem::last_write_time(f),
                  std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1))
            << f << " was read back";
    // A raster made again would be kept again, replacing its file.
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(inode(files[i]), inodes[i]) << files[i] << " was not rasterised again";
    // Pixels damaged past a sound header are found only as they are inflated: rasterised again, replaced.
    std::vector<std::string> damaged;
    for (const auto& f : files) {
        auto bytes = *readFile(f);
        // XOR with a nonzero value changes the byte whatever it was, and the file keeps its
        // length.
        bytes[bytes.size() - 2] = static_cast<char>(bytes[bytes.size() - 2] ^ 0x55);
        std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
        damaged.push_back(bytes);
    }
    std::vector<std::uint64_t> orderDamaged;
    const Image afterDamage = run(true, orderDamaged);
    // A file still equal to the damaged bytes would mean the damage went unnoticed; a difference
    // shows it was written anew.
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_NE(*readFile(files[i]), damaged[i]) << files[i];
    // The three keeping runs must match the plain one: writing, reading back and recovering from
    // damage may change neither pixels nor cache order.
    EXPECT_EQ(orderFirst, orderWithout);
    EXPECT_EQ(orderLater, orderWithout);
    EXPECT_EQ(orderDamaged, orderWithout);
    EXPECT_TRUE(first.pixels == without.pixels);
    EXPECT_TRUE(later.pixels == without.pixels);
    EXPECT_TRUE(afterDamage.pixels == without.pixels);
    std::filesystem::remove_all(folder);
}

// A band wider than the screen whose rows repeat, as a room's wall does: stripes from top to bottom, then
// rows of their own (a gradient, a translucent line whose edges fall between pixels). Its raster is large
// enough to be kept as its distinct rows.
std::string stripedBand() {
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="400" viewBox="0 0 1400 400">)"
        R"(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c48a5c"/>)"
        R"(<stop offset="1" stop-color="#f2cfa3"/></linearGradient></defs>)"
        R"(<rect width="1400" height="400" fill="#fdeede"/>)";
    for (int x = 20; x < 1400; x += 80)
        svg += "<rect x=\"" + std::to_string(x) + R"(" y="0" width="40" height="300" fill="#f9e2cd"/>)";
    svg +=
        "<rect y=\"300\" width=\"1400\" height=\"40\" fill=\"url(#g)\"/>"
        R"(<rect x="0.5" y="350.3" width="1399" height="30" fill="#5b4a5e" fill-opacity="0.6"/></svg>)";
    return svg;
}

// Every way a picture kept as its distinct rows is drawn (plainly, stretched by a pixel past the screen's
// sides, in part, turned, mirrored, tinted), and read back on a later run, gives the pixels of the same
// raster drawn whole.
TEST(SdlRasterTest, APictureKeptAsItsDistinctRowsDrawsAsItsWholeRaster) {
    Log::setEcho(false);
    const std::string svg = stripedBand();
    std::string error;
    const auto raster = rasteriseSvg(svg, 1400, 400, error);
    ASSERT_TRUE(raster) << error;
    ASSERT_EQ(raster->width, 1400);
    ASSERT_EQ(raster->height, 400);
    ASSERT_GE(raster->pixels.size(), kLargeBlockBytes);
    const auto whole = Sprite::fromImage("band-whole", std::make_shared<Image>(*raster), {0, 0, 1400, 400});
    const auto band = Sprite::fromSvg("band", svg);
    const struct Draw {
        const char* what;
        Rect destination, source;
        float degrees;
        bool mirrored;
        Color tint;
    } draws[] = {
        {"plain, off the top left", {-100.25f, -20.5f, 1400, 400}, {0, 0, 1, 1}, 0, false, Color::white()},
        {"a pixel narrower and lower",
         {-30.6f, -10.2f, 1399.6f, 399.6f},
         {0, 0, 1, 1},
         0,
         false,
         Color::white()},
        {"a pixel lower", {-50, 3.3f, 1400, 399.6f}, {0, 0, 1, 1}, 0, false, Color::white()},
        {"a pixel taller", {-50, -3.3f, 1400, 400.4f}, {0, 0, 1, 1}, 0, false, Color::white()},
        {"its left half", {-10, 0, 700, 400}, {0, 0, 0.5f, 1}, 0, false, Color::white()},
        {"a part inside", {-20, -5, 700, 200}, {0.25f, 0.1f, 0.5f, 0.5f}, 0, false, Color::white()},
        {"turned", {-380, -20, 1400, 400}, {0, 0, 1, 1}, 7, false, Color::white()},
        {"mirrored", {-380, -20, 1400, 400}, {0, 0, 1, 1}, 0, true, Color::white()},
        {"tinted", {-100, -20, 1400, 400}, {0, 0, 1, 1}, 0, false, {1, 0.8f, 0.6f, 1}},
        {"translucent", {-100, -20, 1400, 400}, {0, 0, 1, 1}, 0, false, {1, 1, 1, 0.5f}},
        {"tinted and turned", {-380, -20, 1400, 400}, {0, 0, 1, 1}, -5, false, {0.7f, 1, 0.9f, 1}},
    };
    auto frame = [](SdlRenderer& r, const Sprite& sprite, const Draw& d) {
        r.clear({0.1f, 0.5f, 0.2f, 1});
        if (d.degrees != 0 || d.mirrored)
            r.drawSpriteTurned(sprite, d.destination, d.degrees, d.mirrored, d.tint);
        else
            r.drawSprite(sprite, d.destination, d.source, d.tint);
        return r.readPixels({0, 0, 640, 360}, PixelFormat::RGBA32);
    };
    const auto folder = std::filesystem::temp_directory_path() / "dollhouse-tests" /
                        ("kept-row-runs." + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The first run keeps the raster on disk, the second reads it back.
    for (const bool later : {false, true}) {
        auto app = SdlApp::create({true, 640, 360, std::nullopt, "test"}, &error);
        ASSERT_NE(app, nullptr) << error;
        SdlRenderer& r = app->renderer();
        r.keepRasters(folder);
        for (const Draw& d : draws) {
            const Image expected = frame(r, *whole, d);
            const Image got = frame(r, *band, d);
            ASSERT_EQ(got.pixels.size(), expected.pixels.size());
            EXPECT_TRUE(got.pixels == expected.pixels) << d.what << (later ? ", read back" : "");
        }
        r.finishBackgroundWork();
        if (!later) {
            // Written from the kept rows, the file holds the whole raster.
            Image kept = Image::uninitialised(1400, 400, PixelFormat::RGBA32);
            const auto key = r.rasterCache()->key(svg, 1400, 400, PixelFormat::RGBA32);
            const auto file = readFile(r.rasterCache()->fileFor(key));
            ASSERT_TRUE(file);
            EXPECT_TRUE(decodeRasterFile({reinterpret_cast<const std::uint8_t*>(file->data()), file->size()},
                                         key, kept));
            EXPECT_TRUE(kept.pixels == raster->pixels);
        }
    }
    std::filesystem::remove_all(folder);
}

// A raster keeps its picture's proportions: a square asked at 200 x 100 comes back 100 x 100. Kept under
// the size asked, it is read back on a later run instead of being rasterised on every start.
TEST(SdlRasterTest, ARasterSmallerThanAskedIsReadBackOnALaterRun) {
    Log::setEcho(false);
    const auto folder = std::filesystem::temp_directory_path() / "dollhouse-tests" /
                        ("smaller-rasters." + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto sprite = Sprite::fromSvg("red", kRedSquare);
    auto run = [&](const std::function<void(RasterCache&)>& after) {
        std::string error;
        auto app = SdlApp::create({true, 320, 180, std::nullopt, "test"}, &error);
        EXPECT_NE(app, nullptr) << error;
        SdlRenderer& r = app->renderer();
        r.keepRasters(folder);
        r.clear({0, 0, 0, 1});
        r.drawSprite(*sprite, {0, 0, 200, 100}, {0, 0, 1, 1}, Color::white());
        const Image frame = r.readPixels({0, 0, 320, 180}, PixelFormat::RGB24);
        // The file must be on disk before after looks for it.
        r.rasterCache()->finishWrites();
        after(*r.rasterCache());
        return frame;
    };
    run([&](RasterCache& cache) {
        // The kept raster, made green: a later run that draws green read it back.
        const auto key = cache.key(sprite->svg(), 200, 100, PixelFormat::RGBA32);
        auto kept = cache.load(key, 200, 100, PixelFormat::RGBA32);
        // ASSERT leaves the lambda here, not the test; without the green file the colour check at
        // the end then fails as well.
        ASSERT_TRUE(kept) << "kept under the size asked";
        EXPECT_LT(kept->width, 200);
        for (int y = 0; y < kept->height; ++y)
            for (int x = 0; x < kept->width; ++x) kept->setPixel(x, y, {0, 255, 0, 255});
        // Encoded under the same key and put in the same file, so the later run takes the green
        // pixels for its own raster.
        const auto file = encodeRasterFile(key, kept->width, kept->height, kept->format, kept->pixels.data());
        std::ofstream(cache.fileFor(key), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    });
    const Image later = run([](RasterCache&) {});
    EXPECT_EQ(later.pixel(50, 50), (Rgba8{0, 255, 0, 255})) << "read back, not rasterised again";
    std::filesystem::remove_all(folder);
}

TEST(SdlRasterTest, KeptRastersAreKeyedByTheBuild) {
    ASSERT_GE(buildId().size(), 32u) << "the build carries an id";
    EXPECT_TRUE(std::all_of(buildId().begin(), buildId().end(), [](char c) { return std::isxdigit(c); }));
    EXPECT_NE(SdlRenderer::rasterProducer().find(buildId()), std::string::npos);
    // rfind from position 0 can match at the start alone, so a result of 0 means the string begins
    // with kSvgRasteriser.
    EXPECT_EQ(SdlRenderer::rasterProducer().rfind(kSvgRasteriser, 0), 0u) << "and by the rasteriser";
}

// More pictures than the renderer keeps textures for, made while writing waits: the first ones leave the
// texture cache before their rasters are written from them, and must still be written whole.
TEST(SdlRasterTest, APictureLeftOutOfTheTextureCacheBeforeItIsWrittenIsKeptWhole) {
    Log::setEcho(false);
    const auto folder = std::filesystem::temp_directory_path() / "dollhouse-tests" /
                        ("evicted-rasters." + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const int count = static_cast<int>(SdlRenderer::kTextureBudget) + 8;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back(Sprite::fromSvg(
            "square " + std::to_string(i),
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" )"
            "fill=\"rgb(" +
                std::to_string(i % 256) + "," + std::to_string(i / 256 * 100) + ",50)\"/></svg>"));
    auto run = [&] {
        std::string error;
        auto app = SdlApp::create({true, 640, 360, std::nullopt, "test"}, &error);
        EXPECT_NE(app, nullptr) << error;
        SdlRenderer& r = app->renderer();
        r.keepRasters(folder);
        Image frame;
        {
            const RasterCache::Hold held(r.rasterCache());
            r.clear({0, 0, 1, 1});
            for (int i = 0; i < count; ++i)
                r.drawSprite(*sprites[static_cast<std::size_t>(i)],
                             {static_cast<float>(i % 80 * 8), static_cast<float>(i / 80 * 8), 8, 8},
                             {0, 0, 1, 1}, Color::white());
            frame = r.readPixels({0, 0, 640, 360}, PixelFormat::RGBA32);
        }
        r.rasterCache()->finishWrites();
        return frame;
    };
    const Image first = run();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), count);
    const Image later = run();
    EXPECT_TRUE(later.pixels == first.pixels) << "every raster read back as it was drawn";
    std::filesystem::remove_all(folder);
}

#ifndef __SANITIZE_ADDRESS__  // its shadow memory takes far more address space than any limit here
// Limits the process's address space to what it holds now and `spare` bytes more. The pool's threads are
// made first: their stacks would not fit.
void limitMemory(std::size_t spare) {
    WorkerPool::shared();
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t held = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    const rlimit limit{held + spare, held + spare};
    ::setrlimit(RLIMIT_AS, &limit);
}

// `body` in a child process, which exits with what it returns; its wait status, or a failure when it
// still runs after half a minute (then it hangs, and is killed).
int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the child waits for ever";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

// Out of memory in a worker making a raster, for a frame's batch and for a raster made ahead: the frame
// hears it (std::bad_alloc) instead of waiting for a raster that never comes. The rasters' pixels (64 MB
// each) cannot be had.
TEST(SdlRasterTest, OutOfMemoryInARasterJobReachesTheFrame) {
    Log::setEcho(false);
    const auto square = [](const char* colour) {
        return Sprite::fromSvg(colour, std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" )") +
                                           R"(height="8"><rect width="8" height="8" fill=")" + colour +
                                           R"("/></svg>)");
    };
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "made ahead" : "a frame's batch");
        const int status = inChild([&] {
            std::string error;
            auto app = SdlApp::create({true, 320, 180, std::nullopt, "test"}, &error);
            if (!app)
                return 3;
            SdlRenderer& r = app->renderer();
            const auto red = square("red"), blue = square("blue");
            const Rect huge{0, 0, 4096, 4096};
            limitMemory(48u << 20);
            try {
                if (ahead) {
                    // Taken up by its worker meanwhile, made or not: the frame between then brings it in.
                    r.prepareSprite(*red, huge, {0, 0, 1, 1});
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    r.takePrepared(1.0);
                }
                r.drawSprite(*red, huge, {0, 0, 1, 1}, Color::white());
                if (!ahead)
                    r.drawSprite(*blue, huge, {0, 0, 1, 1}, Color::white());
                r.readPixels({0, 0, 1, 1}, PixelFormat::RGB24);
            } catch (const std::bad_alloc&) {
                return 0;
            }
            return 2;  // the rasters were had after all: the limit did not bite
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// The same inside the SVG library: a path of two million points flattens into far more memory than the
// limit leaves, though the raster itself is small. It throws, as our own allocations do, instead of going
// on past a failed one and writing through its null pointer.
TEST(SdlRasterTest, OutOfMemoryInsideTheSvgLibraryIsThrown) {
    Log::setEcho(false);
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000"><path d="M0 0)";
    for (int i = 0; i < 2'000'000; ++i) svg += i % 2 ? " L1000 0" : " L0 1000";
    svg += R"(" fill="red"/></svg>)";
    const int status = inChild([&] {
        std::string error;
        const auto picture = SvgPicture::parse(svg, error);
        if (!picture)
            return 3;
        const auto size = picture->rasterSize(16, 16, error);
        std::vector<std::uint8_t> pixels(16 * 16 * 4);
        svg = {};
        limitMemory(16u << 20);
        try {
            picture->rasterise(*size, pixels.data(), 16 * 4);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return 2;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << (WIFSIGNALED(status) ? " (killed by a signal)" : "");
}
#endif

TEST_F(SdlRenderTest, ASpriteLetGoBeforeTheFrameIsCarriedOutIsStillDrawn) {
    auto sprite = Sprite::fromSvg("red", kRedSquare);
    app_->renderer().clear({0, 0, 1, 1});
    app_->renderer().drawSprite(*sprite, {0, 0, 100, 100}, {0, 0, 1, 1}, Color::white());
    // The draw may still be pending here; with the test's own reference gone, the renderer has to
    // have kept what it needs of the sprite.
    sprite.reset();
    const Image img = app_->renderer().readPixels({50, 50, 1, 1}, PixelFormat::RGB24);
    EXPECT_EQ(img.pixel(0, 0), (Rgba8{255, 0, 0, 255}));
}

TEST_F(SdlRenderTest, OffScreenAPictureKeptOnePixelApartIsUsedOnScreenItIsRasterisedAgain) {
    SdlRenderer& r = app_->renderer();
    auto sprite = Sprite::fromSvg("red", kRedSquare);
    // Reading the pixels carries out the draw, so cacheOrder is up to date after each call.
    auto drawn = [&](const Rect& at) {
        r.clear({0, 0, 1, 1});
        r.drawSprite(*sprite, at, {0, 0, 1, 1}, Color::white());
        return r.readPixels({0, 0, 120, 120}, PixelFormat::RGB24);
    };
    drawn({0, 0, 100, 100});
    ASSERT_EQ(r.cacheOrder().size(), 1u);

    auto target = r.createTarget(120, 120);
    ASSERT_NE(target, nullptr);
    r.setTarget(target.get());
    // One pixel narrower and one taller than the 100 x 100 raster in the cache. The width stays at
    // the raster's 100, so x = 99 is red and x = 100 blue; the height is stretched to 101, so y =
    // 100 is red and y = 101 blue.
    const Image off = drawn({0, 0, 99, 101});
    r.setTarget(nullptr);
    EXPECT_EQ(r.cacheOrder().size(), 1u) << "the 100 px raster is used";
    EXPECT_EQ(off.pixel(99, 50), (Rgba8{255, 0, 0, 255})) << "a pixel wider: drawn at its own width";
    EXPECT_EQ(off.pixel(100, 50), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(off.pixel(50, 100), (Rgba8{255, 0, 0, 255})) << "a pixel short: stretched to the height";
    EXPECT_EQ(off.pixel(50, 101), (Rgba8{0, 0, 255, 255}));

    r.setTarget(target.get());
    drawn({0, 0, 102, 100});
    r.setTarget(nullptr);
    EXPECT_EQ(r.cacheOrder().size(), 2u) << "two pixels apart: a raster of its own";

    // The same size as the first off-screen draw, which made do with the 100 px raster; on the
    // screen it adds a third entry.
    drawn({0, 0, 99, 101});
    EXPECT_EQ(r.cacheOrder().size(), 3u) << "on screen every size is rasterised exactly";
}

}  // namespace
}  // namespace platform::sdl
