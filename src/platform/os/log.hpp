#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The game's log: information lines, exactly as the game writes them, to stderr (on Android the
/// system log as well) and optionally to a file. Control characters in a line are escaped (\n, \xNN)
/// here, so text from files or the native side can never forge a second line. While kept (the default,
/// for tests and scripts that expect log lines), the lines of the run are also held in memory; a run that
/// never looks at them turns that off, so a long game does not grow. Main thread only.
class Log {
public:
    static void info(std::string_view line);
    /// The line a run ends with (bad input, a failed start): to stderr whatever the echo, and on Android
    /// to the system log as an error, where a failed start would otherwise be a silent close. Not kept.
    static void fatal(std::string_view line);

    /// Also writes every following line to `path` (created or truncated). False if it cannot be opened.
    static bool openFile(const std::filesystem::path& path);
    static void closeFile();
    /// Whether lines go to stderr (tests turn it off to keep their output readable).
    static void setEcho(bool echo);
    /// Whether lines are held in memory for lines() and contains(); turning it off drops those held.
    static void keepLines(bool keep);

    static const std::vector<std::string>& lines();
    static bool contains(std::string_view line);
    static void clear();
};

}  // namespace platform
