#pragma once
// A seat's choice of action on the round value: what the simulation harness plugs into each seat,
// and what the computer seat falls back on while no computer brain is registered.
//
// A policy sees the whole value (both hands, the stock order, the round memory); it is asked only
// when `seat` is the seat to move and the round is not over, and must answer one of the value's
// legal actions (an illegal answer is a fault of the policy; the callers report it).
#include <cstdint>
#include <random>
#include <string>

#include "game/rules/Round.h"

namespace gin {

class ISeatPolicy {
public:
    virtual ~ISeatPolicy() = default;
    virtual std::string Name() const = 0;
    virtual RoundAction Choose(const Round& round, int seat) = 0;
};

// Any legal action, uniformly, from its own seeded generator (the same seed plays the same).
class RandomLegalPolicy final : public ISeatPolicy {
public:
    explicit RandomLegalPolicy(uint32_t seed) : m_Rng(seed) {}
    std::string Name() const override { return "random"; }
    RoundAction Choose(const Round& round, int seat) override;

private:
    std::mt19937 m_Rng;
};

// Declares whenever allowed; takes the up-card or the pile's top only when that lowers the hand's
// least deadwood; otherwise draws from the stock; throws the best allowed discard (least deadwood
// left, highest rank first).
class GreedyPolicy final : public ISeatPolicy {
public:
    std::string Name() const override { return "greedy"; }
    RoundAction Choose(const Round& round, int seat) override;

    // Whether taking `card` into the seat's ten-card hand lowers its least deadwood after the best
    // discard (the taken card may not be thrown back).
    static bool TakingLowersDeadwood(const Round& round, int seat, CardId card);
};

}  // namespace gin
