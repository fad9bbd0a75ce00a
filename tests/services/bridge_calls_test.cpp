/*
 * Drives a started MorvaneCMS and checks what reaches the native side, the status line and the
 * log. One table of operations runs twice, first against a recorder and then with the native side
 * gone, so both tests share the expected texts. Later tests cover the bridge's life across scenes
 * and the loading hand-off: InitializeLoading stores a target and goes to "loading", then
 * ShowAdInLoading enters the target at once, on "AdDidWait", or when the wait runs out. newCalls()
 * moves a marker on each look, so it reports a call once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "bridge_fixture.hpp"

namespace services::testing {
namespace {

using platform::ActivityCall;
using platform::Log;
using Lines = std::vector<std::string>;

// Logged by the three table rows that leave the status line alone.
constexpr const char* kPaused = "Pauzirano za native reklamu";

using BridgeCallsTest = BridgeFixture;

// One operation with the call, status line and log it must produce. A status of kPrevious means
// the line stays as knownStatus() left it, and an empty log means the operation logs nothing of
// its own.
struct Outgoing {
    const char* name;
    std::function<void(MorvaneCMS&)> run;
    ActivityCall call;
    std::string status;
    Lines log;
};

const std::vector<Outgoing>& outgoing() {
    // The texts are compared whole, so spacing, colons and letter case all count. Numbers reach
    // the native side as decimal text: -2 arrives as "-2".
    static const std::vector<Outgoing> cases = {
        {"StartCMSAction",
         [](MorvaneCMS& b) { b.StartCMSAction("Back"); },
         {"startAction", {"Back"}},
         "Kliknut je StartCMSAction za Back",
         {"Kliknut je StartCMSAction za Back"}},
        {"ShowBanner(text)",
         [](MorvaneCMS& b) { b.ShowBanner("Banner"); },
         {"showBanner", {"Banner"}},
         "Kliknut je ShowBanner",
         {"Kliknut je ShowBanner"}},
        {"ShowBanner(7)",
         [](MorvaneCMS& b) { b.ShowBanner(7); },
         {"showBanner", {}},
         "Kliknut je ShowBanner",
         {}},
        {"HideBanner",
         [](MorvaneCMS& b) { b.HideBanner(); },
         {"hideBanner", {}},
         "Kliknut je HideBanner",
         {"Kliknut je HideBanner"}},
        {"IsActionLoaded",
         [](MorvaneCMS& b) { b.IsActionLoaded("reward"); },
         {"isActionLoaded", {"reward"}},
         "Kliknut je isActionLoaded za ID reward",
         {"Kliknut je isActionLoaded za ID reward"}},
        {"IsInterstitialReady",
         [](MorvaneCMS& b) { b.IsInterstitialReady(3); },
         {"IsInterstitialReady", {"3"}},
         "Kliknut je IsInterstitialReady za ID 3",
         {}},
        {"IsVideoReady",
         [](MorvaneCMS& b) { b.IsVideoReady(-2); },
         {"isVideoReady", {"-2"}},
         "Kliknut je isVideoReady za ID -2",
         {}},
        {"ShowMorvaneCMSInterstial",
         [](MorvaneCMS& b) { b.ShowMorvaneCMSInterstial(4); },
         {"ShowMorvaneCMSInterstitial", {"4"}},
         "Kliknut je ShowInterstial/VideoAd sa ID-jem: 4",
         {}},
        {"GetValueFromServer(names)",
         [](MorvaneCMS& b) { b.GetValueFromServer("opcija", "polje"); },
         {"getValue", {"opcija", "polje"}},
         "Kliknut je GetValueFromServer sa optionName-om: : opcija valueName-om: polje",
         {"Kliknut je GetValueFromServer sa optionName-om: : opcija valueName-om: polje"}},
        {"GetValueFromServer()",
         [](MorvaneCMS& b) {
             // The form without arguments takes its numbers from these two setters, so both must
             // run before it. Here 10 and 83 arrive in that order, option first.
             b.SetOptionID(10);
             b.SetFieldID(83);
             b.GetValueFromServer();
         },
         {"getValueFromServer", {"10", "83"}},
         "Kliknut je GetValueFromServer sa optionID-jem: 10 , i fieldID-jem: 83",
         {}},
        {"GetValueFromServerWithValues",
         [](MorvaneCMS& b) { b.GetValueFromServerWithValues(12, -100); },
         {"getValueFromServer", {"12", "-100"}},
         "Kliknut je GetValueFromServer sa optionID-jem: 12 , i fieldID-jem: -100",
         {}},
        {"GetCurrentTimeFromServer",
         [](MorvaneCMS& b) { b.GetCurrentTimeFromServer(); },
         {"getCurrentTimeFromServer", {}},
         "Kliknuto je GetCurrentTimeFromServer",
         {"Kliknuto je GetCurrentTimeFromServer"}},
        {"GetNativeAdPlacement",
         [](MorvaneCMS& b) { b.GetNativeAdPlacement(); },
         {"getNativeId", {}},
         kPrevious,
         {kPaused}},
        {"PausedForAd",
         [](MorvaneCMS& b) { b.PausedForAd(); },
         {"pauseForNativeAd", {}},
         kPrevious,
         {kPaused}},
        {"ShareToAll",
         [](MorvaneCMS& b) { b.ShareToAll("/data/CAPTURE/room.png"); },
         {"ShareToAll", {"/data/CAPTURE/room.png", ""}},
         kPrevious,
         {kPaused}},
    };
    return cases;
}

TEST_F(BridgeCallsTest, EachOperationSetsItsStatusLogsAndCallsTheNativeSide) {
    for (const Outgoing& c : outgoing()) {
        // The same bridge serves the whole table, so status and log are reset for each row.
        // Otherwise the lines of one operation would count against the next.
        knownStatus();
        c.run(bridge());
        EXPECT_EQ(newCalls(), std::vector<ActivityCall>{c.call}) << c.name;
        EXPECT_EQ(bridge().statusText(), c.status) << c.name;
        EXPECT_EQ(gameLog(), c.log) << c.name;
    }
}

TEST_F(BridgeCallsTest, AFailedCallLogsTheErrorAndKeepsTheStatusLine) {
    // The recorder is gone from here on, so the rows' expected calls are not compared in this
    // test.
    loseNativeSide();
    for (const Outgoing& c : outgoing()) {
        knownStatus();
        c.run(bridge());
        Lines log = c.log;
        // The error comes after the operation's own lines. For ShowBanner(7), which logs nothing
        // itself, it is the only line expected.
        log.push_back("Error Contacting Android!");
        EXPECT_EQ(bridge().statusText(), c.status) << c.name;
        EXPECT_EQ(gameLog(), log) << c.name;
    }
}

TEST_F(BridgeCallsTest, OperationsThatCallNothing) {
    knownStatus();
    bridge().ShowVideoAd(5);
    EXPECT_TRUE(gameLog().empty());
    // The remote value by numbers needs both numbers first.
    bridge().SetOptionID(10);
    // Only the option number is set at this point, so the request is refused with a log line
    // instead of being sent with a missing field number.
    bridge().GetValueFromServer();
    EXPECT_EQ(gameLog(),
              Lines{"GetValueFromServer: SetOptionID and SetFieldID must come first; nothing was asked"});
    // Looked at once at the end, so it covers both ShowVideoAd and the refused request.
    EXPECT_TRUE(newCalls().empty());
    EXPECT_EQ(bridge().statusText(), kPrevious);
}

// A second bridge does not take over as the instance. ShowAd called on it changes the status line
// of the first one, while its own stays empty.
TEST_F(BridgeCallsTest, ShowAdRunsOnTheInstanceNotOnTheObjectAskedFor) {
    MorvaneCMS& first = bridge();
    MorvaneCMS& second = world().createObject("another").addComponent<MorvaneCMS>();
    ASSERT_EQ(MorvaneCMS::Instance(engine()), &first);
    second.ShowAd("Save");
    EXPECT_EQ(first.statusText(), "Kliknut je StartCMSAction za Save");
    EXPECT_EQ(second.statusText(), "");
    EXPECT_EQ(gameLog(), Lines{"Kliknut je StartCMSAction za Save"});
    EXPECT_EQ(newCalls(), (std::vector<ActivityCall>{{"startAction", {"Save"}}}));
}

TEST_F(BridgeCallsTest, TheBridgeNamesItsObjectAndLastsTheRun) {
    platform::GameObject& object = bridge().gameObject();
    // The scene file names the object "bridge", so the bridge itself must have renamed it.
    EXPECT_EQ(object.name(), "MorvaneCMS");
    // It asked for the native advert placement once, when it started.
    EXPECT_EQ(record_->calls(), (std::vector<ActivityCall>{{"getNativeId", {}}}));
    world().loadScene("meni");
    frames(2);
    EXPECT_EQ(scene(), "meni");
    EXPECT_EQ(MorvaneCMS::Instance(engine()), &bridge());
    EXPECT_EQ(world().find("MorvaneCMS"), &object);
    // Counts the whole record, because the call made at the start lies before the marker of
    // newCalls(). A count still at 1 shows that the scene change did not start the bridge again.
    EXPECT_EQ(record_->calls().size(), 1u);
}

TEST_F(BridgeCallsTest, ABridgeKeptToItsSceneGoesWithItAndInstanceFindsNone) {
    writeAsset("scenes/local.json", R"({"objects": [{"name": "b", "components": [)"
                                    R"({"type": "MorvaneCMS", "transferObjectsBetweenScenes": false}]}]})");
    // The fixture's bridge lasts across scenes, so it is destroyed before "local" loads. Otherwise
    // Instance() could still find it and the scene-bound one would go untested.
    world().destroy(bridge().gameObject());
    world().loadScene("local");
    frames(1);
    ASSERT_NE(MorvaneCMS::Instance(engine()), nullptr);
    EXPECT_FALSE(bridge().gameObject().persistent());
    world().loadScene("meni");
    frames(1);
    // Instance() is asked directly, because bridge() would dereference the null pointer expected
    // here.
    EXPECT_EQ(MorvaneCMS::Instance(engine()), nullptr);
}

TEST_F(BridgeCallsTest, BadSceneDataForTheBridgeIsASceneError) {
    int n = 0;
    // The wait must be a number above zero, and the transfer switch must be a real boolean: 0, -1,
    // the text "5" and the number 1 are each refused.
    for (const char* fields : {R"("adWaitTimeout": 0)", R"("adWaitTimeout": -1)", R"("adWaitTimeout": "5")",
                               R"("transferObjectsBetweenScenes": 1)"}) {
        // Gives every bad field its own scene file, bad1 to bad4.
        const std::string name = "bad" + std::to_string(++n);
        writeAsset("scenes/" + name + ".json",
                   std::string(R"({"objects": [{"components": [{"type": "MorvaneCMS", )") + fields + "}]}]}");
        EXPECT_THROW(engine().startScene(name), platform::SceneError) << fields;
    }
}

// The loading hand-off, with the fallback for a native side that fails or stays silent.
struct HandOff {
    const char* name;
    bool showAd;
    bool callFails;
    std::vector<double> answers;  // "AdDidWait" arrives then, seconds after ShowAdInLoading
    double enteredAt;             // when "meni" is entered, seconds after ShowAdInLoading
    std::vector<ActivityCall> calls;
    Lines log;
};

void PrintTo(const HandOff& h, std::ostream* os) { *os << h.name; }

class HandOffTest : public BridgeFixture, public ::testing::WithParamInterface<HandOff> {};

// Follows one hand-off frame by frame, notes when "meni" is first entered, and goes on to the end
// to show that nothing later moves the game out of it.
TEST_P(HandOffTest, EntersTheStoredSceneOnceAndOnlyOnce) {
    const HandOff& c = GetParam();
    if (c.callFails)
        loseNativeSide();
    bridge().InitializeLoading("meni", "Back", c.showAd);
    EXPECT_EQ(bridge().nextScene, "meni");
    frames(1);
    ASSERT_EQ(scene(), "loading");
    // Drops what the first step logged, so the expected log starts at ShowAdInLoading.
    Log::clear();

    bridge().ShowAdInLoading();
    std::optional<double> entered;
    const double dt = 0.1;
    // A hundred frames of 0.1 s make 10 s, which passes both the 5 s time-out and the latest
    // answer at 7 s.
    for (int frame = 1; frame <= 100; ++frame) {
        const double t = frame * dt;
        // The window of half a frame on either side picks one frame per answer: 4.8 matches frame
        // 48 only. The message is posted before the step, so that step can deliver it.
        for (const double at : c.answers)
            if (std::abs(t - at) < dt / 2)
                engine().native().post({"AdDidWait", ""});
        engine().step(static_cast<float>(dt));
        if (!entered && scene() == "meni")
            entered = t;
        if (entered) {
            EXPECT_EQ(scene(), "meni") << c.name << " left meni at " << t;
        }
    }
    ASSERT_TRUE(entered) << c.name;
    // Allows 0.15 s, so a time-out may fall on frame 50 or 51 as float steps add up. An answer at
    // 4.8 must still enter by 4.95, ahead of the time-out.
    EXPECT_NEAR(*entered, c.enteredAt, dt * 1.5) << c.name;
    // The stored target, action and advert switch must all be cleared after entry, so no later
    // step can run the same hand-off again.
    EXPECT_FALSE(bridge().nextShowAd());
    EXPECT_EQ(bridge().nextScene, "");
    EXPECT_EQ(bridge().nextAction(), "");
    // After loseNativeSide() the list is empty because there is no recorder, which is why the
    // failed case expects no calls although the log shows the attempt.
    EXPECT_EQ(newCalls(), c.calls) << c.name;
    EXPECT_EQ(gameLog(), c.log) << c.name;
}

// The single call expected wherever an advert is asked for and the recorder is in place. A second
// or late answer must not add another.
const std::vector<ActivityCall> kBack = {{"startAction", {"Back"}}};
// The start scene sets no adWaitTimeout, so the 5 s in these cases is the bridge's default. An
// answer at 7.0 comes too late: "meni" is entered at 5.0 and the log stays the same as for a
// silent native side.
INSTANTIATE_TEST_SUITE_P(
    Loading, HandOffTest,
    ::testing::Values(
        HandOff{"NoAdvert", false, false, {}, 0.1, {}, {}},
        HandOff{"AdDidWaitWithoutAdvertChangesNothing", false, false, {1.0}, 0.1, {}, {}},
        HandOff{"AdvertAnswered", true, false, {2.0}, 2.0, kBack, {"Kliknut je StartCMSAction za Back"}},
        HandOff{"SecondAnswerChangesNothing",
                true,
                false,
                {2.0, 3.0},
                2.0,
                kBack,
                {"Kliknut je StartCMSAction za Back"}},
        HandOff{
            "AnswerAtTheLastMoment", true, false, {4.8}, 4.8, kBack, {"Kliknut je StartCMSAction za Back"}},
        HandOff{"CallFailed",
                true,
                true,
                {},
                0.1,
                {},
                {"Kliknut je StartCMSAction za Back", "Error Contacting Android!",
                 "Loading: advert action Back failed, entering meni"}},
        HandOff{"SilentNativeSide",
                true,
                false,
                {},
                5.0,
                kBack,
                {"Kliknut je StartCMSAction za Back", "Loading: no AdDidWait within 5 s, entering meni"}},
        HandOff{"AnswerAfterTheTimeOut",
                true,
                false,
                {7.0},
                5.0,
                kBack,
                {"Kliknut je StartCMSAction za Back", "Loading: no AdDidWait within 5 s, entering meni"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second hand-off starts 3 s into the first wait. It must replace the target and begin a full
// wait of its own, not inherit the 2 s that were left.
TEST_F(BridgeCallsTest, ANewHandOffReplacesTheWaitingOne) {
    bridge().InitializeLoading("meni", "Back", true);
    frames(1);
    bridge().ShowAdInLoading();
    frames(180);  // 3 s
    bridge().InitializeLoading("room_select", "Exit", true);
    frames(1);
    EXPECT_EQ(scene(), "loading");
    bridge().ShowAdInLoading();
    // 150 frames are 2.5 s, so the first wait would have ended at 5 s of about 5.5 s, while the
    // second has half its time left.
    frames(150);  // the first wait's time-out has passed: it no longer counts
    EXPECT_EQ(scene(), "loading");
    EXPECT_EQ(bridge().nextScene, "room_select");
    // Brings the second wait to 310 frames, about 5.17 s, just past its own time-out.
    frames(160);
    EXPECT_EQ(scene(), "room_select");
    EXPECT_TRUE(Log::contains("Loading: no AdDidWait within 5 s, entering room_select"));
    EXPECT_FALSE(Log::contains("Loading: no AdDidWait within 5 s, entering meni"));
}

// Covers an unknown name, an empty one and a path. The path leads to a scene file that exists, so
// it must be refused for its form and not for a missing file.
TEST_F(BridgeCallsTest, LoadingRefusesASceneThatDoesNotExist) {
    for (const char* target : {"nowhere", "", "../scenes/meni"}) {
        Log::clear();
        bridge().InitializeLoading(target, "Back", true);
        frames(1);
        // A refusal leaves the game in its scene with the advert switch off and logs exactly one
        // line, whose wording is left open here.
        EXPECT_EQ(scene(), "start") << target;
        EXPECT_FALSE(bridge().nextShowAd());
        EXPECT_EQ(gameLog().size(), 1u) << target;
    }
    // The second step without a stored target stays where it is.
    bridge().ShowAdInLoading();
    frames(1);
    EXPECT_EQ(scene(), "start");
    // Covers the refused targets as well: the action "Back" was given each time and must not have
    // reached the native side.
    EXPECT_TRUE(newCalls().empty());
}

}  // namespace
}  // namespace services::testing
