// The way through the game's scenes: the splash, the cold-start guards, the loading screen and its
// advert step, and what the back key does on the screens that have no panels.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_fixture.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "services/morvane_cms.hpp"
#include "services/parental_gate.hpp"
#include "services/run_state.hpp"

namespace shell {
namespace {

using SceneFlow = testing::GameFixture;

// The two waits bracket the delay: at 1.9 s the splash is still up, at 2.1 s the menu is open. The
// banner is asked for once, and not before the splash ends.
TEST_F(SceneFlow, TheSplashStaysForItsDelayThenOpensTheMenuAndAsksForTheBanner) {
    start();
    EXPECT_EQ(scene(), "splashScreen");
    wait(1.9);
    EXPECT_EQ(scene(), "splashScreen");
    EXPECT_EQ(calls("showBanner", "Banner"), 0);
    wait(0.2);
    EXPECT_EQ(scene(), "meni");
    EXPECT_EQ(calls("showBanner", "Banner"), 1);
    // The splash sets all three flags, one for each screen that would otherwise send a cold start
    // back to it.
    EXPECT_TRUE(services::RunState::bSplash.GlavniMeni && services::RunState::bSplash.RoomSelect &&
                services::RunState::bSplash.Interfejs);
}

TEST_F(SceneFlow, AColdStartInAnyScreenRunsTheSplashFirstAndLandsInTheMenu) {
    for (const char* first : {"igra", "meni", "room_select"}) {
        SCOPED_TRACE(first);
        // The flags are static and outlive the engine. Without clearing them, the first round's
        // splash would let the later screens open directly.
        services::RunState::bSplash.GlavniMeni = services::RunState::bSplash.RoomSelect =
            services::RunState::bSplash.Interfejs = false;
        coldStart(first);
        // Replaced before it ran a frame: the room never loaded its file, the menu never subscribed.
        EXPECT_EQ(scene(), "splashScreen");
        EXPECT_TRUE(BtnClick::OnBtnClick.empty());
        EXPECT_NE(world().find("AUDIO"), nullptr);
        wait(2.1);
        EXPECT_EQ(scene(), "meni");
        engine_.reset();
    }
}

// SDL on Android may call the game's main again in a process that has run it: the second run must begin as
// a fresh process would, whatever the first left behind when its activity went.
TEST_F(SceneFlow, ASecondRunInOneProcessStartsAsAFreshProcessWould) {
    using services::RunState;
    // Frame for frame the same way each time; only the day's first run has a reward to collect.
    auto openMenuAndAsk = [&](bool firstOfTheDay) {
        start("meni");
        frames(2);
        if (firstOfTheDay)
            click("btnCollect");
        else
            frames(2);
        wait(0.6);
        click("btnLike");  // the grown-up's check asks its first question
        return services::ParentalGate::question.number;
    };
    // The first run: into the menu, every doll earned, the check left up as the activity goes.
    const int firstQuestion = openMenuAndAsk(true);
    ASSERT_NE(firstQuestion, 0);
    ASSERT_FALSE(RunState::bEnabled);
    RunState::nagrada = 7;
    RunState::SelectedRoom = 3;
    RunState::IDcounter = 40;
    services::MorvaneCMS::cmsReady = services::MorvaneCMS::bannerReady = true;
    engine_.reset();

    // The second: a cold start in the menu goes through the splash again.
    coldStart("meni");
    EXPECT_EQ(scene(), "splashScreen");
    EXPECT_EQ(RunState::SelectedRoom, 0);
    EXPECT_EQ(RunState::nagrada, 1);
    EXPECT_EQ(RunState::IDcounter, 0);
    EXPECT_TRUE(RunState::bEnabled);
    EXPECT_FALSE(services::MorvaneCMS::cmsReady || services::MorvaneCMS::bannerReady);
    EXPECT_TRUE(BtnClick::OnBtnClick.empty());
    wait(2.1);
    ASSERT_EQ(scene(), "meni");
    engine_.reset();

    // The same clock asks the same questions, as in a fresh process: the generator is seeded again.
    EXPECT_EQ(openMenuAndAsk(false), firstQuestion);
}

TEST_F(SceneFlow, StartedInAScreenTheRunSkipsTheSplash) {
    for (const char* first : {"igra", "meni", "room_select"}) {
        SCOPED_TRACE(first);
        // Cleared as in the cold start, yet the screen stays: here it is the fixture's start, not
        // flags left by an earlier run, that lets it open.
        services::RunState::bSplash.GlavniMeni = services::RunState::bSplash.RoomSelect =
            services::RunState::bSplash.Interfejs = false;
        start(first);
        frames(2);
        EXPECT_EQ(scene(), first);
        engine_.reset();
    }
}

// Follows one back key through its fixed order: room file, banner, loading scene, advert action,
// room selection. Frames are counted closely, so a step that moves by a few frames fails here.
TEST_F(SceneFlow, BackFromARoomTakesThePictureSavesAsksForTheBannerThenLoadsAndWaitsForTheAdvert) {
    start("igra");
    frames(2);
    const auto roomFile = dir_ / "data" / "rd1.dat";
    backKey();
    frames(4);
    EXPECT_FALSE(std::filesystem::exists(roomFile)) << "saved only 0.1 s after the back key";
    frames(2);
    EXPECT_TRUE(std::filesystem::exists(roomFile));
    EXPECT_EQ(calls("showBanner", "Banner"), 0);
    frames(5);
    EXPECT_EQ(calls("showBanner", "Banner"), 1);
    EXPECT_EQ(scene(), "loading");

    // Just short of the one second the loading screen waits before it sends the action; the two
    // frames after it pass that mark.
    wait(0.96);
    EXPECT_EQ(calls("startAction", "Back"), 0);
    frames(2);
    EXPECT_EQ(calls("startAction", "Back"), 1);
    wait(2);
    EXPECT_EQ(scene(), "loading") << "the room selection waits for the native side";
    native("AdDidWait");
    frames(1);
    EXPECT_EQ(scene(), "room_select");
    auto* cms = services::MorvaneCMS::Instance(*engine_);
    // Both are used up on arrival, so the next loading screen can't pick up an old target or
    // action.
    EXPECT_TRUE(cms->nextScene.empty());
    EXPECT_TRUE(cms->nextAction().empty());
}

TEST_F(SceneFlow, ALateAnswerToAnEarlierActionDoesNotCutTheLoadingScreenShort) {
    start("room_select");
    frames(2);
    backKey();  // right after a picture's "Save", whose answer is still on its way
    frames(2);
    ASSERT_EQ(scene(), "loading");
    // This answer arrives before the loading screen has sent its own action, so it must not count.
    // The same message after "Back" was sent does, and leads to the menu.
    native("AdDidWait");
    frames(1);
    EXPECT_EQ(scene(), "loading");
    wait(1.0);
    EXPECT_EQ(calls("startAction", "Back"), 1);
    native("AdDidWait");
    frames(1);
    EXPECT_EQ(scene(), "meni");
}

TEST_F(SceneFlow, WithoutANativeSideTheLoadingScreenEntersItsTargetAtOnce) {
    // With no native side the action fails at once, so the target opens right after the loading
    // screen's second, without the 5 s wait for an answer.
    start("igra", Native::none);
    frames(2);
    backKey();
    wait(0.3);
    ASSERT_EQ(scene(), "loading");
    wait(1.1);
    EXPECT_EQ(scene(), "room_select");
    EXPECT_TRUE(platform::Log::contains("Loading: advert action Back failed, entering room_select"));
}

TEST_F(SceneFlow, TheAdvertTimeOutDoesNotRunWhileAnAdvertCoversTheScreen) {
    start("igra");
    frames(2);
    backKey();
    wait(0.3 + 1.0);  // the way to the loading screen, then its second
    ASSERT_EQ(calls("startAction", "Back"), 1);
    // 3 s of the 5 s have passed when the advert covers the screen. A clock that was only paused
    // would run out 2 s after the advert; the 4.9 s further down show that it starts from zero.
    wait(3);
    native("TurnOffUserInteraction");
    wait(4);  // past the 5 s, but the advert is on screen
    EXPECT_EQ(scene(), "loading");
    native("TurnOnUserInteraction");
    wait(4.9);
    EXPECT_EQ(scene(), "loading") << "the 5 s start again when the screen is handed back";
    wait(0.2);
    EXPECT_EQ(scene(), "room_select");
    EXPECT_TRUE(platform::Log::contains("Loading: no AdDidWait within 5 s, entering room_select"));
}

TEST_F(SceneFlow, TheBackKeyDoesNothingOnTheSplashAndTheLoadingScreen) {
    start();
    frames(2);
    backKey();
    frames(2);
    EXPECT_EQ(scene(), "splashScreen");
    EXPECT_FALSE(engine_->quitRequested());

    // The splash leads only to the menu, so the loading screen is reached with a new engine
    // started in a room.
    engine_.reset();
    start("igra");
    frames(2);
    backKey();
    wait(0.3);
    ASSERT_EQ(scene(), "loading");
    backKey();
    wait(0.5);
    EXPECT_EQ(scene(), "loading");
    EXPECT_FALSE(engine_->quitRequested());
}

TEST_F(SceneFlow, TheLoadingSpinnerTurns) {
    start("igra");
    frames(2);
    backKey();
    wait(0.3);
    ASSERT_EQ(scene(), "loading");
    auto* spinner = world().find("spinner")->getComponent<platform::SpriteRenderer>();
    const float before = spinner->rotation;
    frames(5);
    // Only a change of angle is asked for; speed and direction are left open.
    EXPECT_NE(spinner->rotation, before);
}

}  // namespace
}  // namespace shell
