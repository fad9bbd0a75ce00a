// The window's own loop, on SDL's dummy video driver: it waits while nothing would change, shows every
// change within a frame with no input, draws again when the window is uncovered or resized, and rests
// while the window is hidden.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "catalogue/menu_items.hpp"
#include "game.hpp"
#include "platform/images/image.hpp"
#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/routine.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/temp_dir_fixture.hpp"
#include "platform/ui/button.hpp"
#include "services/input.hpp"
#include "services/run_state.hpp"

namespace platform::sdl {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Moves its object when a routine's wait is over, or on every frame while it spins.
class Mover : public Behaviour {
  public:
    void update() override {
        if (spinning)
            nudge();
    }
    void later(double seconds) { startRoutine(after(seconds)); }
    void nudge() { gameObject().setPosition(gameObject().position() + Vec3{0.01f, 0, 0}); }
    bool spinning = false;

  private:
    Routine after(double seconds) {
        co_await WaitSeconds{seconds};
        nudge();
    }
};

// Timed code: rings at game time `at`, and until then asks the loop to wake by it. Ringing changes
// nothing on the screen by itself.
class Bell : public Behaviour {
  public:
    void update() override {
        if (rang)
            return;
        if (engine().time().time() >= at)
            rang = true;
        else
            engine().wakeBy(at);
    }
    double at = 0;
    bool rang = false;
};

// Moves its object once the bell has rang. It updates before the bell, so it sees the ring a frame late.
class Listener : public Behaviour {
  public:
    void update() override {
        if (bell && bell->rang && !moved) {
            gameObject().setPosition(gameObject().position() + Vec3{0.01f, 0, 0});
            moved = true;
        }
    }
    const Bell* bell = nullptr;
    bool moved = false;
};

class WindowLoop : public testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Log::setEcho(false);
        Log::clear();
        services::RunState::bSplash.GlavniMeni = services::RunState::bSplash.RoomSelect =
            services::RunState::bSplash.Interfejs = false;
        services::RunState::SelectedRoom = 0;
        services::RunState::bEnabled.reset();
        std::string error;
        app_ = SdlApp::create({false, 640, 360, 160.0f, "test"}, &error);
        ASSERT_NE(app_, nullptr) << error;
        ASSERT_NE(app_->window(), nullptr);
        EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir_ / "data";
        o.screen = app_->screen();
        o.renderEveryFrame = true;
        engine_ = std::make_unique<Engine>(o, app_->renderer());
        engine_->clock().set({2026, 5, 4, 10, 0, 0, 0}, 0);
        app_->attach(*engine_);
        game::registerGame(*engine_);
        wake_ = SDL_RegisterEvents(1);
        ASSERT_NE(wake_, static_cast<Uint32>(-1));
    }
    void TearDown() override {
        engine_.reset();
        app_.reset();
        services::Input::TurnOnUserInteraction();
        services::RunState::nagrada = 1;
        catalogue::MenuItems::ReturnDollImage();
        TempDirTest::TearDown();
    }

    void start(const std::string& scene, std::optional<int> room = std::nullopt) {
        engine_->startScene(game::prepareFirstScene(*engine_, {scene, room}));
    }
    /// An event that changes nothing: it only ends the loop's wait.
    void pushWake() const {
        SDL_Event e{};
        e.type = wake_;
        SDL_PushEvent(&e);
    }
    void pushWindowEvent(SDL_WindowEventID what) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(app_->window());
        SDL_PushEvent(&e);
    }
    void pushButton(Uint32 type, Vec2 at) const {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(app_->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = app_->screen().height - static_cast<int>(at.y);  // the window counts from the top
        SDL_PushEvent(&e);
    }
    /// A quick click with the mouse on what the automation finds by `name`, through the loop.
    void tap(const std::string& name) {
        const auto at = engine_->automation().locate(name);
        ASSERT_TRUE(at) << name;
        pushButton(SDL_MOUSEBUTTONDOWN, *at);
        app_->windowFrame(*engine_);
        pushButton(SDL_MOUSEBUTTONUP, *at);
        app_->windowFrame(*engine_);
        noteShown();
    }

    Image screenPixels() {
        const RectI size = app_->renderer().outputSize();
        return app_->renderer().readPixels({0, 0, size.w, size.h}, PixelFormat::RGB24);
    }
    /// Keeps what the window shows after a frame presented: the screen holds it until the next.
    void noteShown() {
        if (engine_->framesPresented() == presented_)
            return;
        presented_ = engine_->framesPresented();
        shown_ = screenPixels();
    }
    /// What the window shows is what a full redraw of the game as it is now shows.
    void expectShownIsCurrent(const char* when) {
        engine_->draw();
        const Image now = screenPixels();
        ASSERT_TRUE(shown_) << when << ": nothing presented yet";
        EXPECT_TRUE(now.width == shown_->width && now.height == shown_->height &&
                    now.pixels == shown_->pixels)
            << when << ", " << engine_->time().time() << " s in: the window shows an older frame";
    }

    /// Runs the window's loop for `seconds` of real time with no input, its waits cut short every 20 ms
    /// by an event that changes nothing. A frame after such a cut that shows something new is a change
    /// the loop would have missed had it waited as long as it meant to; and whenever the loop means to
    /// wait, what is shown is what a full redraw shows.
    void play(double seconds) {
        std::atomic<bool> done = false;
        std::thread waker([&] {
            while (!done) {
                pushWake();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        const auto start = Clock::now();
        while (secondsSince(start) < seconds) {
            const double meant = engine_->secondsUntilChange();
            const double before = engine_->time().time();
            app_->windowFrame(*engine_);
            const double waited = engine_->time().time() - before - engine_->time().deltaTime();
            // A routine due at the end of a wait may come due a frame early.
            if (engine_->framesPresented() != presented_ && meant > waited + 2 * kFrame)
                ADD_FAILURE() << "at " << before << " s the loop meant to wait " << meant << " s, but after "
                              << waited << " s a frame showed something new";
            noteShown();
            // A frame that comes at once may still show a change made after the last one drew (a scene
            // switched at its end); when the loop means to wait, the screen must be up to date.
            if (engine_->secondsUntilChange() > 0)
                expectShownIsCurrent("playing");
        }
        done = true;
        waker.join();
        SDL_FlushEvent(wake_);
    }
    /// Real seconds one turn of the loop takes when nothing but an event `cut` seconds on ends its wait.
    double turnSeconds(double cut) {
        std::atomic<bool> done = false;
        std::thread waker([&] {
            const auto start = Clock::now();
            while (!done && secondsSince(start) < cut)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            pushWake();
        });
        const auto start = Clock::now();
        app_->windowFrame(*engine_);
        const double took = secondsSince(start);
        done = true;
        waker.join();
        SDL_FlushEvent(wake_);
        return took;
    }
    /// Runs the loop until it means to wait for input.
    void untilResting() {
        for (int i = 0; i < 600 && !std::isinf(engine_->secondsUntilChange()); ++i)
            app_->windowFrame(*engine_);
        noteShown();
        ASSERT_TRUE(std::isinf(engine_->secondsUntilChange()));
    }
    template <class T>
    T& add(const char* on) {
        GameObject* o = engine_->world().find(on);
        EXPECT_NE(o, nullptr) << on;
        return o->addComponent<T>();
    }
    /// The menu after the first day's reward is collected, at rest.
    void menuAtRest() {
        start("meni");
        play(1.0);
        ASSERT_TRUE(engine_->world().find("btnCollect"));
        tap("btnCollect");
        play(1.5);
        untilResting();
    }

    static constexpr double kFrame = 1.0 / 60;
    std::unique_ptr<SdlApp> app_;
    std::unique_ptr<Engine> engine_;
    Uint32 wake_ = 0;
    std::uint64_t presented_ = 0;
    std::optional<Image> shown_;
};

// The reward panel closes with a tween and the menu's title comes back after it: both shown unasked.
TEST_F(WindowLoop, TheMenusTitleComesBackAfterTheFirstRewardWithNoInput) {
    start("meni");
    play(1.0);
    ASSERT_TRUE(engine_->world().find("btnCollect"));
    tap("btnCollect");
    play(1.5);
    const auto* title = engine_->world().find("title")->getComponent<SpriteRenderer>();
    EXPECT_TRUE(title->enabled);
    EXPECT_GT(turnSeconds(0.3), 0.25) << "the menu rests again";
}

// An item made in the room slides in, falls, settles and makes the undo button usable: each step shown
// as it happens, the button's tint too.
TEST_F(WindowLoop, AnItemThatSettlesAndTheUndoButtonsTintAreShownWithNoInput) {
    start("igra", 1);
    play(1.5);
    tap("btnGroup2");
    play(1.5);
    tap("M02_01");  // a bed: it falls to the floor
    play(3.0);
    const auto& undo = *engine_->world().find("btnUndo")->getComponent<ui::Button>();
    EXPECT_TRUE(undo.interactable && !(undo.normalColor == undo.disabledColor))
        << "the undo button is usable";
    EXPECT_GT(turnSeconds(0.3), 0.25) << "the room rests again";
}

// The room is left after the frame that the tap ends: that frame shows nothing new, and the frames
// after it must still come for the next scene to start.
TEST_F(WindowLoop, AQuickTapOnBackGoesOnThroughTheLoadingScreenWithNoInput) {
    start("igra", 1);
    play(1.5);
    ASSERT_GT(turnSeconds(0.3), 0.25);
    tap("btnBack");
    play(3.0);
    EXPECT_TRUE(Log::contains("Kliknut je StartCMSAction za Back"));
    EXPECT_EQ(engine_->world().sceneName(), "room_select") << "the advert step over, the room selection";
}

TEST_F(WindowLoop, TheLoopWaitsForARoutineAndDrawsWhatItChanges) {
    menuAtRest();
    Mover& title = add<Mover>("title");
    untilResting();
    title.later(0.4);
    const auto before = engine_->framesPresented();
    const double took = turnSeconds(3.0);
    EXPECT_GT(took, 0.35) << "waited for the routine";
    EXPECT_LT(took, 2.0) << "woken by the routine, not by the later event";
    // The routine runs in the frame that ends the wait, or in the next.
    if (engine_->framesPresented() == before)
        app_->windowFrame(*engine_);
    EXPECT_EQ(engine_->framesPresented(), before + 1);
    noteShown();
    expectShownIsCurrent("after the routine");
}

// What timed code changes unseen is shown once the behaviour that reads it updates, a frame later.
TEST_F(WindowLoop, WhatTimedCodeChangesIsShownWhenAnotherBehaviourReadsIt) {
    menuAtRest();
    auto& listener = add<Listener>("title");
    auto& bell = add<Bell>("title");
    listener.bell = &bell;
    bell.at = engine_->time().time() + 0.4;
    play(1.0);
    EXPECT_TRUE(bell.rang && listener.moved);
    EXPECT_GT(turnSeconds(0.3), 0.25) << "the menu rests again";
}

TEST_F(WindowLoop, AnUncoveredOrResizedWindowIsDrawnAgainAndTheLoopRestsAgain) {
    menuAtRest();

    auto before = engine_->framesPresented();
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_LT(turnSeconds(3.0), 1.0) << "an uncovered window ends the wait";
    EXPECT_EQ(engine_->framesPresented(), before + 1) << "and is drawn once";
    EXPECT_GT(turnSeconds(0.3), 0.25) << "then the loop rests";

    before = engine_->framesPresented();
    SDL_SetWindowSize(app_->window(), 800, 450);
    EXPECT_LT(turnSeconds(3.0), 1.0) << "a resize ends the wait";
    EXPECT_GT(engine_->framesPresented(), before);
    EXPECT_EQ(engine_->screen().width, 800);
    noteShown();
    EXPECT_EQ(shown_->width, 800);
    play(1.0);  // the menu refits itself to the new shape
    expectShownIsCurrent("resized");
    EXPECT_GT(turnSeconds(0.3), 0.25) << "then the loop rests";
}

// Something that moves every frame keeps the loop going while it is seen, and not while it is hidden.
TEST_F(WindowLoop, AHiddenWindowRestsAndIsDrawnWhenShownAgain) {
    menuAtRest();
    add<Mover>("title").spinning = true;
    EXPECT_LT(turnSeconds(3.0), 0.2) << "seen: frame after frame";
    SDL_HideWindow(app_->window());
    app_->windowFrame(*engine_);  // the frame that finds the window hidden
    const auto before = engine_->framesPresented();
    EXPECT_GT(turnSeconds(0.3), 0.25) << "hidden: the loop waits";
    EXPECT_EQ(engine_->framesPresented(), before) << "and draws nothing";
    SDL_ShowWindow(app_->window());
    EXPECT_LT(turnSeconds(3.0), 1.0);
    if (engine_->framesPresented() == before)
        app_->windowFrame(*engine_);
    EXPECT_GT(engine_->framesPresented(), before) << "shown again: drawn at once";
    EXPECT_LT(turnSeconds(3.0), 0.2) << "and frame after frame again";
}

}  // namespace
}  // namespace platform::sdl
