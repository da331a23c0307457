#include "engine/base/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {

struct Xorshift128 {
    uint32_t x = 0, y = 0, z = 0, w = 0;

    void Seed(uint32_t seed) {
        // Spread the seed over the four words (the Mersenne Twister initialisation step), so that
        // nearby seeds give unrelated sequences and the state is never all zero.
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    uint32_t Next() {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

struct Source {
    std::mutex mutex;
    Xorshift128 gen;
    Source() {
        std::random_device rd;
        gen.Seed(rd());
    }
};

Source& S() {
    static Source s;
    return s;
}

uint32_t Next() {
    Source& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.gen.Next();
}

}  // namespace

uint32_t Random::NextUInt() { return Next(); }

void Random::InitState(int seed) {
    Source& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.gen.Seed(static_cast<uint32_t>(seed));
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps, so that exactly 0 and exactly 1 are both reachable.
    return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float maxInclusive) {
    const float t = value();
    const float r = min + (maxInclusive - min) * t;
    // Rounding can step just outside the ends; keep the result between them.
    const float lo = min < maxInclusive ? min : maxInclusive;
    const float hi = min < maxInclusive ? maxInclusive : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

int Random::Range(int min, int maxExclusive) {
    if (min == maxExclusive) return min;
    const uint64_t r = Next();
    if (maxExclusive > min) {
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<int64_t>((r * span) >> 32));
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - maxExclusive);
    return static_cast<int>(min - static_cast<int64_t>((r * span) >> 32));
}

}  // namespace engine
