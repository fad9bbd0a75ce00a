#include "support/xvfb.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

namespace bench {

namespace {

constexpr int kReadyMilliseconds = 10000;

std::optional<std::string> xvfbPath() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::pair<int, int> displayRange() {
    int first = 100, last = 199;
    if (const char* range = std::getenv("DH_BENCH_DISPLAYS")) {
        char dash = 0;
        std::istringstream in(range);
        if (!(in >> first >> dash >> last) || dash != '-' || first < 0 || last < first) {
            first = 100;
            last = 199;
        }
    }
    return {first, last};
}

std::string displayName(int display) {
    std::string name = ":";
    name += std::to_string(display);
    return name;
}

// Taken by another server, running or left behind: its socket or lock file is there.
bool taken(int display) {
    std::error_code ec;
    const std::string n = std::to_string(display);
    return std::filesystem::exists("/tmp/.X11-unix/X" + n, ec) ||
           std::filesystem::exists("/tmp/.X" + n + "-lock", ec);
}

// Starts Xvfb on `display`; its pid once it takes connections, 0 when it does not (the display was taken
// meanwhile, or it failed).
pid_t startOn(const std::string& program, int display, const std::string& screen) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return 0;
    // Made before the fork: the child may only make async-signal-safe calls.
    const std::string n = displayName(display), fdText = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb",         n.c_str(),      "-screen", "0",
                          screen.c_str(), "-nolisten",    "tcp",     "-noreset",
                          "-displayfd",   fdText.c_str(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        // A benchmark that dies takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        fcntl(ready[1], F_SETFD, 0);  // kept open for -displayfd
        execv(program.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    close(ready[1]);
    if (pid < 0) {
        close(ready[0]);
        return 0;
    }
    // Xvfb writes the display's number there once it listens; it ends at once when the display is taken.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    char buffer[16];
    while (number.find('\n') == std::string::npos && poll(&p, 1, kReadyMilliseconds) > 0) {
        const ssize_t got = read(ready[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ready[0]);
    if (number.find('\n') != std::string::npos)
        return pid;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}

}  // namespace

bool Xvfb::installed() {
    return xvfbPath().has_value();
}

std::unique_ptr<Xvfb> Xvfb::start(int width, int height) {
    const auto program = xvfbPath();
    if (!program)
        return nullptr;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const auto [first, last] = displayRange();
    for (int display = first; display <= last; ++display) {
        if (taken(display))
            continue;
        if (const pid_t pid = startOn(*program, display, screen))
            return std::unique_ptr<Xvfb>(new Xvfb(pid, displayName(display)));
    }
    return nullptr;
}

const Xvfb* Xvfb::shared() {
    static const std::unique_ptr<Xvfb> server = start(1280, 720);
    return server.get();
}

Xvfb::~Xvfb() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace bench
