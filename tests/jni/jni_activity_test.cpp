#include "platform/android/jni_activity.hpp"

#include <gtest/gtest.h>

#include "services/bridge_fixture.hpp"
#include "stand_in.hpp"

namespace platform::android::testing {
namespace {

constexpr const char* kError = "Error Contacting Android!";

// The bridge of the game on the JNI side, calling the stand-in activity.
class JniBridgeTest : public services::testing::BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        engine().setActivity(std::make_unique<JniActivity>(standIn_.source()));
        record_ = nullptr;
    }
    StandIn standIn_;
};

TEST_F(JniBridgeTest, EveryCallArrivesWithItsArguments) {
    auto& b = bridge();
    b.StartCMSAction("Back");
    b.ShowAd("Save");
    b.ShowBanner("Banner");
    b.ShowBanner(7);
    b.HideBanner();
    b.IsActionLoaded("reward");
    b.IsInterstitialReady(3);
    b.IsVideoReady(-2);
    b.ShowMorvaneCMSInterstial(4);
    b.GetValueFromServer("opcija", "vrednost");
    b.SetOptionID(10);
    b.SetFieldID(83);
    b.GetValueFromServer();
    b.GetValueFromServerWithValues(12, 100);
    b.GetCurrentTimeFromServer();
    b.GetNativeAdPlacement();
    b.PausedForAd();
    b.ShareToAll("/data/CAPTURE/room.png");
    EXPECT_EQ(
        StandIn::take(),
        "startAction(Back)\nstartAction(Save)\nshowBanner(Banner)\nshowBanner()\nhideBanner()\n"
        "isActionLoaded(reward)\nIsInterstitialReady(3)\nisVideoReady(-2)\nShowMorvaneCMSInterstitial(4)\n"
        "getValue(opcija|vrednost)\ngetValueFromServer(10|83)\ngetValueFromServer(12|100)\n"
        "getCurrentTimeFromServer()\ngetNativeId()\npauseForNativeAd()\nShareToAll(/data/CAPTURE/room.png|)");
    EXPECT_FALSE(Log::contains(kError));
    EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
}

TEST_F(JniBridgeTest, ThrowingMethodIsAFailedCallAndLeavesNoPendingException) {
    standIn_.setThrowFrom("hideBanner");
    bridge().HideBanner();
    EXPECT_EQ(gameLog(), (std::vector<std::string>{"Kliknut je HideBanner", kError}));
    EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
    // The next call goes through as if nothing happened.
    Log::clear();
    bridge().ShowBanner("Banner");
    EXPECT_EQ(StandIn::take(), "hideBanner()\nshowBanner(Banner)");
    EXPECT_EQ(gameLog(), (std::vector<std::string>{"Kliknut je ShowBanner"}));
    EXPECT_TRUE(JavaVm::takeWarnings().find("exception") == std::string::npos);
}

TEST_F(JniBridgeTest, TextsWithAccentsAndEmojiArriveIntact) {
    const std::string text = "Čaša žute kafe 😀 \xF0\x9F\x8F\xA0 end";
    bridge().StartCMSAction(text);
    const std::string recorded = StandIn::take();
    ASSERT_EQ(recorded, "startAction(" + text + ")");
    // Checked in Java's own terms too: one code point per character, none split into surrogates.
    EXPECT_EQ(JavaVm::codePoints(text),
              "10c 61 161 61 20 17e 75 74 65 20 6b 61 66 65 20 1f600 20 1f3e0 20 65 6e 64");
}

TEST(JniActivity, MissingMethodsAndAbsentActivityFail) {
    StandIn standIn;
    JniActivity activity(standIn.source());
    // No such name; the name with another number of strings; a method that returns a value.
    for (const auto& [method, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"noSuchMethod", {}}, {"showBanner", {"a", "b"}}, {"answer", {"q"}}}) {
        EXPECT_THROW(activity.call(method, args), ActivityError) << method;
        EXPECT_FALSE(JavaVm::env()->ExceptionCheck()) << method;
    }
    EXPECT_NO_THROW(activity.call("showBanner", {"a"}));

    JniActivity noActivity({[] { return JavaVm::env(); }, [](JNIEnv*) -> jobject { return nullptr; }});
    EXPECT_THROW(noActivity.call("hideBanner", {}), ActivityError);
    JniActivity noVm({[]() -> JNIEnv* { return nullptr; }, {}});
    EXPECT_THROW(noVm.call("hideBanner", {}), ActivityError);
}

TEST(JniActivity, ManyCallsLeaveNoReferenceBehind) {
    StandIn standIn;
    standIn.setThrowFrom("hideBanner");
    standIn.setTracking(true);
    JavaVm::takeWarnings();
    // A new activity each call, as after recreations, so a kept reference to any of them shows too.
    JniActivity activity(standIn.freshSource());
    int failed = 0;
    for (int i = 0; i < 100000; ++i) {
        try {
            if (i % 2 == 0)
                activity.call("showBanner", {"Banner " + std::to_string(i)});
            else
                activity.call("hideBanner", {});
        } catch (const ActivityError&) {
            ++failed;
        }
    }
    standIn.setTracking(false);
    EXPECT_EQ(failed, 50000);
    EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
    // Every argument, activity and exception of the loop can be collected: no reference holds them.
    EXPECT_EQ(StandIn::aliveAfterGc(), 0);
    EXPECT_EQ(JavaVm::takeWarnings(), "");
}

}  // namespace
}  // namespace platform::android::testing
