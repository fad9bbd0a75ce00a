#include "platform/script_runner.hpp"

#include "engine_fixture.hpp"
#include "platform/input_script.hpp"

namespace platform {
namespace {

class ScriptRunnerTest : public testing::EngineFixture {};

// A quit request (SIGTERM, Ctrl-C) ends the run within a frame, in the middle of any long command.
TEST_F(ScriptRunnerTest, QuitRequestEndsEveryCommandWithinAFrame) {
    writeAsset("scenes/empty.json", R"({"objects": []})");
    engine().startScene("empty");
    for (const char* script : {"wait 3600", "frames 1000000", "drag 1 1 9 9 100000", "dt 0.001\nwait 3600"}) {
        int frames = 0;
        ScriptRunner runner(
            engine(),
            [&](float dt) {
                engine().step(dt);
                if (++frames == 5) engine().quit();
            },
            1.0f / 60);
        runner.run(parseInputScript(std::string(script) + "\nframes 10"));
        EXPECT_EQ(frames, 5) << script;
        engine_.reset();
        engine().startScene("empty");
    }
}

}  // namespace
}  // namespace platform
