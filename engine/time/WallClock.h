#pragma once
// The wall clock: the current date and time, in UTC and in the local time zone. Both the "now"
// and the time zone can be replaced (tests move the clock across midnight or a daylight-saving
// change); by default they come from the system clock and the C library's local time zone.
#include <cstdint>

#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"

namespace engine {

class WallClock {
public:
    static DateTime UtcNow();  // kind Utc
    static DateTime Now();     // kind Local
    // Unix milliseconds (since 1970-01-01 00:00 UTC).
    static int64_t UtcNowMs();
    // Unix milliseconds plus the local offset: the local wall-clock reading counted from
    // 1970-01-01 00:00 local.
    static int64_t LocalNowMs();
    // How far local time is ahead of UTC at the given UTC instant, in milliseconds.
    static int64_t LocalOffsetMs(int64_t utcMs);
    // The same at the current instant.
    static int64_t LocalOffsetMs() { return LocalOffsetMs(UtcNowMs()); }

    // ---- Test seams ------------------------------------------------------------------------
    // Freezes "now" at the given instant. A UTC value is taken as it is; a local or unspecified
    // value is read as local time in the current zone.
    static void SetFixedNow(DateTime now);
    static void SetFixedNowUtcMs(int64_t utcMs);
    // Moves a frozen "now" forward (or back, with a negative span); freezes the clock at the
    // current reading first when it was running.
    static void Advance(TimeSpan span);
    static void UseRealClock();
    static bool IsFixed();

    // A time zone that is always `offsetMs` ahead of UTC.
    static void SetFixedOffset(int64_t offsetMs);
    // A time zone given by a rule: the local offset in milliseconds for a UTC instant (the
    // zone itself is TimeZone.h; these seams sit here beside "now" for the tests that move both).
    using ZoneRule = TimeZone::Rule;
    static void SetZoneRule(ZoneRule rule);
    // The C library's time zone (localtime_r) again.
    static void UseRealZone();

    // Real clock and real zone.
    static void Reset();
};

}  // namespace engine
