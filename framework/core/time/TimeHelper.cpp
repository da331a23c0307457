/*
 * Turns stored tick texts into date-times or elapsed seconds and compares date-times with the wall
 * clock, which is read afresh on each call, so nothing is remembered between calls.
 */
#include "framework/core/time/TimeHelper.h"

#include <stdexcept>
#include <string>

#include "engine/time/WallClock.h"
#include "framework/core/numbers/NumberParse.h"

namespace vantor::TimeHelper {

using engine::DateTime;
using engine::TimeSpan;
using engine::WallClock;

namespace {
int64_t ParseTicks(std::string_view target) {
    int64_t ticks = 0;
    if (!TryParseInt64(target, ticks)) {
        throw std::invalid_argument("Input string was not in a correct format: " + std::string(target));
    }
    return ticks;
}
}  // namespace

DateTime TicksToDateTime(std::string_view target) {
    if (target.empty()) return DateTime::MinValue();
    return DateTime::FromTicks(ParseTicks(target), engine::DateTimeKind::Unspecified);
}

int64_t PassSecond(std::string_view target) {
    // An empty text gives the largest 32-bit int, so a test for a minimum elapsed time sees it as
    // long past.
    if (target.empty()) return 2147483647;
    // Wide arithmetic: the stored count may be any 64-bit value.
    const __int128 diff = static_cast<__int128>(WallClock::Now().Ticks()) - ParseTicks(target);
    // Division truncates toward zero: 1.9 s passed gives 1, and a stored time 0.5 s ahead gives 0,
    // not -1.
    return static_cast<int64_t>(diff / TimeSpan::TicksPerSecond);
}

TimeSpan GetSurplusTime(const DateTime& target) { return target - WallClock::Now(); }
TimeSpan GetPastTime(const DateTime& target) { return WallClock::Now() - target; }

bool IsToday(const DateTime& target) { return target.Date() == WallClock::Now().Date(); }

bool IsYesterday(const DateTime& target) { return target.Date() == WallClock::Now().Date().AddDays(-1); }

}  // namespace vantor::TimeHelper
