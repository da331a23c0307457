#pragma once
// The local time zone: how far local time is ahead of UTC at a given instant. By default the C
// library's zone (localtime_r); a fixed offset or a rule can replace it (tests move across a
// daylight-saving change). Calendar values (DateTime.h) convert through it; the wall clock
// (WallClock.h) exposes the same seams next to its "now".
#include <cstdint>
#include <functional>

namespace engine {

class TimeZone {
public:
    // The local offset at the given UTC instant (Unix milliseconds), in milliseconds.
    static int64_t LocalOffsetMs(int64_t utcMs);

    // A rule: the local offset in milliseconds for a UTC instant.
    using Rule = std::function<int64_t(int64_t utcMs)>;
    static void SetRule(Rule rule);
    // The C library's zone again.
    static void UseReal();
};

}  // namespace engine
