// dollhouse: reads the command line, picks the SDL back end (a window, or headless), and runs the frame
// loop, by hand or by an input script.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "game.hpp"
#include "platform/files/atomic_file.hpp"
#include "platform/files/data_folder_lock.hpp"
#include "platform/files/resource_cache.hpp"
#include "platform/input/input_script.hpp"
#include "platform/os/log.hpp"
#include "platform/os/record_activity.hpp"
#include "platform/run/command_line.hpp"
#include "platform/run/desktop_activity.hpp"
#include "platform/run/script_runner.hpp"
#include "platform/run/way_out.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/sdl/sdl_app.hpp"
#ifdef __ANDROID__
#include "platform/android/android_back_end.hpp"
#endif
#include "platform/sdl/sdl_assets.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_memory.hpp"
#include "room/room_file.hpp"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailedExpectation = 1;
// The way out could not save something, or the game had to stop (the line before says which).
constexpr int kNotSaved = 3;
constexpr float kHeadlessDt = 1.0f / 60.0f;
// Far above any script written by hand or by a tool.
constexpr std::size_t kMaxScriptBytes = 16 << 20;

int fail(const std::string& line, int status) {
    platform::Log::fatal(line);
    return status;
}

#ifndef __ANDROID__
// On Android the activity is the JNI side's (AndroidBackEnd).
std::unique_ptr<platform::Activity> nativeSide(platform::NativeKind kind, platform::Engine& engine,
                                               bool headless) {
    switch (kind) {
        case platform::NativeKind::desktop:
            // Only the desktop window opens what is shared; a run without one logs it.
            return std::make_unique<platform::DesktopActivity>(engine, headless ? "" : "xdg-open");
        case platform::NativeKind::record:
            return std::make_unique<platform::RecordActivity>();
        case platform::NativeKind::none:
            break;
    }
    return std::make_unique<platform::NoActivity>();
}
#endif

