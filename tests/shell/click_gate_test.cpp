#include "shell/click_gate.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(ClickGate, OpensOnlyWhenEveryPanelThatTookItHasReleasedIt) {
    ClickGate gate;
    EXPECT_TRUE(gate);
    gate.take("MenuSettings");
    gate.take("MenuPrivacy");
    gate.release("MenuSettings");  // the settings finish their close under the policy
    EXPECT_FALSE(gate);
    EXPECT_TRUE(gate.heldBy("MenuPrivacy"));
    gate.release("MenuPrivacy");
    EXPECT_TRUE(gate);
}

TEST(ClickGate, ATakeTwiceIsOneHoldAndAReleaseByANonHolderChangesNothing) {
    ClickGate gate;
    gate.take("MenuSettings");
    gate.take("MenuSettings");  // the back key closing the settings twice starts two hide routines
    gate.release("MenuTutorial");
    EXPECT_FALSE(gate);
    gate.release("MenuSettings");
    EXPECT_TRUE(gate);
    gate.release("MenuSettings");
    EXPECT_TRUE(gate);
}

TEST(ClickGate, AResetOpensItWhoeverHeldIt) {
    ClickGate gate;
    gate.take("MenuShare");
    gate.take("MenuInfo");
    gate.reset();
    EXPECT_TRUE(gate);
    EXPECT_FALSE(gate.heldBy("MenuShare"));
}

}  // namespace
}  // namespace shell
