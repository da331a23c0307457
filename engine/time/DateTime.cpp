/*
 * Implements calendar dates and time spans as 64-bit tick counts, with dates counted from
 * 0001-01-01 and kept between 0 and MaxTicks. Calendar work goes through day numbers relative to
 * 1970, converted by DaysFromCivil and CivilFromDays and shifted by kDaysTo1970. Arithmetic that
 * would leave the range stops at its nearest end instead of wrapping. Formatting walks a pattern
 * run by run, and Parse reads text with a small cursor, returning nothing for input it cannot read
 * completely. Conversions between UTC and local time take their offsets from TimeZone.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/base/PlatformLog.h"
#include "engine/time/TimeZone.h"

namespace engine {

namespace {

constexpr int64_t kTicksPerMs = TimeSpan::TicksPerMillisecond;
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kDaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

// Keeps a tick count inside the range a DateTime may hold, so the division and modulo in the
// getters never meet a negative number.
int64_t Clamp(int64_t t) { return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t); }

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    // A sum can only overflow when both operands have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? DateTime::MaxTicks : 0;
    return Clamp(r);
}

// Days since 1970-01-01 for a proleptic Gregorian date (a valid one: callers check the day).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    using namespace std::chrono;
    const year_month_day date{year(static_cast<int>(y)), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    return sys_days(date).time_since_epoch().count();
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    using namespace std::chrono;
    // The inverse of DaysFromCivil; z is negative for dates before 1970.
    const year_month_day date{sys_days(days(z))};
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // C++ division truncates towards zero, so a negative quotient with a remainder is one too
    // high. FloorDiv(-1, 10000) starts with q 0 and remainder -1, and returns -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Rounds a fractional count of `scale`-tick units to whole milliseconds, then to ticks.
int64_t RoundedTicks(double value, int64_t msPerUnit) {
    const double ms = value * static_cast<double>(msPerUnit);
    // Halves go away from zero, since the cast below truncates: 2.5 ms becomes 3.0 and then 3,
    // -2.5 becomes -3, and 0.4 becomes 0.9 and then 0.
    const double rounded = ms + (ms >= 0 ? 0.5 : -0.5);
    // The limits are tested while the value is still a double, because casting a double that does
    // not fit int64_t is undefined. They also keep the final multiplication from overflowing.
    constexpr double kLimit = static_cast<double>(DateTime::MaxTicks / kTicksPerMs);
    if (!(rounded < kLimit)) return DateTime::MaxTicks;  // also catches NaN
    if (rounded <= -kLimit) return -DateTime::MaxTicks;
    return static_cast<int64_t>(rounded) * kTicksPerMs;
}

// Writes exactly two digits, dropping any hundreds. v must not be negative, or the characters
// would not be digits.
void Append2(std::string& s, int v) {
    s += static_cast<char>('0' + (v / 10) % 10);
    s += static_cast<char>('0' + v % 10);
}

// Pads with zeros on the left but does not shorten: 5 at width 7 gives 0000005, while 2024 at
// width 3 stays 2024.
void AppendN(std::string& s, int64_t v, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
    s += buf;
}

}  // namespace

// ---- TimeSpan --------------------------------------------------------------------------------

TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(RoundedTicks(v, 86'400'000)); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(RoundedTicks(v, 3'600'000)); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(RoundedTicks(v, 60'000)); }
// Like its neighbours, this has millisecond precision: 1.5 gives 1500 ms, while 0.0004 gives zero.
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(RoundedTicks(v, 1000)); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return TimeSpan(RoundedTicks(v, 1)); }

std::string TimeSpan::ToString() const {
    std::string s;
    // The sign is removed in unsigned arithmetic because the most negative int64_t has no positive
    // counterpart.
    uint64_t t = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) s += '-';
    // Days appear only when there are any, and the fraction only when it is not zero: 26 hours
    // gives 1.02:00:00, and 90 seconds gives 00:01:30.
    const uint64_t days = t / TicksPerDay;
    if (days) s += std::to_string(days) + ".";
    Append2(s, static_cast<int>(t / TicksPerHour % 24));
    s += ':';
    Append2(s, static_cast<int>(t / TicksPerMinute % 60));
    s += ':';
    Append2(s, static_cast<int>(t / TicksPerSecond % 60));
    if (const uint64_t frac = t % TicksPerSecond) {
        s += '.';
        AppendN(s, static_cast<int64_t>(frac), 7);
    }
    return s;
}

// ---- DateTime --------------------------------------------------------------------------------

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month test must come before DaysInMonth, which returns 0 for a bad month. Invalid parts
    // are logged, not thrown; the requested kind is kept even then.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "DateTime: invalid parts %d-%d-%d %d:%d:%d.%d; using the minimum date",
                      year, month, day, hour, minute, second, millisecond);
        PlatformLog::Error(buf);
        return;
    }
    const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    ticks_ = days * kTicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * kTicksPerMs;
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) { return DateTime(Clamp(ticks), kind); }

DateTime DateTime::FromUnixMs(int64_t ms, DateTimeKind kind) {
    // The bounds are worked out in milliseconds and checked first, so the multiplication by
    // kTicksPerMs below cannot overflow.
    constexpr int64_t kMaxMs = (MaxTicks - UnixEpochTicks) / kTicksPerMs;
    constexpr int64_t kMinMs = -UnixEpochTicks / kTicksPerMs;
    if (ms > kMaxMs) return DateTime(MaxTicks, kind);
    if (ms < kMinMs) return DateTime(0, kind);
    return DateTime(UnixEpochTicks + ms * kTicksPerMs, kind);
}

bool DateTime::IsLeapYear(int y) { return std::chrono::year(y).is_leap(); }

// Returns 0 for a month outside 1 to 12. February gives 29 for 2024 and 28 for 2023.
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year(year), month_day_last(std::chrono::month(static_cast<unsigned>(month)))};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

void DateTime::Civil(int& year, int& month, int& day) const {
    // The division drops the time of day; subtracting kDaysTo1970 then moves the day number to the
    // 1970 base that CivilFromDays expects.
    CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const { int y, m, d; Civil(y, m, d); return y; }
int DateTime::Month() const { int y, m, d; Civil(y, m, d); return m; }
int DateTime::Day() const { int y, m, d; Civil(y, m, d); return d; }
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMs % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    // The difference from 1 January is zero-based, hence the added 1: 1 March is day 61 in 2024
    // and day 60 in 2023.
    return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

// Rounds down, also before 1970: one tick before the epoch is -1 ms, not 0.
int64_t DateTime::ToUnixMs() const { return FloorDiv(ticks_ - UnixEpochTicks, kTicksPerMs); }

DateTime DateTime::ToUniversalTime() const {
    // Only Utc returns early, so an Unspecified value is treated as local time here.
    if (kind_ == DateTimeKind::Utc) return *this;
    // Find the UTC instant whose local reading is this value. Two rounds settle it; in a
    // skipped hour (clocks put forward) the offset from before the change is used.
    const int64_t localMs = ToUnixMs();
    int64_t offset = TimeZone::LocalOffsetMs(localMs);
    offset = TimeZone::LocalOffsetMs(localMs - offset);
    return DateTime(SaturatingAdd(ticks_, -offset * kTicksPerMs), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // The mirror image of ToUniversalTime: an Unspecified value is read as UTC here, so converting
    // one in both directions does not treat it alike.
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t offset = TimeZone::LocalOffsetMs(ToUnixMs());
    return DateTime(SaturatingAdd(ticks_, offset * kTicksPerMs), DateTimeKind::Local);
}

// Exact to the tick, unlike the variants below, which first round their argument to whole
// milliseconds. The result keeps the kind and stops at the ends of the range.
DateTime DateTime::AddTicks(int64_t t) const { return DateTime(SaturatingAdd(ticks_, t), kind_); }
DateTime DateTime::AddMilliseconds(double v) const { return AddTicks(RoundedTicks(v, 1)); }
DateTime DateTime::AddSeconds(double v) const { return AddTicks(RoundedTicks(v, 1000)); }
DateTime DateTime::AddMinutes(double v) const { return AddTicks(RoundedTicks(v, 60'000)); }
DateTime DateTime::AddHours(double v) const { return AddTicks(RoundedTicks(v, 3'600'000)); }
DateTime DateTime::AddDays(double v) const { return AddTicks(RoundedTicks(v, 86'400'000)); }

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Counts months from year 0 in 64 bits, so no int argument can overflow it. 2024-01-31 plus 1
    // month gives 2024 * 12 + 0 + 1 = 24289, which splits back into year 2024 and month 2.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    // 12 is January of year 1 and 9999 * 12 + 11 is December 9999; anything beyond gives the end
    // of the range.
    if (total < 12) return DateTime(0, kind_);
    if (total > 9999 * 12 + 11) return DateTime(MaxTicks, kind_);
    const int ny = static_cast<int>(total / 12);
    const int nm = static_cast<int>(total % 12) + 1;
    // A day the target month lacks becomes its last day, so 31 January 2024 plus 1 month is 29
    // February. Adding the months one at a time can therefore differ from adding them at once.
    const int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
    const int64_t days = DaysFromCivil(ny, nm, nd) + kDaysTo1970;
    return DateTime(days * kTicksPerDay + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // More than 10000 years leaves the range from any starting date, so the answer is already
    // known, and years * 12 below cannot overflow.
    if (years > 10000 || years < -10000) return DateTime(years > 0 ? MaxTicks : 0, kind_);
    return AddMonths(years * 12);
}

std::string DateTime::ToIsoString() const {
    std::string s = ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff");
    if (kind_ == DateTimeKind::Utc) {
        s += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The offset is the value's own reading minus its UTC equivalent, in whole minutes.
        const int64_t offsetMin = (ToUnixMs() - ToUniversalTime().ToUnixMs()) / 60'000;
        // The sign is written separately so that both parts are split from a positive number: -210
        // gives 210, then 3 and 30, written as -03:30. An Unspecified value gets no suffix at all.
        const int64_t a = offsetMin < 0 ? -offsetMin : offsetMin;
        s += offsetMin < 0 ? '-' : '+';
        Append2(s, static_cast<int>(a / 60));
        s += ':';
        Append2(s, static_cast<int>(a % 60));
    }
    return s;
}

std::string DateTime::ToInvariantString() const { return ToString("MM'/'dd'/'yyyy HH':'mm':'ss"); }

std::string DateTime::ToString(std::string_view p) const {
    int y, mo, d;
    Civil(y, mo, d);
    const int h = Hour(), mi = Minute(), se = Second();
    std::string s;
    size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        // n is the length of the run of equal characters starting here; for the pattern letters it
        // selects the width.
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == c) ++n;
        switch (c) {
            case 'y':
                // For the year 2005, y gives 5, yy gives 05 and yyyy gives 2005.
                if (n <= 2) AppendN(s, y % 100, static_cast<int>(n));
                else AppendN(s, y, static_cast<int>(n));
                break;
            case 'M': AppendN(s, mo, n >= 2 ? 2 : 1); break;
            case 'd': AppendN(s, d, n >= 2 ? 2 : 1); break;
            case 'H': AppendN(s, h, n >= 2 ? 2 : 1); break;
            // On the 12-hour clock both midnight and noon read 12, and hour 13 reads 1.
            case 'h': AppendN(s, h % 12 == 0 ? 12 : h % 12, n >= 2 ? 2 : 1); break;
            case 'm': AppendN(s, mi, n >= 2 ? 2 : 1); break;
            case 's': AppendN(s, se, n >= 2 ? 2 : 1); break;
            case 'f': {
                // At most seven digits are written, and the fraction is cut, not rounded: 1234567
                // ticks with fff is divided by ten four times and gives 123.
                const size_t digits = n > 7 ? 7 : n;
                int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
                for (size_t k = digits; k < 7; ++k) frac /= 10;
                AppendN(s, frac, static_cast<int>(digits));
                break;
            }
            case 't': s += h < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P"); break;
            case '\'': {
                // Quoted text is copied as it stands, up to the closing quote or the end of the
                // pattern. The index is set here, so the run length n must not be added as well.
                size_t j = i + 1;
                while (j < p.size() && p[j] != '\'') s += p[j++];
                i = j + 1;
                continue;
            }
            case '\\':
                // The next character is copied literally; a backslash at the very end writes
                // nothing.
                if (i + 1 < p.size()) s += p[i + 1];
                i += 2;
                continue;
            default: s.append(n, c); break;
        }
        i += n;
    }
    return s;
}

namespace {

// A cursor over text it does not own. A failed Eat leaves the position alone, but a failed Num has
// already consumed the digits it saw, so callers give up instead of trying another form.
struct Reader {
    std::string_view t;
    size_t i = 0;
    bool End() const { return i >= t.size(); }
    bool Eat(char c) {
        if (i < t.size() && t[i] == c) { ++i; return true; }
        return false;
    }
    // Reads between minDigits and maxDigits decimal digits.
    bool Num(int minDigits, int maxDigits, int& out, int* count = nullptr) {
        int n = 0;
        out = 0;
        while (n < maxDigits && i < t.size() && t[i] >= '0' && t[i] <= '9') {
            out = out * 10 + (t[i] - '0');
            ++i;
            ++n;
        }
        if (count) *count = n;
        return n >= minDigits;
    }
};

// Reads h:mm with optional seconds and fraction. Only digit counts are checked here; Parse checks
// the ranges of hour, minute and second afterwards.
bool TimePart(Reader& r, int& h, int& mi, int& se, int64_t& fracTicks) {
    se = 0;
    fracTicks = 0;
    if (!r.Num(1, 2, h) || !r.Eat(':') || !r.Num(2, 2, mi)) return false;
    if (r.Eat(':')) {
        if (!r.Num(2, 2, se)) return false;
        if (r.Eat('.') || r.Eat(',')) {
            int digits = 0;
            int64_t scale = TimeSpan::TicksPerSecond;
            while (!r.End() && r.t[r.i] >= '0' && r.t[r.i] <= '9') {
                // Each digit is worth a tenth of the one before: .25 adds 2 * 1000000 and 5 *
                // 100000 ticks, making 2500000. Digits after the seventh are consumed but add
                // nothing.
                if (digits < 7) {
                    scale /= 10;
                    fracTicks += (r.t[r.i] - '0') * scale;
                }
                ++digits;
                ++r.i;
            }
            // A separator with no digit after it is refused, as in 12:30:15. with nothing
            // following.
            if (digits == 0) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    Reader r{text};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    int64_t frac = 0;
    int digits = 0;
    int first = 0;
    // The number of digits read first, with the separator after it, decides the form: four digits
    // mean a year in front, one or two followed by a slash mean a month. A year alone is refused.
    if (!r.Num(1, 4, first, &digits)) return std::nullopt;

    enum class Zone { None, Utc, Offset } zone = Zone::None;
    int64_t offsetMin = 0;
    const char sep = r.End() ? '\0' : r.t[r.i];
    if (digits == 4 && (sep == '-' || sep == '/')) {
        // ISO-8601 (also with "/" between the parts, which the invariant reading accepts).
        ++r.i;
        y = first;
        // The second separator must match the first, so 2024-03/05 is refused.
        if (!r.Num(2, 2, mo) || !r.Eat(sep) || !r.Num(2, 2, d)) return std::nullopt;
        if (r.Eat('T') || r.Eat(' ')) {
            if (!TimePart(r, h, mi, se, frac)) return std::nullopt;
        }
        if (r.Eat('Z') || r.Eat('z')) {
            zone = Zone::Utc;
        } else if (!r.End() && (r.t[r.i] == '+' || r.t[r.i] == '-')) {
            const bool neg = r.t[r.i] == '-';
            ++r.i;
            int oh = 0, om = 0;
            if (!r.Num(2, 2, oh)) return std::nullopt;
            // Accepts +05, +0530 and +05:30. After a colon the minutes are required, so +05:
            // fails.
            if ((r.Eat(':') || !r.End()) && !r.Num(2, 2, om)) return std::nullopt;
            if (oh > 14 || om > 59) return std::nullopt;
            offsetMin = (oh * 60 + om) * (neg ? -1 : 1);
            zone = Zone::Offset;
        }
    } else if (digits <= 2 && r.Eat('/')) {
        // Invariant form: month/day/year.
        mo = first;
        if (!r.Num(1, 2, d) || !r.Eat('/') || !r.Num(4, 4, y)) return std::nullopt;
        if (r.Eat(' ')) {
            if (!TimePart(r, h, mi, se, frac)) return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // Anything left over after a complete date makes the whole text invalid.
    if (!r.End()) return std::nullopt;
    // The month is checked before DaysInMonth uses it. Year 0 can be read as digits, so it has to
    // be refused here.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 59)
        return std::nullopt;

    const int64_t days = DaysFromCivil(y, mo, d) + kDaysTo1970;
    const int64_t ticks = days * kTicksPerDay + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
                          se * TimeSpan::TicksPerSecond + frac;
    switch (zone) {
        case Zone::None: return DateTime(ticks, DateTimeKind::Unspecified);
        case Zone::Utc: return DateTime(ticks, DateTimeKind::Utc);
        case Zone::Offset:
            // Text with an offset shows local time there, so the offset is subtracted to reach
            // UTC: 07:00+02:00 is 05:00 UTC. That can pass either end of the range, hence the
            // Clamp. The caller receives the instant as a Local value, not with the offset from
            // the text.
            return DateTime(Clamp(ticks - offsetMin * TimeSpan::TicksPerMinute), DateTimeKind::Utc).ToLocalTime();
    }
    return std::nullopt;
}

}  // namespace engine
