/*
 * Plays the main menu inside the whole game, through taps and the back key, and checks its panels,
 * toggles, links and ways out. One fixture collects the first run's daily reward before each test,
 * one stops at the menu's first frame with that reward still up, and one opens the game at several
 * screen sizes. An open panel closes the gate that the sprite buttons depend on, and its closing
 * takes about half a second, so the tests wait before they tap such a button again. Results are
 * read from widget state, the preference file, the log and the recorded native calls.
 */
#include "shell/glavni_meni.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "gate_answer.hpp"
#include "platform/files/preferences.hpp"
#include "platform/images/sprite.hpp"
#include "platform/os/address_opener.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/image_widget.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/audio_system.hpp"
#include "services/run_state.hpp"
#include "shell/privacy_policy_loader.hpp"
#include "shell/store_addresses.hpp"

namespace shell {
namespace {

class MainMenu : public testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        start("meni");
        frames(2);
        // A first run opens with the daily reward's first doll; the player collects it.
        click("btnCollect");
        // The reward panel holds the gate until its close has finished. A test that tapped a
        // sprite button sooner would get no answer.
        wait(0.6);
    }
    GlavniMeni& menu() { return *world().find("Main Camera")->getComponent<GlavniMeni>(); }
    // Where the panel stands, compared with kShown and kHidden. It moves away only when a close
    // has finished, whereas showMenu turns false as soon as the close begins.
    platform::Vec2 at(const char* panel) {
        return world().find(panel)->getComponent<platform::ui::RectTransform>()->anchoredPosition;
    }
    bool showMenu(const char* panel) {
        return world().find(panel)->getComponent<platform::ui::Animator>()->getBool("bShowMenu");
    }
    // The pointer is compared with the menu's own sprites, so a test tells which of them is in use
    // without looking at pixels.
    const platform::Sprite* icon(const char* name) {
        return world().find(name)->getComponent<platform::ui::ImageWidget>()->sprite.get();
    }
    float pageAlpha(const char* page) {
        return world().find(page)->getComponent<platform::ui::ImageWidget>()->color.a;
    }
    // The tutorial pages differ by their alpha alone here: {0, 1, 0} means the second page is the
    // visible one.
    std::vector<float> pages() { return {pageAlpha("imgTut1"), pageAlpha("imgTut2"), pageAlpha("imgTut3")}; }
    /// What a later run would read from the preference file.
    int saved(const std::string& key) {
        // A fresh Preferences on the same file sees what has been written there, not what the
        // running game merely holds in memory. A missing key gives -1, which can't be mistaken for
        // a stored 0 or 1.
        platform::Preferences stored(engine_->prefs().file());
        return stored.hasKey(key) ? stored.getInt(key) : -1;
    }
};

// A closed panel is found by its place: it is parked 10000 units away on both axes.
const platform::Vec2 kShown{0, 0};
const platform::Vec2 kHidden{10000, 10000};

TEST_F(MainMenu, AFirstRunWritesTheAlertsOffAndShowsMusicAndEffectsOn) {
    EXPECT_EQ(saved("MusicAlert"), 0);
    EXPECT_FALSE(menu().bAlerts);
    EXPECT_EQ(icon("imgAlerts"), menu().imgOFF_alert.get());
    EXPECT_EQ(icon("imgMusic"), menu().imgON_music.get());
    EXPECT_EQ(icon("imgSFX"), menu().imgON.get());
    for (const char* panel : {"MenuSettings", "MenuTutorial", "MenuDailyRewards"})
        EXPECT_EQ(at(panel), kHidden);
    EXPECT_EQ(pages(), (std::vector<float>{1, 0, 0}));
}

