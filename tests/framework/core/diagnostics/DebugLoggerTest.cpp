#include <gtest/gtest.h>

#include <thread>

#include "support/LogCapture.h"
#include "framework/core/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/fs/File.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/diagnostics/DebugLogger.h"

using engine::LogType;
using engine::PlatformLog;
using vantor::AppConfig;
using vantor::DebugLogger;
using testsupport::LogCapture;
using vantor::test::TempDir;

namespace {

class DebugLoggerTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        engine::Engine::ResetForTests();
        vantor::MonoSingleton::set_isApplicationQuit(false);
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        AppConfig::SetInstance(AppConfig());
    }
    static void AllowFile(bool allow, const std::string& path) {
        AppConfig c;
        c.set_debugSetting({path, false, allow});
        AppConfig::SetInstance(c);
    }
    std::vector<std::string> FileLines(const std::string& path) {
        std::string text;
        engine::fs::ReadText(path, text);
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) out.push_back(text.substr(start, nl - start));
        return out;
    }
};

}  // namespace

TEST_F(DebugLoggerTest, TheFileIsWrittenOnlyWhenTheConfigurationAsks) {
    for (bool allow : {false, true}) {
        engine::Engine::ResetForTests();
        AllowFile(allow, dir.path());
        engine::fs::WriteAtomic(dir / "outLog.txt", "old run\n");
        LogCapture quiet;
        DebugLogger* logger = DebugLogger::S();
        ASSERT_NE(logger, nullptr);
        EXPECT_EQ(logger->gameObject()->name(), "DebugLogger");
        EXPECT_EQ(logger->outPath(), dir / "outLog.txt");
        EXPECT_EQ(logger->writesToFile(), allow);
        PlatformLog::Info("first");
        PlatformLog::Warning("second");
        EXPECT_TRUE(logger->WriteQueuedLines());
        if (allow) {
            EXPECT_EQ(FileLines(logger->outPath()), (std::vector<std::string>{"first", "second"}));  // a fresh file
        } else {
            EXPECT_EQ(FileLines(logger->outPath()), std::vector<std::string>{"old run"});  // untouched
        }
    }
}

TEST_F(DebugLoggerTest, TheConsoleKeepsTheLast21DistinctErrors) {
    AllowFile(false, dir.path());
    LogCapture quiet;
    DebugLogger* logger = DebugLogger::S();
    for (int i = 0; i < 25; ++i) PlatformLog::Error("error " + std::to_string(i));
    PlatformLog::Warning("not an error");
    auto lines = logger->lines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "error 4:");
    EXPECT_EQ(lines.back(), "error 24:");

    logger->ClearConsole();
    logger->HandleLog("same", "trace", LogType::Exception);
    logger->HandleLog("same", "trace", LogType::Exception);
    logger->HandleLog("same", "other trace", LogType::Error);
    EXPECT_EQ(logger->lines(), (std::vector<std::string>{"same:trace", "same:other trace"}));

    logger->SaveLog({"a", "b"});
    logger->SaveLog({"a", "b"});
    EXPECT_EQ(logger->lines().back(), "a, b");
    EXPECT_EQ(logger->shownLines().size(), 4u);
    logger->set_collapse(true);
    EXPECT_EQ(logger->shownLines().size(), 3u);
    EXPECT_FALSE(logger->visible());
    logger->ToggleVisible();
    EXPECT_TRUE(logger->visible());

    vantor::MonoSingleton::set_isApplicationQuit(true);
    logger->SaveLog({"late"});
    vantor::MonoSingleton::set_isApplicationQuit(false);
    EXPECT_NE(logger->lines().back(), "late");
}

TEST_F(DebugLoggerTest, MessagesFromWorkerThreadsAreAllKeptAndWrittenInOrderPerThread) {
    AllowFile(true, dir.path());
    LogCapture quiet;
    DebugLogger* logger = DebugLogger::S();
    constexpr int kThreads = 4, kEach = 300;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) PlatformLog::Error("w" + std::to_string(t) + "-" + std::to_string(i));
        });
    for (int frame = 0; frame < 50; ++frame) logger->WriteQueuedLines();  // the main thread's frames meanwhile
    for (auto& w : workers) w.join();
    logger->WriteQueuedLines();
    const auto lines = FileLines(logger->outPath());
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const auto& l : lines) {
        const int t = l[1] - '0';
        EXPECT_EQ(l, "w" + std::to_string(t) + "-" + std::to_string(next[static_cast<size_t>(t)]++));
    }
    EXPECT_EQ(logger->lines().size(), 21u);
}

TEST_F(DebugLoggerTest, AFailedWriteKeepsTheRestForTheNextFrame) {
    AllowFile(false, dir.path());
    LogCapture quiet(vantor::LogLevel::Warning);  // the logger's own information lines stay out
    DebugLogger* logger = DebugLogger::S();
    engine::fs::WriteAtomic(dir / "blocker", "a file where a folder should be");
    logger->InitDebuggerLog(dir / "blocker", true, false);
    logger->HandleLog("one", "", LogType::Info);
    logger->HandleLog("two", "", LogType::Info);
    EXPECT_FALSE(logger->WriteQueuedLines());
    EXPECT_GE(logger->queuedCount(), 2u);
    logger->InitDebuggerLog(dir.path(), true, false);  // a writable folder
    EXPECT_TRUE(logger->WriteQueuedLines());
    // The kept lines come first, then what was logged meanwhile (the failed writes' errors).
    const auto lines = FileLines(dir / "outLog.txt");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
}

TEST_F(DebugLoggerTest, DumpStackWritesThreeWarnings) {
    LogCapture log;
    DebugLogger::DumpStack();
    const auto e = log.entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].text, "********** BEGIN STACK **********");
    EXPECT_NE(e[1].text.find("() :["), std::string::npos);
    EXPECT_EQ(e[2].text, "**********  END STACK **********");
    for (const auto& x : e) EXPECT_EQ(x.type, LogType::Warning);
}
