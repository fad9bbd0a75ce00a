/*
 * Drives the button controller with pointer input on a small scene and checks which presses become
 * clicks. A press on a tagged button sets bBtnDown on its Animator; a release on that same button
 * raises the static OnBtnClick, whose handlers act only while the gate RunState::bEnabled is open.
 * The event, the gate and the user interaction switch are shared by all tests, so the fixture puts
 * them back after each one. Two tests use a ClickEvent of their own to fix its order and
 * withdrawal rules, and the last one sets the gate against a panel that takes it as the scene
 * starts.
 */
#include "shell/btn_click.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine_fixture.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/animator.hpp"
#include "services/input.hpp"
#include "services/run_state.hpp"

namespace shell {
namespace {

// Two sprite buttons and a picture with a collider that is not a button, under a camera of size 5
// on a 1920 x 1080 screen: 108 pixels a unit, the world's origin at the screen's centre.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "size": 5}, {"type": "BtnClick"}]},
  {"name": "btnPlay", "tag": "button", "position": [0, 0, 0],
   "components": [{"type": "Animator", "bools": {"bBtnDown": {"true": [], "false": []}}}],
   "children": [{"name": "hit", "components": [{"type": "BoxCollider2D", "size": [2, 2]}]}]},
  {"name": "btnTutorial", "tag": "button", "position": [4, 0, 0],
   "components": [{"type": "Animator", "bools": {"bBtnDown": {"true": [], "false": []}}}],
   "children": [{"name": "hit", "components": [{"type": "BoxCollider2D", "size": [2, 2]}]}]},
  {"name": "cloud", "position": [-4, 0, 0],
   "children": [{"name": "hit", "components": [{"type": "BoxCollider2D", "size": [2, 2]}]}]},
  {"name": "LevoGore"}, {"name": "LevoDole"}, {"name": "DesnoDole"}
]})";

// Screen points for the scene's objects: btnTutorial at x 4 lies 4 x 108 = 432 pixels right of the
// centre, at 1392, and the cloud as far to the left, at 528. A 2 x 2 collider reaches 108 pixels
// from its middle, so kSky, 460 pixels from the centre line, is clear of all three.
constexpr platform::Vec2 kPlay{960, 540};
constexpr platform::Vec2 kTutorial{960 + 4 * 108, 540};
constexpr platform::Vec2 kCloud{960 - 4 * 108, 540};
constexpr platform::Vec2 kSky{960, 1000};

class BtnClickTest : public platform::testing::EngineFixture {
  protected:
    // The component type is registered before the scene starts, since the scene's JSON asks for it
    // by name.
    void SetUp() override {
        EngineFixture::SetUp();
        engine().components().add<BtnClick>("BtnClick");
        services::Input::attach(engine());
        writeAsset("scenes/buttons.json", kScene);
        services::RunState::bEnabled.take("test");  // every BtnClick that starts opens the gate
        engine().startScene("buttons");
        frames(1);
    }
    // The handlers capture the fixture, and the event is static: one left subscribed would run in
    // a later test on a fixture that is gone. Both receivers used by the tests are withdrawn,
    // whether or not the test subscribed them.
    void TearDown() override {
        BtnClick::OnBtnClick.withdrawAll(this);
        BtnClick::OnBtnClick.withdrawAll(&second_);
        services::RunState::bEnabled.reset();
        services::Input::TurnOnUserInteraction();
        EngineFixture::TearDown();
    }
    /// A handler that keeps to the contract: nothing while the gate is closed.
    void listen(const void* receiver = nullptr, const char* operation = "record") {
        // A null receiver stands for the fixture itself, which is the one TearDown withdraws.
        BtnClick::OnBtnClick.subscribe(receiver ? receiver : this, operation,
                                       [this](platform::GameObject& b) {
                                           // The gate is read when the click arrives, not when
                                           // subscribing, so a handler that ran earlier in the
                                           // same raise can still stop this one.
                                           if (services::RunState::bEnabled)
                                               clicks_.push_back(b.name());
                                       });
    }
    // The Animator sits on the button itself, while the collider that takes the pointer is on its
    // child "hit".
    bool pressedLook(const char* button) {
        return world().find(button)->getComponent<platform::ui::Animator>()->getBool("bBtnDown");
    }
    void tap(platform::Vec2 down, platform::Vec2 up) {
        press(down);
        release(up);
    }

    std::vector<std::string> clicks_;
    // Only its address is used, as a second receiver distinct from the fixture.
    int second_ = 0;
};