TEST_F(MainMenu, TheSettingsOpenFromTheirButtonWithTheGateClosedAndCloseByTheBackKey) {
    click("btnSettings");
    EXPECT_TRUE(menu().bMenuSettings);
    EXPECT_EQ(at("MenuSettings"), kShown);
    EXPECT_TRUE(showMenu("MenuSettings"));
    EXPECT_FALSE(services::RunState::bEnabled);

    // The tap is really delivered to the button's place; the closed gate is what makes it do
    // nothing.
    click("btnPlay");
    EXPECT_EQ(scene(), "meni") << "the sprite buttons are dead while a panel is up";

    backKey();
    EXPECT_FALSE(showMenu("MenuSettings"));
    EXPECT_EQ(calls("startAction", "Back"), 1);
    // A second back key within the 0.5 s closes it again.
    wait(0.2);
    backKey();
    EXPECT_EQ(calls("startAction", "Back"), 2);
    // The panel counts as open until its close has run out, and so a back key in between goes to
    // the panel and not to the menu.
    EXPECT_TRUE(menu().bMenuSettings);
    wait(0.5);
    EXPECT_FALSE(menu().bMenuSettings);
    EXPECT_EQ(at("MenuSettings"), kHidden);
    EXPECT_TRUE(services::RunState::bEnabled);
    // With no panel up the back key quits the game, so this shows that neither of the two presses
    // got through to the menu.
    EXPECT_FALSE(engine_->quitRequested());
}

// On a wide screen the game's name stands above a panel's top edge: it steps aside while any panel is up.
TEST_F(MainMenu, TheTitleHidesWhileAPanelIsUp) {
    auto titleShown = [&] {
        return world().find("title")->getComponent<platform::SpriteRenderer>()->enabled;
    };
    EXPECT_TRUE(titleShown());
    // Each panel is closed and the title seen again before the next one opens, so a title left
    // hidden by one panel can't pass for the work of another.
    for (const auto& [open, close] :
         {std::pair("btnSettings", "btnSettingsClose"), std::pair("btnTutorial", "btnTutorialClose"),
          std::pair("btnPrivacy", "btnPrivacyClose")}) {
        click(open);
        wait(0.4);
        EXPECT_FALSE(titleShown()) << open;
        click(close);
        wait(0.6);
        EXPECT_TRUE(titleShown()) << close;
    }
}

