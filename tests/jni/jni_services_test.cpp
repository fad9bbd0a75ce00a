#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "game_activity.hpp"
#include "platform/android/jni_activity.hpp"
#include "platform/android/jni_address_opener.hpp"
#include "platform/android/jni_messages.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/os/server_time.hpp"
#include "platform/os/service_methods.hpp"
#include "platform/scene/language.hpp"

namespace platform::android::testing {
namespace {

constexpr const char* kDevice = "com/morvane/standin/Device";

// The A form of the JNI call reads an array of jvalue, and &arg serves as an array of one, so the
// signature must have exactly one parameter.
void callDevice(const char* method, const char* signature, jvalue arg) {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env, 4);
    jclass c = JavaVm::find(kDevice);
    env->CallStaticVoidMethodA(c, env->GetStaticMethodID(c, method, signature), &arg);
    StandIn::failOnException(env);
}

// struct tm counts years from 1900 and months from 0, so tm_year 125 and tm_mon 0 become 2025 and
// 1.
LocalDateTime localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The game's real activity answering the game's JNI side: its messages come back through NativeBridge
// into a queue, its intents are what the stand-in platform was asked to start.
class JniServicesTest : public platform::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        JNIEnv* env = JavaVm::env();
        jclass bridge = JavaVm::find(JniMessages::kBridgeClass);
        ASSERT_TRUE(JniMessages::registerNatives(env, bridge));
        env->DeleteLocalRef(bridge);
        JniMessages::setQueue(&queue_);
        files_ = dir_ / "files";
        std::filesystem::create_directories(files_ / "CAPTURE");
        setFilesDir(files_.string());
        // Drops intents an earlier test left recorded, which would otherwise show up in this
        // test's first look.
        intents();
    }
    void TearDown() override {
        // JniMessages was given a pointer to a member of this object, so it is withdrawn before
        // the object is destroyed.
        JniMessages::setQueue(nullptr);
        setAppsInstalled(true);
        EngineFixture::TearDown();
    }

    static void setFilesDir(const std::string& path) {
        JNIEnv* env = JavaVm::env();
        LocalFrame frame(env, 4);
        jvalue v;
        // The string belongs to this frame, which stays open around the nested one in callDevice,
        // so the reference is valid for the whole call.
        v.l = newString(env, path);
        callDevice("setFilesDir", "(Ljava/lang/String;)V", v);
    }
    static void setAppsInstalled(bool installed) {
        jvalue v;
        v.z = installed ? JNI_TRUE : JNI_FALSE;
        callDevice("setAppsInstalled", "(Z)V", v);
    }
    /// The intents started since the last look, one a line.
    static std::string intents() { return JavaVm::callString(kDevice, "takeIntents"); }
    /// The messages sent since the last look, "method(text)" a line.
    std::string answers() {
        std::string out;
        for (const auto& m : queue_.takeAll())
            out += (out.empty() ? "" : "\n") + m.object + "." + m.method + "(" + m.text + ")";
        return out;
    }
    std::string picture(const std::string& name) {
        const auto path = files_ / "CAPTURE" / name;
        std::ofstream(path) << "png";
        return path.string();
    }

    NativeQueue queue_;
    std::filesystem::path files_;
    GameActivity game_;
};

TEST_F(JniServicesTest, TheNativeTableAndTheJavaInterfaceHoldTheSameMethods) {
    std::set<std::string> table;
    // Spreads each method over the argument counts it accepts: fewestArgs 0 and mostArgs 1 give
    // name/0 and name/1. The set puts the lines in order for the comparison.
    for (const auto& m : kServiceMethods)
        for (std::size_t n = m.fewestArgs; n <= m.mostArgs; ++n)
            table.insert(std::string(m.name) + "/" + std::to_string(n));
    std::string expected;
    for (const auto& line : table) expected += (expected.empty() ? "" : "\n") + line;
    // Sorted the same way: both by their characters' codes.
    EXPECT_EQ(JavaVm::callString("com/morvane/standin/Shapes", "services"), expected);
}

