/*
 * Plays whole matches on the round value, one policy per seat, and gathers the results in
 * SimStats. RunFastMatches derives a seed for each match, builds both policies from it and hands
 * them to PlayMatch, which deals and plays rounds until the match is over or its round budget is
 * spent. Each action goes into a digest, so a replay with the same seed can be compared move for
 * move. The first failure ends the run, and its text stays in the statistics.
 */
#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>

#include "game/cards/CardMeldRules.h"
#include "game/match/MatchSteering.h"
#include "game/rules/Constants.h"
#include "tools/sim/Simulation.h"

namespace gin::sim {

// The greedy factory ignores its seed because that policy takes none. An unknown name yields an
// empty std::function, which throws when called, so test the result before passing it to
// RunFastMatches.
PolicyFactory PolicyByName(const std::string& name) {
    if (name == "random")
        return [](uint32_t seed) -> std::unique_ptr<ISeatPolicy> { return std::make_unique<RandomLegalPolicy>(seed); };
    if (name == "greedy")
        return [](uint32_t) -> std::unique_ptr<ISeatPolicy> { return std::make_unique<GreedyPolicy>(); };
    return nullptr;
}

std::string SimStats::Summary() const {
    std::ostringstream os;
    os << matches << " matches, " << rounds << " rounds, " << moves << " moves in " << seconds << " s ("
       << static_cast<int64_t>(RoundsPerSecond()) << " rounds/s); human won " << humanMatchWins << " matches, "
       << humanRoundWins << " rounds; computer won " << computerRoundWins << " rounds; " << ties << " ties; "
       << knocks << " knocks, " << gins << " gins, " << bigGins << " big gins, " << undercuts << " undercuts";
    if (stalledRounds > 0) os << "; " << stalledRounds << " rounds drew from the stock after a stall";
    // Guards the division by zero. Ties stay in the denominator: 4 human wins, 5 computer wins and
    // 1 tie print 40 %.
    if (rounds > 0)
        os << "; human round win rate " << (100.0 * humanRoundWins / rounds) << " %";
    return os.str();
}

// Seconds are summed too, so the combined rounds per second is an average over the added run
// times. The earliest failure is kept.
void SimStats::Add(const SimStats& o) {
    matches += o.matches;
    rounds += o.rounds;
    moves += o.moves;
    humanMatchWins += o.humanMatchWins;
    humanRoundWins += o.humanRoundWins;
    computerRoundWins += o.computerRoundWins;
    ties += o.ties;
    knocks += o.knocks;
    gins += o.gins;
    bigGins += o.bigGins;
    undercuts += o.undercuts;
    stalledRounds += o.stalledRounds;
    seconds += o.seconds;
    if (failure.empty()) failure = o.failure;
}

void SimStats::CountRound(const RoundResult& r) {
    ++rounds;
    switch (r.winType) {
        case WinType::Tie: ++ties; break;
        case WinType::Knock: ++knocks; break;
        case WinType::Gin: ++gins; break;
        case WinType::BigGin: ++bigGins; break;
        case WinType::Undercut: ++undercuts; break;
        default: break;
    }
    if (r.winner == kHumanSeat) ++humanRoundWins;
    if (r.winner == kComputerSeat) ++computerRoundWins;
    if (r.matchOver && r.winner == kHumanSeat) ++humanMatchWins;
}

namespace {

// Passing may stay in the same phase, since the other seat can then be asked about the same card.
// The ended phases fall to the default, so no move may follow them.
bool LegalTransition(GamePhase from, GamePhase to) {
    switch (from) {
        case GamePhase::PassTakeDiscard:
            return to == GamePhase::PassTakeDiscard || to == GamePhase::TakeCard || to == GamePhase::Discard;
        case GamePhase::TakeStockPile:
        case GamePhase::TakeCard:
            return to == GamePhase::Discard;
        case GamePhase::Discard:
            return to == GamePhase::TakeCard || to == GamePhase::RoundEnded || to == GamePhase::GameEnded;
        default:
            return false;
    }
}

struct MatchOutcome {
    std::array<int, kSeatCount> scores{};
    int rounds = 0;
    uint64_t digest = 1469598103934665603ull;
    // The multiplication after each xor makes the digest depend on the order of the moves, not
    // just on which moves occurred.
    void Mix(uint64_t v) { digest = (digest ^ v) * 1099511628211ull; }
};

}  // namespace

// Returns an empty string when the move is fine. The round's own invariants come first, so a
// broken value is reported ahead of a bad phase change.
std::string CheckMove(const Round& before, const RoundAction& action, const Round& after) {
    if (std::string why = after.CheckInvariants(); !why.empty()) return why;
    if (!LegalTransition(before.phase, after.phase))
        return "phase " + std::to_string(static_cast<int>(before.phase)) + " -> " +
               std::to_string(static_cast<int>(after.phase)) + " after " + ToString(action);
    return {};
}

namespace {

// One whole match; false with `failure` set when an invariant broke.
bool PlayMatch(uint32_t matchSeed, ISeatPolicy& human, ISeatPolicy& computer, const SimOptions& o, SimStats& stats,
               MatchOutcome& outcome, int roundBudget) {
    const IMeldRules* rules = o.rules ? o.rules : &CardMeldRules::Instance();
    std::array<ISeatPolicy*, kSeatCount> seats{&human, &computer};
    int seed = static_cast<int>(matchSeed);
    int starter = kHumanSeat;
    std::array<int, kSeatCount> scores{};
    std::array<int, kSeatCount> earned{};
    IMatchSteering* steering = o.matchSteering ? &IMatchSteering::Current() : nullptr;
    IStockSteering* stockSteering = o.matchSteering ? IStockSteering::Current() : nullptr;
    if (steering) steering->Initialize();
    // A negative budget means no limit. When a budget runs out mid-match, the function still
    // returns true, with the scores reached so far.
    while (roundBudget < 0 || outcome.rounds < roundBudget) {
        // The seed advances before the deal, so the first round uses the match seed plus one step.
        // Adding as unsigned avoids signed overflow on large seeds.
        seed = static_cast<int>(static_cast<uint32_t>(seed) + Constants::SEED_INCREASE_STEP);
        DealSetup setup;
        setup.seed = seed;
        setup.starter = starter;
        setup.scores = scores;
        setup.pointsToWin = o.pointsToWin;
        setup.rules = rules;
        setup.steering = o.steering;
        if (steering) {
            steering->ResetTurn();
            steering->StartNewRoundByGFC();
        }
        if (stockSteering) {
            const int n = stockSteering->totalRoundsCount();
            setup.humanCards = stockSteering->GetPlayerInitialHand(true, n).handCards;
            setup.computerCards = stockSteering->GetPlayerInitialHand(false, n).handCards;
            // A generator seeded from the round keeps the shuffles repeatable in a replay. Both
            // hands share it, so the human hand must be shuffled first to keep the same orders.
            std::mt19937 order(static_cast<uint32_t>(seed));
            if (setup.humanCards) std::shuffle(setup.humanCards->begin(), setup.humanCards->end(), order);
            if (setup.computerCards) std::shuffle(setup.computerCards->begin(), setup.computerCards->end(), order);
            if (IInterferenceSource* manager = stockSteering->interferenceManager()) {
                setup.upCard = manager->GetFirstDiscardCard();
                // Takes the place of the steering given in the options for this round.
                setup.steering = manager;
            }
        }
        std::optional<Round> round = Round::Deal(setup);
        if (!round) {
            stats.failure = "seed " + std::to_string(seed) + ": no deal";
            return false;
        }
        if (o.checkInvariants) {
            if (std::string why = round->CheckInvariants(); !why.empty()) {
                stats.failure = "seed " + std::to_string(seed) + " after the deal: " + why;
                return false;
            }
        }
        if (steering) steering->UpdateHands(round->hands[kHumanSeat].ToCardData(), round->hands[kComputerSeat].ToCardData());
        if (o.onRoundStart) o.onRoundStart(*round);
        int move = 0;
        bool stalled = false;
        while (!round->IsOver()) {
            // Kept before Apply changes the round in place, because the mover is still needed
            // afterwards for the error text and the hand update.
            const int seat = round->current;
            RoundAction action = seats[static_cast<std::size_t>(seat)]->Choose(*round, seat);
            // With the default of 300, the first 300 moves are left alone and pile draws are
            // replaced from move 301 on. A pile draw stands when the stock is empty, and a round
            // counts as stalled once however many draws are replaced.
            if (move >= o.movesBeforeForcedStock && action.kind == RoundActionKind::DrawPile && !round->stock.empty()) {
                if (!stalled) ++stats.stalledRounds;
                stalled = true;
                action = RoundAction::Of(RoundActionKind::DrawStock);
            }
            // The copy is needed only for the phase check, so runs without checks skip its cost.
            const Round before = o.checkInvariants ? *round : Round{};
            const RoundEvents ev = round->Apply(action);
            ++move;
            ++stats.moves;
            // Mixes the action really played, after any forced stock draw. Kind 2 with card 5
            // gives 2 * 131 + 6 = 268, while kind 1 with card 5 gives 137.
            outcome.Mix(static_cast<uint64_t>(action.kind) * 131 + static_cast<uint64_t>(action.card + 1));
            if (!ev.applied) {
                stats.failure = "match seed " + std::to_string(matchSeed) + ", round seed " + std::to_string(seed) +
                                ", move " + std::to_string(move) + ": " + seats[static_cast<std::size_t>(seat)]->Name() +
                                " chose the illegal " + ToString(action);
                return false;
            }
            if (steering) {
                if (ev.Has(RoundEventKind::TurnCounted)) steering->IncrementTurn();
                if (action.kind == RoundActionKind::Discard) {
                    const std::vector<CardData> hand = round->hands[static_cast<std::size_t>(seat)].ToCardData();
                    if (seat == kHumanSeat) steering->UpdatePlayerHand(hand);
                    else steering->UpdateAIHand(hand);
                }
            }
            if (o.checkInvariants) {
                if (std::string why = CheckMove(before, action, *round); !why.empty()) {
                    stats.failure = "match seed " + std::to_string(matchSeed) + ", round seed " + std::to_string(seed) +
                                    ", move " + std::to_string(move) + " (" + ToString(action) + "): " + why;
                    return false;
                }
            }
        }
        ++outcome.rounds;
        const RoundResult& r = round->result;
        stats.CountRound(r);
        if (o.onRoundEnd) o.onRoundEnd(*round);
        // A second tally, kept apart from the scores the round carries forward. If 25 and then 30
        // points are won by one seat, both must read 55, or the check below fails the match.
        if (r.winner >= 0) earned[static_cast<std::size_t>(r.winner)] += r.score;
        scores = round->scores;
        if (steering) {
            // A tie leaves the score difference alone.
            if (r.winType != WinType::Tie) steering->UpdateCurrentGameScoreDiff(scores[kHumanSeat], scores[kComputerSeat]);
            // The result code is 0 for a tie, 1 for a human win and 2 otherwise.
            steering->OnRoundEnd(r.winType == WinType::Tie ? 0 : r.winner == kHumanSeat ? 1 : 2);
            if (r.matchOver) steering->OnGameComplete(r.winner == kHumanSeat);
        }
        if (o.checkInvariants && (scores[0] != earned[0] || scores[1] != earned[1])) {
            stats.failure = "match seed " + std::to_string(matchSeed) + ": match scores do not add up";
            return false;
        }
        starter = round->NextStarter();
        if (r.matchOver) break;
    }
    outcome.scores = scores;
    return true;
}

}  // namespace

SimStats RunFastMatches(const PolicyFactory& human, const PolicyFactory& computer, const SimOptions& options) {
    SimStats stats;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < options.matches; ++k) {
        if (options.maxRounds > 0 && stats.rounds >= options.maxRounds) break;
        // Unsigned arithmetic wraps for large values. Seed 1 gives match 2 the seed 1 + 2 * 7919 =
        // 15839.
        const uint32_t matchSeed = options.seed + static_cast<uint32_t>(k) * 7919u;
        auto h = human(matchSeed);
        // The xor gives the two seats different seeds that both follow from the match seed, so a
        // replay can rebuild them.
        auto c = computer(matchSeed ^ 0x9e3779b9u);
        MatchOutcome outcome;
        // The remaining rounds cap the match: with a limit of 100 and 93 played, it may run 7
        // more.
        const int budget = options.maxRounds > 0 ? options.maxRounds - stats.rounds : -1;
        if (!PlayMatch(matchSeed, *h, *c, options, stats, outcome, budget)) break;
        ++stats.matches;
        // Match 0 is always included when replays are on: a value of 5 replays matches 0, 5, 10
        // and so on.
        if (options.replayEvery > 0 && k % options.replayEvery == 0 && outcome.rounds > 0) {
            // Separate statistics keep the replayed rounds out of the totals, and new policies
            // start without state from the first play.
            SimStats scratch;
            MatchOutcome again;
            auto h2 = human(matchSeed);
            auto c2 = computer(matchSeed ^ 0x9e3779b9u);
            SimOptions replay = options;
            replay.replayEvery = 0;
            // Limited to the rounds first played, so a match cut short by the round limit is
            // replayed to the same length.
            PlayMatch(matchSeed, *h2, *c2, replay, scratch, again, outcome.rounds);
            if (again.digest != outcome.digest || again.scores != outcome.scores) {
                stats.failure = "match seed " + std::to_string(matchSeed) + ": the same seed played another match";
                break;
            }
        }
    }
    // The time includes replays, which lowers the reported rounds per second.
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

}  // namespace gin::sim