int run(const platform::CommandLine& cl) {
    using namespace platform;

    // Before any other SDL call, while SDL holds no memory.
    sdl::useLargeBlocks();
    std::vector<ScriptCommand> script;
    if (cl.script) {
        std::string why;
        const auto text = readFile(*cl.script, kMaxScriptBytes, &why);
        if (!text)
            return fail("cannot read script " + cl.script->string() + ": " + why, kBadInput);
        script = parseInputScript(*text);
    }
    // Lines are held only for a script that looks at them, so a long game does not grow.
    Log::keepLines(std::any_of(script.begin(), script.end(),
                               [](const ScriptCommand& c) { return c.op == ScriptCommand::Op::expectLog; }));
    const auto dataDir = cl.dataDir.value_or(sdl::SdlApp::defaultDataDir());
    if (std::string why; !makeWritableFolder(dataDir, &why))
        return fail("dollhouse: --data-dir: " + why, kBadInput);
    // Before any file there (the log too) is touched: two games on one folder would write over each
    // other's saves.
    std::string lockError;
    const auto lock = DataFolderLock::take(dataDir, &lockError);
    if (!lock)
        return fail("dollhouse: " + lockError, kBadInput);
    if (const int removed = removeLeftoverTemporaries(dataDir))
        Log::info("Removed " + std::to_string(removed) + " unfinished file(s) an earlier run left in " +
                  dataDir.string());
#ifdef __ANDROID__
    // The package's assets, which SDL finds by relative path.
    const std::optional<std::filesystem::path> assets = std::filesystem::path();
#else
    const auto assets = cl.assets ? std::optional(*cl.assets) : sdl::SdlApp::findAssets();
#endif
    if (!assets)
        return fail("cannot find the assets folder: pass --assets DIR", kBadInput);
    if (cl.log && !Log::openFile(*cl.log))
        return fail("cannot write the log file " + cl.log->string(), kBadInput);

    std::string error;
    auto app =
        sdl::SdlApp::create({cl.headless, cl.screenWidth, cl.screenHeight, cl.dpi, "Doll House"}, &error);
    if (!app)
        return fail(error, kBadInput);
    app->renderer().keepRasters(dataDir / "raster-cache");

    EngineOptions options;
    options.assets = *assets;
    options.assetReader = std::make_shared<sdl::SdlAssets>(assets->empty() ? "" : assets->string() + "/");
    options.dataDir = dataDir;
    options.screen = app->screen();
    options.renderEveryFrame = !cl.headless;
    Engine engine(options, app->renderer());
    app->attach(engine);
    if (cl.clock)
        engine.clock().set(*cl.clock, 0);
    // Without a sound device the game still runs, silent.
    if (auto audio = sdl::SdlAudio::open(&error))
        engine.setAudio(std::move(audio));
    else
        Log::info("No sound: " + error);
#ifdef __ANDROID__
    android::AndroidBackEnd androidSide(engine);
#else
    engine.setActivity(nativeSide(cl.native, engine, cl.headless));
    if (cl.gallery)
        engine.setGallery(std::make_unique<FolderGallery>(*cl.gallery));
    else if (auto pictures = desktopPicturesFolder())
        engine.setGallery(std::make_unique<FolderGallery>(*pictures / "Doll House"));
    // Only a desktop run with the desktop native side opens addresses; the rest log them.
    if (!cl.headless && cl.native == NativeKind::desktop)
        engine.setAddressOpener(std::make_unique<DesktopAddressOpener>());
#endif

#ifndef __ANDROID__
    if (cl.language) {
        const auto candidates = Language::candidates(*cl.language);
        if (std::none_of(candidates.begin(), candidates.end(),
                         [&](const std::string& code) { return engine.language().has(code); })) {
            std::string known;
            for (const std::string& code : Language::codesIn(*assets)) known += " " + code;
            return fail("dollhouse: --lang: no language \"" + *cl.language + "\" (there are:" + known + ")",
                        kBadInput);
        }
    }
    engine.language().choose(cl.language.value_or(desktopMessagesLocale()));
#endif
    Log::info("Language: " + engine.language().code());

    game::registerGame(engine);
    engine.startScene(game::prepareFirstScene(engine, {cl.scene, cl.room}));

    const float fixedDt = cl.fixedDt.value_or(kHeadlessDt);
    // Headless too, events are pumped: SDL turns Ctrl-C and SIGTERM into a quit event.
    auto frame = [&](float dt) { app->frame(engine, dt); };
    // Every way out saves the room and the preferences (see leaveGame).
    auto leave = [&] { return leaveGame(engine); };
    if (cl.script) {
        // Scripts run at a fixed step, in a window too, so they are repeatable.
        ScriptRunner runner(engine, frame, fixedDt);
        try {
            runner.run(script);
        } catch (const ScriptFailure&) {
            leave();
            throw;
        }
    } else {
        const bool fixedStep = cl.headless || cl.fixedDt.has_value();
        while (!engine.quitRequested()) {
            if (fixedStep) {
                frame(fixedDt);
                continue;
            }
            // A window draws only what changes, and waits while nothing does.
            app->windowFrame(engine);
        }
    }
    const auto failed = leave();
    int status = 0;
    if (!failed.empty()) {
        std::string which;
        for (const auto& what : failed) which += (which.empty() ? "" : ", ") + what;
        status = fail("dollhouse: not saved at exit: " + which, kNotSaved);
    }
    if (!engine.fault().empty())
        status = fail("dollhouse: " + engine.fault(), kNotSaved);
    return status;
}

}  // namespace

// A closed terminal ends the game as SIGTERM does: SDL's handler for that one asks the frame loop to
// quit, and the way out saves.
extern "C" void hangUp(int) {
    std::raise(SIGTERM);
}

int main(int argc, char** argv) {
    // A log line to a pipe or terminal that has gone is dropped (the write fails); it must not end the
    // process before the way out has saved.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGHUP, hangUp);
    // Past a file-size limit a write then fails with EFBIG, and the save is logged as failed, like on a
    // full disk, instead of the process dying in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const auto cl =
            platform::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), game::kRooms);
        if (cl.help) {
            const auto assets = cl.assets ? std::optional(*cl.assets) : platform::sdl::SdlApp::findAssets();
            const auto languages = assets ? platform::Language::codesIn(*assets) : std::vector<std::string>{};
            std::fputs(platform::CommandLine::usage(languages).c_str(), stdout);
            return 0;
        }
        if (cl.version) {
            std::puts("dollhouse " DH_VERSION);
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
    } catch (const std::exception& e) {
        return fail(std::string("dollhouse: ") + e.what(), kBadInput);
    }
}
