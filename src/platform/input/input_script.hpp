#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_state.hpp"

namespace platform {

/// A script that cannot be read: the message is "script:LINE: what is wrong".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bounds of a script's counts and durations: a script asking for more is refused when it is read.
/// With the shortest frame, the longest wait is 3.6 million frames; with the longest, 3 600.
inline constexpr float kMinFrameSeconds = 0.001f;
inline constexpr float kMaxFrameSeconds = 1;
inline constexpr float kMaxWaitSeconds = 3600;
inline constexpr float kMaxScriptFrames = 1'000'000;
inline constexpr float kMaxDragSteps = 100'000;

/// One command of an input script.
struct ScriptCommand {
    enum class Op {
        dt, frames, wait, down, move, up, tap, drag, click, grab, key, pause, resume, native, clock,
        expectScene, expectLog, expectFile, expectNoFile, expectObject, expectNoObject, expectText, expectQuit,
        screenshot, call, mark, idle
    };
    Op op;
    int line = 0;
    std::vector<float> numbers;  // coordinates, counts, seconds
    std::string name;            // object name, method, scene, path
    std::string operation;       // call: "BEHAVIOUR.OPERATION"
    std::string text;            // the rest of the line
    std::vector<KeyCode> keys;   // a key with the modifiers held for it, modifiers first
};

/// Reads an input script: one command a line, blank lines and lines starting with '#' skipped, a trailing
/// "# ..." after a command's fixed arguments ignored, names with blanks in double quotes. Commands whose
/// last argument is "the rest of the line" (native, expect log, expect text) take it verbatim, '#'s and
/// all, after the separating blanks. "expect quit" may only be the last command. Throws ScriptError.
std::vector<ScriptCommand> parseInputScript(std::string_view source);

}  // namespace platform
