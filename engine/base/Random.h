#pragma once
// The engine's global random source: one xorshift128 generator shared by the whole process.
// The same seed always gives the same sequence. Until InitState is called it is seeded from the
// system's entropy. Thread-safe, though only the main thread is expected to use it.
#include <cstdint>

namespace engine {

class Random {
public:
    // An integer in [min, maxExclusive). min when the two are equal; when maxExclusive < min,
    // an integer in (maxExclusive, min].
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive] (both ends reachable); also works with the ends swapped.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float value();
    // Reseeds the generator.
    static void InitState(int seed);

    // The raw next 32-bit output (for code that needs its own ranges).
    static uint32_t NextUInt();
};

}  // namespace engine
