/*
 * Covers the side of the game that stands in for the phone's native plug-in, and the small pieces
 * around it: the server's time format, escaping of outside text, the recording variant and the
 * command line options. The larger half drives a desktop variant inside a real engine. A test
 * calls a method by name, steps the engine, and then looks at the messages that reached a
 * listening object, the rectangles drawn, or the log. Answers arrive with a later frame and not
 * during the call, so a step has to come between asking and checking.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine_fixture.hpp"
#include "platform/os/record_activity.hpp"
#include "platform/os/server_time.hpp"
#include "platform/os/text_escape.hpp"
#include "platform/recording_opener.hpp"
#include "platform/run/command_line.hpp"
#include "platform/run/desktop_activity.hpp"

namespace platform::testing {
namespace {

TEST(ServerTime, ReadsOnlyTheFixedForm) {
    // The day comes first: 05.03 is the fifth of March.
    EXPECT_EQ(parseServerTime("05.03.2024 17:08:09"), (LocalDateTime{2024, 3, 5, 17, 8, 9}));
    EXPECT_EQ(parseServerTime("29.02.2024 00:00:00"), (LocalDateTime{2024, 2, 29, 0, 0, 0}));
    // Near misses of the form: a missing digit or part, a trailing blank, other separators, a sign
    // in place of a digit, and dates or times that do not exist, such as 29 February in 2023.
    for (const char* bad :
         {"", "5.03.2024 17:08:09", "05.03.2024 17:08", "05.03.2024 17:08:09 ", "05-03-2024 17:08:09",
          "2024-03-05T17:08:09", "31.02.2024 10:00:00", "29.02.2023 10:00:00", "05.13.2024 10:00:00",
          "05.03.2024 24:00:00", "05.03.2024 17:60:09", "+5.03.2024 17:08:09", "05.03.2024T17:08:09"})
        EXPECT_EQ(parseServerTime(bad), std::nullopt) << bad;
}

TEST(ServerTime, WritesWhatItReads) {
    const LocalDateTime t{2031, 12, 1, 7, 5, 3};
    EXPECT_EQ(formatServerTime(t), "01.12.2031 07:05:03");
    // Single digits are padded on writing, which the strict reader needs to take the text back.
    EXPECT_EQ(parseServerTime(formatServerTime(t)), t);
}

TEST(TextEscape, KeepsOutsideTextOnOneLine) {
    EXPECT_EQ(printable("a\nb\r\tc\x01"), "a\\nb\\r\\tc\\x01");
    // printable leaves quotes, backslashes and letters beyond ASCII alone; quote, below, also
    // escapes the first two, because it puts the text between quotes.
    EXPECT_EQ(printable("Čaša \"x\" \\"), "Čaša \"x\" \\");
    EXPECT_EQ(quote(""), "\"\"");
    EXPECT_EQ(quote("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
}

TEST(RecordActivity, KeepsAndLogsEachCallWithItsArguments) {
    Log::setEcho(false);
    // The log is shared by the whole process, so lines left by earlier tests would spoil the
    // comparison below.
    Log::clear();
    RecordActivity record;
    record.call("ShareToAll", {"/data/CAPTURE/room.png", ""});
    record.call("showBanner", {});
    EXPECT_EQ(record.calls(), (std::vector<ActivityCall>{{"ShareToAll", {"/data/CAPTURE/room.png", ""}},
                                                         {"showBanner", {}}}));
    // An empty argument is still an argument: it shows as "" in the first line, while a call
    // without arguments has empty brackets.
    EXPECT_EQ(Log::lines(),
              (std::vector<std::string>{"native call ShareToAll(\"/data/CAPTURE/room.png\", \"\")",
                                        "native call showBanner()"}));
}

TEST(CommandLine, NativeSideIsOneOfThree) {
    // The second argument of parse is the number of rooms and plays no part here. Without the
    // option the desktop variant is chosen.
    EXPECT_EQ(CommandLine::parse({}, 4).native, NativeKind::desktop);
    EXPECT_EQ(CommandLine::parse({"--native", "record"}, 4).native, NativeKind::record);
    EXPECT_EQ(CommandLine::parse({"--native", "none"}, 4).native, NativeKind::none);
    EXPECT_THROW(CommandLine::parse({"--native", "android"}, 4), UsageError);
    EXPECT_THROW(CommandLine::parse({"--native"}, 4), UsageError);
}

TEST(CommandLine, RoomsAreTheOnesTheGameHas) {
    EXPECT_EQ(CommandLine::parse({"--room", "4"}, 4).room, 4);
    // Room 5 is taken here and refused below: the limit comes from the count passed in, not from a
    // fixed number.
    EXPECT_EQ(CommandLine::parse({"--room", "5"}, 5).room, 5);
    for (const char* room : {"0", "5", "-1"}) {
        // Caught by hand because the wording matters too, and it names the actual range.
        try {
            CommandLine::parse({"--room", room}, 4);
            ADD_FAILURE() << "--room " << room << " taken";
        } catch (const UsageError& e) {
            EXPECT_STREQ(e.what(), "--room: rooms are 1 to 4");
        }
    }
}

TEST(CommandLine, TheLanguageIsACodeTheHelpLists) {
    // No option leaves the language unset, so the caller can tell it from a chosen one.
    EXPECT_EQ(CommandLine::parse({}, 4).language, std::nullopt);
    EXPECT_EQ(CommandLine::parse({"--lang", "de"}, 4).language, "de");
    // A later option wins, as a scenario's own does over the runner's.
    EXPECT_EQ(CommandLine::parse({"--lang", "en", "--lang", "pt-BR"}, 4).language, "pt-BR");
    EXPECT_THROW(CommandLine::parse({"--lang"}, 4), UsageError);
    EXPECT_THROW(CommandLine::parse({"--lang", ""}, 4), UsageError);
    // The codes appear in the help joined by commas, in the order given.
    EXPECT_NE(CommandLine::usage({"de", "en", "fr"}).find("de, en, fr"), std::string::npos);
}

// A message as (method, text).
using Sent = std::pair<std::string, std::string>;

// Keeps the messages the native side sends to "MorvaneCMS".
class Receiver : public Behaviour {
  public:
    Receiver() {
        // The names are string literals, so the pointer each handler captures stays valid after
        // the loop. All handlers append to one list, which therefore keeps the order of messages
        // across methods.
        for (const char* m : {"onCMSReady", "AdDidWait", "BannerAlert", "CurrentTime", "NativeAdsResults",
                              "isActionLoadedResult", "InterstitialStatus", "VideoADAlert"})
            bind(m, [this, m](const std::string& text) { received.push_back({m, text}); });
    }
    std::vector<Sent> received;
};

// Keeps the rectangles filled on the screen.
class StripRenderer : public NullRenderer {
  public:
    using NullRenderer::NullRenderer;
    // The colour is ignored; the tests are about where the strip lies.
    void fillRect(const Rect& rect, Color) override { filled.push_back(rect); }
    std::vector<Rect> filled;
};

// Runs a second engine beside the one of the base fixture, with its own data folder, a renderer
// that records and the desktop activity attached. The receiver belongs to that engine's world, so
// its pointer is good only until the engine is reset. The renderer is a member declared before the
// engine and so outlives it.
class DesktopActivityTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EngineOptions o;
        o.assets = dir_ / "assets";
        o.dataDir = dir_ / "data";
        o.screen = {1920, 1080, 320};
        // Stepping does not draw, so the recorded rectangles come from the explicit draw calls in
        // the tests.
        o.renderEveryFrame = false;
        desktop_ = std::make_unique<Engine>(o, strips_);
        desktop_->setActivity(std::make_unique<DesktopActivity>(*desktop_, opener_));
        receiver_ = &desktop_->world().createObject("MorvaneCMS").addComponent<Receiver>();
    }
    void TearDown() override {
        // The engine goes before the base fixture cleans up, as its folders lie inside the
        // fixture's.
        desktop_.reset();
        EngineFixture::TearDown();
    }
    void call(const std::string& method, const std::vector<std::string>& args = {}) {
        desktop_->activity().call(method, args);
    }
    // The default of 0.1 s makes five steps the half second an advert action takes.
    void step(int n = 1, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) desktop_->step(dt);
    }
    std::vector<Sent> received() const { return receiver_->received; }
    // The cast holds because SetUp and the tests that replace the activity all install this type.
    DesktopActivity& activity() { return static_cast<DesktopActivity&>(desktop_->activity()); }

    std::string opener_ = "xdg-open";
    StripRenderer strips_;
    std::unique_ptr<Engine> desktop_;
    Receiver* receiver_ = nullptr;
};

TEST_F(DesktopActivityTest, ReportsReadyAndEndsAnAdvertActionHalfASecondLater) {
    step();
    ASSERT_EQ(received(), (std::vector<Sent>{{"onCMSReady", "true"}}));
    call("startAction", {"Back"});
    step(5);  // 0.5 s: due now, delivered at the start of the next frame
    // Still just the ready message: the action's time is up, but its message waits for the next
    // frame.
    EXPECT_EQ(received().size(), 1u);
    step();
    EXPECT_EQ(received().back(), (Sent{"AdDidWait", ""}));
}

TEST_F(DesktopActivityTest, TheExitActionClosesTheGameWhenItsAdvertStepIsOver) {
    call("startAction", {"Back"});
    // Six steps let the first action finish completely. It closes nothing, so the quit seen later
    // comes from the Exit action.
    step(6);
    EXPECT_FALSE(desktop_->quitRequested());
    call("startAction", {"Exit"});
    // 0.4 s into the action, a tenth short of its end.
    step(4);
    EXPECT_FALSE(desktop_->quitRequested());
    step(2);  // past 0.5 s
    EXPECT_TRUE(desktop_->quitRequested());
}

TEST_F(DesktopActivityTest, AnswersAsThePlugInWould) {
    // Pins the clock at the present game time, so that the server time in the answer is known.
    desktop_->clock().set({2024, 3, 5, 17, 8, 9}, desktop_->time().time());
    call("getCurrentTimeFromServer");
    call("isActionLoaded", {"reward"});
    call("IsInterstitialReady", {"3"});
    call("isVideoReady", {"-2"});
    call("getNativeId");
    call("getValue", {"a", "b"});  // no remote values on a desktop
    step();
    // The ready message leads although no frame ran before the calls, and the answers follow in
    // the order asked. Two of them repeat their argument after a #, the video answer does not, and
    // getValue leaves no message.
    EXPECT_EQ(received(), (std::vector<Sent>{{"onCMSReady", "true"},
                                             {"CurrentTime", "05.03.2024 17:08:09"},
                                             {"isActionLoadedResult", "NotReady#reward"},
                                             {"InterstitialStatus", "NotReady#3"},
                                             {"VideoADAlert", "NotReady"},
                                             {"NativeAdsResults", "desktop"}}));
}

TEST_F(DesktopActivityTest, CallsThePlugInDoesNotHaveFail) {
    struct Case {
        const char* method;
        std::vector<std::string> args;
    };
    // Either the name is unknown (startAd) or the number of arguments is wrong: startAction
    // without its one, hideBanner with one too many, ShareToAll and getValue with one where two
    // are passed elsewhere.
    for (const Case& c : {Case{"startAd", {"Back"}}, Case{"startAction", {}}, Case{"hideBanner", {"x"}},
                          Case{"ShareToAll", {"/tmp/x.png"}}, Case{"getValue", {"a"}}})
        EXPECT_THROW(call(c.method, c.args), ActivityError) << c.method;
}

TEST_F(DesktopActivityTest, BannerIsAStripAlongTheBottomWhileShown) {
    desktop_->draw();
    EXPECT_TRUE(strips_.filled.empty());
    // Shown twice, once with a name and once without; the checks below expect one strip and one
    // message all the same.
    call("showBanner", {"Banner"});
    call("showBanner");
    EXPECT_TRUE(activity().bannerShown());
    desktop_->draw();
    // 50 density-independent pixels at 320 dpi.
    ASSERT_EQ(strips_.filled.size(), 1u);
    // At 320 dpi a density-independent pixel is 320 / 160 = 2 pixels, so the strip is 100 high and
    // starts at 1080 - 100 = 980.
    EXPECT_EQ(strips_.filled[0], (Rect{0, 980, 1920, 100}));
    call("hideBanner");
    strips_.filled.clear();
    desktop_->draw();
    EXPECT_TRUE(strips_.filled.empty());
    // The banner reports itself ready once per showing.
    step();
    EXPECT_EQ(received().back(), (Sent{"BannerAlert", "Ready"}));
    // The ready message and one banner alert, although showBanner was called twice and the banner
    // was hidden again before the frame that delivered it.
    EXPECT_EQ(received().size(), 2u);
}

TEST_F(DesktopActivityTest, ShareRefusesWhatIsNotAPictureOfTheDataFolder) {
    std::filesystem::create_directories(dir_ / "data" / "CAPTURE");
    std::ofstream(dir_ / "outside.png") << "png";
    // The path with two ".." begins with the data folder as text but leads to the picture outside
    // it, so comparing prefixes of the raw string would not do. The others are empty, outside,
    // missing, a folder, and a word that a program could read as an option.
    for (const std::string& path : {std::string(), (dir_ / "outside.png").string(),
                                    (dir_ / "data" / "CAPTURE" / "missing.png").string(),
                                    (dir_ / "data" / "CAPTURE" / ".." / ".." / "outside.png").string(),
                                    (dir_ / "data").string(), std::string("-h")})
        EXPECT_THROW(call("ShareToAll", {path, ""}), ActivityError) << path;
}

TEST_F(DesktopActivityTest, ShareHandsThePathToTheOpenerAsOneArgument) {
    const RecordingOpener opener(dir_);
    // Replaces the activity from SetUp with one that starts the recording script.
    desktop_->setActivity(std::make_unique<DesktopActivity>(*desktop_, opener.program()));

    // A legal file name full of characters that a shell would act on.
    const auto picture = dir_ / "data" / "CAPTURE" / "room; touch pwned $(id) `id`.png";
    std::filesystem::create_directories(picture.parent_path());
    std::ofstream(picture) << "png";
    call("ShareToAll", {picture.string(), ""});

    // One argument, unchanged. This waits for the script to finish, so the checks below come after
    // anything it could have started.
    EXPECT_EQ(opener.written(), "1\n" + picture.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "CAPTURE" / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

// A run without a window (no opener) logs what would be shared: no program is started.
TEST_F(DesktopActivityTest, ShareWithoutAWindowIsLoggedNotOpened) {
    // An empty program name stands for a run without a window.
    desktop_->setActivity(std::make_unique<DesktopActivity>(*desktop_, ""));
    const auto picture = dir_ / "data" / "CAPTURE" / "room.png";
    std::filesystem::create_directories(picture.parent_path());
    std::ofstream(picture) << "png";
    Log::clear();
    call("ShareToAll", {picture.string(), ""});
    // The picture still has to exist, as in the other share tests; the path is logged in quoted
    // form.
    EXPECT_TRUE(Log::contains("Desktop share: " + quote(picture.string()) + " (no window: not opened)"));
}

}  // namespace
}  // namespace platform::testing
