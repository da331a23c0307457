#pragma once
// Plain positions for the computer's decisions: hands written as "7H 8H 9H KC" (rank, then suit
// letter C D H S), the piles, the steering view, and random sources that answer from a script.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/ai/BotBrain.h"
#include "tests/game/cards/CardTestUtil.h"

namespace gin::bottest {

using test::Card;
using test::Names;

inline std::vector<PlainCard> Cards(const std::string& text) { return test::Hand(text); }

inline std::string Name(const MaybeCard& c) { return c ? test::Name(*c) : "none"; }

inline std::vector<CardData> Data(const std::string& text) {
    std::vector<CardData> out;
    for (const PlainCard& c : Cards(text)) out.push_back(c.ToCardData());
    return out;
}

inline HandModel SearchedHand(const std::string& text, bool isBot) { return gin::SearchedHand(Cards(text), isBot); }

// Answers each source from its script, in order; an exhausted script fails the test and answers
// the lowest value. `draws` counts every draw of any source.
class ScriptedRandom : public BotRandom {
public:
    std::deque<float> values;
    std::deque<int> engineInts, frameworkInts, tableInts;
    int draws = 0;

    float EngineValue() override { return Next(values, 0.0f, "engine float"); }
    int EngineRange(int min, int) override { return Next(engineInts, min, "engine int"); }
    int FrameworkRange(int min, int) override { return Next(frameworkInts, min, "framework int"); }
    int TableRange(int min, int) override { return Next(tableInts, min, "table int"); }

private:
    template <class T>
    T Next(std::deque<T>& script, T fallback, const char* what) {
        ++draws;
        if (script.empty()) {
            ADD_FAILURE() << "unscripted " << what << " draw";
            return fallback;
        }
        T v = script.front();
        script.pop_front();
        return v;
    }
};

// A decision's inputs; `Brain` builds the brain over them.
struct Position {
    BotTable table;
    BotSteering steering;
    ScriptedRandom random;

    Position& Bot(const std::string& text) {
        table.bot = SearchedHand(text, true);
        return *this;
    }
    Position& Human(const std::string& text) {
        table.human = SearchedHand(text, false);
        return *this;
    }
    // Bottom first; the last card is the up-card.
    Position& Pile(const std::string& text) {
        table.discardPile = Cards(text);
        return *this;
    }
    // In draw order.
    Position& Stock(const std::string& text) {
        table.stock = Cards(text);
        return *this;
    }
    Position& Taken(const std::string& card, bool fromStock) {
        table.takenCard = Card(card);
        table.takenFromStock = fromStock;
        return *this;
    }
    BotBrain Brain(AIDifficultyLevel level = AIDifficultyLevel::Medium) {
        return BotBrain(table, steering, level, random);
    }
};

// A steering round memory with fixed answers that counts the refreshes.
class FakeRoundMemory : public IBotRoundMemory {
public:
    bool playerTarget = false;
    int knockTurns = 0;
    AIDifficultyLevel level = AIDifficultyLevel::High;
    int refreshes = 0;

    bool targetPlayerWin() const override { return playerTarget; }
    int aiCanKnockTurnCount() const override { return knockTurns; }
    void UpdateDeadwood() override { ++refreshes; }
    AIDifficultyLevel GetInterferenceDiscardAIDifficulty() override { return level; }
};

constexpr AIDifficultyLevel kSimple = AIDifficultyLevel::Simple, kLow = AIDifficultyLevel::Low,
                            kMedium = AIDifficultyLevel::Medium, kHigh = AIDifficultyLevel::High,
                            kExtreme = AIDifficultyLevel::Extreme;

}  // namespace gin::bottest
