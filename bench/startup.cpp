// `dollhouse --headless` from process start to its first frame: the process runs one frame and writes a
// screenshot of it, and the clock stops when that picture appears (so drawing and encoding the picture
// count too; the process's exit does not). Budget: 150 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "dollhouse-bench-startup";
    std::filesystem::create_directories(dir);
    const auto script = dir / "first-frame.script";
    const auto shot = dir / "first-frame.png";
    std::ofstream(script) << "frames 1\nscreenshot " << shot.string() << "\n";
    std::vector<std::string> args = {DOLLHOUSE_BINARY, "--headless", "--data-dir", (dir / "data").string(),
                                     "--script", script.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        std::filesystem::remove(shot);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start dollhouse");
            break;
        }
        // The screenshot is renamed into place whole: its name appearing means the frame was drawn.
        int status = 0;
        bool exited = false;
        while (!std::filesystem::exists(shot) && !exited) {
            exited = waitpid(pid, &status, WNOHANG) == pid;
            if (!exited) usleep(100);
        }
        const auto end = std::chrono::steady_clock::now();
        if (!exited) waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("dollhouse failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
