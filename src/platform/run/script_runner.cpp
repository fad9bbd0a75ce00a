#include "platform/run/script_runner.hpp"

#include <cmath>
#include <cstdio>

#include "platform/images/png_codec.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"

namespace platform {

namespace {
// Sums of float frame durations drift; a wait of S ends within a microsecond of S.
constexpr double kTimeTolerance = 1e-6;

// Unwinds a command in the middle of its frames when the game is asked to quit.
struct QuitRequested {};
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::function<void(float)> runFrame, float dt)
    : engine_(engine), runFrame_(std::move(runFrame)), dt_(dt) {}

void ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    std::size_t next = 0;
    try {
        for (; next < commands.size() && !engine_.quitRequested(); ++next) execute(commands[next]);
    } catch (const QuitRequested&) {
        ++next;  // the command whose frame quit has run
    }
    // Stopped from outside, a run ends wherever it is; a fault is the way out's to report.
    if (next == commands.size() || engine_.stoppedFromOutside() || !engine_.fault().empty())
        return;
    // Otherwise the game quit by itself: every check left unrun would pass unseen.
    const ScriptCommand& unrun = commands[next];
    if (unrun.op != ScriptCommand::Op::expectQuit)
        fail(unrun, "the game still running for this command (a script that quits ends with \"expect quit\")",
             "a quit before it");
}

void ScriptRunner::frame() {
    runFrame_(dt_);
    if (engine_.quitRequested())
        throw QuitRequested{};
}

Vec2 ScriptRunner::toScreen(float x, float y) const {
    return {x, static_cast<float>(engine_.screen().height) - y};
}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& expected, const std::string& got) const {
    throw ScriptFailure("script:" + std::to_string(c.line) + ": expected " + expected + ", got " + got);
}

Vec2 ScriptRunner::locate(const ScriptCommand& c) const {
    auto p = engine_.automation().locate(c.name);
    if (!p)
        fail(c, "an active object or widget named \"" + c.name + "\"", "none");
    return *p;
}

void ScriptRunner::execute(const ScriptCommand& c) {
    using Op = ScriptCommand::Op;
    InputState& input = engine_.input();
    const auto& n = c.numbers;
    switch (c.op) {
        case Op::dt:
            dt_ = n[0];
            break;
        case Op::frames:
            for (int i = 0; i < static_cast<int>(n[0]); ++i) frame();
            break;
        case Op::wait: {
            const double start = engine_.time().time();
            while (engine_.time().time() - start < n[0] - kTimeTolerance) frame();
            break;
        }
        case Op::down:
            input.pointerDown(toScreen(n[0], n[1]));
            frame();
            break;
        case Op::move:
            input.pointerMove(toScreen(n[0], n[1]));
            frame();
            break;
        case Op::up:
            input.pointerUp(toScreen(n[0], n[1]));
            frame();
            break;
        case Op::tap:
            input.pointerDown(toScreen(n[0], n[1]));
            frame();
            input.pointerUp(toScreen(n[0], n[1]));
            frame();
            break;
        case Op::drag: {
            const Vec2 a = toScreen(n[0], n[1]), b = toScreen(n[2], n[3]);
            const int steps = static_cast<int>(n[4]);
            input.pointerDown(a);
            frame();
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                input.pointerMove(a + (b - a) * t);
                frame();
            }
            input.pointerUp(b);
            frame();
            break;
        }
        case Op::click: {
            const Vec2 p = locate(c);
            input.pointerDown(p);
            frame();
            input.pointerUp(p);
            frame();
            break;
        }
        case Op::grab:
            input.pointerDown(locate(c));
            frame();
            break;
        case Op::key:
            for (const KeyCode key : c.keys) input.keyDown(key);
            frame();
            for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) input.keyUp(*key);
            break;
        case Op::pause:
            engine_.applicationPause(true);
            break;
        case Op::resume:
            engine_.applicationPause(false);
            break;
        case Op::native:
            engine_.native().post({c.name, c.text});
            break;
        case Op::clock:
            engine_.clock().set(*LocalDateTime::parseIso(c.name), engine_.time().time());
            break;
        case Op::expectScene:
            if (engine_.world().sceneName() != c.name)
                fail(c, "scene \"" + c.name + "\"", "\"" + engine_.world().sceneName() + "\"");
            break;
        case Op::expectLog:
            if (!Log::contains(c.text)) {
                const auto& lines = Log::lines();
                fail(c, "log line \"" + c.text + "\"",
                     lines.empty() ? std::string("no log lines") : "last line \"" + lines.back() + "\"");
            }
            break;
        case Op::expectFile:
        case Op::expectNoFile: {
            std::error_code ec;
            const bool exists = std::filesystem::exists(engine_.dataPath() / c.name, ec);
            const bool wanted = c.op == Op::expectFile;
            if (exists != wanted)
                fail(c, std::string(wanted ? "file " : "no file ") + c.name + " in the data folder",
                     exists ? "the file" : "no file");
            break;
        }
        case Op::expectObject:
        case Op::expectNoObject: {
            const bool exists = engine_.automation().exists(c.name);
            const bool wanted = c.op == Op::expectObject;
            if (exists != wanted)
                fail(c,
                     std::string(wanted ? "an" : "no") + " active object or widget named \"" + c.name + "\"",
                     exists ? "one" : "none");
            break;
        }
        case Op::expectText: {
            const auto shown = engine_.automation().text(c.name);
            if (!shown)
                fail(c, "a text widget named \"" + c.name + "\"", "none");
            if (*shown != c.text)
                fail(c, "text \"" + c.text + "\" in " + c.name, "\"" + *shown + "\"");
            break;
        }
        case Op::expectQuit:
            // Reached only while the game runs: the quit it waits for has not come.
            fail(c, "the game to have quit by the end of the script", "it still running");
        case Op::screenshot:
            screenshot(c);
            break;
        case Op::call: {
            // Between frames, as the native side's messages arrive.
            const auto dot = c.operation.find('.');
            if (!engine_.world().invoke(c.name, std::string_view(c.operation).substr(0, dot),
                                        c.operation.substr(dot + 1)))
                fail(c, "an operation " + c.operation + " on the active object \"" + c.name + "\"", "none");
            break;
        }
        case Op::mark:
            mark(c);
            break;
        case Op::idle:
            // No frame runs: the game rests as between a player's touches, and its clock stands still.
            engine_.renderer().finishBackgroundWork();
            break;
    }
}

void ScriptRunner::mark(const ScriptCommand& c) {
    Renderer& r = engine_.renderer();
    // In a window the frame run last was presented by its step (or showed what the screen shows already):
    // drawing it again would time a second frame. Headless frames are drawn only when asked.
    const bool shown = engine_.rendersEveryFrame() && engine_.framesPresented() > 0;
    if (!shown)
        engine_.draw();
    // Reading back any pixel waits for the whole frame to be drawn (in a window, for the driver to finish
    // the frame it was handed); the copy and encoding of a screenshot are left out, and so is the memory
    // they take.
    const Image pixel = r.readPixels({0, 0, 1, 1}, PixelFormat::RGB24);
    if (!shown)
        r.present();
    std::printf("%s\n", c.text.c_str());
    std::fflush(stdout);
}

void ScriptRunner::screenshot(const ScriptCommand& c) {
    Renderer& r = engine_.renderer();
    engine_.draw();
    const Image image = r.readPixels(r.outputSize(), PixelFormat::RGB24);
    r.present();
    std::string error;
    if (!writePngFile(c.name, image, &error))
        fail(c, "a screenshot written to " + c.name, error);
}

}  // namespace platform
