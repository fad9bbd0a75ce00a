// The privacy panel as the main menu holds it: its badge, the policy from the game's own text, and
// how it gets along with the menu's sprite buttons and back key.
#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "gate_answer.hpp"
#include "platform/files/resource_cache.hpp"
#include "platform/os/log.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/widget_group.hpp"
#include "services/run_state.hpp"
#include "shell/btn_click.hpp"
#include "shell/glavni_meni.hpp"
#include "shell/privacy_policy_loader.hpp"
#include "shell/privacy_text.hpp"

namespace shell {
namespace {

// Each test begins on the main menu with the daily reward already collected, so the reward panel
// no longer holds the sprite buttons and the privacy panel is the first thing to stop them.
class MenuPrivacy : public testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        start("meni");
        frames(5);
        // A first run opens with the daily reward's first doll; the player collects it.
        click("btnCollect");
        // The close of the reward panel takes 0.5 s; 0.6 s outlasts it, so BtnClick::bEnabled is
        // free of that panel when the test body starts.
        wait(0.6);
    }
    PrivacyPolicyLoader& loader() { return *PrivacyPolicyLoader::instance; }
    // Neither the object nor its TextWidget is checked for null, so the name must be one the
    // running scene holds.
    std::string shown(const char* name) {
        return world().find(name)->getComponent<platform::ui::TextWidget>()->text();
    }
};

TEST_F(MenuPrivacy, TheBadgeOpensThePolicyOfTheGamesOwnText) {
    const auto policy = readPrivacyText(
        *platform::readFile(std::filesystem::path(DH_SOURCE_ASSETS) / "resources/privacy_policy.xml"));
    ASSERT_TRUE(policy);
    ASSERT_NE(PrivacyPolicyLoader::instance, nullptr);
    EXPECT_FALSE(loader().panelShown());
    click("btnPrivacy");
    EXPECT_TRUE(loader().panelShown());
    EXPECT_EQ(shown("txtPrivacyTitle"), "Privacy Policy");
    EXPECT_EQ(shown("txtPrivacyLink"), policy->link);
    EXPECT_EQ(shown("txtPrivacyEmail"), policy->email);
    EXPECT_EQ(shown("txtPrivacyBody"), policy->body);
    // The link and the address are drawn under the text, which sends the reader there, side by side (a
    // finger's height each).
    auto box = [&](const char* name) {
        return world().find(name)->getComponent<platform::ui::RectTransform>()->screenRect();
    };
    EXPECT_LE(box("txtPrivacyLink").y + box("txtPrivacyLink").h, box("txtPrivacyBody").y);
    EXPECT_LE(box("txtPrivacyEmail").y + box("txtPrivacyEmail").h, box("txtPrivacyBody").y);
    EXPECT_GE(box("txtPrivacyEmail").x, box("txtPrivacyLink").x + box("txtPrivacyLink").w);
    EXPECT_EQ(policy->body.find("above"), std::string::npos);
    EXPECT_NE(policy->body.find("link below"), std::string::npos);
    click("txtPrivacyLink");
    testing::answerGate(world(), true);
    wait(0.6);
    click("txtPrivacyEmail");
    testing::answerGate(world(), true);
    EXPECT_TRUE(platform::Log::contains("Open address: " + policy->link));
    EXPECT_TRUE(platform::Log::contains("Open address: mailto:" + policy->email));
    wait(0.6);  // the check slides away
    click("btnPrivacyClose");
    EXPECT_FALSE(loader().panelShown());
}

TEST_F(MenuPrivacy, TheMenusSpriteButtonsAreDeadUnderThePanel) {
    click("btnPrivacy");
    EXPECT_FALSE(services::RunState::bEnabled);
    click("btnPlay");
    wait(0.5);
    EXPECT_EQ(scene(), "meni");
    click("btnPrivacyClose");
    EXPECT_TRUE(services::RunState::bEnabled);
    click("btnPlay");
    frames(2);
    EXPECT_EQ(scene(), "room_select");
}

TEST_F(MenuPrivacy, TheBackKeyClosesThePanelFirstAndLeavesTheGateToTheMenu) {
    click("btnSettings");
    ASSERT_FALSE(services::RunState::bEnabled);
    click("btnPrivacy");
    backKey();
    EXPECT_FALSE(loader().panelShown());
    EXPECT_FALSE(engine_->quitRequested());
    EXPECT_FALSE(services::RunState::bEnabled) << "the settings panel is still up";
    EXPECT_TRUE(world().find("Main Camera")->getComponent<GlavniMeni>()->bMenuSettings);
    backKey();
    wait(0.6);
    EXPECT_TRUE(services::RunState::bEnabled);
    EXPECT_FALSE(engine_->quitRequested());
}

// The gate belongs to every panel that is up: a panel finishing its 0.5 s close never opens it under the
// policy opened meanwhile.
TEST_F(MenuPrivacy, ThePolicyOpenedWhileAPanelClosesKeepsTheSpriteButtonsDead) {
    const std::pair<const char*, const char*> panels[] = {{"btnSettings", "btnSettingsClose"},
                                                          {"btnTutorial", "btnTutorialClose"}};
    for (const auto& [open, close] : panels) {
        SCOPED_TRACE(open);
        click(open);
        wait(0.4);
        click(close);
        wait(0.1);
        click("btnPrivacy");
        wait(0.6);
        EXPECT_FALSE(services::RunState::bEnabled);
        platform::Log::clear();
        click("btnLike");
        click("btnPlay");
        frames(2);
        EXPECT_EQ(scene(), "meni");
        EXPECT_FALSE(platform::Log::contains("Open address")) << "the Like button under the policy";
        click("btnPrivacyClose");
        EXPECT_TRUE(services::RunState::bEnabled);
    }
}

// Leaves the reward uncollected, because the closing of its panel is what the test below needs to
// catch.
class MenuPrivacyFirstRun : public testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        start("meni");
    }
};

TEST_F(MenuPrivacyFirstRun, ThePolicyOpenedWhileTheRewardPanelClosesKeepsTheSpriteButtonsDead) {
    wait(0.5);
    click("btnCollect");
    wait(0.1);
    click("btnPrivacy");
    wait(0.6);
    click("btnPlay");
    frames(2);
    EXPECT_EQ(scene(), "meni");
    click("btnPrivacyClose");
    click("btnPlay");
    frames(2);
    EXPECT_EQ(scene(), "room_select");
}

}  // namespace
}  // namespace shell
