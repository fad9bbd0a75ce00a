/*
 * Sends messages to the bridge as the native side would, by method name and text, and checks what
 * each leaves behind: the status line, the game log, the calls back to the native side and the
 * scene. The larger tests run a table through one loop. Where a message may have to leave the
 * status alone, knownStatus() first puts kPrevious there, so an untouched line can be told from a
 * rewritten one. The ready flags and the input block are static state, so their tests are
 * sequences in which order matters.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.hpp"

namespace services::testing {
namespace {

using platform::ActivityCall;
using platform::Log;
using Lines = std::vector<std::string>;


using BridgeMessagesTest = BridgeFixture;

struct Message {
    const char* method;
    const char* text;
    std::string status;
    // Kept apart from status because the two can differ: the ReturnedValueFromServer rows set a
    // status and log nothing, and a line break in the status appears escaped in the log.
    Lines log;
    // Filled in for one row, Ready#reward, where the bridge itself starts an action; elsewhere the
    // empty list asserts that no call went out.
    std::vector<ActivityCall> calls;
};

// An unknown word such as maybe keeps the old status but logs that line again, so such rows expect
// kPrevious in both places. Case matters: Ready#reward starts the action and logs its line twice,
// while Ready#Reward merely reports availability.
TEST_F(BridgeMessagesTest, EachMessageSetsAndLogsItsStatusLine) {
    // Surplus fields are dropped, as extra is in the first ValueFromServer row, and empty fields
    // are valid, as in ##. In ReturnedValueFromServer the later fields pick the wording: 10 with
    // 83 gives the first numbered line, 10 with 102 the second, 12 with 100 a third form, and 12
    // with 83 changes nothing. CurrentTime swaps day and month, so 05.03.2024 comes out as
    // 03/05/2024.
    const Message cases[] = {
        {"onCMSReady", "true", "CMS je inicijalizovan :)", {"CMS je inicijalizovan :)"}, {}},
        {"onCMSReady",
         "false",
         "Doslo je do greske, CMS jos uvek nije inicijalizovan!",
         {"Doslo je do greske, CMS jos uvek nije inicijalizovan!"},
         {}},
        {"onCMSReady", "maybe", kPrevious, {kPrevious}, {}},
        {"BannerAlert", "Ready", "Banner ready!", {"Banner ready!"}, {}},
        {"BannerAlert", "Unavailable", "Banner unavailable!", {"Banner unavailable!"}, {}},
        {"BannerAlert", "", kPrevious, {kPrevious}, {}},
        {"RewardFinished", "", "Reward finnished ", {"Reward finnished "}, {}},
        {"RewardFinished", "5", "Reward finnished Nagrade : 5", {"Reward finnished Nagrade : 5"}, {}},
        {"ValueFromServer",
         "opcija#polje#42#extra",
         "Procitana vrednost za option:opcija i field:polje sa servera je: 42",
         {"Procitana vrednost za option:opcija i field:polje sa servera je: 42"},
         {}},
        {"ValueFromServer",
         "##",
         "Procitana vrednost za option: i field: sa servera je: ",
         {"Procitana vrednost za option: i field: sa servera je: "},
         {}},
        // Text from the native side stays on its log line.
        {"ValueFromServer",
         "a#b\nforged#c",
         "Procitana vrednost za option:a i field:b\nforged sa servera je: c",
         {"Procitana vrednost za option:a i field:b\\nforged sa servera je: c"},
         {}},
        {"ReturnedValueFromServer",
         "7#10#83",
         "Procitana vrednost 1 sa servera je: 7 , za optionID: 10 , za fieldID: 83",
         {},
         {}},
        {"ReturnedValueFromServer",
         "7#10#102",
         "Procitana vrednost 2 sa servera je: 7 , za optionID: 10 , za fieldID: 102",
         {},
         {}},
        {"ReturnedValueFromServer", "7#12#100#x", "7 , optionID: 12 , fieldID: 100", {}, {}},
        {"ReturnedValueFromServer", "7#12#83", kPrevious, {}, {}},
        {"isActionLoadedResult",
         "Ready#Back",
         "Action sa imenom: Back je dostupan",
         {"Action sa imenom: Back je dostupan"},
         {}},
        {"isActionLoadedResult",
         "NotReady#Back",
         "Action sa imenom: Back nije dostupan",
         {"Action sa imenom: Back nije dostupan"},
         {}},
        {"isActionLoadedResult", "Later#Back", kPrevious, {kPrevious}, {}},
        {"isActionLoadedResult",
         "Ready#reward",
         "Kliknut je StartCMSAction za Reward",
         {"Kliknut je StartCMSAction za Reward", "Kliknut je StartCMSAction za Reward"},
         {{"startAction", {"Reward"}}}},
        {"isActionLoadedResult", "NotReady#reward", kPrevious, {kPrevious}, {}},
        {"isActionLoadedResult",
         "Ready#Reward",
         "Action sa imenom: Reward je dostupan",
         {"Action sa imenom: Reward je dostupan"},
         {}},
        {"CurrentTime",
         "05.03.2024 17:08:09",
         "Trenutno vreme na serveru je: 03/05/2024 17:08:09",
         {"Trenutno vreme na serveru je: 03/05/2024 17:08:09"},
         {}},
        {"VideoADAlert", "Ready", "VIDEO IS READY", {"VIDEO IS READY"}, {}},
        {"VideoADAlert", "NotReady", "Video nije dostupan", {"Video nije dostupan"}, {}},
        {"VideoADAlert", "Started", "VIDEO AD STARTED", {"VIDEO AD STARTED"}, {}},
        {"VideoADAlert", "Ended", "VIDEO AD ENDED", {"VIDEO AD ENDED"}, {}},
        {"VideoADAlert", "Reward", "Dobio si nagradu od XXX coin-a", {"Dobio si nagradu od XXX coin-a"}, {}},
        {"VideoADAlert", "ready", kPrevious, {kPrevious}, {}},
        {"InterstitialStatus",
         "Ready#3",
         "Interstitial sa ID-jem: 3 je dostupan",
         {"Interstitial sa ID-jem: 3 je dostupan"},
         {}},
        {"InterstitialStatus",
         "NotReady#3#x",
         "Interstitial sa ID-jem: 3 nije dostupan",
         {"Interstitial sa ID-jem: 3 nije dostupan"},
         {}},
        {"InterstitialStatus", "Gone#3", kPrevious, {kPrevious}, {}},
        {"NativeAdsResults", "", kPrevious, {}, {}},
        {"AdDidWait", "", kPrevious, {}, {}},
    };
    for (const Message& c : cases) {
        knownStatus();
        send(c.method, c.text);
        const std::string what = std::string(c.method) + " " + c.text;
        EXPECT_EQ(bridge().statusText(), c.status) << what;
        EXPECT_EQ(gameLog(), c.log) << what;
        EXPECT_EQ(newCalls(), c.calls) << what;
        EXPECT_EQ(scene(), "start") << what;
    }
}

// The rows are one running sequence, since nothing is reset between them. cmsReady goes true,
// survives maybe, goes false on false and is not raised again by TRUE. bannerReady stays true
// through Unavailable, so it tells that a banner was ready once, not that one is there now.
TEST_F(BridgeMessagesTest, ReadyFlagsFollowTheirWordsOnly) {
    const struct {
        const char* method;
        const char* text;
        bool cmsReady, bannerReady;
    } steps[] = {
        {"onCMSReady", "true", true, false},   {"onCMSReady", "maybe", true, false},
        {"onCMSReady", "false", false, false}, {"onCMSReady", "TRUE", false, false},
        {"BannerAlert", "Ready", false, true}, {"BannerAlert", "Unavailable", false, true},
        {"BannerAlert", "Gone", false, true},
    };
    for (const auto& s : steps) {
        send(s.method, s.text);
        EXPECT_EQ(MorvaneCMS::cmsReady, s.cmsReady) << s.method << " " << s.text;
        EXPECT_EQ(MorvaneCMS::bannerReady, s.bannerReady) << s.method << " " << s.text;
    }
}

// An empty text overwrites the earlier placement instead of being skipped.
TEST_F(BridgeMessagesTest, NativeAdsResultsKeepsThePlacement) {
    send("NativeAdsResults", "placement-7");
    EXPECT_EQ(bridge().placementId, "placement-7");
    send("NativeAdsResults", "");
    EXPECT_EQ(bridge().placementId, "");
}

TEST_F(BridgeMessagesTest, InputBlockAndReleaseAreLoggedAndSwitchTheWrapper) {
    send("TurnOffUserInteraction", "ignored");
    EXPECT_TRUE(Input::overRideNeeded());
    send("TurnOnUserInteraction");
    EXPECT_FALSE(Input::overRideNeeded());
    EXPECT_EQ(gameLog(), (Lines{"TurnOffUserInteraction", "TurnOnUserInteraction"}));
}

// Too few fields are refused, while the first table accepts surplus ones. An empty text still
// counts as one empty field, hence "got 1". CurrentTime wants two-digit parts and a real date, so
// 5.3.2024 and 31.02.2024 are both turned down.
TEST_F(BridgeMessagesTest, MalformedTextsChangeNothingAndSaySo) {
    const struct {
        const char* method;
        const char* text;
        // The expected lines are raw strings, so the \n in the last row is a backslash and an n:
        // the log must escape the real line break that was sent.
        const char* log;
    } cases[] = {
        {"ValueFromServer", "opcija#polje",
         R"(ValueFromServer: expected 3 fields separated by "#", got 2 in "opcija#polje"; ignored)"},
        {"ValueFromServer", "",
         R"(ValueFromServer: expected 3 fields separated by "#", got 1 in ""; ignored)"},
        {"ReturnedValueFromServer", "7#10",
         R"(ReturnedValueFromServer: expected 3 fields separated by "#", got 2 in "7#10"; ignored)"},
        {"isActionLoadedResult", "Ready",
         R"(isActionLoadedResult: expected 2 fields separated by "#", got 1 in "Ready"; ignored)"},
        {"InterstitialStatus", "",
         R"(InterstitialStatus: expected 2 fields separated by "#", got 1 in ""; ignored)"},
        {"CurrentTime", "5.3.2024 17:08:09",
         R"(CurrentTime: "5.3.2024 17:08:09" is not a time of the form dd.MM.yyyy HH:mm:ss; ignored)"},
        {"CurrentTime", "2024-03-05T17:08:09",
         R"(CurrentTime: "2024-03-05T17:08:09" is not a time of the form dd.MM.yyyy HH:mm:ss; ignored)"},
        {"CurrentTime", "31.02.2024 10:00:00",
         R"(CurrentTime: "31.02.2024 10:00:00" is not a time of the form dd.MM.yyyy HH:mm:ss; ignored)"},
        {"CurrentTime", "", R"(CurrentTime: "" is not a time of the form dd.MM.yyyy HH:mm:ss; ignored)"},
        {"CurrentTime", "05.03.2024 17:08:09\n",
         R"(CurrentTime: "05.03.2024 17:08:09\n" is not a time of the form dd.MM.yyyy HH:mm:ss; ignored)"},
    };
    for (const auto& c : cases) {
        knownStatus();
        send(c.method, c.text);
        EXPECT_EQ(bridge().statusText(), kPrevious) << c.method << " " << c.text;
        // Exactly one line may appear, so the old status is not logged again as it is for an
        // unknown word.
        EXPECT_EQ(gameLog(), Lines{c.log}) << c.method << " " << c.text;
        EXPECT_TRUE(newCalls().empty());
    }
}

TEST_F(BridgeMessagesTest, NoMessageTextReachesTheNativeSideOrTheDataFolder) {
    // The first text takes the branch that starts an action and adds a path behind it, so a bridge
    // that passed further fields on would be caught below.
    const char* texts[] = {"Ready#reward#../../rd1.dat", "Ready#../../etc/passwd",
                           "$(touch pwned)#`id`#;rm -rf .", "/tmp/x.png", "Ready#reward; touch pwned"};
    // directory_iterator does not descend, so this counts the entries directly in the data folder;
    // the {} is the end iterator.
    const auto before = std::distance(std::filesystem::directory_iterator(engine().dataPath()), {});
    for (const char* method : MorvaneCMS::kMessages)
        for (const char* text : texts) send(method, text);
    // A call is allowed here, but just with the fixed argument Reward; no piece of a sent text may
    // turn up in one.
    for (const ActivityCall& call : newCalls()) EXPECT_EQ(call, (ActivityCall{"startAction", {"Reward"}}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(engine().dataPath()), {}), before);
    EXPECT_EQ(scene(), "start");
}

}  // namespace
}  // namespace services::testing
