#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/activity.hpp"
#include "platform/os/clock.hpp"

namespace platform {

/// A command line that cannot be used; the message is one line for stderr.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The game's command line (dollhouse --help lists it).
struct CommandLine {
    std::optional<std::filesystem::path> dataDir;
    int screenWidth = 0, screenHeight = 0;  // 0: the back end's default
    std::optional<float> dpi;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<float> fixedDt;
    std::optional<std::string> scene;
    std::optional<int> room;
    std::optional<std::filesystem::path> log;
    std::optional<LocalDateTime> clock;
    std::optional<std::filesystem::path> assets;
    /// The gallery folder saved pictures go to.
    std::optional<std::filesystem::path> gallery;
    NativeKind native = NativeKind::desktop;
    /// Print this room file as JSON and exit.
    std::optional<std::filesystem::path> dumpRoom;
    /// The language's code (--lang), over the system's.
    std::optional<std::string> language;
    bool help = false;
    /// Print the game's version and exit.
    bool version = false;

    /// Throws UsageError on an unknown option, a missing or malformed value. The game's rooms are 1 to
    /// `rooms` (--room).
    static CommandLine parse(const std::vector<std::string>& args, int rooms);
    /// `languages`: the codes --lang takes, listed in the text.
    static std::string usage(const std::vector<std::string>& languages);
};

}  // namespace platform
