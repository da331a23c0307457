// Whole rounds on plain values, the computer against itself at every level: every decision must
// leave a legal table (a draw from a pile that has a card, a throw of a hand card that is not the
// card just taken from the discard pile, a declare only with a winning hand).
#include <algorithm>
#include <random>

#include "engine/base/Random.h"
#include "framework/core/random/RandomHelper.h"
#include "tests/game/ai/BotTestKit.h"

namespace gin::bottest {
namespace {

struct Seat {
    std::vector<PlainCard> cards;
    BotKnockMemory memory;
    AIDifficultyLevel level;
};

struct Outcome {
    int declared = 0, tied = 0, turns = 0;
};

// Plays one round; returns false (with a test failure) at the first illegal decision.
bool PlayRound(int seed, AIDifficultyLevel a, AIDifficultyLevel b, Outcome& outcome) {
    std::vector<PlainCard> deck;
    for (int i = 0; i < 52; ++i) deck.push_back(test::MakeCard(i));
    std::mt19937 shuffle(static_cast<unsigned>(seed));
    std::shuffle(deck.begin(), deck.end(), shuffle);
    Seat seats[2] = {{{deck.begin(), deck.begin() + 10}, {}, a}, {{deck.begin() + 10, deck.begin() + 20}, {}, b}};
    std::vector<PlainCard> pile = {deck[20]};
    std::vector<PlainCard> stock(deck.begin() + 21, deck.end());
    const BotSteering steering;
    auto tableFor = [&](int s) {
        BotTable t;
        t.bot = gin::SearchedHand(seats[s].cards, true);
        t.human = gin::SearchedHand(seats[1 - s].cards, false);
        t.discardPile = pile;
        t.stock = stock;
        return t;
    };

    // The up-card offer, then ordinary turns.
    int current = 0;
    bool offer = true;
    for (int turn = 0; turn < 200; ++turn) {
        Seat& seat = seats[current];
        ++outcome.turns;
        bool fromStock = true;
        if (offer) {
            const BotTable t = tableFor(current);
            BotBrain brain(t, steering, seat.level);
            const BotPassOrTake answer = brain.PassOrTake();
            if (answer == BotPassOrTake::None) return ADD_FAILURE() << "an up-card was there", false;
            if (answer == BotPassOrTake::Pass) {
                if (current == 1) offer = false;  // both passed: the first seat draws normally
                current = 1 - current;
                continue;
            }
            fromStock = false;
            offer = false;
        } else {
            if (stock.empty()) {
                ++outcome.tied;
                return true;
            }
            const BotTable t = tableFor(current);
            BotBrain brain(t, steering, seat.level);
            fromStock = brain.GetPile() == BotPile::Stock;
            if (!fromStock && pile.empty()) return ADD_FAILURE() << "drew from an empty discard pile", false;
        }
        PlainCard taken;
        if (fromStock) {
            taken = stock.front();
            stock.erase(stock.begin());
        } else {
            taken = pile.back();
            pile.pop_back();
        }
        seat.cards.push_back(taken);

        BotTable t = tableFor(current);
        t.takenCard = taken;
        t.takenFromStock = fromStock;
        BotBrain brain(t, steering, seat.level);
        const BotDiscardDecision d = brain.Discard(seat.memory);
        if (d.declare != WinType::Unknown) {
            if (!brain.CanWinThisGame()) return ADD_FAILURE() << "declared without a winning hand", false;
            ++outcome.declared;
            return true;
        }
        if (!d.card) return ADD_FAILURE() << "no card thrown", false;
        const auto it = std::find(seat.cards.begin(), seat.cards.end(), *d.card);
        if (it == seat.cards.end()) return ADD_FAILURE() << "threw a card it does not hold", false;
        if (!fromStock && *d.card == taken) return ADD_FAILURE() << "threw back the card just taken", false;
        seat.cards.erase(it);
        pile.push_back(*d.card);
        current = 1 - current;
    }
    return ADD_FAILURE() << "the round did not end", false;
}

TEST(SelfPlayTest, EveryLevelPlaysLegalRounds) {
    engine::Random::InitState(12345);
    vantor::RandomHelper::setSeed(12345);
    const AIDifficultyLevel levels[] = {kSimple, kLow, kMedium, kHigh, kExtreme};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        Outcome outcome;
        const AIDifficultyLevel other = levels[(i + 1) % std::size(levels)];
        for (int seed = 0; seed < 30; ++seed)
            ASSERT_TRUE(PlayRound(seed, levels[i], other, outcome)) << "level " << static_cast<int>(levels[i]) << " seed " << seed;
        EXPECT_EQ(outcome.declared + outcome.tied, 30);
        EXPECT_GT(outcome.declared, 0);
    }
}

}  // namespace
}  // namespace gin::bottest
