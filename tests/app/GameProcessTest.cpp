// The game executable as a user starts it: its exit codes, a data folder it cannot use, and an
// orderly quit when a signal asks for one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DataFolder.h"
#include "app/QuitSignals.h"
#include "engine/base/Application.h"

extern char** environ;

namespace {

namespace stdfs = std::filesystem;

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = stdfs::temp_directory_path() / ("gin_app_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(dir_);
        stdfs::create_directories(dir_);
    }
    void TearDown() override { stdfs::remove_all(dir_); }

    // Starts the game with its output (both streams) going to a file; returns the process id.
    pid_t Start(const std::vector<std::string>& args) {
        output_ = (dir_ / "output.txt").string();
        std::vector<std::string> all = {GIN_RUMMY_EXE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0);
        return pid;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int Run(const std::vector<std::string>& args) { return Wait(Start(args)); }
    std::string Output() const {
        std::ifstream in(output_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    stdfs::path dir_;
    std::string output_;
};

TEST_F(GameProcessTest, HelpAndCommandLineErrorsEndBeforeTheGameStarts) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(Output().find("usage: gin_rummy"), std::string::npos) << Output();
    EXPECT_EQ(Run({"-h"}), 0);

    struct Case { std::vector<std::string> args; const char* message; };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--frames", "0"}, "positive number"},
        {{"--frames", ""}, "positive number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.args[0];
        const std::string out = Output();
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_NE(out.find("usage: gin_rummy"), std::string::npos) << out;
        EXPECT_EQ(out.find("start-up"), std::string::npos) << out;
    }
}

TEST_F(GameProcessTest, AnUnusableDataFolderIsOneErrorAndExitOne) {
    std::ofstream(dir_ / "file") << "in the way";
    const std::string unusable[] = {(dir_ / "file").string(), (dir_ / "file" / "below").string(), "/proc/gin-rummy-data"};
    for (const auto& folder : unusable) {
        EXPECT_EQ(Run({"--frames", "5", "--data-dir", folder}), 1) << folder;
        const std::string out = Output();
        EXPECT_NE(out.find("the saved-data folder cannot be used"), std::string::npos) << out;
        // One line, and nothing of the game itself.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

TEST_F(GameProcessTest, RelativeDataFolderIsTakenFromTheWorkingFolder) {
    // The game runs in the test's folder; "rel" must land there, not beside the executable.
    const stdfs::path before = stdfs::current_path();
    stdfs::current_path(dir_);
    const int code = Run({"--frames", "3", "--data-dir", "rel"});
    stdfs::current_path(before);
    EXPECT_EQ(code, 0) << Output();
    EXPECT_TRUE(stdfs::is_directory(dir_ / "rel"));
}

TEST_F(GameProcessTest, TerminationSignalIsAnOrderlyQuit) {
    for (const int sig : {SIGTERM, SIGINT}) {
        const pid_t pid = Start({"--verbose", "--data-dir", (dir_ / "data").string()});
        // Waits until the game runs its frames, then asks it to stop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Output().find("[Startup] tables read:") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(Output().find("[Startup] tables read:"), std::string::npos) << Output();
        ::kill(pid, sig);
        EXPECT_EQ(Wait(pid), 0) << sig;
        const std::string out = Output();
        // The frame loop ended as a quit does (shut down, preferences flushed) and the last line
        // says why the game stopped.
        EXPECT_NE(out.find("quit on signal " + std::to_string(sig) + " ("), std::string::npos) << out;
    }
}

TEST(QuitSignals, FirstSignalAsksForAQuitAndASecondInterruptEndsAtOnce) {
    EXPECT_EXIT(
        {
            gin::InstallQuitSignals();
            ::raise(SIGTERM);
            if (!engine::Application::isQuitRequested() || gin::QuitSignal() != SIGTERM) std::_Exit(3);
            ::raise(SIGINT);  // the second: the process ends here
            std::_Exit(4);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

TEST(DataFolder, CreatesAMissingFolderAndProvesItWritable) {
    const stdfs::path dir = stdfs::temp_directory_path() / ("gin_datafolder_" + std::to_string(::getpid()));
    stdfs::remove_all(dir);
    std::string problem;
    EXPECT_TRUE(gin::CheckDataFolder((dir / "a" / "b").string(), problem)) << problem;
    EXPECT_TRUE(stdfs::is_directory(dir / "a" / "b"));
    EXPECT_TRUE(stdfs::is_empty(dir / "a" / "b"));  // the probe file is gone
    stdfs::remove_all(dir);
}

}  // namespace
