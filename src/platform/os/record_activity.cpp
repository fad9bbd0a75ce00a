/*
 * Keeps each native call in a list and logs it as one line built by describe(), such as native
 * call getValue("a", "b"). The method name is only escaped, while arguments are quoted too, so a
 * comma inside one cannot pass for a separator.
 */
#include "platform/os/record_activity.hpp"

#include "platform/os/log.hpp"
#include "platform/os/text_escape.hpp"

namespace platform {

void RecordActivity::call(const std::string& method, const std::vector<std::string>& args) {
    calls_.push_back({method, args});
    Log::info(describe(calls_.back()));
}

std::string RecordActivity::describe(const ActivityCall& call) {
    std::string line = "native call " + printable(call.method) + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += quote(call.args[i]);
    }
    return line + ")";
}

}  // namespace platform
