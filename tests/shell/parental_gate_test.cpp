// The grown-up's check in front of every step that leaves the game, on the game's own scenes.
#include "services/parental_gate.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "game_fixture.hpp"
#include "platform/files/gallery.hpp"
#include "platform/os/address_opener.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/ui_system.hpp"
#include "services/run_state.hpp"
#include "shell/btn_click.hpp"
#include "shell/privacy_policy_loader.hpp"
#include "shell/store_addresses.hpp"

namespace shell {
namespace {

class ParentalGateTest : public testing::GameFixture {
  protected:
    /// The main menu of a first run, its reward collected.
    void openMenu(platform::Screen screen = {1280, 720, 160}) {
        open(Native::record, screen);
        engine_->startScene(game::prepareFirstScene(*engine_, {"meni", std::nullopt}));
        frames(5);
        click("btnCollect");
        wait(0.6);
    }
    services::ParentalGate& gate() { return *services::ParentalGate::of(world()); }
    bool up() { return gate().bMenuParentalGate; }
    platform::ui::RectTransform& rect(const std::string& name) {
        return *world().find(name)->getComponent<platform::ui::RectTransform>();
    }
    /// Types the number asked, or another one, on the keys.
    void answer(bool right) {
        const int asked = services::ParentalGate::question.number;
        for (char digit : std::to_string(right ? asked : (asked == 98 ? 97 : asked + 1)))
            click(std::string("btnGateKey") + digit);
    }
    std::string shown(const std::string& name) {
        return world().find(name)->getComponent<platform::ui::TextWidget>()->text();
    }
    /// The veil's opacity as last drawn.
    float veilAlpha() {
        const platform::ui::RectTransform* veil = &rect("MenuParentalGate");
        for (const platform::ui::Canvas* canvas : platform::ui::UiSystem::of(*engine_).canvases())
            for (const auto& node : canvas->nodes())
                if (node.rect == veil)
                    return node.alpha;
        return 0;
    }
    /// Runs the game until the keys no longer wait, in steps of a quarter second.
    void waitOutTheKeys() {
        while (gate().waiting()) engine_->step(0.25f);
        frames(1);
    }
    int shares() const {
        int n = 0;
        for (const auto& c : native_->calls()) n += c.method == "ShareToAll";
        return n;
    }
    static bool anyAddressOpened() {
        for (const auto& line : platform::Log::lines())
            if (line.starts_with("Open address"))
                return true;
        return false;
    }
    bool opened(std::string_view address) {
        return platform::Log::contains(platform::LoggedAddressOpener::logLine(address));
    }
};

TEST_F(ParentalGateTest, EveryStepThatLeavesTheGameWaitsForTheRightAnswer) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* press;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"like", [&] { openMenu(); }, "btnLike", [&] { return opened(kLikeAddress); }},
        {"more games", [&] { openMenu(); }, "btnMoreGames", [&] { return opened(kMoreGamesAddress); }},
        {"privacy link",
         [&] {
             openMenu();
             click("btnPrivacy");
             frames(3);
         },
         "txtPrivacyLink", [&] { return opened(PrivacyPolicyLoader::instance->linkPrivacyPolicy); }},
        {"privacy e-mail",
         [&] {
             openMenu();
             click("btnPrivacy");
             frames(3);
         },
         "txtPrivacyEmail",
         [&] { return opened("mailto:" + PrivacyPolicyLoader::instance->emailPrivacyPolicy); }},
        {"a room's picture",
         [&] {
             start("igra");
             frames(3);
             click("btnShare");
             wait(0.3);
         },
         "btnSend", [&] { return shares() == 1; }},
        {"the house's picture",
         [&] {
             start("room_select");
             frames(3);
             click("btnShareHouse");
             wait(0.3);
         },
         "btnSend", [&] { return shares() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Log::clear();
        c.setUp();
        click(c.press);
        EXPECT_TRUE(up());
        EXPECT_EQ(rect("MenuParentalGate").anchoredPosition, platform::Vec2(0, 0));
        EXPECT_TRUE(services::RunState::bEnabled.heldBy(services::ParentalGate::kGateOwner));
        EXPECT_FALSE(anyAddressOpened());
        EXPECT_EQ(shares(), 0);
        answer(true);
        EXPECT_TRUE(c.done());
        EXPECT_FALSE(up());
        wait(0.6);
        EXPECT_EQ(rect("MenuParentalGate").anchoredPosition, gate().hidePos);
        EXPECT_FALSE(services::RunState::bEnabled.heldBy(services::ParentalGate::kGateOwner));
    }
}

TEST_F(ParentalGateTest, TheCloseButtonAndTheBackKeyCloseItWithNothingDone) {
    openMenu();
    for (const char* how : {"close", "back"}) {
        SCOPED_TRACE(how);
        click("btnLike");
        ASSERT_TRUE(up());
        wait(0.4);  // the card pops up
        click("btnGateKey4");
        if (std::string(how) == "close")
            click("btnGateClose");
        else
            backKey();
        frames(1);
        EXPECT_FALSE(up());
        EXPECT_FALSE(opened(kLikeAddress));
        EXPECT_EQ(scene(), "meni");  // the back key closed the check, it did not quit
        EXPECT_FALSE(engine_->quitRequested());
        wait(0.6);
        EXPECT_TRUE(services::RunState::bEnabled);
    }
    // Over the privacy panel the back key closes the check first, the panel next.
    click("btnPrivacy");
    click("txtPrivacyLink");
    backKey();
    EXPECT_FALSE(up());
    EXPECT_TRUE(PrivacyPolicyLoader::instance->panelShown());
    wait(0.6);
    backKey();
    EXPECT_FALSE(PrivacyPolicyLoader::instance->panelShown());
}

TEST_F(ParentalGateTest, WhileItIsUpTheSpriteButtonsAndTheWidgetsUnderItAreDead) {
    openMenu();
    // Taps beside the card, from the first frame of its pop-up on: the veil under it takes them all.
    click("btnLike");
    click("btnSettings");
    click("btnMoreGames");
    click("btnPrivacy");
    click("btnExit");
    wait(0.6);
    EXPECT_FALSE(world().find("Main Camera")->getComponent<GlavniMeni>()->bMenuSettings);
    EXPECT_FALSE(PrivacyPolicyLoader::instance->panelShown());
    EXPECT_EQ(calls("startAction", "Exit"), 0);
    EXPECT_TRUE(up());
    EXPECT_FALSE(anyAddressOpened());
    backKey();
    wait(0.6);
    click("btnPlay");
    frames(2);
    EXPECT_EQ(scene(), "room_select");
}

TEST_F(ParentalGateTest, TheTypedDigitsShowAndTheEraseKeyTakesTheLastBack) {
    openMenu();
    click("btnMoreGames");
    const int asked = services::ParentalGate::question.number;
    EXPECT_EQ(shown("txtGateQuestion"), services::ParentalGate::question.text(engine_->language()));
    EXPECT_EQ(shown("txtGateEntry"), "_ _");
    const std::string digits = std::to_string(asked);
    const char wrong = digits[0] == '9' ? '8' : static_cast<char>(digits[0] + 1);
    click(std::string("btnGateKey") + wrong);
    EXPECT_EQ(shown("txtGateEntry"), std::string(1, wrong) + " _");
    click("btnGateKeyErase");
    click("btnGateKeyErase");  // nothing left to take back
    EXPECT_EQ(shown("txtGateEntry"), "_ _");
    click(std::string("btnGateKey") + digits[0]);
    click(std::string("btnGateKey") + digits[1]);
    EXPECT_TRUE(opened(kMoreGamesAddress));
    EXPECT_FALSE(up());
}

// A wrong number holds the keys for a few seconds: typing the right one meanwhile does nothing, closing
// and opening the check does not cut the wait short, and after it a new question is asked.
TEST_F(ParentalGateTest, AWrongNumberMakesTheNextTryWait) {
    openMenu();
    click("btnLike");
    const services::GateQuestion missed = services::ParentalGate::question;
    answer(false);
    EXPECT_TRUE(up());
    EXPECT_TRUE(gate().waiting());
    EXPECT_EQ(shown("txtGateEntry"), "_ _");
    EXPECT_EQ(shown("txtGateQuestion"), "That is not it. Try again in 3 s");
    wait(1.1);
    EXPECT_EQ(shown("txtGateQuestion"), "That is not it. Try again in 2 s");
    for (char digit : std::to_string(missed.number)) click(std::string("btnGateKey") + digit);
    EXPECT_FALSE(opened(kLikeAddress));
    EXPECT_EQ(shown("txtGateEntry"), "_ _");
    backKey();
    wait(0.5);
    click("btnLike");
    EXPECT_TRUE(gate().waiting()) << "opened again within the wait";
    answer(true);
    EXPECT_FALSE(opened(kLikeAddress));
    // The whole wait is three seconds from the miss.
    wait(3 - 1.1 - 0.04 - 0.5 - 0.04 - 0.2);
    EXPECT_TRUE(gate().waiting());
    wait(0.3);
    EXPECT_FALSE(gate().waiting());
    frames(1);
    EXPECT_NE(services::ParentalGate::question.number, missed.number);
    EXPECT_EQ(shown("txtGateQuestion"), services::ParentalGate::question.text(engine_->language()));
    answer(true);
    EXPECT_TRUE(opened(kLikeAddress));
}

// The wait is kept across scenes as a game time; a time further off than one wait (left by an engine
// of the process whose clock has begun again) holds nothing.
TEST_F(ParentalGateTest, NoWaitOutlastsItsFewSeconds) {
    openMenu();
    services::ParentalGate::retryAt = engine_->time().time() + 1000;
    click("btnLike");
    EXPECT_FALSE(gate().waiting());
    answer(true);
    EXPECT_TRUE(opened(kLikeAddress));
}

// Children tap: at random over every key of the check, or one spot again and again. Each try is one
// number typed (or the check closed); neither passes more than once in 50 tries.
TEST_F(ParentalGateTest, ATapperPassesAtMostOnceInFiftyTries) {
    openMenu();
    std::vector<std::string> keys = {"btnGateKeyErase", "btnGateClose"};
    for (int d = 0; d <= 9; ++d) keys.push_back("btnGateKey" + std::to_string(d));
    click("btnLike");
    wait(0.4);
    std::vector<platform::Vec2> spots;
    for (const std::string& key : keys) spots.push_back(*engine_->automation().locate(key));
    backKey();
    wait(0.4);

    // Taps at `tap()` until `tries` tries are over; returns the passes.
    auto play = [&](int tries, const std::function<platform::Vec2()>& tap) {
        int passes = 0;
        for (int t = 0; t < tries; ++t) {
            platform::Log::clear();
            if (!up()) {
                click("btnLike");
                wait(0.4);
            }
            waitOutTheKeys();
            for (int taps = 0; taps < 12 && up() && !gate().waiting(); ++taps) {
                const platform::Vec2 at = tap();
                engine_->input().pointerDown(at);
                frames(1);
                engine_->input().pointerUp(at);
                frames(1);
            }
            if (opened(kLikeAddress))
                ++passes;
            else if (up() && !gate().waiting())
                backKey();  // a spot that types nothing: the try is over
            wait(0.4);
        }
        return passes;
    };
    std::mt19937 random(20270104);
    std::uniform_int_distribution<std::size_t> anyKey(0, spots.size() - 1);
    // Enough tries that chance alone (about one pass in a hundred) stays well under the bound.
    constexpr int kTries = 1500;
    EXPECT_LE(play(kTries, [&] { return spots[anyKey(random)]; }), kTries / 50)
        << "random taps over the keys";
    for (std::size_t k = 0; k < spots.size(); ++k)
        EXPECT_LE(play(50, [&] { return spots[k]; }), 1) << "one spot: " << keys[k];
}

// After the check closes, its veil stays on the screen as long as it or the click gate still holds
// taps back, and both go in the same frame.
TEST_F(ParentalGateTest, TheScreenLooksReadyOnlyWhenItIs) {
    openMenu();
    for (bool passed : {false, true}) {
        SCOPED_TRACE(passed ? "passed" : "closed");
        click("btnLike");
        wait(0.5);
        if (passed)
            answer(true);
        else
            click("btnGateClose");
        bool gone = false;
        for (int frame = 0; frame < 50 && !gone; ++frame) {
            frames(1);
            const bool holds = !services::RunState::bEnabled ||
                               rect("MenuParentalGate").anchoredPosition == platform::Vec2(0, 0);
            gone = !holds;
            if (holds) {
                EXPECT_GT(veilAlpha(), 0.05f) << "frame " << frame << ": taps are held back unseen";
            }
        }
        EXPECT_TRUE(gone);
        click("btnSettings");
        EXPECT_TRUE(world().find("Main Camera")->getComponent<GlavniMeni>()->bMenuSettings);
        backKey();
        wait(0.6);
    }
}

TEST_F(ParentalGateTest, SavingToTheGalleryStaysOnTheDeviceAndDoesNotAsk) {
    start("igra");
    // Saved pictures go to a folder of the test's own directory. The gallery has to be in place
    // before btnSave is pressed.
    engine_->setGallery(std::make_unique<platform::FolderGallery>(dir_ / "gallery"));
    frames(3);
    click("btnShare");
    wait(0.3);
    click("btnSave");
    EXPECT_FALSE(up());
    // The tap led straight to the info panel, with no question in between.
    EXPECT_EQ(world().find("Main Camera")->getComponent<room::Interfejs>()->bMenuInfo, true);
}

class ParentalGateShape : public ParentalGateTest, public ::testing::WithParamInterface<platform::Screen> {};

// The check, its keys and its close button stay whole on the screen, each key at least 48 dp square
// for a finger, and its veil covers it all.
TEST_P(ParentalGateShape, FitsTheScreenWithKeysAFingerCanHit) {
    const platform::Screen s = GetParam();
    openMenu(s);
    click("btnLike");
    wait(0.5);
    auto whole = [&](const std::string& name) {
        const platform::Rect r = rect(name).screenRect();
        return r.x >= 0 && r.y >= s.bannerHeight() && r.x + r.w <= s.width && r.y + r.h <= s.height;
    };
    EXPECT_TRUE(whole("GateCard"));
    const float finger = 48 * s.dpi / 160;
    std::vector<std::string> keys = {"btnGateKeyErase", "btnGateClose"};
    for (int d = 0; d <= 9; ++d) keys.push_back("btnGateKey" + std::to_string(d));
    for (const std::string& key : keys) {
        EXPECT_TRUE(whole(key)) << key;
        const platform::Rect r = rect(key).screenRect();
        EXPECT_GE(std::min(r.w, r.h), finger) << key;
        for (const std::string& other : keys) {
            const platform::Rect o = rect(other).screenRect();
            EXPECT_TRUE(other == key || r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y ||
                        o.y + o.h <= r.y)
                << key << " overlaps " << other;
        }
    }
    const platform::Rect veil = rect("MenuParentalGate").screenRect();
    EXPECT_LE(veil.x, 0);
    EXPECT_LE(veil.y, 0);
    EXPECT_GE(veil.x + veil.w, s.width);
    EXPECT_GE(veil.y + veil.h, s.height);
    answer(true);
    EXPECT_TRUE(opened(kLikeAddress));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ParentalGateShape,
    ::testing::Values(platform::Screen{1440, 1080, 320}, platform::Screen{2048, 1536, 480},
                      platform::Screen{1920, 1080, 480}, platform::Screen{2400, 1080, 400},
                      platform::Screen{2400, 1080, 480}, platform::Screen{2340, 1080, 480},
                      platform::Screen{1280, 720, 320}));

}  // namespace
}  // namespace shell
