// The grown-up's check in front of every step that leaves the game, on the game's own scenes.
#include "shell/parental_gate.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.hpp"
#include "platform/address_opener.hpp"
#include "platform/gallery.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "shell/btn_click.hpp"
#include "shell/privacy_policy_loader.hpp"
#include "shell/store_addresses.hpp"

namespace shell {
namespace {

// Has no SetUp of its own: a test picks its scene through openMenu() or start() before it touches
// gate(), up() or rect(), which follow pointers into the running world unchecked.
class ParentalGateTest : public testing::GameFixture {
  protected:
    /// The main menu of a first run, its reward collected.
    void openMenu(platform::Screen screen = {1280, 720, 160}) {
        open(Native::record, screen);
        // The scene is started only after open() has been given the screen, so the menu is laid
        // out for that shape from its first frame.
        engine_->startScene(game::prepareFirstScene(*engine_, {"meni", std::nullopt}));
        frames(5);
        click("btnCollect");
        wait(0.6);
    }
    ParentalGate& gate() { return *ParentalGate::of(world()); }
    bool up() { return gate().bMenuParentalGate; }
    platform::ui::RectTransform& rect(const std::string& name) {
        return *world().find(name)->getComponent<platform::ui::RectTransform>();
    }
    /// Taps the right answer's button, or the one after it.
    void answer(bool right) {
        // The place counts from 0 and the button names from 1. With the right answer at place 2, a
        // wrong one is (2 + 1) % 3 = 0, which is btnGateAnswer1; the remainder keeps the wrong
        // choice among the three buttons.
        const int place = right ? ParentalGate::question.right : (ParentalGate::question.right + 1) % 3;
        click("btnGateAnswer" + std::to_string(place + 1));
    }
    int shares() const {
        int n = 0;
        // The comparison adds 1 for a ShareToAll call and 0 for another, so the sum is the number
        // of pictures handed out for sharing.
        for (const auto& c : native_->calls()) n += c.method == "ShareToAll";
        return n;
    }
    // Matches an opened address whatever it is, where opened() asks for one in particular. It
    // reads the whole log, so lines from an earlier case must be cleared first.
    static bool anyAddressOpened() {
        for (const auto& line : platform::Log::lines())
            if (line.starts_with("Open address"))
                return true;
        return false;
    }
    bool opened(std::string_view address) {
        // The expected line is built by the opener's own logLine(), so a change to its wording
        // does not break the tests.
        return platform::Log::contains(platform::LoggedAddressOpener::logLine(address));
    }
};

TEST_F(ParentalGateTest, EveryStepThatLeavesTheGameWaitsForTheRightAnswer) {
    // A case reaches the screen with setUp, presses one button, and done tells whether the step
    // behind that button was taken. Both are functions because the loader instance they depend on
    // exists only once the scene has started.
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
        // Without this the address opened by the case before would make anyAddressOpened() true
        // before the question is answered.
        platform::Log::clear();
        c.setUp();
        click(c.press);
        EXPECT_TRUE(up());
        EXPECT_EQ(rect("MenuParentalGate").anchoredPosition, platform::Vec2(0, 0));
        // Asks for the check's own hold, not for bEnabled as a whole: in the privacy cases the
        // panel underneath holds the sprite buttons as well, and goes on holding them after the
        // check has gone.
        EXPECT_TRUE(BtnClick::bEnabled.heldBy(ParentalGate::kGateOwner));
        EXPECT_FALSE(anyAddressOpened());
        EXPECT_EQ(shares(), 0);
        answer(true);
        // The step is taken and the flag drops with the tap itself; only the card's way back to
        // hidePos and the release of the sprite buttons need the 0.6 s that follow.
        EXPECT_TRUE(c.done());
        EXPECT_FALSE(up());
        wait(0.6);
        EXPECT_EQ(rect("MenuParentalGate").anchoredPosition, gate().hidePos);
        EXPECT_FALSE(BtnClick::bEnabled.heldBy(ParentalGate::kGateOwner));
    }
}

TEST_F(ParentalGateTest, AWrongAnswerTheCloseButtonAndTheBackKeyCloseItWithNothingDone) {
    openMenu();
    for (const char* how : {"wrong", "close", "back"}) {
        SCOPED_TRACE(how);
        click("btnLike");
        ASSERT_TRUE(up());
        wait(0.4);  // the card pops up
        if (std::string(how) == "wrong")
            answer(false);
        else if (std::string(how) == "close")
            click("btnGateClose");
        else
            backKey();
        frames(1);
        EXPECT_FALSE(up());
        EXPECT_FALSE(opened(kLikeAddress));
        EXPECT_EQ(scene(), "meni");  // the back key closed the check, it did not quit
        EXPECT_FALSE(engine_->quitRequested());
        // The hold on the sprite buttons ends with the slide, not with the answer. The next pass
        // presses btnLike again and needs them alive.
        wait(0.6);
        EXPECT_TRUE(BtnClick::bEnabled);
    }
    // Over the privacy panel the back key closes the check first, the panel next.
    click("btnPrivacy");
    // Two things are now up, the check over the policy. One back key takes off only the topmost,
    // so panelShown() must still be true after the first and false after the second.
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
    // The taps beside the card neither reached what lies below nor dismissed the check; it waits
    // for an answer, its close button or the back key.
    EXPECT_TRUE(up());
    EXPECT_FALSE(anyAddressOpened());
    answer(false);
    wait(0.6);
    // The same menu reacts again once the check has gone, so the silence before came from the
    // check and not from a scene that had stopped responding.
    click("btnPlay");
    frames(2);
    EXPECT_EQ(scene(), "room_select");
}

TEST_F(ParentalGateTest, EachQuestionIsNewAndItsAnswerNeverWhereTheLastOneWas) {
    openMenu();
    // A copy, not a reference: question is static and is replaced at the next asking, so a
    // reference would compare the new question with itself.
    GateQuestion last = ParentalGate::question;
    // Twelve rounds make a pass by luck unlikely. If the place were drawn freely among three, it
    // would differ from the last one in all twelve with a chance of (2/3)^12, under 1%.
    for (int i = 0; i < 12; ++i) {
        click("btnMoreGames");
        const GateQuestion& q = ParentalGate::question;
        EXPECT_NE(q.number, last.number);
        EXPECT_NE(q.right, last.right);
        auto shown = [&](const std::string& name) {
            return world().find(name)->getComponent<platform::ui::TextWidget>()->text();
        };
        EXPECT_EQ(shown("txtGateQuestion"), q.text());
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(shown("txtGateAnswer" + std::to_string(a + 1)),
                      std::to_string(q.answers[static_cast<std::size_t>(a)]));
        last = q;
        // Even rounds answer right and odd ones wrong, so a fresh question is shown to follow both
        // outcomes.
        answer(i % 2 == 0);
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

// The check, its answers and its close button stay whole on the screen, and its veil covers it all.
TEST_P(ParentalGateShape, FitsTheScreen) {
    const platform::Screen s = GetParam();
    openMenu(s);
    click("btnLike");
    // The card pops up over some frames; its rectangles are measured once it has come to rest.
    wait(0.5);
    auto whole = [&](const char* name) {
        const platform::Rect r = rect(name).screenRect();
        // An edge lying exactly on the screen's border still counts as whole. The veil below is
        // held to the opposite rule: it may reach past the border but must not stop short of it.
        return r.x >= 0 && r.y >= 0 && r.x + r.w <= s.width && r.y + r.h <= s.height;
    };
    for (const char* name :
         {"GateCard", "btnGateAnswer1", "btnGateAnswer2", "btnGateAnswer3", "btnGateClose"})
        EXPECT_TRUE(whole(name)) << name;
    const platform::Rect veil = rect("MenuParentalGate").screenRect();
    EXPECT_LE(veil.x, 0);
    EXPECT_LE(veil.y, 0);
    EXPECT_GE(veil.x + veil.w, s.width);
    EXPECT_GE(veil.y + veil.h, s.height);
    answer(true);
    EXPECT_TRUE(opened(kLikeAddress));
}

// The three shapes are 4:3, 16:9 and 20:9, from about 1.33 to 2.22 times as wide as high, at one
// height and one density, so only the width varies.
INSTANTIATE_TEST_SUITE_P(Shapes, ParentalGateShape,
                         ::testing::Values(platform::Screen{1440, 1080, 320},
                                           platform::Screen{1920, 1080, 320},
                                           platform::Screen{2400, 1080, 320}));

}  // namespace
}  // namespace shell