TEST_F(JniServicesTest, EveryMethodOfTheTableIsAnsweredByTheGamesActivity) {
    const std::string room = picture("room.png");
    struct Case {
        std::string method;
        std::vector<std::string> args;
        std::string answer;  // the messages, then the intents started
    };
    // The chooser wraps the real SEND intent. The picture travels as a content address, in which
    // the folder files/CAPTURE appears as captures, both in the stream extra and in the clip.
    const std::string send =
        "android.intent.action.CHOOSER android.intent.extra.INTENT={android.intent.action.SEND "
        "type=image/png flags=0x1 android.intent.extra.STREAM={content://"
        "com.morvane.dollhouse.fileprovider/captures/room.png} clip=content://"
        "com.morvane.dollhouse.fileprovider/captures/room.png}";
    const std::vector<Case> cases = {
        {"startAction", {"Back"}, "MorvaneCMS.AdDidWait()"},
        {"showBanner", {"Banner"}, "MorvaneCMS.BannerAlert(Unavailable)"},
        {"showBanner", {}, "MorvaneCMS.BannerAlert(Unavailable)"},
        {"hideBanner", {}, ""},
        {"isActionLoaded", {"reward"}, "MorvaneCMS.isActionLoadedResult(NotReady#reward)"},
        {"IsInterstitialReady", {"3"}, "MorvaneCMS.InterstitialStatus(NotReady#3)"},
        {"isVideoReady", {"-2"}, "MorvaneCMS.VideoADAlert(NotReady)"},
        {"ShowMorvaneCMSInterstitial", {"4"}, ""},
        {"getValue", {"opcija", "vrednost"}, ""},
        {"getValueFromServer", {"10", "83"}, ""},
        {"getCurrentTimeFromServer", {}, "time"},  // checked below
        {"getNativeId", {}, "MorvaneCMS.NativeAdsResults()"},
        {"pauseForNativeAd", {}, ""},
        {"ShareToAll", {room, ""}, send},
    };
    // Keeps the case list complete: a method or argument count added to the table without a case
    // here fails the test.
    for (const auto& m : kServiceMethods)
        for (std::size_t n = m.fewestArgs; n <= m.mostArgs; ++n)
            EXPECT_TRUE(std::ranges::any_of(
                cases, [&](const Case& c) { return c.method == m.name && c.args.size() == n; }))
                << m.name << " with " << n << " texts has no case";

    JniActivity activity(game_.source());
    for (const auto& c : cases) {
        // The clock is read on both sides of the call, because a second may pass while it runs;
        // the reported time has to lie between the two readings, ends included.
        const LocalDateTime before = localNow();
        ASSERT_NO_THROW(activity.call(c.method, c.args)) << c.method;
        const LocalDateTime after = localNow();
        std::string got = answers();
        const std::string started = intents();
        if (!started.empty())
            got += (got.empty() ? "" : "\n") + started;
        if (c.answer == "time") {
            // The device's clock in the game's fixed form.
            ASSERT_TRUE(got.starts_with("MorvaneCMS.CurrentTime(") && got.ends_with(")")) << got;
            // The prefix up to the opening bracket is 23 characters and the closing bracket one
            // more, so a message of 43 characters leaves 43 - 24 = 19 for the time.
            const auto time = parseServerTime(got.substr(23, got.size() - 24));
            ASSERT_TRUE(time) << got;
            EXPECT_TRUE(before <= *time && *time <= after) << got;
        } else {
            EXPECT_EQ(got, c.answer) << c.method;
        }
    }
    EXPECT_FALSE(game_.finishing());
}

TEST_F(JniServicesTest, TheExitActionClosesTheGameOnceItsAnswerIsSent) {
    JniActivity activity(game_.source());
    activity.call("startAction", {"Exit"});
    // Back gets this same message in the table test; what sets Exit apart is the finishing state
    // checked next.
    EXPECT_EQ(answers(), "MorvaneCMS.AdDidWait()");
    EXPECT_TRUE(game_.finishing());
}

