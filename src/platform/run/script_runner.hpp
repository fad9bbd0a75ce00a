#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/input/input_script.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Engine;

/// An expectation of a script that did not hold, or a command that could not be carried out:
/// "script:LINE: expected ..., got ...".
class ScriptFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Drives the game by an input script. Each command that touches input takes effect in the next frame
/// and then runs that frame. Coordinates are screen pixels with the origin at the top-left.
class ScriptRunner {
  public:
    /// `runFrame(dt)` runs one frame (the host pumps its window there, if it has one).
    ScriptRunner(Engine& engine, std::function<void(float)> runFrame, float dt);

    /// Throws ScriptFailure at the first failed expectation. A quit ends the run within a frame. Stopped
    /// from outside (SIGTERM, Ctrl-C, the window closed), the run just ends; when the game quits by itself,
    /// a command left unrun fails the run, unless it is the last one and "expect quit".
    void run(const std::vector<ScriptCommand>& commands);

  private:
    void execute(const ScriptCommand& c);
    /// Runs one frame; after a frame that brought a quit request, ends the run (whatever command runs).
    void frame();
    Vec2 toScreen(float x, float y) const;
    Vec2 locate(const ScriptCommand& c) const;
    [[noreturn]] void fail(const ScriptCommand& c, const std::string& expected, const std::string& got) const;
    void screenshot(const ScriptCommand& c);
    // Prints the command's text once the frame is drawn and read back, in a window once its step has
    // presented it: benchmarks time frames by it.
    void mark(const ScriptCommand& c);

    Engine& engine_;
    std::function<void(float)> runFrame_;
    float dt_;
};

}  // namespace platform
