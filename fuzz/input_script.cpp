// Arbitrary input scripts: each is read into commands or refused with "script:LINE: ...", never a crash
// or hang, and every count and duration it lets through lies within the bounds a run can finish.

#include "platform/input/input_script.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Op = platform::ScriptCommand::Op;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<platform::ScriptCommand> commands;
    try {
        commands = platform::parseInputScript(text);
    } catch (const platform::ScriptError& e) {
        if (std::string_view(e.what()).substr(0, 7) != "script:") __builtin_trap();
        return 0;
    }
    for (const auto& c : commands) {
        if (c.line < 1) __builtin_trap();
        const auto& n = c.numbers;
        switch (c.op) {
            case Op::dt:
                if (!(n.at(0) >= platform::kMinFrameSeconds && n[0] <= platform::kMaxFrameSeconds)) __builtin_trap();
                break;
            case Op::frames:
                if (!(n.at(0) >= 0 && n[0] <= platform::kMaxScriptFrames)) __builtin_trap();
                break;
            case Op::wait:
                if (!(n.at(0) >= 0 && n[0] <= platform::kMaxWaitSeconds)) __builtin_trap();
                break;
            case Op::drag:
                if (!(n.at(4) >= 1 && n[4] <= platform::kMaxDragSteps)) __builtin_trap();
                break;
            default:
                break;
        }
    }
    return 0;
}
