#include <gtest/gtest.h>

#include "platform/input/input_script.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/run/script_runner.hpp"
#include "platform/scene/engine.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/temp_dir_fixture.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"

namespace platform::ui::testing {
namespace {

// The widget gallery (tests/ui/assets) on the headless SDL back end, driven by input scripts as the
// game's scenario tests are.
class GalleryTest : public platform::testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Log::setEcho(false);
        std::string error;
        app_ = sdl::SdlApp::create({true, 1920, 1080, std::nullopt, "gallery"}, &error);
        ASSERT_NE(app_, nullptr) << error;
        EngineOptions o;
        o.assets = std::filesystem::path(DH_TEST_DATA) / "ui" / "assets";
        o.dataDir = dir_ / "data";
        o.screen = app_->screen();
        o.renderEveryFrame = false;
        engine_ = std::make_unique<Engine>(o, app_->renderer());
        app_->attach(*engine_);
        engine_->startScene("gallery");
    }
    void TearDown() override {
        engine_.reset();
        app_.reset();
        TempDirTest::TearDown();
    }
    void run(const std::string& script) {
        ScriptRunner runner(
            *engine_, [this](float dt) { engine_->step(dt); }, 1.0f / 60);
        runner.run(parseInputScript(script));
    }
    template <class T>
    T& component(const char* name) {
        return *engine_->world().find(name)->getComponent<T>();
    }
    // The share of pixels in a screen rectangle (top-left origin) close to a colour.
    double share(RectI r, Rgba8 colour) {
        const Image im = engine_->renderer().readPixels(r, PixelFormat::RGBA32);
        int near = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                const std::uint8_t* p = im.row(y) + x * 4;
                if (std::abs(p[0] - colour.r) < 24 && std::abs(p[1] - colour.g) < 24 &&
                    std::abs(p[2] - colour.b) < 24)
                    ++near;
            }
        return static_cast<double>(near) / (im.width * im.height);
    }

    std::unique_ptr<sdl::SdlApp> app_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(GalleryTest, ScriptsClickButtonsDragTheStripAndReadTexts) {
    run(R"(
        frames 2
        expect text txtStatus nothing clicked
        click btnPlay
        expect text txtStatus play clicked
        click btnDisabled
        click btnInGroup
        expect text txtStatus play clicked
        click item03
        expect text txtStatus item pressed
        drag 1400 915 600 915 20
        click btnShow
        wait 0.5
        expect object MenuInfo
    )");
    EXPECT_GT(component<ScrollView>("ScrollMeni").horizontalNormalizedPosition(), 0.5f);
    const Vec2 panel = component<RectTransform>("MenuInfo").anchoredPosition;
    EXPECT_NEAR(panel.x, 0, 1e-4);
    EXPECT_NEAR(panel.y, -40, 1e-4);
}

// What a window delivers: mouse events and fingers, through the back end's event pump.
TEST_F(GalleryTest, MouseAndFingersPressButtonsAndDragTheStrip) {
    auto pump = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            app_->pumpEvents(*engine_);
            engine_->step(1.0f / 60);
        }
    };
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    };
    auto finger = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x / 1920;
        e.tfinger.y = y / 1080;
        SDL_PushEvent(&e);
    };
    pump(2);
    mouse(SDL_MOUSEBUTTONDOWN, 640, 200);  // PLAY, screen pixels from the top-left
    pump(1);
    mouse(SDL_MOUSEBUTTONUP, 640, 200);
    pump(1);
    EXPECT_EQ(engine_->automation().text("txtStatus"), "play clicked");

    finger(SDL_FINGERDOWN, 640, 465);  // PANEL
    pump(1);
    finger(SDL_FINGERUP, 640, 465);
    pump(1);
    EXPECT_TRUE(engine_->world().find("MenuInfo")->getComponent<Animator>()->getBool("bShowMenu"));

    auto& strip = component<ScrollView>("ScrollMeni");
    strip.inertia = false;
    finger(SDL_FINGERDOWN, 1400, 915);
    pump(1);
    for (int x = 1380; x >= 600; x -= 60) {
        finger(SDL_FINGERMOTION, static_cast<float>(x), 915);
        pump(1);
    }
    finger(SDL_FINGERUP, 600, 915);
    pump(1);
    // 800 pixels, less the 20 of the drag threshold, of a 2004-unit range.
    EXPECT_NEAR(strip.horizontalNormalizedPosition(), 780.0f / 2004, 1e-3);
    EXPECT_EQ(engine_->automation().text("txtStatus"), "play clicked");  // the drag clicked no item
}

TEST_F(GalleryTest, TheScreenShowsTheWidgets) {
    run("frames 2");
    engine_->draw();
    // The title's ink, the pink buttons, the strip's blue items, the solid bar.
    EXPECT_GT(share({700, 40, 520, 80}, {0x5a, 0x2d, 0x82, 255}), 0.15);
    EXPECT_GT(share({500, 160, 280, 80}, {0xe0, 0x50, 0x8f, 255}), 0.4);
    EXPECT_GT(share({230, 860, 1250, 130}, {0x8f, 0xd3, 0xff, 255}), 0.3);
    EXPECT_GT(share({70, 520, 340, 40}, {0x2f, 0x7f, 0xb8, 255}), 0.95);
    // The strip's translucent background over the camera's lilac, between two items.
    EXPECT_GT(share({386, 830, 18, 160}, {205, 184, 224, 255}), 0.9);
    // The disabled button is drawn in its lighter look, so none of it is the full pink.
    EXPECT_LT(share({500, 590, 280, 80}, {0xe0, 0x50, 0x8f, 255}), 0.05);
}

}  // namespace
}  // namespace platform::ui::testing
