// A real `dollhouse` process driven by a script, headless or in a window, timed from outside as a player
// would wait: from the moment it is started, to each line its script's `mark` commands print (a frame
// drawn and its pixels read back; in a window, the frame presented), to its exit.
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
#include <string_view>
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
    /// arrives: a script that wants the peak of its marked frame alone runs on after the mark for a while,
    /// as the way out, which takes a picture of the screen, begins within a millisecond).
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

/// Where the game runs: headless (no display), or in a 1280 x 720 window on the X display `display`
/// (":N"), drawn by SDL's accelerated renderer.
struct Where {
    std::string display;
};

/// Runs the game in `dataDir` with `args` and the script `script`, headless unless `where` names a
/// display. Sound goes to SDL's dummy driver either way.
inline GameRun runGame(const std::filesystem::path& dataDir, const std::vector<std::string>& args,
                       const std::string& script, const Where& where = {}) {
    std::filesystem::create_directories(dataDir);
    const auto scriptFile = dataDir / "bench.script";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> all = {DOLLHOUSE_BINARY, "--data-dir", dataDir.string()};
    if (where.display.empty())
        all.push_back("--headless");
    else  // X servers report no density
        all.insert(all.end(), {"--screen", "1280x720", "--dpi", "96"});
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--script", scriptFile.string()});
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"SDL_AUDIODRIVER=dummy"};
    if (!where.display.empty())
        variables.push_back("DISPLAY=" + where.display);
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("DISPLAY=") && !v.starts_with("SDL_AUDIODRIVER="))
            variables.emplace_back(v);
    }
    std::vector<char*> env;
    for (auto& v : variables) env.push_back(v.data());
    env.push_back(nullptr);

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
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0;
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
