// The hand analysis on plain card values: the least deadwood of a 10-card hand, the knock check of an
// 11-card hand (every allowed discard, the card just taken from the discard pile excluded, ties to
// the higher rank) and the meld search (three strategies and the choice, no view work).
//
// `kind` 0 deals from the whole deck, 1 meld-rich hands (ranks Four to Nine only). `form` 0 is the
// entry point the game calls (the mask form for a hand of one deck), 1 the search over positions
// that other lists take, side by side. Each iteration takes the next hand of a pool of 10,000 deals
// in random order; the allocs counter is heap allocations per call.
//
// BM_SlowestHand times every hand of a 100,000-hand sample on its own (the best of three batches of
// eight calls, so a preempted batch does not count) and reports the median and the maximum per hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "bench/CountingAllocations.h"
#include "game/cards/DeadwoodRules.h"
#include "game/cards/LeastDeadwood.h"
#include "game/cards/MeldSearch.h"
#include "game/cards/PositionalAnalysis.h"

namespace {

using gin::PlainCard;
using Hands = std::vector<std::vector<PlainCard>>;

Hands Pool(int cards, bool meldRich, int hands, unsigned seed) {
    std::mt19937 rng(seed * 7919u + static_cast<unsigned>(cards) * 31u + (meldRich ? 1u : 0u));
    Hands pool;
    pool.reserve(static_cast<std::size_t>(hands));
    for (int i = 0; i < hands; ++i) {
        std::vector<int> deck;
        for (int d = 0; d < 52; ++d)
            if (!meldRich || (d % 13 >= 3 && d % 13 <= 8)) deck.push_back(d);
        std::shuffle(deck.begin(), deck.end(), rng);
        std::vector<PlainCard> hand;
        for (int k = 0; k < cards; ++k) {
            const int d = deck[static_cast<std::size_t>(k)];
            hand.push_back({d, d, static_cast<gin::CardColor>(d / 13), static_cast<gin::CardValue>(d % 13 + 1)});
        }
        pool.push_back(std::move(hand));
    }
    return pool;
}

int LeastOfAll(const std::vector<PlainCard>& hand, bool positions) {
    return positions ? gin::LeastDeadwood(hand, gin::LeastDeadwood::ByPositions{}).OfAll() : gin::LeastDeadwood(hand).OfAll();
}

// The last card stands for the one just taken from the discard pile.
gin::KnockAnalysis Knock(const std::vector<PlainCard>& hand, bool positions) {
    const int taken = static_cast<int>(hand.size()) - 1;
    return positions ? gin::positional::AnalyseKnock(hand, taken) : gin::AnalyseKnock(hand, taken);
}

gin::MeldSearchResult Search(const std::vector<PlainCard>& hand, bool isBot, bool positions) {
    static const gin::SequencedCardIds previous;
    return positions ? gin::positional::FindBestSequences(hand, isBot, previous) : gin::FindBestSequences(hand, isBot, previous);
}

template <class F>
void RunPool(benchmark::State& state, const Hands& pool, F&& call) {
    std::size_t i = 0;
    const long before = bench::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(pool[i]));
        i = i + 1 == pool.size() ? 0 : i + 1;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                  static_cast<double>(state.iterations()));
}

void BM_LeastDeadwood(benchmark::State& state) {
    const Hands pool = Pool(10, state.range(0) != 0, 10000, 1);
    const bool positions = state.range(1) != 0;
    RunPool(state, pool, [&](const std::vector<PlainCard>& h) { return LeastOfAll(h, positions); });
}
BENCHMARK(BM_LeastDeadwood)->ArgNames({"kind", "form"})->ArgsProduct({{0, 1}, {0, 1}});

void BM_KnockAnalysis(benchmark::State& state) {
    const Hands pool = Pool(11, state.range(0) != 0, 10000, 2);
    const bool positions = state.range(1) != 0;
    RunPool(state, pool, [&](const std::vector<PlainCard>& h) { return Knock(h, positions); });
}
BENCHMARK(BM_KnockAnalysis)->ArgNames({"kind", "form"})->ArgsProduct({{0, 1}, {0, 1}});

void BM_MeldSearch(benchmark::State& state) {
    const Hands pool = Pool(static_cast<int>(state.range(0)), state.range(1) != 0, 10000, 3);
    const bool isBot = state.range(2) != 0, positions = state.range(3) != 0;
    RunPool(state, pool, [&](const std::vector<PlainCard>& h) { return Search(h, isBot, positions); });
}
BENCHMARK(BM_MeldSearch)->ArgNames({"cards", "kind", "bot", "form"})->ArgsProduct({{10, 11}, {0, 1}, {0, 1}, {0, 1}});

// Per-hand cost over 100,000 hands: what = 0 least deadwood (10 cards), 1 knock analysis (11 cards),
// 2 meld search of the human's hand (11 cards), 3 the same for the computer's hand.
void BM_SlowestHand(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    const bool meldRich = state.range(1) != 0;
    const Hands sample = Pool(what == 0 ? 10 : 11, meldRich, 100000, 4);
    auto call = [&](const std::vector<PlainCard>& h) {
        switch (what) {
            case 0: benchmark::DoNotOptimize(LeastOfAll(h, false)); break;
            case 1: benchmark::DoNotOptimize(Knock(h, false)); break;
            default: benchmark::DoNotOptimize(Search(h, what == 3, false)); break;
        }
    };
    constexpr int kBatch = 8;
    std::vector<double> perHand(sample.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < sample.size(); ++i) {
            double best = 1e300;
            for (int attempt = 0; attempt < 3; ++attempt) {
                const auto start = std::chrono::steady_clock::now();
                for (int k = 0; k < kBatch; ++k) call(sample[i]);
                const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
                best = std::min(best, took.count() / kBatch);
            }
            perHand[i] = best;
        }
    }
    std::vector<double> sorted = perHand;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    state.counters["median_ns"] = sorted[sorted.size() / 2];
    state.counters["max_ns"] = *std::max_element(perHand.begin(), perHand.end());
}
BENCHMARK(BM_SlowestHand)->ArgNames({"what", "kind"})->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
