#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A script that cannot be read: the message is "script:LINE: what is wrong".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One command of an input script.
struct ScriptCommand {
    enum class Op {
        dt, frames, wait, down, move, up, tap, drag, click, grab, keyBack, pause, resume, native, clock,
        expectScene, expectLog, expectFile, expectNoFile, expectObject, expectNoObject, expectText, screenshot, call,
        mark
    };
    Op op;
    int line = 0;
    std::vector<float> numbers;  // coordinates, counts, seconds
    std::string name;            // object name, method, scene, path
    std::string operation;       // call: "BEHAVIOUR.OPERATION"
    std::string text;            // the rest of the line
};

/// Reads an input script: one command a line, blank lines and lines starting with '#' skipped, a trailing
/// "# ..." after a command's fixed arguments ignored, names with blanks in double quotes. Commands whose
/// last argument is "the rest of the line" (native, expect log, expect text) take it verbatim, '#'s and
/// all, after the separating blanks. Throws ScriptError.
std::vector<ScriptCommand> parseInputScript(std::string_view source);

}  // namespace platform