// The click belongs to the release: after the press the look has changed but nothing is recorded
// yet.
TEST_F(BtnClickTest, PressAndReleaseOnTheButtonClicksOnceAndShowsThePressedLookMeanwhile) {
    listen();
    press(kPlay);
    EXPECT_TRUE(pressedLook("btnPlay"));
    EXPECT_TRUE(clicks_.empty());
    release(kPlay);
    EXPECT_FALSE(pressedLook("btnPlay"));
    EXPECT_EQ(clicks_, std::vector<std::string>{"btnPlay"});
    EXPECT_TRUE(services::RunState::bEnabled) << "the controller opened the gate when it started";
}

// A release counts only over the button that was pressed. Empty sky and a different button are
// both tried, and in both cases btnPlay must get its normal look back.
TEST_F(BtnClickTest, SlidingOffOrOntoAnotherButtonClicksNothingAndRestoresTheLook) {
    listen();
    press(kPlay);
    moveTo(kSky);
    release(kSky);
    EXPECT_FALSE(pressedLook("btnPlay"));

    press(kPlay);
    moveTo(kTutorial);
    EXPECT_FALSE(pressedLook("btnTutorial"));
    release(kTutorial);
    EXPECT_FALSE(pressedLook("btnPlay"));
    EXPECT_FALSE(pressedLook("btnTutorial")) << "the second button never shows pressed";
    EXPECT_TRUE(clicks_.empty());
}

// The cloud has a collider but no "button" tag, so being hit is not enough; the sky point hits
// nothing at all.
TEST_F(BtnClickTest, ObjectsThatAreNotButtonsAreIgnored) {
    listen();
    tap(kCloud, kCloud);
    tap(kSky, kSky);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(world().find("Main Camera")->getComponent<BtnClick>()->pritisnutoDugme);
}

