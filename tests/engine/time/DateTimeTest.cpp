/*
 * Checks calendar dates, time spans, text forms and a wall clock that can be frozen and given its
 * own time zone. DateTime and TimeSpan are values counted in ticks, so most checks compare ticks
 * or rebuild the expected date from its parts. WallClock holds shared state: a fixed offset or
 * zone rule decides how UTC and local time convert, and a fixed now replaces the real clock. Tests
 * set the zone before any local conversion, and the fixture resets it all afterwards.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

namespace {

// Milliseconds in an hour. WallClock offsets are in milliseconds, whereas DateTime and TimeSpan
// count ticks.
constexpr int64_t kHourMs = 3'600'000;

class DateTimeTest : public ::testing::Test {
protected:
    // The offset, zone rule and frozen time are global; left in place, they would shift local
    // times in the next test.
    void TearDown() override { WallClock::Reset(); }
};

TEST_F(DateTimeTest, CalendarFieldsMatchKnownDates) {
    // The weekday runs from 0 for Sunday to 6 for Saturday, and the day of the year starts at 1. A
    // tick count of -1 means that the row has no tick check.
    struct Case { int y, m, d; int dow, doy; int64_t ticks; };
    const Case cases[] = {
        {1, 1, 1, 1, 1, 0},                             // the first day was a Monday
        {1970, 1, 1, 4, 1, 621355968000000000},         // Thursday
        {2000, 1, 1, 6, 1, 630822816000000000},         // Saturday
        {2000, 2, 29, 2, 60, 630822816000000000 + 59 * TimeSpan::TicksPerDay},
        {2000, 12, 31, 0, 366, 630822816000000000 + 365 * TimeSpan::TicksPerDay},
        {1900, 3, 1, 4, 60, -1},                        // 1900 is not a leap year
        {2024, 12, 31, 2, 366, -1},
        {2023, 12, 31, 0, 365, -1},
        {9999, 12, 31, 5, 365, DateTime::MaxTicks - (TimeSpan::TicksPerDay - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << "-" << c.m << "-" << c.d);
        // The time of day is non-zero, so the date fields must come out right in the middle of a
        // day and Date() has something to strip.
        const DateTime t(c.y, c.m, c.d, 13, 14, 15, 16);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 14);
        EXPECT_EQ(t.Second(), 15);
        EXPECT_EQ(t.Millisecond(), 16);
        EXPECT_EQ(t.DayOfWeek(), c.dow);
        EXPECT_EQ(t.DayOfYear(), c.doy);
        EXPECT_EQ(t.Date(), DateTime(c.y, c.m, c.d));
        if (c.ticks >= 0) {
            EXPECT_EQ(DateTime(c.y, c.m, c.d).Ticks(), c.ticks);
        }
    }
    // A century year is a leap year only when 400 divides it: 2000 is one, 1900 and 2100 are not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
}

TEST_F(DateTimeTest, ArithmeticCrossesMonthYearAndLeapDay) {
    const DateTime newYearsEve(2023, 12, 31, 23, 30, 0);
    const DateTime next = newYearsEve.AddMinutes(45);
    EXPECT_EQ(next, DateTime(2024, 1, 1, 0, 15, 0));
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    EXPECT_EQ(DateTime(2024, 3, 1).AddHours(-1), DateTime(2024, 2, 29, 23, 0, 0));
    // A day that the target month lacks becomes that month's last day, so January 31 plus one
    // month is February 29 in 2024. Adding a year to a leap day falls back to February 28 in the
    // same way.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(366), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2000, 1, 1).AddMilliseconds(1.5).Ticks() - DateTime(2000, 1, 1).Ticks(),
              2 * TimeSpan::TicksPerMillisecond);  // rounded to whole milliseconds
    // AddTicks is exact, unlike the millisecond call above: the base is a multiple of 10 ticks, so
    // the added 7 is all that remains.
    EXPECT_EQ(DateTime(2000, 1, 1).AddTicks(7).Ticks() % 10, 7);
    // Saturates at the ends instead of wrapping.
    EXPECT_EQ(DateTime(9999, 12, 31).AddDays(5).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1, 1, 2).AddDays(-5).Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().AddTicks(INT64_MIN).Ticks(), 0);
    // A plain sum would overflow a signed 64-bit integer here, so the limit has to be applied
    // without first computing that sum.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_LT(DateTime(2023, 12, 31), DateTime(2024, 1, 1));
}

TEST_F(DateTimeTest, SpansGiveTotalsAndComponents) {
    // February 28 to March 2 is three days because 2024 has a February 29; the time of day on the
    // left supplies the remaining components.
    const TimeSpan span = DateTime(2024, 3, 2, 1, 2, 3, 4) - DateTime(2024, 2, 28);
    EXPECT_EQ(span.Days(), 3);  // across the leap day
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 2);
    EXPECT_EQ(span.Seconds(), 3);
    EXPECT_EQ(span.Milliseconds(), 4);
    // Four arguments are days, hours, minutes and seconds; three are hours, minutes and seconds.
    // Parts may exceed their usual range: 36 hours make 1.5 days.
    EXPECT_DOUBLE_EQ(TimeSpan(0, 36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
    // A whole day has no hours component; negative spans truncate toward zero.
    EXPECT_EQ(TimeSpan(24, 0, 0).Hours(), 0);
    EXPECT_EQ(TimeSpan(24, 0, 0).Days(), 1);
    // The span is minus one day, one hour and thirty minutes. Every non-zero component carries the
    // sign, while the text shows it once, in front.
    const TimeSpan back = DateTime(2024, 1, 1) - DateTime(2024, 1, 2, 1, 30, 0);
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_EQ(back.ToString(), "-1.01:30:00");
    // The day part is left out of the text when it is zero.
    EXPECT_EQ(TimeSpan(7, 5, 9).ToString(), "07:05:09");
}

TEST_F(DateTimeTest, UnixMillisecondsRoundTripAndFloorBeforeTheEpoch) {
    EXPECT_EQ(DateTime(1970, 1, 1).ToUnixMs(), 0);
    EXPECT_EQ(DateTime(2024, 2, 29, 12, 0, 0, 5, DateTimeKind::Utc).ToUnixMs(), 1709208000005);
    // Equality compares ticks and leaves Kind out, so Kind needs a check of its own.
    EXPECT_EQ(DateTime::FromUnixMs(1709208000005), DateTime(2024, 2, 29, 12, 0, 0, 5));
    EXPECT_EQ(DateTime::FromUnixMs(0).Kind(), DateTimeKind::Utc);
    // One tick before the epoch belongs to millisecond -1. Division that truncates toward zero
    // would give 0 and merge it with the first millisecond after the epoch.
    EXPECT_EQ(DateTime::FromTicks(DateTime::UnixEpochTicks - 1).ToUnixMs(), -1);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999).ToUnixMs(), -1);
}

TEST_F(DateTimeTest, TextFormsRoundTripAndBadTextIsRejected) {
    // Fixes local time at two hours ahead of UTC, so the expected texts don't depend on the
    // machine's zone.
    WallClock::SetFixedOffset(2 * kHourMs);
    // The text has seven fraction digits, one per tick: 120 ms are 1200000 ticks, and 3 more give
    // .1200003. The extra ticks show that the round trip loses nothing below a millisecond.
    const DateTime utc = DateTime(2024, 2, 29, 23, 5, 9, 120, DateTimeKind::Utc).AddTicks(3);
    EXPECT_EQ(utc.ToIsoString(), "2024-02-29T23:05:09.1200003Z");
    EXPECT_EQ(DateTime::Parse(utc.ToIsoString())->Ticks(), utc.Ticks());
    EXPECT_EQ(DateTime::Parse(utc.ToIsoString())->Kind(), DateTimeKind::Utc);

    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.ToIsoString(), "2024-03-01T01:05:09.1200003+02:00");
    EXPECT_EQ(DateTime::Parse(local.ToIsoString())->Ticks(), local.Ticks());
    EXPECT_EQ(DateTime::Parse(local.ToIsoString())->Kind(), DateTimeKind::Local);
    // An offset other than the local one names the same instant, shown in local time.
    EXPECT_EQ(*DateTime::Parse("2024-03-01T00:05:09.12+01:00"), local.AddTicks(-3));

    const DateTime plain(2024, 7, 4, 8, 9, 10);
    EXPECT_EQ(plain.ToIsoString(), "2024-07-04T08:09:10.0000000");
    EXPECT_EQ(plain.ToInvariantString(), "07/04/2024 08:09:10");
    EXPECT_EQ(plain.ToString("yyyy-MM-dd"), "2024-07-04");
    EXPECT_EQ(plain.ToString("yyyyMMdd"), "20240704");
    // Single letters print without a leading zero and h counts twelve hours. Quoted text and a
    // character after a backslash are copied as they are; without the backslash, H would be read
    // as a field.
    EXPECT_EQ(plain.ToString("d/M/yy h:mm tt 'at' \\H"), "4/7/24 8:09 AM at H");

    // Slash dates that start with the month read month first, so 7/4/2024 is July 4. Outer blanks
    // are ignored, and the kind stays Unspecified unless the text names a zone.
    struct Good { const char* text; DateTime want; DateTimeKind kind; };
    const Good good[] = {
        {"2024-07-04", DateTime(2024, 7, 4), DateTimeKind::Unspecified},
        {" 2024-07-04 08:09 ", DateTime(2024, 7, 4, 8, 9, 0), DateTimeKind::Unspecified},
        {"2024-07-04T08:09:10", plain, DateTimeKind::Unspecified},
        {"07/04/2024 08:09:10", plain, DateTimeKind::Unspecified},
        {"7/4/2024 8:09:10", plain, DateTimeKind::Unspecified},
        {"7/4/2024", DateTime(2024, 7, 4), DateTimeKind::Unspecified},
        {"2024/07/04 08:09:10", plain, DateTimeKind::Unspecified},
        {"2024-07-04T08:09:10Z", plain, DateTimeKind::Utc},
    };
    for (const auto& g : good) {
        SCOPED_TRACE(g.text);
        const auto parsed = DateTime::Parse(g.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, g.want);
        EXPECT_EQ(parsed->Kind(), g.kind);
    }
    // Offsets that push the instant past either end saturate instead of wrapping.
    EXPECT_EQ(DateTime::Parse("9999-12-31T23:59:59-14:00")->Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::Parse("0001-01-01T00:00+14:00")->Year(), 1);
    // The colon inside the offset is optional.
    EXPECT_EQ(*DateTime::Parse("2024-07-04T08:09:10+0200"), *DateTime::Parse("2024-07-04T08:09:10+02:00"));

    // Covers parts out of range, days the month doesn't have, trailing words, day-first order,
    // mixed separators, unfinished offsets, year zero and a decimal point without digits. Parse
    // rejects these instead of correcting them.
    for (const char* bad : {"", "2024", "2024-13-01", "2023-02-29", "2024-02-30", "2024-07-04T24:00",
                            "2024-07-04T08:60", "2024-07-04 08:09:10 junk", "13/01/2024", "2024/07-04", "2024-07-04T08:09+01:",
                            "0000-01-01", "2024-07-04T08:09:10.", "2024-07-04T08:09+1", "yesterday"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::Parse(bad).has_value());
    }
}

TEST_F(DateTimeTest, InvalidPartsGiveTheMinimumDate) {
    testsupport::LogCapture log;
    // The constructor has no way to return a failure: it logs one error and yields tick 0, the
    // same value as a valid 0001-01-01. Parse, in contrast, returns an empty optional.
    EXPECT_EQ(DateTime(2023, 2, 29).Ticks(), 0);
    EXPECT_EQ(DateTime(2024, 0, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(2024, 1, 1, 24).Ticks(), 0);
    EXPECT_EQ(log.count(engine::LogType::Error), 3u);
}

// A zone one hour ahead of UTC that moves to two hours ahead at a fixed instant, like a
// daylight-saving change.
TEST_F(DateTimeTest, LocalConversionsFollowAZoneChange) {
    const int64_t change = DateTime(2024, 3, 31, 1, 0, 0, 0, DateTimeKind::Utc).ToUnixMs();
    // The rule receives UTC milliseconds and returns the offset for that instant. It copies the
    // change time because it stays installed until TearDown, when this local variable is gone.
    WallClock::SetZoneRule([change](int64_t utcMs) { return utcMs < change ? kHourMs : 2 * kHourMs; });

    const DateTime before = DateTime(2024, 3, 31, 0, 30, 0, 0, DateTimeKind::Utc);
    const DateTime after = before.AddHours(1);
    // 00:30 UTC is still under the one-hour offset and shows 01:30; an hour later the offset is
    // two hours, so 01:30 UTC shows 03:30.
    EXPECT_EQ(before.ToLocalTime(), DateTime(2024, 3, 31, 1, 30, 0));
    EXPECT_EQ(after.ToLocalTime(), DateTime(2024, 3, 31, 3, 30, 0));  // local 02:xx is skipped
    // Subtraction works on the local ticks: one real hour passed, but the local readings are two
    // hours apart.
    EXPECT_EQ(after.ToLocalTime() - before.ToLocalTime(), TimeSpan(2, 0, 0));
    EXPECT_EQ(before.ToLocalTime().Kind(), DateTimeKind::Local);
    // Back to UTC on both sides of the change.
    EXPECT_EQ(before.ToLocalTime().ToUniversalTime().Ticks(), before.Ticks());
    EXPECT_EQ(after.ToLocalTime().ToUniversalTime().Ticks(), after.Ticks());
    EXPECT_EQ(after.ToUniversalTime(), after);  // already UTC
    EXPECT_EQ(WallClock::LocalOffsetMs(change - 1), kHourMs);
    // The change instant itself already has the new offset; the millisecond before it has the old
    // one.
    EXPECT_EQ(WallClock::LocalOffsetMs(change), 2 * kHourMs);

    // The clock itself: frozen just before the change, moved across it.
    WallClock::SetFixedNow(before);
    EXPECT_EQ(WallClock::UtcNow(), before);
    EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(WallClock::Now(), DateTime(2024, 3, 31, 1, 30, 0));
    // This is the UTC count with the offset added, a local reading rather than a true Unix time.
    EXPECT_EQ(WallClock::LocalNowMs(), before.ToUnixMs() + kHourMs);
    // Moves the frozen UTC time by one hour; local time jumps two because the offset is looked up
    // again for the new instant.
    WallClock::Advance(TimeSpan(1, 0, 0));
    EXPECT_EQ(WallClock::Now(), DateTime(2024, 3, 31, 3, 30, 0));
    EXPECT_EQ(WallClock::LocalNowMs(), WallClock::UtcNowMs() + 2 * kHourMs);
    EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, FrozenClockCrossesLocalMidnightAndTheYear) {
    WallClock::SetFixedOffset(-5 * kHourMs);
    // A Local time is converted to UTC through the current offset, so the offset has to be set
    // first: 23:59:59 plus five hours is 04:59:59 on January 1 UTC.
    WallClock::SetFixedNow(DateTime(2023, 12, 31, 23, 59, 59, 0, DateTimeKind::Local));
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2024, 1, 1, 4, 59, 59));
    EXPECT_EQ(WallClock::Now().Day(), 31);
    WallClock::Advance(TimeSpan::FromSeconds(1));
    const DateTime now = WallClock::Now();
    EXPECT_EQ(now, DateTime(2024, 1, 1));
    EXPECT_EQ(now.DayOfYear(), 1);
    // At exactly midnight the next midnight is a full 24 hours away, not zero.
    EXPECT_EQ(now.Date().AddDays(1) - now, TimeSpan(24, 0, 0));
    WallClock::UseRealClock();
    EXPECT_FALSE(WallClock::IsFixed());
    // A loose lower bound is enough to tell that the clock is no longer frozen at the change of
    // 2023 to 2024 by accident of a wrong epoch.
    EXPECT_GT(WallClock::UtcNow().Year(), 2020);
}

TEST_F(DateTimeTest, RealZoneComesFromTheCLibrary) {
    // The process's zone is whatever TZ says; check it is consistent rather than a value.
    const int64_t now = WallClock::UtcNowMs();
    // Freezing the clock makes Now and UtcNow below read the same instant; on a running clock,
    // time passing between the two calls would enter the difference.
    WallClock::SetFixedNowUtcMs(now);
    const int64_t offset = WallClock::LocalOffsetMs(now);
    // Real zones lie within 14 hours of UTC, so this holds wherever the test runs.
    EXPECT_LE(offset < 0 ? -offset : offset, 14 * kHourMs);
    EXPECT_EQ(WallClock::Now().Ticks() - WallClock::UtcNow().Ticks(),
              offset * TimeSpan::TicksPerMillisecond);
}

}  // namespace
