// A real `dollhouse --headless` process driven by a script, timed from outside as a player would wait:
// from the moment it is started, to each line its script's `mark` commands print (a frame drawn and its
// pixels read back), to its exit.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct GameRun {
    bool ok = false;
    /// Seconds from the start to each marked line.
    std::map<std::string, double> marks;
    /// Seconds from the start to the exit.
    double exit = 0;
    /// The process's peak resident memory over the whole run, in MiB.
    double peakMiB = 0;
    /// Its peak resident memory when the first mark was printed, in MiB (read from /proc as the line
    /// arrives; the work after the mark has hardly begun by then).
    double peakAtFirstMarkMiB = 0;

    double at(const std::string& mark) const {
        const auto it = marks.find(mark);
        return it == marks.end() ? 0 : it->second;
    }
};

/// VmHWM of a running process, in MiB; 0 if it cannot be read.
inline double peakResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

/// Runs the game headless in `dataDir` with `args` and the script `script`.
inline GameRun runGame(const std::filesystem::path& dataDir, const std::vector<std::string>& args,
                       const std::string& script) {
    std::filesystem::create_directories(dataDir);
    const auto scriptFile = dataDir / "bench.script";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> all = {DOLLHOUSE_BINARY, "--headless", "--data-dir", dataDir.string()};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--script", scriptFile.string()});
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    GameRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (!spawned) {
        close(out[0]);
        return run;
    }
    // Each mark is one line, written and flushed the moment its frame is read back.
    std::string pending;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        const double now = since();
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            if (run.marks.empty())
                run.peakAtFirstMarkMiB = peakResidentMiB(pid);
            run.marks.emplace(pending.substr(0, nl), now);
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.exit = since();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace bench
