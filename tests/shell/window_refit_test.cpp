// A desktop window that changes its size: the camera and the room's pan limits follow the new shape.
#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/scene/camera.hpp"
#include "room/drag_handler.hpp"
#include "shell/screen_size.hpp"

namespace shell {
namespace {

using WindowRefit = testing::GameFixture;

TEST_F(WindowRefit, TheCameraAndThePanLimitsFollowANewWindowSize) {
    start("igra");
    frames(2);
    auto* camera = world().find("Main Camera")->getComponent<platform::Camera>();
    auto* drag = world().find("Main Camera")->getComponent<room::DragHandler>();
    const float wide = camera->orthographicSize;
    const float wideLimit = drag->roomMinMaxMove[0].maxX;

    engine_->setScreen({1440, 1080, 160});  // 16:9 to 4:3
    EXPECT_NEAR(camera->orthographicSize, 6.61f * 1080 / 1440, 1e-4);
    EXPECT_GT(camera->orthographicSize, wide);
    EXPECT_GT(drag->roomMinMaxMove[0].maxX, wideLimit) << "a narrower view pans further";
    frames(1);
    EXPECT_EQ(scene(), "igra");
}

}  // namespace
}  // namespace shell
