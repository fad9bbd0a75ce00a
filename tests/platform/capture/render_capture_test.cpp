/*
 * Runs RenderCapture through prepare, render and readBack with a camera from the fixture's world,
 * then looks at pixels() for the size and storage that came out. One test follows the buffer over
 * repeated captures and a change of size, the other the sizes that prepare refuses.
 */
#include "platform/capture/render_capture.hpp"

#include "platform/engine_fixture.hpp"
#include "platform/scene/camera.hpp"

namespace platform {
namespace {

class RenderCaptureTest : public testing::EngineFixture {
  protected:
    Camera& captureCamera() {
        GameObject& o = world().createObject("capture");
        auto& camera = o.addComponent<Camera>();
        camera.renderOnRequest = true;
        return camera;
    }
};

// A room nobody captures holds no read-back buffer (8 MB at the room's render size); the first capture
// makes it at the prepared size and later ones reuse it.
TEST_F(RenderCaptureTest, TheBufferIsMadeByTheFirstCaptureNotByPrepare) {
    Camera& camera = captureCamera();
    RenderCapture capture;
    ASSERT_TRUE(capture.prepare(640, 270));
    EXPECT_TRUE(capture.pixels().empty()) << "nothing held before a capture";
    ASSERT_TRUE(capture.render(camera, engine().renderer()));
    ASSERT_TRUE(capture.readBack(camera, engine().renderer()));
    EXPECT_EQ(capture.pixels().width, 640);
    EXPECT_EQ(capture.pixels().height, 270);
    // The address is kept because the size alone could not tell a reused buffer from a new one of
    // equal size.
    const std::uint8_t* buffer = capture.pixels().pixels.data();
    ASSERT_TRUE(capture.render(camera, engine().renderer()));
    ASSERT_TRUE(capture.readBack(camera, engine().renderer()));
    EXPECT_EQ(capture.pixels().pixels.data(), buffer) << "reused";

    ASSERT_TRUE(capture.prepare(320, 135));
    ASSERT_TRUE(capture.render(camera, engine().renderer()));
    ASSERT_TRUE(capture.readBack(camera, engine().renderer()));
    EXPECT_EQ(capture.pixels().width, 320) << "another size, another buffer";
}

TEST_F(RenderCaptureTest, ASizeNoPictureCanHaveIsRefusedAndRendersNothing) {
    Camera& camera = captureCamera();
    // The first pair fixes the element type for the other two: zero width, negative height, and
    // one past the largest side. A fresh capture each round means no earlier prepare can help.
    for (const auto& [w, h] : {std::pair{0, 100}, {100, -1}, {kMaxImageSide + 1, 10}}) {
        RenderCapture capture;
        EXPECT_FALSE(capture.prepare(w, h)) << w << " x " << h;
        EXPECT_FALSE(capture.render(camera, engine().renderer()));
        EXPECT_EQ(camera.targetTexture, nullptr);
    }
}

}  // namespace
}  // namespace platform
