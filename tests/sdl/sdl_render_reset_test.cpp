/*
 * Checks what the renderer's texture cache does when SDL reports a reset. A small red square is
 * drawn and its centre pixel read, then a reset event is pushed and pumped, and the cache is
 * compared before the scene is drawn again. A device reset must empty the cache, while a targets
 * reset must leave it as it was.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/images/sprite.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "sdl/sdl_fixture.hpp"

namespace platform::sdl {
namespace {

class SdlRenderResetTest : public testing::SdlFixture {
  protected:
    SdlRenderResetTest() : SdlFixture(160, 90) {}

    void SetUp() override {
        SdlFixture::SetUp();
        GameObject& cam = engine_->world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.localPosition = {0, 0, -10};
        // Two world units over 90 pixels give 45 pixels a unit, centred on pixel (80, 45), where
        // the square is sampled.
        cam.addComponent<Camera>().orthographicSize = 1;
        engine_->world().createObject("square").addComponent<SpriteRenderer>().sprite =
            Sprite::fromSvg("red", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                   R"(<rect width="10" height="10" fill="#f00"/></svg>)");
    }
    std::array<int, 3> centre() {
        const Image img = app_->renderer().readPixels({80, 45, 1, 1}, PixelFormat::RGB24);
        return {img.pixels[0], img.pixels[1], img.pixels[2]};
    }
    void send(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        app_->pumpEvents(*engine_);
    }
};

TEST_F(SdlRenderResetTest, ALostDeviceHasItsTexturesMadeAgainOnTheNextFrame) {
    engine_->draw();
    ASSERT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
    ASSERT_EQ(app_->renderer().cacheOrder().size(), 1u);
    send(SDL_RENDER_DEVICE_RESET);
    // Checked before the next draw, so the red read afterwards must come from a texture made anew.
    EXPECT_TRUE(app_->renderer().cacheOrder().empty());
    engine_->draw();
    EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(app_->renderer().cacheOrder().size(), 1u);
}

TEST_F(SdlRenderResetTest, ResetTargetsKeepTheSpritesTextures) {
    engine_->draw();
    ASSERT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
    // A copy, since auto drops any reference; the later comparison covers both the entries and
    // their order.
    const auto before = app_->renderer().cacheOrder();
    ASSERT_EQ(before.size(), 1u);
    send(SDL_RENDER_TARGETS_RESET);
    EXPECT_EQ(app_->renderer().cacheOrder(), before);
    engine_->draw();
    EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
}

}  // namespace
}  // namespace platform::sdl
