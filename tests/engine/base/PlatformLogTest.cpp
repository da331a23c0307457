/*
 * Checks that a log subscriber receives messages with their types, in order, until it
 * unsubscribes.
 */
#include <gtest/gtest.h>

#include "engine/base/PlatformLog.h"

using engine::LogType;
using engine::PlatformLog;

TEST(PlatformLog, SubscribersSeeEveryMessageUntilTheyLeave) {
    PlatformLog::SetEchoToStderr(false);
    std::vector<std::pair<std::string, LogType>> seen;
    // The handler holds a reference to seen, so it must be unsubscribed before that vector goes
    // out of scope.
    const int id = PlatformLog::Subscribe([&](const std::string& m, const std::string&, LogType t) { seen.emplace_back(m, t); });
    PlatformLog::Warning("one");
    PlatformLog::Error("two");
    PlatformLog::Unsubscribe(id);
    PlatformLog::Info("three");
    PlatformLog::SetEchoToStderr(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "one");
    EXPECT_EQ(seen[1].second, LogType::Error);
}
