#include "framework/core/time/TimeHelper.h"

#include <gtest/gtest.h>

#include "engine/time/WallClock.h"

namespace vantor {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

class TimeHelperTest : public testing::Test {
protected:
    void TearDown() override { WallClock::Reset(); }
    static void SetLocalNow(const DateTime& local, int offsetHours) {
        WallClock::SetFixedOffset(offsetHours * 3'600'000LL);
        WallClock::SetFixedNow(DateTime::FromTicks(local.Ticks() - offsetHours * TimeSpan::TicksPerHour, DateTimeKind::Utc));
    }
};

TEST_F(TimeHelperTest, TickTexts) {
    EXPECT_EQ(TimeHelper::TicksToDateTime(""), DateTime::MinValue());
    const DateTime d(2025, 7, 4, 3, 2, 1);
    EXPECT_EQ(TimeHelper::TicksToDateTime(std::to_string(d.Ticks())), d);
    EXPECT_THROW(TimeHelper::TicksToDateTime("12x"), std::invalid_argument);

    SetLocalNow(DateTime(2025, 7, 4, 3, 2, 31), 5);
    EXPECT_EQ(TimeHelper::PassSecond(""), 2147483647);
    EXPECT_EQ(TimeHelper::PassSecond(std::to_string(d.Ticks())), 30);
    EXPECT_EQ(TimeHelper::PassSecond(std::to_string(d.Ticks() + 45 * TimeSpan::TicksPerSecond)), -15);
    EXPECT_GT(TimeHelper::PassSecond("-9223372036854775808"), 0);  // no overflow
    EXPECT_EQ(TimeHelper::GetSurplusTime(d).Ticks(), -30 * TimeSpan::TicksPerSecond);
    EXPECT_EQ(TimeHelper::GetPastTime(d).Ticks(), 30 * TimeSpan::TicksPerSecond);
}

TEST_F(TimeHelperTest, TodayAndYesterdayByWholeDate) {
    struct Case {
        DateTime now;
        DateTime target;
        bool today, yesterday;
    };
    const Case cases[] = {
        {DateTime(2025, 5, 10, 9, 0, 0), DateTime(2025, 5, 10, 23, 0, 0), true, false},
        {DateTime(2025, 5, 10, 9, 0, 0), DateTime(2025, 4, 10, 9, 0, 0), false, false},  // same day number
        {DateTime(2025, 5, 1, 9, 0, 0), DateTime(2025, 4, 30, 9, 0, 0), false, true},    // first of a month
        {DateTime(2025, 1, 1, 0, 5, 0), DateTime(2024, 12, 31, 23, 0, 0), false, true},  // across a year end
        {DateTime(2025, 3, 1, 9, 0, 0), DateTime(2024, 2, 29, 9, 0, 0), false, false},
        {DateTime(2025, 5, 10, 9, 0, 0), DateTime(2025, 5, 8, 9, 0, 0), false, false},
    };
    for (const Case& c : cases) {
        SetLocalNow(c.now, 2);
        EXPECT_EQ(TimeHelper::IsToday(c.target), c.today) << c.target.ToIsoString();
        EXPECT_EQ(TimeHelper::IsYesterday(c.target), c.yesterday) << c.target.ToIsoString();
    }
    // A change of time zone moves "today": 23:30 in UTC+1 is 01:30 the next day in UTC+3.
    const DateTime lastEvening(2025, 5, 10, 23, 0, 0);
    SetLocalNow(DateTime(2025, 5, 10, 23, 30, 0), 1);
    EXPECT_TRUE(TimeHelper::IsToday(lastEvening));
    WallClock::SetFixedOffset(3 * 3'600'000LL);
    EXPECT_FALSE(TimeHelper::IsToday(lastEvening));
    EXPECT_TRUE(TimeHelper::IsYesterday(lastEvening));
}

}  // namespace
}  // namespace vantor
