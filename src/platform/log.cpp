/*
 * Sends each log line to memory, stderr and an optional file, each of which can be off. All
 * functions share one LogState, and info passes the text through printable first, so lines() and
 * contains() deal in that form.
 */
#include "platform/log.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/text_escape.hpp"

namespace platform {

namespace {
struct LogState {
    std::vector<std::string> lines;
    std::FILE* file = nullptr;
    bool echo = true;
    bool keep = true;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    // Built on first use, so logging also works while other static objects are being set up.
    static LogState s;
    return s;
}
}  // namespace

void Log::info(std::string_view raw) {
    LogState& s = state();
    const std::string line = printable(raw);
    if (s.keep) s.lines.push_back(line);
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushed line by line so that the file is current even if the process dies.
        std::fflush(s.file);
    }
}

bool Log::openFile(const std::filesystem::path& path) {
    // Closing first keeps an earlier file's handle from leaking.
    closeFile();
    state().file = std::fopen(path.c_str(), "w");
    return state().file != nullptr;
}

void Log::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::setEcho(bool echo) { state().echo = echo; }

void Log::keepLines(bool keep) {
    state().keep = keep;
    // Swapping with an empty vector releases the memory, which clear() need not do.
    if (!keep) std::vector<std::string>().swap(state().lines);
}

const std::vector<std::string>& Log::lines() { return state().lines; }

bool Log::contains(std::string_view line) {
    const auto& lines = state().lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Log::clear() { state().lines.clear(); }

}  // namespace platform
