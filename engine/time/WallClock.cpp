#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    int64_t fixedUtcTicks = 0;
    WallClock::ZoneRule rule;  // empty: the C library's zone
};

ClockState& State() {
    static ClockState s;
    return s;
}

int64_t RealUtcTicks() {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + ns / 100;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t RealOffsetMs(int64_t utcMs) {
    const std::time_t t = static_cast<std::time_t>(FloorDiv(utcMs, 1000));
    std::tm local {};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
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
    const int64_t utc = UtcNowMs();
    return utc + LocalOffsetMs(utc);
}

int64_t WallClock::LocalOffsetMs(int64_t utcMs) {
    ZoneRule rule;
    {
        auto& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        rule = s.rule;
    }
    return rule ? rule(utcMs) : RealOffsetMs(utcMs);
}

void WallClock::SetFixedNow(DateTime now) {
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

void WallClock::SetZoneRule(ZoneRule rule) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.rule = std::move(rule);
}

void WallClock::UseRealZone() { SetZoneRule(nullptr); }

void WallClock::Reset() {
    UseRealClock();
    UseRealZone();
}

}  // namespace engine
