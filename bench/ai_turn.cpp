// The computer's whole turn at each level on one fixed mid-round position: the draw decision, the
// draw with the hand's meld search, the declare decision and the discard choice (always run, as
// on a turn that considers declaring and then throws). The up-card partners a loose card without
// completing a meld, so the upper levels also run their simulated discard and, at Extreme, the
// look-ahead over the stock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "framework/core/random/RandomHelper.h"
#include "game/ai/BotBrain.h"
#include "tests/game/cards/CardTestUtil.h"

namespace {

using namespace gin;

// A run and two pairs with three loose cards; the human one card from a second meld; eight
// cards in the pile, the JC on top; the other 24 cards in the stock in a fixed order.
BotTable MidRound() {
    BotTable t;
    t.bot = SearchedHand(test::Hand("5H 6H 7H 9C 9D 3S 4S JD QC 2H"), true);
    t.human = SearchedHand(test::Hand("2C 3C 4C 8D 8S KH KS 10D JH 6C"), false);
    t.discardPile = test::Hand("AD 7S QS 5D 10C 2S KC JC");
    std::vector<bool> used(52, false);
    for (const std::vector<PlainCard>* list : {&t.bot.GetCards(), &t.human->GetCards(), &std::as_const(t.discardPile)})
        for (const PlainCard& c : *list) used[static_cast<std::size_t>(c.cardID)] = true;
    for (int id = 0; id < 52; ++id)
        if (!used[static_cast<std::size_t>(id)]) t.stock.push_back(test::MakeCard(id));
    std::mt19937 rng(7);
    std::shuffle(t.stock.begin(), t.stock.end(), rng);
    return t;
}

void BM_ComputerTurn(benchmark::State& state) {
    const auto level = static_cast<AIDifficultyLevel>(state.range(0));
    engine::Random::InitState(99);
    vantor::RandomHelper::setSeed(99);
    const BotTable start = MidRound();
    const BotSteering steering;
    for (auto _ : state) {
        BotBrain draw(start, steering, level);
        const bool fromStock = draw.GetPile() == BotPile::Stock;

        BotTable after = start;
        std::vector<PlainCard> cards = start.bot.GetCards();
        const PlainCard taken = fromStock ? after.stock.front() : after.discardPile.back();
        if (fromStock) after.stock.erase(after.stock.begin());
        else after.discardPile.pop_back();
        cards.push_back(taken);
        after.bot = SearchedHand(cards, true);
        after.takenCard = taken;
        after.takenFromStock = fromStock;

        BotBrain discard(after, steering, level);
        BotKnockMemory memory;
        benchmark::DoNotOptimize(discard.CanWinThisGame() && discard.ShouldAIKnockNow(memory));
        benchmark::DoNotOptimize(discard.GetAndDiscardCard());
    }
}
BENCHMARK(BM_ComputerTurn)->ArgName("level")->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
