#include "platform/capture/capture_shots.hpp"

#include <type_traits>

#include "platform/engine_fixture.hpp"
#include "platform/scene/camera.hpp"

namespace platform {
namespace {

// A shot is held by exactly one capture: a copy of its hold would keep it busy after the capture ended.
static_assert(!std::is_copy_constructible_v<CaptureShots::Lease>);
static_assert(!std::is_copy_assignable_v<CaptureShots::Lease>);

class CaptureShotsTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& o = world().createObject("capture");
        camera_ = &o.addComponent<Camera>();
        camera_->renderOnRequest = true;
        ASSERT_TRUE(shots_.prepare(64, 32));
    }
    /// Renders and reads back into the leased shot and starts writing its picture.
    void startPicture(CaptureShots::Lease& shot, const char* name) {
        ASSERT_TRUE(shot->render(*camera_, engine().renderer()));
        ASSERT_TRUE(shot->readBack(*camera_, engine().renderer()));
        shot->job().start(shot->pixels(), 16, 8, dir_ / name);
    }

    Camera* camera_ = nullptr;
    CaptureShots shots_;
    int finished_ = 0;
    CaptureShots::Finished count_ = [this](PictureResult&) { ++finished_; };
};

TEST_F(CaptureShotsTest, ALeasedShotIsNotHandedOutAgainUntilItsLeaseEnds) {
    CaptureShots::Lease first = shots_.take(count_);
    ASSERT_TRUE(first);
    RenderCapture* const shot = &*first;
    {
        CaptureShots::Lease second = shots_.take(count_);
        ASSERT_TRUE(second);
        EXPECT_NE(&*second, shot) << "an overlapping capture gets a shot of its own";
    }
    CaptureShots::Lease moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_NE(&*shots_.take(count_), shot) << "the hold moved with the lease";
    moved = {};
    EXPECT_EQ(&*shots_.take(count_), shot) << "free again, and reused rather than a new one";
}

TEST_F(CaptureShotsTest, APictureIsLeftToItsCaptureAndCollectedOnceTheLeaseEnds) {
    CaptureShots::Lease shot = shots_.take(count_);
    ASSERT_TRUE(shot);
    startPicture(shot, "a.png");
    shots_.finishFree(count_);
    EXPECT_EQ(finished_, 0);
    EXPECT_TRUE(shot->job().pending());
    shot = {};
    shots_.finishFree(count_);
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "a.png"));
}

// A new size drops the shots; one a capture still leases stays whole until the capture lets go.
TEST_F(CaptureShotsTest, ALeaseOutlivesTheShotsItsShotWasDroppedFrom) {
    CaptureShots::Lease shot = shots_.take(count_);
    ASSERT_TRUE(shot);
    ASSERT_TRUE(shots_.prepare(32, 16));
    startPicture(shot, "b.png");
    EXPECT_TRUE(shot->job().finish().written);
    shot = {};
    EXPECT_TRUE(shots_.take(count_));
}

}  // namespace
}  // namespace platform
