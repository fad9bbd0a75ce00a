/*
 * Checks, on a range of screen shapes and densities, the camera size and position that ScreenSize
 * sets and the drag threshold that EventTest sets. Each case goes through `open`, which drops the
 * previous engine, writes a small scene for the given screen and starts it; the accessors then
 * look the objects up in the current world, so a reference from `camera()` should not be kept
 * across another `open`.
 */
#include <gtest/gtest.h>

#include "platform/engine_fixture.hpp"
#include "platform/scene/camera.hpp"
#include "platform/ui/event_dispatcher.hpp"
#include "shell/event_test.hpp"
#include "shell/screen_size.hpp"

namespace shell {
namespace {

class ScreenFitTest : public platform::testing::EngineFixture {
  protected:
    /// A camera fitted by ScreenSize and a dispatcher set by EventTest, on `screen`; `run` frames of it.
    void open(platform::Screen screen, const std::string& eventTest = R"({"type": "EventTest"})",
              int run = 1) {
        engine_.reset();
        screen_ = screen;
        // The camera starts away from (0, 0, -10), so finding it there later shows that it was
        // moved.
        writeAsset("scenes/fit.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [3, 2, -4],
             "components": [{"type": "Camera"}, {"type": "ScreenSize"}]},
            {"name": "EventSystem", "components": [{"type": "EventDispatcher"}, )" +
                                          eventTest + "]}]}");
        // Registered before the scene starts, since its JSON names both components by type.
        engine().components().add<ScreenSize>("ScreenSize");
        engine().components().add<EventTest>("EventTest");
        engine().startScene("fit");
        frames(run);
    }
    platform::Camera& camera() { return *world().find("Main Camera")->getComponent<platform::Camera>(); }
    int threshold() {
        return world().find("EventSystem")->getComponent<platform::ui::EventDispatcher>()->dragThreshold;
    }
};

// Fitted as soon as the scene is made: a picture of it before its first frame is the same.
TEST_F(ScreenFitTest, EveryScreenShowsThirteenAndAQuarterUnitsAcrossFromTheStart) {
    struct Case {
        int width, height;
        float size;
    };
    // The size is half the height: 6.61 * height / width, so 1920x1080 gives 6.61 * 0.5625 =
    // 3.718125.
    for (const Case& c :
         {Case{1920, 1080, 3.718125f}, Case{2048, 1536, 4.9575f}, Case{1080, 1920, 11.751111f}}) {
        open({c.width, c.height, 320}, R"({"type": "EventTest"})", 0);
        EXPECT_FLOAT_EQ(camera().orthographicSize, c.size) << c.width << "x" << c.height;
        EXPECT_NEAR(2 * camera().orthographicSize * camera().aspect(), 13.22f, 1e-4f);
        EXPECT_EQ(world().find("Main Camera")->position(), (platform::Vec3{0, 0, -10}));
    }
}

TEST_F(ScreenFitTest, DragThresholdIsHalfACentimetreOnTheGlass) {
    // Pixels are dpi * 0.5 / 2.54 with the fraction dropped, not rounded: 320 dpi gives 62.99,
    // hence 62. A density of 0 gives a threshold of 0.
    for (const auto& [dpi, pixels] :
         {std::pair{160.0f, 31}, std::pair{320.0f, 62}, std::pair{480.0f, 94}, std::pair{0.0f, 0}}) {
        open({1920, 1080, dpi});
        EXPECT_EQ(threshold(), pixels) << dpi << " dpi";
    }
    open({1920, 1080, 160}, R"({"type": "EventTest", "dragThresholdCM": 1.0})");
    EXPECT_EQ(threshold(), 62);
}

}  // namespace
}  // namespace shell
