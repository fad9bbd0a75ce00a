#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

/// Starts the desktop's opener program (xdg-open) on one path or address. The program is found on PATH
/// and gets the text as its one argument, never through a shell, so no character of it can change what
/// runs. Children are reaped as they end, without waiting. Main thread only.
class DesktopOpener {
  public:
    explicit DesktopOpener(std::string program = "xdg-open");
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;
    ~DesktopOpener();

    const std::string& program() const { return program_; }
    /// False, with the reason in `error`, when the program cannot be started.
    bool open(const std::string& argument, std::string& error);
    /// Collects the children that have ended; call it now and then (each frame, or before each open).
    void reap();

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace platform
