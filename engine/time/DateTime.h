#pragma once
// Calendar date-time values counted in 100-nanosecond ticks since 0001-01-01 00:00 (proleptic
// Gregorian calendar), with a kind that says which clock they are on, and the span between two
// of them. Arithmetic saturates at MinValue/MaxValue instead of failing. Comparison and
// subtraction look at the ticks only, not at the kind: a local and a UTC value with the same
// ticks compare equal, exactly like the date-time values the game's data were written with.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    // Fractional inputs are rounded to the nearest millisecond, as the platform's spans do.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Whole components, truncated toward zero; Hours is 0..23 (days excluded), and so on.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", as the platform prints spans.
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

    // MinValue (0001-01-01 00:00), unspecified kind.
    constexpr DateTime() = default;
    // From calendar parts. Parts out of range (month 13, 30 February, hour 24 ...) give
    // MinValue and one error log line.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // Ticks are clamped to [0, MaxTicks].
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // 1970-01-01 plus `ms` milliseconds, on the clock `kind` says (UTC by default).
    static DateTime FromUnixMs(int64_t ms, DateTimeKind kind = DateTimeKind::Utc);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }
    static DateTime UnixEpoch() { return FromTicks(UnixEpochTicks, DateTimeKind::Utc); }

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const { return FromTicks(ticks_, kind); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    int DayOfYear() const;  // 1 .. 366
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    // Milliseconds from 1970-01-01 00:00 on this value's own clock (no time-zone conversion:
    // call ToUniversalTime first for a true Unix time). Rounded toward negative infinity.
    int64_t ToUnixMs() const;

    // Local and unspecified values are taken as local time; UTC values are returned as they are.
    DateTime ToUniversalTime() const;
    // UTC and unspecified values are taken as UTC; local values are returned as they are.
    DateTime ToLocalTime() const;

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Calendar months and years; the day is clipped to the end of a shorter month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

    DateTime operator+(TimeSpan s) const { return AddTicks(s.Ticks()); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // ISO-8601 round-trip text: "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for UTC values and
    // by the local offset ("+02:00") for local ones; nothing for unspecified ones.
    std::string ToIsoString() const;
    // The invariant default text "MM/dd/yyyy HH:mm:ss".
    std::string ToInvariantString() const;
    // Custom pattern: yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff tt; text in '...' or
    // after a backslash is copied; any other character is copied as it is.
    std::string ToString(std::string_view pattern) const;

    // Reads ISO-8601 ("yyyy-MM-dd" or "yyyy/MM/dd", optionally followed by "T" or a blank and
    // "HH:mm[:ss[.fraction]]" and by "Z" or an offset "+hh[[:]mm]") and the invariant form
    // "MM/dd/yyyy[ HH:mm[:ss]]" (one-digit month, day and hour allowed). "Z" gives a UTC value;
    // an offset gives the same instant as a local value; no suffix gives an unspecified value.
    // Leading and trailing blanks are allowed. None for anything else.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    void Civil(int& year, int& month, int& day) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