TEST_F(MainMenu, TheTutorialShowsItsThreePagesThenClosesAndStartsAgainAtTheFirst) {
    click("btnTutorial");
    EXPECT_EQ(at("MenuTutorial"), kShown);
    wait(0.4);  // its show animation
    click("btnTutorialNext");
    EXPECT_EQ(pages(), (std::vector<float>{0, 1, 0}));
    click("btnTutorialNext");
    EXPECT_EQ(pages(), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(calls("startAction", "Back"), 0);
    // On the last page the same button closes the tutorial, and reports "Back" to the native side
    // just as the close button does. The count goes from 0 to 1 here and to 2 at the end.
    click("btnTutorialNext");
    EXPECT_EQ(calls("startAction", "Back"), 1);
    wait(0.6);
    EXPECT_EQ(at("MenuTutorial"), kHidden);

    click("btnTutorial");
    // The tutorial was left on its third page, so the first page here shows that the position is
    // not carried over to the next opening.
    EXPECT_EQ(menu().tutNo, 0);
    EXPECT_EQ(pages(), (std::vector<float>{1, 0, 0}));
    wait(0.4);
    click("btnTutorialClose");
    EXPECT_EQ(calls("startAction", "Back"), 2);
}

TEST_F(MainMenu, TheTogglesPersistAndTheNextRunShowsThem) {
    click("btnSettings");
    wait(0.4);
    // A first run has effects and music on and alerts off, so one tap on each turns the first two
    // off and the alerts on.
    click("btnSound");
    click("btnMusic");
    click("btnAlerts");
    EXPECT_EQ(icon("imgSFX"), menu().imgOFF.get());
    EXPECT_EQ(icon("imgMusic"), menu().imgOFF_music.get());
    EXPECT_EQ(icon("imgAlerts"), menu().imgON_alert.get());
    EXPECT_EQ(saved("FXEnabled"), 0);
    EXPECT_EQ(saved("MusicEnabled"), 0);
    EXPECT_EQ(saved("MusicAlert"), 1);

    // The first engine is gone before the second starts on the same data folder, so the choices
    // can reach the new run only through the preference file. The clock is set to the same day, so
    // no reward panel has to be collected this time.
    engine_.reset();
    start("meni");
    frames(2);
    EXPECT_TRUE(menu().bAlerts);
    EXPECT_EQ(icon("imgSFX"), menu().imgOFF.get());
    EXPECT_EQ(icon("imgMusic"), menu().imgOFF_music.get());
    EXPECT_EQ(icon("imgAlerts"), menu().imgON_alert.get());
}

// Turning the effects off mutes the click and does not skip it: the channel is still playing, at
// volume 0. The new setting must therefore take effect before the toggle's own click can be heard.
TEST_F(MainMenu, TurningTheEffectsOffSilencesTheToggleOwnClick) {
    // The click's channel: the one whose clip is the click sound.
    auto clickSound = [&]() -> const platform::testing::FakeAudio::Channel& {
        for (const auto& [n, c] : audio_->channels)
            if (c.clip.find("click") != std::string::npos)
                return c;
        // Static because the lambda returns a reference, which has to outlive the call when no
        // channel matches.
        static const platform::testing::FakeAudio::Channel none;
        return none;
    };
    click("btnSettings");
    wait(0.4);
    EXPECT_TRUE(clickSound().playing);
    EXPECT_GT(clickSound().volume, 0);
    click("btnSound");
    EXPECT_TRUE(clickSound().playing);
    EXPECT_EQ(clickSound().volume, 0);
    click("btnSound");
    EXPECT_GT(clickSound().volume, 0) << "effects on again: that toggle's click is heard";
}

TEST_F(MainMenu, TheExitButtonOnlyRequestsTheAdvertWhileTheBackKeyQuits) {
    click("btnExit");
    EXPECT_EQ(calls("startAction", "Exit"), 1);
    EXPECT_FALSE(engine_->quitRequested());
    // No panel is up, so the key goes to the menu itself.
    backKey();
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(MainMenu, PlayLeavesTheClickEventAndOpensTheRoomSelection) {
    EXPECT_EQ(BtnClick::OnBtnClick.size(), 1u);
    click("btnPlay");
    // The event is static and outlives the scene, so a handler left behind would belong to a menu
    // that is no longer there.
    EXPECT_TRUE(BtnClick::OnBtnClick.empty());
    EXPECT_EQ(scene(), "room_select");
}

// Both links ask the grown-up's check first, and the right answer lets them through. The wait lets
// the check close before the next button is tapped, and the opened address is then looked for in
// the log.
TEST_F(MainMenu, TheLinksOpenTheStoreAddressesAndLeaveTheGateOpen) {
    click("btnLike");
    testing::answerGate(world(), true);
    wait(0.6);
    click("btnMoreGames");
    testing::answerGate(world(), true);
    wait(0.6);
    EXPECT_TRUE(platform::Log::contains(platform::LoggedAddressOpener::logLine(kLikeAddress)));
    EXPECT_TRUE(platform::Log::contains(platform::LoggedAddressOpener::logLine(kMoreGamesAddress)));
    EXPECT_TRUE(services::RunState::bEnabled);
    EXPECT_EQ(scene(), "meni");
}

// A first start's menu: the reward panel is up from its first frame, so nothing the player does in that
// frame reaches the buttons under it, and the back key closes the panel instead of quitting.
class MainMenuFirstFrame : public testing::GameFixture {
  protected:
    GlavniMeni& menu() { return *world().find("Main Camera")->getComponent<GlavniMeni>(); }
    /// From the splash to the frame before the menu's first.
    void reachTheMenu() {
        // With no scene given the run begins in the splash. Going one frame at a time stops as
        // soon as the menu is the current scene; larger steps could run past the frame these tests
        // are about.
        start();
        while (scene() != "meni") frames(1);
    }
};

TEST_F(MainMenuFirstFrame, TheBackKeyInTheFirstFrameClosesTheRewardPanel) {
    reachTheMenu();
    backKey();
    EXPECT_FALSE(engine_->quitRequested());
    EXPECT_TRUE(menu().bMenuDailyRewards) << "closing, not quit";
    wait(0.6);
    EXPECT_FALSE(menu().bMenuDailyRewards);
    EXPECT_TRUE(services::RunState::bEnabled);
}

TEST_F(MainMenuFirstFrame, ATapInTheFirstFrameReachesNoButtonUnderTheRewardPanel) {
    for (const char* button : {"btnPlay", "btnTutorial", "btnPrivacy"}) {
        SCOPED_TRACE(button);
        // Each button needs a first run of its own. The engine goes before its data folder is
        // deleted, the empty folder brings the reward panel back, and the flag is cleared by hand
        // since it is static and not part of the engine.
        engine_.reset();
        std::filesystem::remove_all(dir_ / "data");
        services::RunState::bSplash.GlavniMeni = false;
        reachTheMenu();
        // A quick tap: pressed and released within the menu's first frame.
        const auto at = engine_->automation().locate(button);
        ASSERT_TRUE(at);
        // Down and up are both queued with no frame between them, unlike the fixture's click,
        // which runs a frame after each.
        engine_->input().pointerDown(*at);
        engine_->input().pointerUp(*at);
        frames(2);
        // One check for each button's effect: Play would change the scene, and the other two would
        // open their panels.
        EXPECT_EQ(scene(), "meni");
        EXPECT_FALSE(menu().bMenuTutorial);
        EXPECT_FALSE(PrivacyPolicyLoader::instance->panelShown());
        EXPECT_TRUE(menu().bMenuDailyRewards);
    }
}

// Every panel of the menu with its close and next buttons stays whole on the screen shapes phones have.
class MainMenuShape : public testing::GameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // Touching an edge still counts as whole: at 1024 wide, a panel with x 0 and width 1024
    // passes.
    bool whole(const char* name) {
        const auto [w, h] = GetParam();
        const platform::Rect r =
            world().find(name)->getComponent<platform::ui::RectTransform>()->screenRect();
        return r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h;
    }
};

TEST_P(MainMenuShape, EveryPanelFitsTheScreen) {
    const auto [w, h] = GetParam();
    // Opened directly because start() would keep the default 1280 x 720 screen.
    open(Native::record, {w, h, 320});
    engine_->startScene(game::prepareFirstScene(*engine_, {"meni", std::nullopt}));
    wait(0.6);  // the first run's reward panel slides in
    for (const char* name : {"MenuDailyRewards", "btnCollect"}) EXPECT_TRUE(whole(name)) << name;
    click("btnCollect");
    wait(0.6);
    const std::vector<std::pair<const char*, std::vector<const char*>>> panels = {
        {"btnSettings", {"MenuSettings", "btnSettingsClose"}},
        {"btnTutorial", {"MenuTutorial", "btnTutorialClose", "btnTutorialNext"}},
    };
    for (const auto& [button, parts] : panels) {
        click(button);
        wait(0.5);
        for (const char* name : parts) EXPECT_TRUE(whole(name)) << name;
        // The back key closes whichever panel is up, so the loop needs no close button's name. The
        // wait after it opens the gate for the next sprite button.
        backKey();
        wait(0.6);
    }
}

// The shapes run from 4:3 through 16:9 to 20:9, so both a narrow and a very wide screen are tried.
INSTANTIATE_TEST_SUITE_P(Phones, MainMenuShape,
                         ::testing::Values(std::pair(1024, 768), std::pair(1920, 1080),
                                           std::pair(2400, 1080)));

}  // namespace
}  // namespace shell
