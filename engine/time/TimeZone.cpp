/*
 * Answers how far local time is ahead of UTC from a replaceable rule, or from the C library's zone
 * while that rule is empty.
 */
#include "engine/time/TimeZone.h"

#include <ctime>
#include <mutex>

namespace engine {

namespace {

struct ZoneState {
    std::mutex mutex;
    TimeZone::Rule rule;  // empty: the C library's zone
};

ZoneState& State() {
    static ZoneState s;
    return s;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Integer division truncates toward zero, so an inexact negative quotient steps down: -1 ms
    // belongs to second -1, not 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t RealOffsetMs(int64_t utcMs) {
    const std::time_t t = static_cast<std::time_t>(FloorDiv(utcMs, 1000));
    std::tm local {};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace

int64_t TimeZone::LocalOffsetMs(int64_t utcMs) {
    // The rule is copied under the lock but run outside it, so a rule may itself call TimeZone
    // without deadlocking.
    Rule rule;
    {
        auto& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        rule = s.rule;
    }
    return rule ? rule(utcMs) : RealOffsetMs(utcMs);
}

void TimeZone::SetRule(Rule rule) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.rule = std::move(rule);
}

void TimeZone::UseReal() { SetRule(nullptr); }

}  // namespace engine
