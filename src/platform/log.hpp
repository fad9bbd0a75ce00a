#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The game's log: information lines, exactly as the game writes them, to stderr and optionally to a
/// file. The lines of the run are also kept in memory so scripts and tests can check them.
/// Main thread only.
class Log {
public:
    static void info(std::string_view line);

    /// Also writes every following line to `path` (created or truncated). False if it cannot be opened.
    static bool openFile(const std::filesystem::path& path);
    static void closeFile();
    /// Whether lines go to stderr (tests turn it off to keep their output readable).
    static void setEcho(bool echo);

    static const std::vector<std::string>& lines();
    static bool contains(std::string_view line);
    static void clear();
};

}  // namespace platform
