/*
 * Turns the text of an input script into a list of commands without running any of them.
 * parseInputScript cuts the source into lines and gives each one its own Cursor; parseLine reads
 * the verb and then takes that verb's arguments off the cursor from left to right. Reading a word
 * shortens the cursor's remaining text, so the order of the calls is the grammar. A fault in the
 * script throws ScriptError with the line number, so the caller gets the complete list or nothing.
 */
#include "platform/input/input_script.hpp"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/os/clock.hpp"

namespace platform {

namespace {
using Op = ScriptCommand::Op;

// The unread part of one line. `rest` is a view into the script's source and must not outlive it;
// the words handed out are copies.
struct Cursor {
    std::string_view rest;
    int line;

    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError("script:" + std::to_string(line) + ": " + what);
    }
    void skipBlanks() {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    }
    // A '#' ends the line only where a new word would start: in `a#b` it is part of the word.
    bool atEnd() {
        skipBlanks();
        return rest.empty() || rest.front() == '#';
    }
    std::string word(const char* what) {
        skipBlanks();
        if (rest.empty() || rest.front() == '#') fail(std::string("missing ") + what);
        // Quotes count only at the start of a word, and there is no escape for a quote inside
        // them. The closing quote is consumed but not returned.
        if (rest.front() == '"') {
            const auto close = rest.find('"', 1);
            if (close == std::string_view::npos) fail("unterminated quoted name");
            std::string w(rest.substr(1, close - 1));
            rest.remove_prefix(close + 1);
            return w;
        }
        std::size_t n = 0;
        while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t') ++n;
        std::string w(rest.substr(0, n));
        rest.remove_prefix(n);
        return w;
    }
    // Every count and duration has a ceiling, so no script can run for ever (or overflow a count).
    float bounded(const char* what, float lowest, float highest, bool whole = false) {
        // number() has already refused NaN, which would slip through both comparisons below.
        const float v = number(what, false, whole);
        if (v < lowest || v > highest)
            fail(std::string(what) + " must lie between " + shortest(lowest) + " and " + shortest(highest) + ", got " +
                 shortest(v));
        return v;
    }
    static std::string shortest(float v) {
        char buf[32];
        // %g keeps six significant digits and drops trailing zeros: 0.001 stays "0.001", a million
        // reads "1e+06".
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }
    float number(const char* what, bool positive = false, bool whole = false) {
        const std::string w = word(what);
        std::size_t used = 0;
        float v = 0;
        try {
            v = std::stof(w, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stof stops at the first character it cannot use, so "12px" gives used = 2 against a size
        // of 4 and is refused. It does accept "inf" and "nan", hence the isfinite test.
        if (used != w.size() || !std::isfinite(v)) fail(std::string(what) + " must be a number, got \"" + w + "\"");
        if (positive && !(v > 0)) fail(std::string(what) + " must be positive");
        if (whole && (v < 0 || v != std::floor(v))) fail(std::string(what) + " must be a whole number");
        return v;
    }
    // Unlike word(), this does not stop at '#' or strip quotes, and trailing blanks stay in the
    // text. It leaves the cursor empty, so it must be the last read of a line.
    std::string restOfLine(const char* what, bool required = true) {
        skipBlanks();
        std::string t(rest);
        rest = {};
        if (required && t.empty()) fail(std::string("missing ") + what);
        return t;
    }
    void end() {
        if (!atEnd()) fail("unexpected \"" + std::string(rest) + "\"");
    }
};

// Appends, so two calls for a drag give start X, start Y, end X, end Y, and the step count follows
// at index 4.
void readPoint(Cursor& c, ScriptCommand& cmd) {
    cmd.numbers.push_back(c.number("X"));
    cmd.numbers.push_back(c.number("Y"));
}

/// "back", or a letter with the modifiers held for it: "ctrl+z", "ctrl+shift+z".
std::vector<KeyCode> readKeys(Cursor& c) {
    // std::less<> lets find() take a string_view without building a string for each part.
    static const std::map<std::string, KeyCode, std::less<>> names = {
        {"back", KeyCode::Escape}, {"ctrl", KeyCode::LeftControl}, {"shift", KeyCode::LeftShift},
        {"y", KeyCode::Y},         {"z", KeyCode::Z}};
    const std::string chord = c.word("key");
    std::vector<KeyCode> keys;
    std::string_view rest = chord;
    // For "ctrl+z" the first pass takes "ctrl" and drops five characters; the second finds no '+',
    // takes "z" and stops. A trailing '+' leaves an empty name, which is refused as unknown.
    while (true) {
        const auto plus = rest.find('+');
        const std::string_view name = rest.substr(0, plus);
        const auto it = names.find(name);
        if (it == names.end()) c.fail("unknown key \"" + chord + "\" (back, y, z, with ctrl+ and shift+)");
        keys.push_back(it->second);
        if (plus == std::string_view::npos) break;
        rest.remove_prefix(plus + 1);
    }
    return keys;
}

// Verbs with fixed arguments fall through to c.end(), which refuses leftover words. Those that
// take the rest of the line return early.
ScriptCommand parseLine(Cursor& c) {
    // Op::dt only fills the slot until the verb is known; each branch below sets its own op or
    // fails. The braces follow the field order of ScriptCommand.
    ScriptCommand cmd{Op::dt, c.line, {}, {}, {}, {}, {}};
    const std::string verb = c.word("command");
    if (verb == "dt") {
        cmd.op = Op::dt;
        cmd.numbers.push_back(c.bounded("frame duration", kMinFrameSeconds, kMaxFrameSeconds));
    } else if (verb == "frames") {
        cmd.op = Op::frames;
        cmd.numbers.push_back(c.bounded("frame count", 0, kMaxScriptFrames, true));
    } else if (verb == "wait") {
        cmd.op = Op::wait;
        cmd.numbers.push_back(c.bounded("seconds", 0, kMaxWaitSeconds));
    } else if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
        cmd.op = verb == "down" ? Op::down : verb == "move" ? Op::move : verb == "up" ? Op::up : Op::tap;
        readPoint(c, cmd);
    } else if (verb == "drag") {
        cmd.op = Op::drag;
        readPoint(c, cmd);
        readPoint(c, cmd);
        cmd.numbers.push_back(c.bounded("step count", 1, kMaxDragSteps, true));
    } else if (verb == "click" || verb == "grab") {
        cmd.op = verb == "click" ? Op::click : Op::grab;
        cmd.name = c.word("name");
    } else if (verb == "key") {
        cmd.op = Op::key;
        cmd.keys = readKeys(c);
    } else if (verb == "pause" || verb == "resume") {
        cmd.op = verb == "pause" ? Op::pause : Op::resume;
    } else if (verb == "native") {
        cmd.op = Op::native;
        cmd.name = c.word("method");
        cmd.text = c.restOfLine("text", false);
        return cmd;
    } else if (verb == "clock") {
        cmd.op = Op::clock;
        cmd.name = c.word("time");
        // The parsed time is only a check here; the command keeps the text as written.
        if (!LocalDateTime::parseIso(cmd.name)) c.fail("time must be YYYY-MM-DDTHH:MM:SS, got \"" + cmd.name + "\"");
    } else if (verb == "expect") {
        const std::string what = c.word("what to expect");
        static const std::map<std::string, Op> kinds = {
            {"scene", Op::expectScene},   {"log", Op::expectLog},       {"file", Op::expectFile},
            {"nofile", Op::expectNoFile}, {"object", Op::expectObject}, {"noobject", Op::expectNoObject},
            {"text", Op::expectText},     {"quit", Op::expectQuit}};
        auto it = kinds.find(what);
        if (it == kinds.end()) c.fail("unknown expectation \"" + what + "\"");
        cmd.op = it->second;
        if (cmd.op == Op::expectLog) {
            cmd.text = c.restOfLine("log line");
            return cmd;
        }
        // This expectation has no name, so it must leave before the name is read.
        if (cmd.op == Op::expectQuit) {
            c.end();
            return cmd;
        }
        cmd.name = c.word("name");
        if (cmd.op == Op::expectText) {
            // The text may be missing, so a script can expect a widget to show an empty text.
            cmd.text = c.restOfLine("text", false);
            return cmd;
        }
    } else if (verb == "call") {
        cmd.op = Op::call;
        cmd.name = c.word("object");
        cmd.operation = c.word("operation");
        // Only the first dot is looked at, and it needs something on both sides: "Door.Open"
        // passes, while "Door", ".Open" and "Door." are refused.
        const auto dot = cmd.operation.find('.');
        if (dot == 0 || dot == std::string::npos || dot + 1 == cmd.operation.size())
            c.fail("operation must be BEHAVIOUR.OPERATION, got \"" + cmd.operation + "\"");
    } else if (verb == "screenshot") {
        cmd.op = Op::screenshot;
        cmd.name = c.word("file");
    } else if (verb == "idle") {
        cmd.op = Op::idle;
    } else if (verb == "mark") {
        cmd.op = Op::mark;
        cmd.text = c.restOfLine("text");
        return cmd;
    } else {
        c.fail("unknown command \"" + verb + "\"");
    }
    c.end();
    return cmd;
}
}  // namespace

std::vector<ScriptCommand> parseInputScript(std::string_view source) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!source.empty() || lineNumber == 0) {
        ++lineNumber;
        const auto nl = source.find('\n');
        std::string_view line = source.substr(0, nl);
        source = nl == std::string_view::npos ? std::string_view{} : source.substr(nl + 1);
        // Lines ending in CR LF would otherwise carry the '\r' into their last word or text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Cursor c{line, lineNumber};
        if (c.atEnd()) {
            if (source.empty()) break;
            continue;
        }
        // Checked when a further command turns up, so blank lines and comments may still follow
        // `expect quit`. The error names the line of `expect quit`, not that of the command after
        // it.
        if (!commands.empty() && commands.back().op == Op::expectQuit)
            throw ScriptError("script:" + std::to_string(commands.back().line) +
                              ": expect quit must be the script's last command");
        commands.push_back(parseLine(c));
        if (source.empty()) break;
    }
    return commands;
}

}  // namespace platform
