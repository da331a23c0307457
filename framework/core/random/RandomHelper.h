#pragma once
// The framework's own random number source: one shared linear congruential generator whose
// sequence is reproducible from its seed (deal order, steering, the computer opponent and random
// list picks all draw from it, so a saved seed replays a match). Integer draws exclude the upper
// bound, float draws include both bounds. Every draw steps the generator exactly once, even when
// its result is fixed (an empty span), so the stream stays aligned for every caller.
//
// Not thread-safe: all callers are on the main thread.
#include <cstdint>

namespace vantor {

class RandomHelper {
public:
    // The value nearest to 1/65535; 65535 * precisionFactor is exactly 1.0f.
    static constexpr float precisionFactor = 1.0f / 65535.0f;

    // The whole state of the generator.
    static int32_t seed() { return s_Seed; }
    static void setSeed(int32_t value) { s_Seed = value; }
    // Seeds the generator with the low 32 bits of the local date and time in 100 ns ticks since
    // 0001-01-01 (what happens at start-up, and again in the start process's environment step).
    static void SeedFromClock();

    // min .. max-1; min when max - min <= 0.
    static int32_t Range(int32_t min, int32_t max);
    // min .. max-1 (only the first 2^31 values of a wider span are reachable); min when the
    // span is not positive.
    static int64_t Range(int64_t min, int64_t max);
    // min .. max, both ends included, 65536 possible values; min unless max > min.
    static float Range(float min, float max);
    // The draw made from newSeed alone; the shared seed is left as it was.
    static int32_t Range(int32_t min, int32_t max, int32_t newSeed);
    static float Range(float min, float max, int32_t newSeed);

    // One generator step applied to inputSeed (seed * 214013 + 2531011, wrapping).
    static int32_t CalSeed(int32_t inputSeed);

private:
    static int32_t Step();
    static int32_t s_Seed;
};

// Uniform draws on a grid: min, min + step, min + 2 step ... up to max (max itself only when the
// span is a whole multiple of step). Each call steps RandomHelper's generator once.
class CustomRandomHelper {
public:
    // A step of 0 (or any span that gives no whole number of steps) yields min.
    static float Range(float min, float max, float step);
    // A step of 0 yields min; a negative step walks downward (Range(10, 0, -5) gives 10, 5 or 0).
    static int32_t Range(int32_t min, int32_t max, int32_t step);
};

}  // namespace vantor
