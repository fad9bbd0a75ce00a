#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/temp_dir_fixture.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"

namespace platform::sdl {
namespace {

// A red square on a transparent 100 x 100 canvas: one world unit.
constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="100" height="100" fill="#ff0000"/></svg>)";

class SdlRenderTest : public platform::testing::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Log::setEcho(false);
        std::string error;
        app_ = SdlApp::create({true, 320, 180, std::nullopt, "test"}, &error);
        ASSERT_NE(app_, nullptr) << error;
        EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir_ / "data";
        o.screen = app_->screen();
        o.renderEveryFrame = false;
        engine_ = std::make_unique<Engine>(o, app_->renderer());
    }
    void TearDown() override {
        engine_.reset();
        app_.reset();
        TempDirTest::TearDown();
    }

    Camera& camera() {
        GameObject& o = engine_->world().createObject("Main Camera");
        o.setTag("MainCamera");
        o.localPosition = {0, 0, -10};
        auto& c = o.addComponent<Camera>();
        c.orthographicSize = 1;  // 180 px for two world units: 90 px a unit
        c.background = {0, 0, 1, 1};
        return c;
    }

    std::unique_ptr<SdlApp> app_;
    std::unique_ptr<Engine> engine_;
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
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * 320 + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(160, 90), (std::array<int, 3>{255, 0, 0})) << "centre of the square";
    EXPECT_EQ(pixel(160 + 40, 90), (std::array<int, 3>{255, 0, 0})) << "inside: the square is 90 px wide";
    EXPECT_EQ(pixel(160 + 50, 90), (std::array<int, 3>{0, 0, 255})) << "outside: the camera's background";
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0, 0, 255}));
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
    app_->renderer().setTarget(target.get());
    const Image img = app_->renderer().readPixels({0, 0, 64, 32}, PixelFormat::BGRA32);
    app_->renderer().setTarget(nullptr);
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    auto bgra = [&](int x, int y) {
        const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4];
        return std::array<int, 3>{p[2], p[1], p[0]};
    };
    EXPECT_EQ(bgra(16, 16), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(bgra(40, 16), (std::array<int, 3>{0, 0, 255}));
}

}  // namespace
}  // namespace platform::sdl
