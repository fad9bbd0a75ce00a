#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace platform::testing {

/// A stand-in for the desktop's opener in `folder`: a script that writes its number of arguments and
/// its first argument, one a line, to args.txt beside it.
class RecordingOpener {
  public:
    explicit RecordingOpener(const std::filesystem::path& folder) : program_(folder / "opener") {
        std::ofstream(program_)
            << "#!/bin/sh\nd=$(dirname \"$0\")\n"
               "printf '%s\\n' \"$#\" \"$1\" > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args.txt\"\n";
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    }
    std::string program() const { return program_.string(); }

    /// What the opener was given, once it has run (empty if it has not within five seconds).
    std::string written() const {
        const auto args = program_.parent_path() / "args.txt";
        for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(args).rdbuf();
        return text.str();
    }

  private:
    std::filesystem::path program_;
};

}  // namespace platform::testing
