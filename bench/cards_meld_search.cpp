// The meld search of one hand (three strategies and the choice, no view work) and the knock check
// over the allowed discards of an 11-card hand. Each iteration takes the next hand of a fixed pool
// of deals, half of them plain random and half meld-rich (ranks Four to Nine only), in random order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/cards/DeadwoodRules.h"
#include "game/cards/MeldSearch.h"

namespace {

using gin::PlainCard;

std::vector<std::vector<PlainCard>> Pool(int count) {
    std::mt19937 rng(static_cast<unsigned>(count) * 7919u);
    std::vector<std::vector<PlainCard>> pool;
    for (int i = 0; i < 512; ++i) {
        std::vector<int> deck;
        for (int d = 0; d < 52; ++d)
            if (i % 2 == 0 || (d % 13 >= 3 && d % 13 <= 8)) deck.push_back(d);
        std::shuffle(deck.begin(), deck.end(), rng);
        std::vector<PlainCard> hand;
        for (int k = 0; k < count; ++k) {
            const int d = deck[static_cast<std::size_t>(k)];
            hand.push_back({d, d, static_cast<gin::CardColor>(d / 13), static_cast<gin::CardValue>(d % 13 + 1)});
        }
        pool.push_back(std::move(hand));
    }
    return pool;
}

void BM_MeldSearch(benchmark::State& state) {
    const auto pool = Pool(static_cast<int>(state.range(0)));
    const bool isBot = state.range(1) != 0;
    const gin::SequencedCardIds previous;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gin::FindBestSequences(pool[i], isBot, previous));
        i = (i + 1) % pool.size();
    }
}
BENCHMARK(BM_MeldSearch)->ArgNames({"cards", "bot"})->Args({10, 0})->Args({11, 0})->Args({10, 1})->Args({11, 1});

void BM_KnockAvailability(benchmark::State& state) {
    const auto pool = Pool(11);
    std::size_t i = 0;
    for (auto _ : state) {
        // The last card stands for the one just taken from the discard pile.
        benchmark::DoNotOptimize(gin::AnalyseKnock(pool[i], 10));
        i = (i + 1) % pool.size();
    }
}
BENCHMARK(BM_KnockAvailability);

}  // namespace

BENCHMARK_MAIN();
