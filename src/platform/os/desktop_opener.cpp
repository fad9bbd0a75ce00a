/*
 * Starts a program with one argument through posix_spawnp and keeps each child's pid until waitpid
 * has collected it. open() reaps earlier children before it starts another; the destructor makes
 * one last pass without waiting, so a child still running then runs on.
 */
#include "platform/os/desktop_opener.hpp"

#include <signal.h>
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
    // argv needs writable character pointers, so local copies supply them.
    std::string arg0 = program_;
    std::string arg1 = argument;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    // The game ignores SIGPIPE (a log to a pipe that has gone); the opener gets the usual handling.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program_.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (err != 0) {
        error = "cannot start " + program_ + ": " + std::strerror(err);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopOpener::reap() {
    // With WNOHANG, 0 means still running, so that pid stays; a collected child or an error (-1)
    // drops it.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
