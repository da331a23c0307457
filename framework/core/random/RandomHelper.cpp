#include "framework/core/random/RandomHelper.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/time/WallClock.h"

// The float draw must be computed exactly as written, without fused multiply-add, or the
// reproducible sequence would differ between devices.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace vantor {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Local ticks straight from the C library: used while statics are being initialised, when the
// engine's wall clock may not be ready yet.
int32_t InitialSeed() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const int64_t unixTicks = duration_cast<nanoseconds>(now).count() / 100;
    const std::time_t secs = static_cast<std::time_t>(unixTicks / kTicksPerSecond);
    std::tm local{};
    localtime_r(&secs, &local);
    const int64_t ticks = kUnixEpochTicks + unixTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ticks)));
}

}  // namespace

int32_t RandomHelper::s_Seed = InitialSeed();

void RandomHelper::SeedFromClock() {
    const int64_t ticks = engine::WallClock::Now().Ticks();
    s_Seed = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ticks)));
}

int32_t RandomHelper::CalSeed(int32_t inputSeed) {
    return static_cast<int32_t>(static_cast<uint32_t>(inputSeed) * 214013u + 2531011u);
}

int32_t RandomHelper::Step() {
    s_Seed = CalSeed(s_Seed);
    return s_Seed;
}

namespace {
// seed XOR (seed >> 15, arithmetic): bit 31 cancels, so the value is never negative.
int32_t Mix(int32_t s) { return s ^ (s >> 15); }
}  // namespace

int32_t RandomHelper::Range(int32_t min, int32_t max) {
    const int32_t s = Step();
    const int32_t span = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
    if (span <= 0) return min;
    const int32_t r = Mix(s) % span;
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(r));
}

int64_t RandomHelper::Range(int64_t min, int64_t max) {
    const int32_t s = Step();
    const int64_t span = static_cast<int64_t>(static_cast<uint64_t>(max) - static_cast<uint64_t>(min));
    if (span <= 0) return min;
    const int64_t r = static_cast<int64_t>(Mix(s)) % span;
    return static_cast<int64_t>(static_cast<uint64_t>(min) + static_cast<uint64_t>(r));
}

float RandomHelper::Range(float min, float max) {
    const int32_t s = Step();
    if (!(max > min)) return min;
    const uint32_t u = static_cast<uint32_t>(s) >> 16;
    // Kept as separate single-precision steps, in this order.
    const float unit = precisionFactor * static_cast<float>(u);
    const float scaled = (max - min) * unit;
    return scaled + min;
}

int32_t RandomHelper::Range(int32_t min, int32_t max, int32_t newSeed) {
    const int32_t saved = s_Seed;
    s_Seed = newSeed;
    const int32_t result = Range(min, max);
    s_Seed = saved;
    return result;
}

float RandomHelper::Range(float min, float max, int32_t newSeed) {
    const int32_t saved = s_Seed;
    s_Seed = newSeed;
    const float result = Range(min, max);
    s_Seed = saved;
    return result;
}

float CustomRandomHelper::Range(float min, float max, float step) {
    const float q = (max - min) / step;
    // A quotient that is no 32-bit integer (infinite, NaN, too large) gives an empty draw.
    int32_t n = 0;
    if (std::isfinite(q) && q > -2147483648.0f && q < 2147483648.0f) {
        n = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(q)) + 1u);
    }
    const int32_t r = RandomHelper::Range(0, n);
    return static_cast<float>(r) * step + min;
}

int32_t CustomRandomHelper::Range(int32_t min, int32_t max, int32_t step) {
    const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
    int32_t k = 0;
    if (step == -1) {
        k = static_cast<int32_t>(0u - static_cast<uint32_t>(diff));
    } else if (step != 0) {
        k = diff / step;
    }
    const int32_t r = RandomHelper::Range(0, static_cast<int32_t>(static_cast<uint32_t>(k) + 1u));
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(step) * static_cast<uint32_t>(r));
}

}  // namespace vantor
