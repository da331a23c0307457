// Start-up, headless: from process start to the table open with the round dealt (the 14 tables
// parsed on the way), with the logo's display time and the delay before the table zeroed by
// --quick-start, which also ends the run at the dealt round. Each run starts the game executable
// afresh on an empty data folder.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

// Runs the game once; true when it reported the dealt table.
bool RunOnce(const std::string& dataDir) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string exe = GIN_GAME_EXE;
    std::string quick = "--quick-start", frames = "--frames", cap = "5000", data = "--data-dir";
    char* argv[] = {exe.data(), quick.data(), frames.data(), cap.data(), data.data(), const_cast<char*>(dataDir.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n = 0;
    while (rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && text.find("quit (table with a dealt round)") != std::string::npos;
}

void BM_StartupToDealtTable(benchmark::State& state) {
    const std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/gin-startup-bench-" +
                            std::to_string(getpid());
    int run = 0;
    for (auto _ : state) {
        const std::string data = dir + "/" + std::to_string(run++);
        if (!RunOnce(data)) {
            state.SkipWithError("the game did not reach a dealt table");
            break;
        }
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_StartupToDealtTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
