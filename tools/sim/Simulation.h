#pragma once
// The simulation harness: whole matches played headless, one policy per seat, with the invariants
// checked after every move. Two modes share the options, the statistics and the checks:
// - `RunFastMatches` plays on the round value alone (no scene): the mode the computer-opponent and
//   steering work uses for strength and win-rate tables;
// - `RunTableMatches` (TableSimulation.h) plays through the real match driver, seats and table
//   components, with time jumped straight to the next due timer or tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/rules/Round.h"
#include "game/rules/SeatPolicy.h"

namespace gin::sim {

// Makes a seat's policy for one match; the seed is the match's, so a replay gets the same policy.
using PolicyFactory = std::function<std::unique_ptr<ISeatPolicy>(uint32_t seed)>;
// "random" or "greedy"; null for another name.
PolicyFactory PolicyByName(const std::string& name);

struct SimOptions {
    int matches = 10;            // stop after this many matches ...
    int maxRounds = 0;           // ... or this many rounds (0: no limit)
    uint32_t seed = 1;           // the first match's seed; match k uses seed + k * 7919
    int pointsToWin = 100;
    bool checkInvariants = true;
    // Replays every n-th match with the same seed and compares the outcome (0: never).
    int replayEvery = 0;
    // Two seats that take every discard can pass cards back and forth without the stock ever
    // running down: after this many moves of one round (fast mode) a draw from the pile is played
    // as a draw from the stock, and the round is counted in `SimStats::stalledRounds`.
    int movesBeforeForcedStock = 300;
    // Steering for the deals and stock draws of the fast mode (null: none).
    IInterferenceSource* steering = nullptr;
    // The fast mode calls the registered steering layer (IMatchSteering, IStockSteering) at the
    // moments the match driver does: match start, round start and the prepared deal, both hands
    // after the deal, the mover's hand after each throw, the turn count, the round end.
    bool matchSteering = false;
    const IMeldRules* rules = nullptr;  // null: the card table's rules
    // Called when a round has been dealt and when it has ended (both modes; may be empty).
    std::function<void(const Round&)> onRoundStart;
    std::function<void(const Round&)> onRoundEnd;
};

struct SimStats {
    int matches = 0;
    int rounds = 0;
    int64_t moves = 0;
    int humanMatchWins = 0;
    int humanRoundWins = 0;
    int computerRoundWins = 0;
    int ties = 0;
    int knocks = 0, gins = 0, bigGins = 0, undercuts = 0;
    int stalledRounds = 0;
    double seconds = 0;
    // Empty while every invariant held; else the seed, the move and what broke.
    std::string failure;

    double RoundsPerSecond() const { return seconds > 0 ? rounds / seconds : 0; }
    // Adds another run's counts (its failure, when this one has none).
    void Add(const SimStats& other);
    // Counts one finished round (its win type and winner).
    void CountRound(const RoundResult& result);
    std::string Summary() const;
};

// The checks run after every move: the value's own invariants and a legal phase transition.
std::string CheckMove(const Round& before, const RoundAction& action, const Round& after);

SimStats RunFastMatches(const PolicyFactory& human, const PolicyFactory& computer, const SimOptions& options);

}  // namespace gin::sim
