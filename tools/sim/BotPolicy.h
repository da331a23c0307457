#pragma once
// The computer's brains as a seat policy on the round value: the fast mode plays a level against
// the greedy policy or against another level without a scene.
#include <cstdint>

#include "game/ai/BotBrain.h"
#include "game/rules/SeatPolicy.h"

namespace gin::sim {

class BotPolicy final : public ISeatPolicy {
public:
    explicit BotPolicy(AIDifficultyLevel level) : m_Level(level) {}
    // Steered: the round's steering comes from the registered steering layer and the level is the
    // stored one, which the steering layer sets (and a steered discard may store).
    BotPolicy(AIDifficultyLevel level, bool steered) : m_Level(level), m_Steered(steered) {}
    std::string Name() const override { return "level " + std::to_string(static_cast<int>(m_Level)); }
    RoundAction Choose(const Round& round, int seat) override;

    // Declarations chosen, and those the round refused (then the greedy choice is played), over
    // every policy of the process.
    static inline int64_t s_Declares = 0;
    static inline int64_t s_RefusedDeclares = 0;

private:
    BotTable TableFor(const Round& round, int seat, bool withTaken) const;

    AIDifficultyLevel Level() const;

    AIDifficultyLevel m_Level;
    bool m_Steered = false;
    BotKnockMemory m_Memory;
    int m_RoundSeed = 0;
    bool m_HaveRound = false;
    GreedyPolicy m_Greedy;
};

}  // namespace gin::sim
