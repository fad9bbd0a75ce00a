/*
 * Checks the camera's conversions between world, screen and viewport points, its aspect and its
 * pixel rectangle against figures worked out for a 1920 x 1080 output. The last test then changes
 * the viewport and the render target of one camera to see the same conversions follow them.
 */
#include "platform/scene/camera.hpp"

#include <cmath>

#include "platform/engine_fixture.hpp"

namespace platform {
namespace {

class CameraTest : public testing::EngineFixture {
protected:
    Camera& camera(Vec3 pos, float size) {
        GameObject& o = world().createObject("Main Camera");
        o.setTag("MainCamera");
        o.localPosition = pos;
        auto& c = o.addComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
};

TEST_F(CameraTest, ConversionsRoundTripWithBottomLeftScreenOrigin) {
    Camera& c = camera({2, 1, -10}, 5);
    EXPECT_EQ(Camera::main(world()), &c);
    const Vec3 centre = c.worldToScreenPoint({2, 1, 0});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
    const Vec3 top = c.worldToScreenPoint({2, 6, 0});
    EXPECT_FLOAT_EQ(top.y, 1080) << "half the height is the orthographic size";
    const Vec3 w = c.screenToWorldPoint({0, 0, 5});
    // The bottom left pixel lies half a view from the camera: 5 below y 1 and 5 * 1920 / 1080 =
    // 8.89 left of x 2, so at about (-6.89, -4).
    EXPECT_NEAR(w.x, 2 - 5 * 1920.0f / 1080, 1e-4);
    EXPECT_NEAR(w.y, -4, 1e-5);
    EXPECT_NEAR(w.z, -5, 1e-6) << "z is the distance in front of the camera";
    const Vec3 v = c.viewportToWorldPoint({0, 0.5f, 5});
    EXPECT_NEAR(v.y, 1, 1e-6);
    const Vec3 back = c.worldToViewportPoint(v);
    EXPECT_NEAR(back.x, 0, 1e-6);
    EXPECT_NEAR(back.y, 0.5f, 1e-6);
}

// The whole-room capture measures its render size through the main camera: with a 1920 x 1080 screen,
// both orthographic sizes 5 and pan limits -3 and 3 the render is 2568 x 1080.
TEST_F(CameraTest, RoomCaptureFiguresOnAFullHdScreen) {
    Camera& main = camera({0, 0, -10}, 5);
    const float aspect = 1920.0f / 1080.0f, M = 5, C = 5, minX = -3, maxX = 3;
    const float viewW = aspect * 2 * M;
    const float span = (maxX - minX) + viewW;
    EXPECT_NEAR(viewW, 17.78f, 0.01f);
    EXPECT_NEAR(span, 23.78f, 0.01f);
    EXPECT_NEAR(span / (aspect * 2 * C), 1.34f, 0.01f);
    // The scale is 1080 / 10 = 108 px a unit on both axes, so the span of 23.78 passed as y gives
    // the width of 2568, and 2 * C = 10 passed as x gives the height of 1080. Subtracting the
    // origin's point removes the screen offset.
    const Vec3 d = main.worldToScreenPoint({2 * C, span, 0}) - main.worldToScreenPoint({0, 0, 0});
    const int tw = static_cast<int>(std::fabs(d.y));
    const int th = static_cast<int>(std::fabs(d.x));
    EXPECT_NEAR(tw, 2568, 1);
    EXPECT_NEAR(th, 1080, 1);
    EXPECT_NEAR(minX - viewW * 0.5f + span * 0.5f, 0, 1e-5) << "the capture camera sits at x 0";
}

TEST_F(CameraTest, ViewportAndTargetShapeThePixelRect) {
    Camera& c = camera({0, 0, -10}, 5);
    c.viewport = {0, 0, 1.34f, 1};
    EXPECT_EQ(c.pixelRect(), (Rect{0, 0, 1920, 1080})) << "clamped to the output";
    c.viewport = {0.5f, 0, 0.5f, 1};
    // The right half starts at 960 and is 960 wide, so its middle is 960 + 480 = 1440.
    EXPECT_FLOAT_EQ(c.worldToScreenPoint({0, 0, 0}).x, 1440);
    auto target = engine().renderer().createTarget(2568, 1080);
    c.viewport = {0, 0, 1, 1};
    c.targetTexture = target.get();
    EXPECT_NEAR(c.aspect(), 2568.0f / 1080, 1e-5);
    EXPECT_NEAR(c.viewportToWorldPoint({1, 0, 0}).x, 5 * 2568.0f / 1080, 1e-4);
}

}  // namespace
}  // namespace platform
