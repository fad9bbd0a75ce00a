#include <SDL.h>

#include "sdl_fixture.hpp"

namespace platform::sdl::testing {
namespace {

class SdlPointerTest : public SdlFixture {
  protected:
    SdlPointerTest() : SdlFixture(1920, 1080) {}

    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_TouchID touch, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = 0;
        e.tfinger.x = x / 1920;
        e.tfinger.y = y / 1080;
        SDL_PushEvent(&e);
    }
    InputState& pump() {
        engine_->input().endFrame();
        app_->pumpEvents(*engine_);
        return engine_->input();
    }
};

// On Android SDL turns a mouse's button into a touch of its own "mouse" device as well (the default of
// SDL_HINT_MOUSE_TOUCH_EVENTS there): a click on a Chromebook comes as both.
TEST_F(SdlPointerTest, AMouseClickIsOnePressEvenWithTheTouchSdlMakesOfIt) {
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    mouse(SDL_MOUSEBUTTONDOWN, 300, 200);
    finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 300, 200);
    const InputState& down = pump();
    EXPECT_TRUE(down.getMouseButtonDown(0));
    EXPECT_EQ(down.touchCount(), 0);
    EXPECT_EQ(down.mousePosition(), (Vec2{300, 880}));

    mouse(SDL_MOUSEBUTTONUP, 300, 200);
    finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 300, 200);
    const InputState& up = pump();
    EXPECT_TRUE(up.getMouseButtonUp(0));
    EXPECT_EQ(up.touchCount(), 0);

    // A finger on the screen is still a touch and the pointer's press.
    finger(SDL_FINGERDOWN, 1, 500, 100);
    const InputState& touched = pump();
    EXPECT_TRUE(touched.getMouseButtonDown(0));
    EXPECT_EQ(touched.touchCount(), 1);
    finger(SDL_FINGERUP, 1, 500, 100);
    EXPECT_TRUE(pump().getMouseButtonUp(0));
}

}  // namespace
}  // namespace platform::sdl::testing
