/*
 * Checks how the capture camera frames a room from the main camera's view and the limits given to
 * SetCam, and how a shared picture's height follows from its size. The camera tests read back
 * viewport, position and target size and look at no pixels.
 */
#include "pictures/capture_cam.hpp"

#include <gtest/gtest.h>

#include "platform/engine_fixture.hpp"
#include "platform/scene/camera.hpp"

namespace pictures {
namespace {

class CaptureCamTest : public platform::testing::EngineFixture {
  protected:
    /// A main camera of size `m` and a capture camera of size `c`, both at the origin.
    CaptureCam& make(float m, float c) {
        auto& main = world().createObject("Main Camera");
        main.setTag("MainCamera");
        main.localPosition = {0, 0, -10};
        main.addComponent<platform::Camera>().orthographicSize = m;
        auto& capture = world().createObject("ScreenCaptureCam");
        capture.addComponent<platform::Camera>().orthographicSize = c;
        capture.getComponent<platform::Camera>()->renderOnRequest = true;
        return capture.addComponent<CaptureCam>();
    }
};

TEST_F(CaptureCamTest, FitsTheWholeRoomAtTheMainCamerasDensity) {
    CaptureCam& cam = make(5, 5);
    cam.SetCam(-3, 3);
    const auto* camera = cam.gameObject().getComponent<platform::Camera>();
    // The main view is 10 units high and 17.7778 wide; the limits add 3 - (-3) = 6, giving
    // 23.7778. The target widens by the same ratio: 1920 * 1.3375 = 2568.
    EXPECT_NEAR(camera->viewport.w, 23.7778f / 17.7778f, 1e-3);
    EXPECT_EQ(camera->viewport.h, 1);
    EXPECT_NEAR(cam.gameObject().position().x, 0, 1e-4);
    EXPECT_NEAR(cam.gameObject().position().y, 0, 1e-4);
    EXPECT_EQ(cam.gameObject().position().z, -10);
    EXPECT_NEAR(cam.tw, 2568, 1);
    EXPECT_NEAR(cam.th, 1080, 1);
}

TEST_F(CaptureCamTest, FittedToTheMainCameraTheRenderShowsTheMainViewsHeight) {
    CaptureCam& cam = make(3.718f, 5);
    cam.fitToMainCamera = true;
    cam.SetCam(-0.13f, 0.13f);
    const auto* camera = cam.gameObject().getComponent<platform::Camera>();
    // The capture camera started at 5, so this size has to come from the main camera.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.718f);
    EXPECT_GE(camera->viewport.w, 1);  // the render covers the whole target
    EXPECT_NEAR(cam.gameObject().position().y, 0, 1e-5);
    EXPECT_NEAR(cam.th, 1080, 1);
}

TEST(CaptureCam, SharePictureHeight) {
    EXPECT_EQ(CaptureCam::shareHeight(2000, 768), 393);
    // Matches 1024 * height / width with the fraction dropped: 1024 * 1080 / 2568 is about 430.65,
    // giving 430.
    EXPECT_EQ(CaptureCam::shareHeight(2568, 1080), 430);
    EXPECT_EQ(CaptureCam::shareHeight(0, 1080), 0);
}

}  // namespace
}  // namespace pictures
