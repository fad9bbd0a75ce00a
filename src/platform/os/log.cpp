/*
 * Escapes each line once, then hands that same text to the outputs in use: memory, stderr, the
 * Android system log and an open file. The functions share one LogState, made on first use, which
 * holds the switches, the kept lines and the file, and closes the file when it is destroyed at
 * exit.
 */
#include "platform/os/log.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/os/text_escape.hpp"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace platform {

namespace {
struct LogState {
    std::vector<std::string> lines;
    std::FILE* file = nullptr;
    bool echo = true;
    bool keep = true;
    ~LogState() {
        if (file)
            std::fclose(file);
    }
};

LogState& state() {
    // Local to the function, so it exists even when another static's constructor logs first.
    static LogState s;
    return s;
}

// Android drops a program's stderr: there every line goes to the system log (logcat) as well.
void toSystemLog([[maybe_unused]] bool fatal, [[maybe_unused]] const std::string& line) {
#if defined(__ANDROID__)
    __android_log_write(fatal ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO, "DollHouse", line.c_str());
#endif
}
}  // namespace

void Log::info(std::string_view raw) {
    LogState& s = state();
    const std::string line = printable(raw);
    if (s.keep)
        s.lines.push_back(line);
    if (s.echo)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    toSystemLog(false, line);
    if (s.file) {
        std::fprintf(s.file, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushed line by line, so the file has the last lines even if the program then dies.
        std::fflush(s.file);
    }
}

void Log::fatal(std::string_view raw) {
    // These lines carry names from the command line and the script, which must not reach the terminal
    // as its control sequences.
    const std::string line = printable(raw);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    toSystemLog(true, line);
}

bool Log::openFile(const std::filesystem::path& path) {
    // The earlier file is closed first; if the new one cannot be opened, the pointer is null and
    // info() skips the file.
    closeFile();
    state().file = std::fopen(path.c_str(), "w");
    return state().file != nullptr;
}

void Log::closeFile() {
    if (state().file)
        std::fclose(state().file);
    // Cleared so that neither a second call nor the destructor closes the same file again.
    state().file = nullptr;
}

void Log::setEcho(bool echo) {
    state().echo = echo;
}

void Log::keepLines(bool keep) {
    state().keep = keep;
    // Swapping with an empty vector frees the storage as well, which clear() would keep.
    if (!keep)
        std::vector<std::string>().swap(state().lines);
}

// Refers to the live list: the next info() may move its elements.
const std::vector<std::string>& Log::lines() {
    return state().lines;
}

// Matches a whole line in its escaped form, not a part of one.
bool Log::contains(std::string_view line) {
    const auto& lines = state().lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Log::clear() {
    state().lines.clear();
}

}  // namespace platform