TEST_F(JniServicesTest, SharingRefusesWhatIsNotACapturedPicture) {
    JniActivity activity(game_.source());
    // This file exists, so refusing it, directly or through CAPTURE/../rooms.json, cannot be put
    // down to a missing file. The second path starts inside CAPTURE and leaves it only once the
    // dots are resolved.
    std::ofstream(files_ / "rooms.json") << "{}";
    const std::filesystem::path outside = dir_ / "elsewhere.png";
    std::ofstream(outside) << "png";
    // A folder with a picture's name: existing inside CAPTURE and ending in .png must not be
    // enough.
    std::filesystem::create_directories(files_ / "CAPTURE" / "folder.png");
    for (const auto& path : {(files_ / "CAPTURE" / "missing.png").string(), (files_ / "rooms.json").string(),
                             outside.string(), (files_ / "CAPTURE" / "../rooms.json").string(),
                             (files_ / "CAPTURE" / "folder.png").string(), std::string()}) {
        EXPECT_THROW(activity.call("ShareToAll", {path, ""}), ActivityError) << path;
        // The Java exception must be gone once it has become an ActivityError, since most JNI
        // calls are not allowed while one is pending and the loop goes on calling.
        EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
    }
    EXPECT_EQ(intents(), "");
    // A text of its own goes along with the picture.
    activity.call("ShareToAll", {picture("doll_house.png"), "Moja kuca"});
    EXPECT_NE(intents().find("android.intent.extra.TEXT={Moja kuca}"), std::string::npos);
}

TEST_F(JniServicesTest, AddressesOpenAsTheirIntentsAfterTheEnginesCheck) {
    engine().setAddressOpener(std::make_unique<JniAddressOpener>(game_.source()));
    engine().openAddress("https://example.org/privacy");
    // The expected intent has lost everything from the question mark on, while the scheme keeps
    // its capitals and still counts as mail. The file address after it leaves no intent at all.
    engine().openAddress("MAILTO:privacy@example.org?attach=/data/rooms.json");
    engine().openAddress("file:///data/rooms.json");
    EXPECT_EQ(intents(),
              "android.intent.action.VIEW data=https://example.org/privacy\n"
              "android.intent.action.SENDTO data=MAILTO:privacy@example.org");

    // No browser on the device: the game says so and goes on.
    setAppsInstalled(false);
    engine().openAddress("https://example.org/more");
    EXPECT_EQ(intents(), "");
    EXPECT_TRUE(std::ranges::any_of(Log::lines(), [](const std::string& line) {
        return line.starts_with("Cannot open https://example.org/more: ");
    }));
    EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
}

// The game's texts follow the device's language: the activity tells its tag, which the game reads as a
// table's code.
TEST_F(JniServicesTest, TheActivityTellsTheDevicesLanguage) {
    JNIEnv* env = JavaVm::env();
    LocalFrame frame(env, 8);
    jclass locale = env->FindClass("java/util/Locale");
    jmethodID getDefault = env->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;");
    jmethodID setDefault = env->GetStaticMethodID(locale, "setDefault", "(Ljava/util/Locale;)V");
    jmethodID forTag =
        env->GetStaticMethodID(locale, "forLanguageTag", "(Ljava/lang/String;)Ljava/util/Locale;");
    // Kept to be put back at the end: the default locale belongs to the whole Java virtual
    // machine, which the tests share.
    const GlobalRef before(env, env->CallStaticObjectMethod(locale, getDefault));
    const std::pair<const char*, const char*> cases[] = {
        {"pt-BR", "pt"}, {"sr-Latn-RS", "sr"}, {"de-DE", "de"}, {"fr", "fr"}};
    JniActivity activity(game_.source());
    for (const auto& [tag, code] : cases) {
        env->CallStaticVoidMethod(locale, setDefault,
                                  env->CallStaticObjectMethod(locale, forTag, newString(env, tag)));
        StandIn::failOnException(env);
        const std::string told = activity.text("deviceLanguage");
        EXPECT_EQ(told, tag);
        // The last candidate is the bare language: pt-BR ends in pt, sr-Latn-RS loses both script
        // and region, and fr is already bare.
        EXPECT_EQ(Language::candidates(told).back(), code) << tag;
    }
    env->CallStaticVoidMethod(locale, setDefault, before.get());
    // An unknown name also reaches the caller as an ActivityError, with no Java exception left
    // pending.
    EXPECT_THROW(activity.text("noSuchMethod"), ActivityError);
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
}  // namespace platform::android::testing
