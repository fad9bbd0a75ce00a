// dollhouse: reads the command line, picks the SDL back end (a window, or headless), and runs the frame
// loop, by hand or by an input script.
#include <cstdio>
#include <string>
#include <vector>

#include "game.hpp"
#include "platform/command_line.hpp"
#include "platform/desktop_activity.hpp"
#include "platform/engine.hpp"
#include "platform/input_script.hpp"
#include "platform/log.hpp"
#include "platform/record_activity.hpp"
#include "platform/resource_cache.hpp"
#include "platform/scene_loader.hpp"
#include "platform/script_runner.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "room/room_file.hpp"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailedExpectation = 1;
constexpr float kHeadlessDt = 1.0f / 60.0f;

int fail(const std::string& line, int status) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return status;
}

std::unique_ptr<platform::Activity> nativeSide(platform::NativeKind kind, platform::Engine& engine) {
    switch (kind) {
        case platform::NativeKind::desktop:
            return std::make_unique<platform::DesktopActivity>(engine);
        case platform::NativeKind::record:
            return std::make_unique<platform::RecordActivity>();
        case platform::NativeKind::none:
            break;
    }
    return std::make_unique<platform::NoActivity>();
}

int run(const platform::CommandLine& cl) {
    using namespace platform;

    std::vector<ScriptCommand> script;
    if (cl.script) {
        const auto text = readFile(*cl.script);
        if (!text) return fail("cannot read script " + cl.script->string(), kBadInput);
        script = parseInputScript(*text);
    }
    const auto assets = cl.assets ? std::optional(*cl.assets) : sdl::SdlApp::findAssets();
    if (!assets) return fail("cannot find the assets folder: pass --assets DIR", kBadInput);
    if (cl.log && !Log::openFile(*cl.log)) return fail("cannot write the log file " + cl.log->string(), kBadInput);

    std::string error;
    auto app = sdl::SdlApp::create({cl.headless, cl.screenWidth, cl.screenHeight, cl.dpi, "Doll House"}, &error);
    if (!app) return fail(error, kBadInput);

    EngineOptions options;
    options.assets = *assets;
    options.dataDir = cl.dataDir.value_or(sdl::SdlApp::defaultDataDir());
    options.screen = app->screen();
    options.renderEveryFrame = !cl.headless;
    Engine engine(options, app->renderer());
    app->attach(engine);
    if (cl.clock) engine.clock().set(*cl.clock, 0);
    // Without a sound device the game still runs, silent.
    if (auto audio = sdl::SdlAudio::open(&error))
        engine.setAudio(std::move(audio));
    else
        Log::info("No sound: " + error);
    engine.setActivity(nativeSide(cl.native, engine));
    // Only a desktop run with the desktop native side opens addresses; the rest log them.
    if (!cl.headless && cl.native == NativeKind::desktop)
        engine.setAddressOpener(std::make_unique<DesktopAddressOpener>());

    game::registerGame(engine);
    engine.startScene(game::prepareFirstScene(engine, {cl.scene, cl.room}));

    const float fixedDt = cl.fixedDt.value_or(kHeadlessDt);
    auto frame = [&](float dt) {
        // Headless too: SDL turns Ctrl-C and SIGTERM into a quit event.
        if (!app->pumpEvents(engine)) engine.quit();
        engine.step(dt);
    };
    if (cl.script) {
        // Scripts run at a fixed step, in a window too, so they are repeatable.
        ScriptRunner runner(engine, frame, fixedDt);
        runner.run(script);
    } else {
        const bool fixedStep = cl.headless || cl.fixedDt.has_value();
        while (!engine.quitRequested()) frame(fixedStep ? fixedDt : app->frameSeconds());
    }
    engine.prefs().save();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto cl = platform::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
        if (cl.help) {
            std::fputs(platform::CommandLine::usage().c_str(), stdout);
            return 0;
        }
        if (cl.dumpRoom) {
            std::puts(room::roomDataToJson(room::readRoomFile(*cl.dumpRoom)).c_str());
            return 0;
        }
        return run(cl);
    } catch (const room::RoomFileError& e) {
        return fail(std::string("dollhouse: ") + e.what(), kBadInput);
    } catch (const platform::UsageError& e) {
        return fail(std::string("dollhouse: ") + e.what(), kBadInput);
    } catch (const platform::ScriptError& e) {
        return fail(e.what(), kBadInput);
    } catch (const platform::ScriptFailure& e) {
        return fail(e.what(), kFailedExpectation);
    } catch (const platform::SceneError& e) {
        return fail(e.what(), kBadInput);
    } catch (const platform::ResourceError& e) {
        return fail(e.what(), kBadInput);
    }
}
