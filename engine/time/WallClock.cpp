/*
 * Supplies the current instant as UTC ticks, from the system clock or from a frozen value, and
 * derives the other readings from it. UtcTicksNow makes that choice; local readings then add the
 * offset that TimeZone gives. One mutex guards the frozen state, while the zone rule is kept by
 * TimeZone under its own lock.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <mutex>

#include "engine/time/TimeZone.h"

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    int64_t fixedUtcTicks = 0;
};

ClockState& State() {
    static ClockState s;
    return s;
}

int64_t RealUtcTicks() {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so one second past the epoch, 1'000'000'000 ns, adds 10'000'000 ticks.
    return DateTime::UnixEpochTicks + ns / 100;
}

int64_t UtcTicksNow() {
    auto& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.fixed) return s.fixedUtcTicks;
    }
    return RealUtcTicks();
}

}  // namespace

DateTime WallClock::UtcNow() { return DateTime::FromTicks(UtcTicksNow(), DateTimeKind::Utc); }

DateTime WallClock::Now() { return UtcNow().ToLocalTime(); }

int64_t WallClock::UtcNowMs() { return UtcNow().ToUnixMs(); }

int64_t WallClock::LocalNowMs() {
    // One reading serves both the offset lookup and the sum, so the two can't fall on different
    // sides of a zone change.
    const int64_t utc = UtcNowMs();
    return utc + LocalOffsetMs(utc);
}

int64_t WallClock::LocalOffsetMs(int64_t utcMs) { return TimeZone::LocalOffsetMs(utcMs); }

void WallClock::SetFixedNow(DateTime now) {
    // A local value is resolved with the zone in force now; a later rule change does not move the
    // frozen instant.
    const DateTime utc = now.ToUniversalTime();
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixed = true;
    s.fixedUtcTicks = utc.Ticks();
}

void WallClock::SetFixedNowUtcMs(int64_t utcMs) { SetFixedNow(DateTime::FromUnixMs(utcMs, DateTimeKind::Utc)); }

void WallClock::Advance(TimeSpan span) {
    const int64_t real = RealUtcTicks();
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.fixed) {
        s.fixed = true;
        s.fixedUtcTicks = real;
    }
    // Going through DateTime makes a large span stop at MinValue or MaxValue instead of
    // overflowing the tick count.
    s.fixedUtcTicks = DateTime::FromTicks(s.fixedUtcTicks).AddTicks(span.Ticks()).Ticks();
}

void WallClock::UseRealClock() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixed = false;
}

bool WallClock::IsFixed() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.fixed;
}

void WallClock::SetFixedOffset(int64_t offsetMs) {
    SetZoneRule([offsetMs](int64_t) { return offsetMs; });
}

void WallClock::SetZoneRule(ZoneRule rule) { TimeZone::SetRule(std::move(rule)); }

void WallClock::UseRealZone() { TimeZone::UseReal(); }

void WallClock::Reset() {
    UseRealClock();
    UseRealZone();
}

}  // namespace engine
