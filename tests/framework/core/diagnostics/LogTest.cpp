#include <gtest/gtest.h>

#include <stdexcept>

#include "support/LogCapture.h"
#include "engine/time/WallClock.h"
#include "framework/core/text/Log.h"
#include "framework/core/diagnostics/TimeDebugger.h"

using engine::LogType;
using vantor::Log;
using vantor::LogHelper;
using vantor::LogLevel;
using vantor::TimeDebugger;
using testsupport::LogCapture;

TEST(Log, TheLevelDecidesWhatIsWritten) {
    struct Row {
        LogLevel level;
        size_t info, warning, error, exception;
    };
    const Row rows[] = {
        {LogLevel::None, 0, 0, 0, 0},   {LogLevel::Exception, 0, 0, 0, 1}, {LogLevel::Error, 0, 0, 2, 1},
        {LogLevel::Warning, 0, 2, 2, 1}, {LogLevel::Normal, 2, 2, 2, 1},   {LogLevel::Max, 2, 2, 2, 1},
    };
    for (const auto& r : rows) {
        LogCapture log(r.level);
        Log::i("info");
        Log::i("info {0}", 1);
        Log::w("warn");
        Log::w("warn {0}", 2);
        Log::e("error");
        Log::e("error {0}", 3);
        Log::e(std::runtime_error("boom"));
        EXPECT_EQ(log.count(LogType::Info), r.info) << static_cast<int>(r.level);
        EXPECT_EQ(log.count(LogType::Warning), r.warning) << static_cast<int>(r.level);
        EXPECT_EQ(log.count(LogType::Error), r.error) << static_cast<int>(r.level);
        EXPECT_EQ(log.count(LogType::Exception), r.exception) << static_cast<int>(r.level);
    }
}

TEST(Log, FormatsOnlyWithArgumentsAndKeepsPlainTextAsIs) {
    LogCapture log;
    Log::i("[Tag] {0} of {1:D2}", 3, 7);
    Log::i("json {\"a\":1}");
    Log::w("bad {5}", 1);  // formatter warning, then the raw text
    const auto e = log.entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].text, "[Tag] 3 of 07");
    EXPECT_EQ(e[1].text, "json {\"a\":1}");
    EXPECT_EQ(e[3].text, "bad {5}");
    EXPECT_EQ(e[3].type, LogType::Warning);
}

TEST(Log, LogArrayWritesEachTextAndNothingForNull) {
    LogCapture log;
    LogHelper::LogArray(nullptr);
    EXPECT_TRUE(log.empty());
    const std::vector<std::string> texts = {"a {0}", "b"};
    LogHelper::LogArray(&texts);
    const auto e = log.entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].text, "a {0}");
}

TEST(TimeDebugger, StopwatchesNestAndDumpOnlyTheSlowOnes) {
    engine::WallClock::SetFixedNowUtcMs(1'700'000'000'000);
    LogCapture log;
    TimeDebugger td("T");
    td.End();  // nothing running: nothing happens
    EXPECT_TRUE(td.finished().empty());

    td.Begin("outer");
    td.Begin("inner");
    engine::WallClock::Advance(engine::TimeSpan::FromTicks(9'999));  // under 1 ms
    td.End();
    engine::WallClock::Advance(engine::TimeSpan::FromTicks(25'000));
    td.End();
    ASSERT_EQ(td.finished().size(), 2u);
    EXPECT_EQ(td.finished()[0]->name, "inner");
    EXPECT_EQ(td.finished()[0]->passTime(), 0);
    EXPECT_EQ(td.finished()[1]->passTicks(), 34'999);
    EXPECT_EQ(td.finished()[1]->passTime(), 3);

    td.Dump(0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text,
              "Begin Dump Time Debugger :T\n\n#      outer: [PassTime:3, PassTicks:34999]\n\nEnd Dump Time Debugger :T");
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);

    TimeDebugger::SHOW_LOG = false;
    td.Dump(0);
    TimeDebugger::SHOW_LOG = true;
    EXPECT_EQ(log.entries().size(), 1u);
    td.Reset();
    EXPECT_TRUE(td.finished().empty());
    EXPECT_EQ(TimeDebugger::S().name(), "Total");
    engine::WallClock::Reset();
}
