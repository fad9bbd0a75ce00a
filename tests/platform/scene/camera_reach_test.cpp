// What a camera that pans is asked to make ahead: every raster it can draw within its reach, and no other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/world_renderer.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace platform {
namespace {

// The raster each draw or preparation needs: the sprite, and the size it is rasterised at (a part drawn
// of a sprite is rasterised as the whole of it at that scale).
struct RasterKey {
    std::string sprite;
    long width, height;
    auto operator<=>(const RasterKey&) const = default;
};

class RasterKeys : public NullRenderer {
  public:
    using NullRenderer::NullRenderer;
    void drawSprite(const Sprite& sprite, const Rect& destination, const Rect& source, Color) override {
        drawn.insert(key(sprite, destination, source));
    }
    void drawSpriteTurned(const Sprite& sprite, const Rect& destination, float, bool, Color) override {
        drawn.insert(key(sprite, destination, {0, 0, 1, 1}));
    }
    void prepareSprite(const Sprite& sprite, const Rect& destination, const Rect& source) override {
        prepared.push_back(key(sprite, destination, source));
    }
    static RasterKey key(const Sprite& sprite, const Rect& destination, const Rect& source) {
        return {sprite.path(), std::lround(destination.w / source.w), std::lround(destination.h / source.h)};
    }
    std::set<RasterKey> drawn;
    std::vector<RasterKey> prepared;
};

constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect width="100" height="100" fill="#ff0000"/></svg>)";

// A 400 x 300 screen, 100 px a world unit: the camera at x shows x - 2 to x + 2, y -1.5 to 1.5. It may
// pan from x -1 to 3, so it can show x -3 to 5.
class CameraReachTest : public testing::TempDirTest {
  protected:
    static constexpr float kFrom = -1, kTo = 3;

    void SetUp() override {
        TempDirTest::SetUp();
        Log::setEcho(false);
        EngineOptions o;
        o.assets = dir_;
        o.dataDir = dir_ / "data";
        o.screen = {400, 300, 160};
        o.renderEveryFrame = false;
        engine_ = std::make_unique<Engine>(o, renderer_);
        GameObject& view = world().createObject("Main Camera");
        view.localPosition = {0, 0, -10};
        camera_ = &view.addComponent<Camera>();
        camera_->orthographicSize = 1.5f;
        camera_->cullingMask = ~(1u << 7);
    }
    void TearDown() override {
        engine_.reset();
        TempDirTest::TearDown();
    }
    World& world() { return engine_->world(); }
    SpriteRenderer& square(const std::string& name, Vec3 at, Vec3 scale = {1, 1, 1}) {
        GameObject& o = world().createObject(name);
        o.localPosition = at;
        o.localScale = scale;
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = Sprite::fromSvg(name, kSquare);
        return s;
    }
    // What the camera draws anywhere in its reach: every 1/32 px, so tiles meet every pixel phase.
    std::set<RasterKey> drawnAcrossTheReach() {
        GameObject& view = camera_->gameObject();
        for (int step = 0; step <= 400 * 32; ++step) {
            view.localPosition.x = kFrom + (kTo - kFrom) * static_cast<float>(step) / (400 * 32);
            drawCameraView(world(), *camera_, renderer_);
        }
        view.localPosition.x = 0;
        return renderer_.drawn;
    }
    std::vector<std::string> preparedSprites() {
        std::vector<std::string> names;
        for (const RasterKey& k : renderer_.prepared)
            if (std::find(names.begin(), names.end(), k.sprite) == names.end())
                names.push_back(k.sprite);
        return names;
    }

    RasterKeys renderer_{400, 300};
    std::unique_ptr<Engine> engine_;
    Camera* camera_ = nullptr;
};

TEST_F(CameraReachTest, PreparesWhatThePanCanShowNearestFirstAndNothingElse) {
    square("inView", {0, 0, 0}, {0.8f, 1.3f, 1});
    square("left", {-2.6f, 0, 0});        // right edge at -2.1: in view with the camera at -0.1
    square("right", {4.4f, 0.5f, 0});     // left edge at 3.9: in view from 1.9
    square("edgeRight", {5.5f, 0, 0});    // left edge at 5: touches the view at the right limit
    square("beyondRight", {5.6f, 0, 0});  // left edge at 5.1
    square("beyondLeft", {-3.6f, 0, 0});  // right edge at -3.1
    square("above", {0, 2.1f, 0});        // bottom at 1.6
    square("hiddenLayer", {0, 0, 0}).gameObject().setLayer(7);
    square("transparent", {1, 0, 0}).color.a = 0;
    square("disabled", {1, 0, 0}).enabled = false;
    SpriteRenderer& turned = square("turned", {3, -1, 0}, {-1.5f, 1, 1});
    turned.rotation = 30;

    prepareCameraReach(world(), *camera_, renderer_, kFrom, kTo);
    const std::set<RasterKey> prepared(renderer_.prepared.begin(), renderer_.prepared.end());
    EXPECT_EQ(prepared, drawnAcrossTheReach());
    EXPECT_EQ(preparedSprites(),
              (std::vector<std::string>{"inView", "left", "turned", "right", "edgeRight"}));
}

TEST_F(CameraReachTest, TilesArePreparedAtEveryWidthTheirEdgesCanRoundTo) {
    // 123.4 px tiles over 1234.5 px (the last one partial), 40.7 px rows: drawn 123 or 124 px wide as
    // the view moves, each of them a raster of its own.
    SpriteRenderer& wall = square("wall", {-6, 1.2f, 0}, {1.234f, 0.407f, 1});
    wall.drawMode = SpriteRenderer::DrawMode::tiled;
    wall.size = {10.004f, 2.5f};
    prepareCameraReach(world(), *camera_, renderer_, kFrom, kTo);
    const std::set<RasterKey> prepared(renderer_.prepared.begin(), renderer_.prepared.end());
    const std::set<RasterKey> drawn = drawnAcrossTheReach();
    EXPECT_EQ(prepared, drawn);
    EXPECT_GE(drawn.size(), 4u) << "both widths of a whole tile and of the last one";
}

TEST_F(CameraReachTest, AViewThatCannotMoveOrMovesLessThanAPixelPreparesOnlyWhatItCanDraw) {
    SpriteRenderer& wall = square("wall", {-2.5f, 1.5f, 0}, {1.234f, 0.407f, 1});
    wall.drawMode = SpriteRenderer::DrawMode::tiled;
    wall.size = {4, 3};
    square("justOutside", {2.55f, 0, 0});
    for (const float reach : {0.0f, 0.004f}) {
        SCOPED_TRACE(reach);
        renderer_.prepared.clear();
        renderer_.drawn.clear();
        prepareCameraReach(world(), *camera_, renderer_, 0, reach);
        const std::set<RasterKey> prepared(renderer_.prepared.begin(), renderer_.prepared.end());
        GameObject& view = camera_->gameObject();
        for (int step = 0; step <= 64; ++step) {
            view.localPosition.x = reach * static_cast<float>(step) / 64;
            drawCameraView(world(), *camera_, renderer_);
        }
        view.localPosition.x = 0;
        EXPECT_EQ(prepared, renderer_.drawn);
    }
}

}  // namespace
}  // namespace platform
