// Rasters made ahead of their first draw: a draw takes the one made for it, and the room's pictures are
// made before the player pans, so the first pan across the room makes none.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "catalogue/menu_items.hpp"
#include "game.hpp"
#include "platform/images/sprite.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "room/drag_handler.hpp"
#include "room/furniture.hpp"
#include "sdl/sdl_fixture.hpp"
#include "services/run_state.hpp"

namespace platform::sdl {
namespace {

constexpr const char* kGreenSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect width="100" height="100" fill="#00ff00"/></svg>)";

// Brings in what was made ahead until nothing is left, as a waiting loop does.
void takeAllPrepared(SdlRenderer& renderer) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (renderer.takePrepared(1.0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class MadeAheadTest : public testing::SdlFixture {
  protected:
    MadeAheadTest() : SdlFixture(200, 200) {}

    GameObject& square(const std::string& name, float x) {
        GameObject& o = engine_->world().createObject(name);
        o.localPosition = {x, 0, 0};
        o.addComponent<SpriteRenderer>().sprite = Sprite::fromSvg(name, kGreenSquare);
        return o;
    }
    Image drawn() {
        engine_->draw();
        return app_->renderer().readPixels({0, 0, 200, 200}, PixelFormat::RGB24);
    }
};

TEST_F(MadeAheadTest, ADrawTakesTheRasterMadeForItWhetherReadyOrNot) {
    GameObject& view = engine_->world().createObject("Main Camera");
    view.localPosition = {0, 0, -10};
    view.addComponent<Camera>().orthographicSize = 1;  // 100 px a unit
    SdlRenderer& r = app_->renderer();
    const Image before = [&] {
        GameObject& first = square("first", 0);
        const Image image = drawn();
        engine_->world().destroy(first);
        engine_->world().endFrame();
        return image;
    }();
    const std::uint64_t made = r.rastersMade();

    // Drawn at once: queued, being made or made, it is made once.
    GameObject& soon = square("soon", 0);
    r.prepareSprite(*soon.getComponent<SpriteRenderer>()->sprite, {50, 50, 100, 100}, {0, 0, 1, 1});
    EXPECT_EQ(drawn().pixels, before.pixels);
    EXPECT_EQ(r.rastersMade(), made + 1);
    engine_->world().destroy(soon);
    engine_->world().endFrame();

    // Brought in first: the draw makes nothing.
    GameObject& later = square("later", 0);
    r.prepareSprite(*later.getComponent<SpriteRenderer>()->sprite, {50, 50, 100, 100}, {0, 0, 1, 1});
    takeAllPrepared(r);
    EXPECT_EQ(r.rastersMade(), made + 2);
    EXPECT_FALSE(r.takePrepared(1.0)) << "nothing left";
    EXPECT_EQ(drawn().pixels, before.pixels);
    EXPECT_EQ(r.rastersMade(), made + 2);
}

TEST_F(MadeAheadTest, NothingIsMadeAheadOnceTheWayOutHasBegun) {
    SdlRenderer& r = app_->renderer();
    r.stopBackgroundWork();
    GameObject& o = square("late", 0);
    r.prepareSprite(*o.getComponent<SpriteRenderer>()->sprite, {50, 50, 100, 100}, {0, 0, 1, 1});
    EXPECT_FALSE(r.takePrepared(1.0));
    EXPECT_EQ(r.rastersMade(), 0u);
}

// The room scene on a tablet's 4:3 screen, where a pan reaches the side walls and items placed beyond the
// first view, and the wall and floor tiles land on other pixels.
class FirstPanTest : public testing::SdlFixture {
  protected:
    FirstPanTest() : SdlFixture(1024, 768) {}
    void TearDown() override {
        SdlFixture::TearDown();
        services::RunState::nagrada = 1;
        catalogue::MenuItems::ReturnDollImage();
    }

    // A saved room with items beyond the first view on both sides, as an earlier game left it.
    void saveRoomWithItemsBesideTheView() {
        NullRenderer null(1024, 768);
        EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir_ / "data";
        o.screen = app_->screen();
        o.renderEveryFrame = false;
        Engine earlier(o, null);
        game::registerGame(earlier);
        earlier.startScene(game::prepareFirstScene(earlier, {"igra", 1}));
        earlier.step(1.0f / 60);
        auto& furniture = *earlier.world().find("Main Camera")->getComponent<room::Furniture>();
        ASSERT_TRUE(furniture.CreateItem("M02_01", 2, {-7.5f, 0, 0}));
        ASSERT_TRUE(furniture.CreateItem("M03_01", 3, {7.5f, 0, 0}));
        for (int i = 0; i < 240; ++i) earlier.step(1.0f / 60);
        furniture.Save();
    }
};

TEST_F(FirstPanTest, TheRoomsPicturesAreMadeAfterItsFirstFrameSoAPanAcrossMakesNone) {
    saveRoomWithItemsBesideTheView();
    EngineOptions o;
    o.assets = DH_SOURCE_ASSETS;
    o.dataDir = dir_ / "data";
    o.screen = app_->screen();
    o.renderEveryFrame = true;  // as in a window
    engine_ = std::make_unique<Engine>(o, app_->renderer());
    game::registerGame(*engine_);
    engine_->startScene(game::prepareFirstScene(*engine_, {"igra", 1}));
    SdlRenderer& r = app_->renderer();
    engine_->step(1.0f / 60);
    ASSERT_EQ(engine_->framesPresented(), 1u);
    EXPECT_TRUE(r.takePrepared(0)) << "what the pan reaches is made after the first frame";
    takeAllPrepared(r);
    const std::uint64_t prepared = r.rastersMade();

    GameObject& view = *engine_->world().find("Main Camera");
    const room::MoveLimit limit = view.getComponent<room::DragHandler>()->roomMinMaxMove[0];
    const float perUnit = view.getComponent<Camera>()->pixelsPerUnit();
    ASSERT_GT(limit.maxX - limit.minX, 3) << "a wide pan";
    // A press on the wall right of the middle, then the view to its right limit and across to its left.
    Vec2 pointer{700, 500};
    engine_->input().pointerDown(pointer);
    engine_->step(1.0f / 60);
    for (const float to : {limit.maxX, limit.minX}) {
        const float step = (view.position().x - to) * perUnit / 40;
        for (int i = 0; i < 40; ++i) {
            pointer.x += step;
            engine_->input().pointerMove(pointer);
            engine_->step(1.0f / 60);
        }
        EXPECT_NEAR(view.position().x, to, 1e-3f);
    }
    engine_->input().pointerUp(pointer);
    engine_->step(1.0f / 60);
    EXPECT_EQ(r.rastersMade(), prepared) << "the pan made rasters of its own";
}

}  // namespace
}  // namespace platform::sdl
