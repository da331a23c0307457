#pragma once
// Random operations of the card table. Two families:
// - draws for delays, coin flips and picks, from one shared generator that every draw first reseeds
//   from a fresh random value (so they are not reproducible, by design);
// - the seeded permutation that fixes the stock's order of a round. It must be exact on every
//   device, because a saved match stores only the seed and its restore rebuilds the stock from it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gin {

// Knuth's subtractive generator, in the one variant whose sequence the saved matches rely on
// (a 56-entry table, signed 32-bit arithmetic with wrap-around). Seed 0 starts 1559595546,
// 1755192844, 1649316166.
class SeededRandom {
public:
    explicit SeededRandom(int32_t seed);
    // Next value, in [0, 2147483647).
    int32_t Next();
    // min + the integer part of (Next() / 2147483647 × (max − min)), computed in double precision:
    // in [min, max) for min < max.
    int32_t Next(int32_t min, int32_t max);

private:
    int32_t m_Table[56];
    int m_Inext = 0;
    int m_Inextp = 21;
};

struct Randomizer {
    // Uniform in [min, max], both ends possible.
    static float GetRandomNumber(float min, float max);
    // Uniform over min .. max − 1; min when max ≤ min.
    static int GetRandomNumber(int min, int max);
    // True exactly when GetRandomNumber(0, 2) is 0.
    static bool GetRandomDecision();
    // percentChance ≥ GetRandomNumber(0, 101).
    static bool GetRandomDecision(float percentChance);
    // In [0, D) with D = year × 10000 + month × 100 + day of the local date.
    static int GetRandomSeed();

    // The indices 0 .. elementsCount − 1, ordered by keys drawn one per index in index order from a
    // `SeededRandom` seeded with `seed` (equal keys keep index order). Empty for a count of 0. No
    // value (a failure the caller must treat as an error, not as "keep the order") for a negative
    // count or when the permutation cannot be built.
    static std::optional<std::vector<int>> GetRandomDeckFromSeed(int seed, int elementsCount);
    // GetRandomDeckFromSeed(D, 52) with D as in GetRandomSeed.
    static std::optional<std::vector<int>> GetDailyUniqueCardOrder();

    // A nickname of `Constants::namesArray`, never the one returned last.
    static std::string GetRandomName();
    static const std::string& lastUsedBotName();

    // Unseeded in-place shuffle: from the last position down to the second, each position swaps with
    // a random position from 0 up to and including itself.
    template <class T>
    static void ShuffleList(std::vector<T>& list) { ShuffleArray(std::span<T>(list)); }
    template <class T>
    static void ShuffleArray(std::span<T> array) {
        int n = static_cast<int>(array.size());
        while (n > 1) {
            const int k = GetRandomNumber(0, n);
            --n;
            std::swap(array[static_cast<std::size_t>(n)], array[static_cast<std::size_t>(k)]);
        }
    }

    // Reorders in place by keys drawn one per element, in array order, from a `SeededRandom`
    // seeded with `seed`; equal keys keep their order.
    template <class T>
    static void ShuffleArrayFromSeed(std::span<T> array, int seed) {
        const std::vector<std::size_t> order = SeededOrder(seed, array.size());
        std::vector<T> moved;
        moved.reserve(array.size());
        for (std::size_t i : order) moved.push_back(std::move(array[i]));
        for (std::size_t i = 0; i < array.size(); ++i) array[i] = std::move(moved[i]);
    }

private:
    // Positions 0 .. count − 1 in ascending key order (stable).
    static std::vector<std::size_t> SeededOrder(int seed, std::size_t count);
};

}  // namespace gin
