#pragma once
// The computer's brains as a seat policy on the round value: the fast mode plays a level against
// the greedy policy or against another level without a scene.
#include "game/ai/BotBrain.h"
#include "game/rules/SeatPolicy.h"

namespace gin::sim {

class BotPolicy final : public ISeatPolicy {
public:
    explicit BotPolicy(AIDifficultyLevel level) : m_Level(level) {}
    std::string Name() const override { return "level " + std::to_string(static_cast<int>(m_Level)); }
    RoundAction Choose(const Round& round, int seat) override;

    // Declarations the round refused (then the greedy choice is played instead).
    int refusedDeclares = 0;
    int declares = 0;

private:
    BotTable TableFor(const Round& round, int seat, bool withTaken) const;

    AIDifficultyLevel m_Level;
    BotKnockMemory m_Memory;
    int m_RoundSeed = 0;
    bool m_HaveRound = false;
    GreedyPolicy m_Greedy;
};

}  // namespace gin::sim