TEST_F(BtnClickTest, ClosedGateTracksNoPressAndForgetsAHeldButtonWithItsNormalLook) {
    listen();
    // Pressed while closed, released after it opened: nothing.
    services::RunState::bEnabled.take("test");
    press(kPlay);
    services::RunState::bEnabled.reset();
    release(kPlay);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(pressedLook("btnPlay"));

    // Closed while held: forgotten, and not left looking pressed.
    press(kPlay);
    ASSERT_TRUE(pressedLook("btnPlay"));
    services::RunState::bEnabled.take("test");
    // The controller needs a frame to find the gate closed and give the look back.
    frames(1);
    EXPECT_FALSE(pressedLook("btnPlay"));
    // The gate is open again before the release, so it is the forgotten press, not a closed gate,
    // that keeps the click away.
    services::RunState::bEnabled.reset();
    release(kPlay);
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(BtnClickTest, WithoutSubscribersNothingIsTrackedButTheCornersArePinned) {
    press(kPlay);
    EXPECT_FALSE(pressedLook("btnPlay"));
    release(kPlay);

    // The corners of a 1920 x 1080 screen under a camera of size 5 at the origin.
    const float halfWidth = 5.0f * 1920 / 1080;
    // Half the view is 5 units high and 5 x 1920 / 1080, about 8.89 units, wide. LevoGore
    // therefore belongs at x -8.89 and y 5, and DesnoDole at x 8.89.
    const auto at = [&](const char* name) { return world().find(name)->position(); };
    EXPECT_NEAR(at("LevoGore").x, -halfWidth, 1e-4);
    EXPECT_NEAR(at("LevoGore").y, 5, 1e-4);
    EXPECT_NEAR(at("LevoDole").y, -5, 1e-4);
    EXPECT_NEAR(at("DesnoDole").x, halfWidth, 1e-4);
    EXPECT_NEAR(at("DesnoDole").z, 0, 1e-4) << "10 units in front of the camera at z -10";
}

TEST_F(BtnClickTest, TheLastSubscriberLeavingWhileAButtonIsHeldGivesItsLookBack) {
    listen();
    press(kPlay);
    // Presses are not tracked without subscribers, so the button has to be let go at this point or
    // it would stay pressed to the eye.
    BtnClick::OnBtnClick.withdraw(this, "record");
    frames(1);
    EXPECT_FALSE(pressedLook("btnPlay"));
}

TEST_F(BtnClickTest, AHandlerThatClosesTheGateKeepsTheNextOneFromActing) {
    // Subscribed before the recording handler and so run before it. In the other order the
    // recorder would still find the gate open and note the click.
    BtnClick::OnBtnClick.subscribe(&second_, "close",
                                   [](platform::GameObject&) { services::RunState::bEnabled.take("test"); });
    listen();
    tap(kPlay, kPlay);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(services::RunState::bEnabled);
}

TEST_F(BtnClickTest, WhileUserInteractionIsOffNoPressOrReleaseIsSeen) {
    listen();
    // A listener is present and the gate is open, so only this switch can be what keeps the click
    // away.
    services::Input::TurnOffUserInteraction();
    tap(kPlay, kPlay);
    services::Input::TurnOnUserInteraction();
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(pressedLook("btnPlay"));
}

TEST_F(BtnClickTest, EventRunsInOrderTwiceForADoubleSubscriptionAndWithdrawsTheMostRecentEqualOne) {
    ClickEvent event;
    std::vector<std::string> ran;
    int a = 0, b = 0;
    platform::GameObject& play = *world().find("btnPlay");
    event.subscribe(&a, "op", [&](platform::GameObject&) { ran.push_back("a1"); });
    event.subscribe(&b, "op", [&](platform::GameObject&) { ran.push_back("b"); });
    // Equal to the first subscription in receiver and operation, yet kept as an entry of its own.
    event.subscribe(&a, "op", [&](platform::GameObject&) { ran.push_back("a2"); });
    event.subscribe(&a, "other", [&](platform::GameObject&) { ran.push_back("a-other"); });
    event.raise(play);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b", "a2", "a-other"}));

    ran.clear();
    // Takes out "a2", the later of the two equal entries, and leaves "a1" at its place. The next
    // line matches no entry and changes nothing.
    event.withdraw(&a, "op");
    event.withdraw(&b, "missing");
    event.raise(play);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b", "a-other"}));

    event.withdrawAll(&a);
    EXPECT_EQ(event.size(), 1u);
}

TEST_F(BtnClickTest, EventRaiseFinishesWithTheSetItStartedWith) {
    ClickEvent event;
    std::vector<std::string> ran;
    int a = 0, b = 0, c = 0;
    platform::GameObject& play = *world().find("btnPlay");
    // The first handler changes the event while it is being raised. The withdrawn "b" still runs
    // in that raise, and the added "c" waits for the next one.
    event.subscribe(&a, "op", [&](platform::GameObject&) {
        ran.push_back("a");
        event.withdraw(&b, "op");
        event.subscribe(&c, "op", [&](platform::GameObject&) { ran.push_back("c"); });
    });
    event.subscribe(&b, "op", [&](platform::GameObject&) { ran.push_back("b"); });
    event.raise(play);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    ran.clear();
    // This raise adds "c" once more, but again too late for itself, so "c" shows up once.
    event.raise(play);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
}

// Stands for a panel its scene opens as it starts, as the first-day reward does on the main menu.
class OpensAPanelAsItStarts : public platform::Behaviour {
  public:
    void start() override { services::RunState::bEnabled.take("MenuDailyRewards"); }
};

// Whichever comes first on "Main Camera", the panel keeps its hold and a tap on the first frames reaches
// no button under it.
TEST_F(BtnClickTest, APanelOpenedAsTheSceneStartsHoldsTheGateWhateverTheOrderOfTheBehaviours) {
    engine().components().add<OpensAPanelAsItStarts>("OpensAPanelAsItStarts");
    const std::string orders[] = {R"({"type": "BtnClick"}, {"type": "OpensAPanelAsItStarts"})",
                                  R"({"type": "OpensAPanelAsItStarts"}, {"type": "BtnClick"})"};
    int n = 0;
    for (const std::string& order : orders) {
        SCOPED_TRACE(order);
        // Each order gets a scene file of its own, panel0 and panel1.
        const std::string scene = "panel" + std::to_string(n++);
        writeAsset("scenes/" + scene + ".json",
                   R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [)"
                   R"({"type": "Camera", "size": 5}, )" +
                       order +
                       R"(]},
                   {"name": "btnPlay", "tag": "button", "children": [{"name": "hit", "components": [)"
                       R"({"type": "BoxCollider2D", "size": [2, 2]}]}]}]})");
        engine().startScene(scene);
        frames(1);
        listen();
        tap(kPlay, kPlay);
        EXPECT_TRUE(services::RunState::bEnabled.heldBy("MenuDailyRewards"));
        EXPECT_TRUE(clicks_.empty());
        // Without this the second pass would subscribe the same handler twice.
        BtnClick::OnBtnClick.withdrawAll(this);
    }
}

}  // namespace
}  // namespace shell
