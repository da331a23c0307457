#pragma once
// Random picks and in-place shuffles of lists. The picks use the engine's global random source
// (not the framework's reproducible RandomHelper); the shuffle uses a fresh system-seeded
// generator per call, so it is neither reproducible nor does it move any shared stream.
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/base/Random.h"

namespace vantor {

class ShuffleListExtensions {
public:
    // The element at a random index in [0, count). Throws std::out_of_range on an empty list.
    template <class List>
    static auto& RandomItem(List& list) {
        if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[RandomIndex(list.size())];
    }
    template <class List>
    static const auto& RandomItem(const List& list) {
        if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[RandomIndex(list.size())];
    }

    // Removes and returns the element at a random index. Throws std::out_of_range on an empty
    // list.
    template <class List>
    static auto RemoveRandom(List& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
        const size_t index = RandomIndex(list.size());
        auto item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Unbiased Fisher-Yates from the end of the list.
    template <class List>
    static void Shuffle(List& list) {
        size_t n = list.size();
        if (n < 2) return;
        std::mt19937 rng{std::random_device{}()};
        while (n > 1) {
            const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(rng);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

private:
    static size_t RandomIndex(size_t count) {
        return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }
};

}  // namespace vantor
