#include "platform/run/script_runner.hpp"

#include <string>
#include <string_view>

#include "platform/engine_fixture.hpp"
#include "platform/input/input_script.hpp"

namespace platform {
namespace {

class ScriptRunnerTest : public testing::EngineFixture {};

class CountingRenderer : public NullRenderer {
  public:
    void clear(Color) override { ++clears; }
    void present() override { ++presents; }
    int clears = 0, presents = 0;
};

// A mark prints once its frame is on the screen: headless it draws and presents the frame, in a window the
// frame's own step presented it, so the mark draws no second one.
TEST_F(ScriptRunnerTest, MarkTimesTheFrameTheScreenShows) {
    writeAsset("scenes/empty.json", R"({"objects": []})");
    struct Case {
        bool window;
        const char* script;
        int presents, clears;
    } cases[] = {
        {false, "frames 1\nmark drawn", 1, 1},
        {true, "frames 1\nmark drawn", 1, 1},
        // Before any frame was presented the window has nothing to show: the mark draws it.
        {true, "mark drawn", 1, 1},
    };
    for (const Case& c : cases) {
        CountingRenderer renderer;
        EngineOptions o;
        o.assets = dir_ / "assets";
        o.dataDir = dir_ / "data";
        o.screen = screen_;
        o.renderEveryFrame = c.window;
        engine_ = std::make_unique<Engine>(o, renderer);
        engine().startScene("empty");
        ScriptRunner runner(
            engine(), [&](float dt) { engine().step(dt); }, 1.0f / 60);
        ::testing::internal::CaptureStdout();
        runner.run(parseInputScript(c.script));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "drawn\n") << c.script;
        EXPECT_EQ(renderer.presents, c.presents) << c.window << " " << c.script;
        EXPECT_EQ(renderer.clears, c.clears) << c.window << " " << c.script;
        engine_.reset();
    }
}

// Stopped from outside (SIGTERM, Ctrl-C), the run ends within a frame, in the middle of any long command.
TEST_F(ScriptRunnerTest, StopFromOutsideEndsEveryCommandWithinAFrame) {
    writeAsset("scenes/empty.json", R"({"objects": []})");
    engine().startScene("empty");
    for (const char* script : {"wait 3600", "frames 1000000", "drag 1 1 9 9 100000", "dt 0.001\nwait 3600"}) {
        int frames = 0;
        ScriptRunner runner(
            engine(),
            [&](float dt) {
                engine().step(dt);
                if (++frames == 5)
                    engine().stop();
            },
            1.0f / 60);
        runner.run(parseInputScript(std::string(script) + "\nframes 10"));
        EXPECT_EQ(frames, 5) << script;
        engine_.reset();
        engine().startScene("empty");
    }
}

// A game that quits by itself ends the run within a frame too, but the commands it leaves unrun fail the
// run: only a last "expect quit" may be left, and it fails when the game is still running.
TEST_F(ScriptRunnerTest, AGameThatQuitsLeavesOnlyExpectQuitUnrun) {
    writeAsset("scenes/empty.json", R"({"objects": []})");
    struct Case {
        const char* script;
        bool fault;           // the game quits because it cannot go on, which the way out reports
        const char* failure;  // the start of the message; "" when the run passes
    } cases[] = {
        {"frames 3\nframes 10\nexpect scene nowhere", false,
         "script:3: expected the game still running for this command"},
        {"frames 10\nexpect quit", false, ""},
        {"frames 5", false, ""},
        {"frames 3\nexpect quit", false,
         "script:2: expected the game to have quit by the end of the script, got it still running"},
        {"frames 10\nexpect scene nowhere", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        engine().startScene("empty");
        int frames = 0;
        ScriptRunner runner(
            engine(),
            [&](float dt) {
                engine().step(dt);
                if (++frames == 5)
                    c.fault ? engine().quitForFault("no room") : engine().quit();
            },
            1.0f / 60);
        std::string failure;
        try {
            runner.run(parseInputScript(c.script));
        } catch (const ScriptFailure& e) {
            failure = e.what();
        }
        EXPECT_EQ(failure.substr(0, std::string_view(c.failure).size()), c.failure) << failure;
        EXPECT_EQ(failure.empty(), *c.failure == 0) << failure;
        engine_.reset();
    }
}

}  // namespace
}  // namespace platform
