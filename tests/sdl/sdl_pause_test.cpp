/*
 * Checks that SDL's background and foreground events reach a scene component as pause steps on the
 * main thread. One test sends them from a second thread while the main thread pumps events and
 * steps the engine; the other sends them from the main thread and never pumps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "sdl/sdl_fixture.hpp"

namespace platform::sdl {
namespace {

// Notes the pause steps it is given and the thread they run on.
class PauseWatcher : public Behaviour {
  public:
    void onApplicationPause(bool paused) override {
        // Once false it stays false, so a single step on a wrong thread is still seen at the end.
        onMain = onMain && std::this_thread::get_id() == main;
        (paused ? pauses : resumes)++;
    }
    // Taken when the component is constructed, which SetUp does on the test's own thread.
    std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> onMain = true;
    std::atomic<int> pauses = 0, resumes = 0;
};

class SdlPauseTest : public testing::SdlFixture {
  protected:
    SdlPauseTest() : SdlFixture(64, 64) {}
    void SetUp() override {
        SdlFixture::SetUp();
        app_->attach(*engine_);
        watcher_ = &engine_->world().createObject("watcher").addComponent<PauseWatcher>();
        engine_->step(1.0f / 60);
    }
    static void push(SDL_EventType type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }

    PauseWatcher* watcher_ = nullptr;
};

// SDL runs the event filter on the thread that sends the event, as Android's Java thread does.
TEST_F(SdlPauseTest, ABackgroundNotificationFromAnotherThreadRunsThePauseStepOnTheMainThreadFirst) {
    std::atomic<bool> returned = false;
    std::atomic<int> pausesWhenReturned = -1;
    std::thread java([&] {
        push(SDL_APP_WILLENTERBACKGROUND);
        // Read before the flag is set: a count of 1 here means the push came back only after the
        // pause step had run.
        pausesWhenReturned = watcher_->pauses.load();
        returned = true;
        // The frame loop may already have ended, and join doesn't pump, so this push has to return
        // without the main thread's help.
        push(SDL_APP_DIDENTERFOREGROUND);
    });
    // The game's frame loop.
    while (!returned) {
        app_->pumpEvents(*engine_);
        engine_->step(1.0f / 60);
    }
    java.join();
    // Handles a resume that arrived after the loop's last pump.
    app_->pumpEvents(*engine_);
    EXPECT_EQ(pausesWhenReturned, 1);
    EXPECT_EQ(watcher_->resumes, 1);
    EXPECT_TRUE(watcher_->onMain);
}

TEST_F(SdlPauseTest, ANotificationOnTheMainThreadRunsAtOnce) {
    push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(watcher_->pauses, 1);
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(watcher_->resumes, 1);
    EXPECT_TRUE(watcher_->onMain);
}

}  // namespace
}  // namespace platform::sdl
