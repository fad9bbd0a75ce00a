/*
 * Starts a program with one argument and does not wait for it. Started children are remembered and
 * collected at the next open or at destruction, so that ended ones do not stay as zombies.
 */
#include "platform/desktop_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <utility>

extern char** environ;

namespace platform {

DesktopOpener::DesktopOpener(std::string program) : program_(std::move(program)) {}

DesktopOpener::~DesktopOpener() {
    reap();
}

bool DesktopOpener::open(const std::string& argument, std::string& error) {
    reap();
    std::string arg0 = program_;
    std::string arg1 = argument;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number rather than setting errno.
    if (const int err = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ); err != 0) {
        error = "cannot start " + program_ + ": " + std::strerror(err);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopOpener::reap() {
    // With WNOHANG, 0 means still running, so that child is kept; its pid or -1 drops it from the
    // list.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
