// The card pickers that turn a stock-draw decision into a card (harmful, beneficial, keep-below,
// best deadwood reduction), the win predicates they share, and the steering's hand-structure
// evaluations.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "game/cards/Card.h"
#include "game/steering/GameInterferenceManager.h"
#include "game/steering/SteeringEval.h"

namespace gin {

using namespace steering_eval;
using Planner = TutorialFeedingPlanner;

// Picks a stock card for a seat by trying candidates against the recorded hand and comparing the
// resulting shapes with the steering goal. GetHarmfulCard fills pools from strict to loose and
// draws from the strictest one with cards, while the helping pickers mostly end in
// GetBestDeadwoodReductionCard. AnalyzeHandStructure supplies the pairs and singles that
// GetCardToReduceSingles builds on. Recorded hands, currentTurn, round configuration and feeding
// plans are shared state and must be current before a pick. The win type to filter on comes from
// the round configuration first, then the win-streak target, with -1 for none.
int GameInterferenceManager::TargetWinTypeForPickers() const {
    if (!IsConfiguredRound()) return -1;
    if (currentRoundConfig) return currentRoundConfig->winType;
    return m_WinStreakRhythmTargetWinType >= 0 ? m_WinStreakRhythmTargetWinType : -1;
}

std::optional<CardData> GameInterferenceManager::GetHarmfulCard(const CardList& availableCards, bool isForPlayer) {
    if (availableCards.empty()) return std::nullopt;
    CardList list = availableCards;
    // The player's very first round: the player's early draws are court cards and the computer's
    // middle ranks, so neither side is helped while the lesson runs.
    if (currentRoundNumber == 1 && (!isForPlayer || currentTurn <= 2)) {
        // The computer's narrowing to ranks 6 to 9 lasts the whole first round, the player's to 12
        // and 13 just through turn 2. Without a matching card the full list stays.
        CardList narrowed;
        for (const CardData& c : availableCards) {
            const int v = static_cast<int>(c.value);
            if (isForPlayer ? (v == 12 || v == 13) : (v >= 6 && v <= 9)) narrowed.push_back(c);
        }
        if (!narrowed.empty()) list = std::move(narrowed);
    }
    const CardList& drawer = RecordedHand(isForPlayer);
    if (drawer.empty()) return RandomElement(list);

    if (isForPlayer && !targetWinnerIsPlayer) {
        if (currentAIHand.empty()) return RandomElement(list);
        // The bar is the computer's current score: with the computer at 18, the player must still
        // hold 19 or more after discarding for a card to qualify.
        const int aiDeadwood = Planner::ShapeOf(currentAIHand).score;
        const bool eleven = drawer.size() + 1 == 11;
        const Planner::ShapeProbe probe(drawer);
        CardList candidates;
        for (const CardData& c : list) {
            const Planner::HandShape a = probe.With(c);
            if (a.BigGin()) continue;
            // With the drawn card as the eleventh the player could end the round, so gin and
            // anything that leaves 10 or less, the knock range, is left out.
            if (eleven && (a.Gin() || a.AfterDiscard() <= 10)) continue;
            if (a.AfterDiscard() > aiDeadwood) candidates.push_back(c);
        }
        if (!candidates.empty()) return RandomElement(candidates);
        return RandomElement(list);
    }

    const CardList& opponent = RecordedHand(!isForPlayer);
    const int winType = TargetWinTypeForPickers();
    // The win filters need a configured round and a known win type. The target type is tested on
    // the drawer's hand, whichever seat that is; the types above it are tested for the player
    // alone.
    const bool checkWin = IsConfiguredRound() && winType >= 0;
    const bool checkOther = checkWin && isForPlayer;
    const bool compare = !opponent.empty();
    const int opponentDeadwood = compare ? Planner::ShapeOf(opponent).score : 0;
    const Planner::ShapeProbe probe(drawer);
    CardList first, second;
    for (const CardData& c : list) {
        if (checkWin && WouldCausePlayerWin(c, drawer, currentTurn, 0, winType)) continue;
        if (checkOther && WouldCauseOtherWinTypes(c, drawer, winType)) continue;
        // This pool takes whatever passes the win filters, before the stricter tests run. If the
        // push came after them, both pools would hold the same cards and the middle fallback would
        // be lost.
        second.push_back(c);
        if (CanCardFormGroup(c, drawer)) continue;
        if (compare) {
            const Planner::HandShape a = probe.With(c);
            if (a.BigGin() || a.AfterDiscard() <= opponentDeadwood) continue;
        }
        first.push_back(c);
    }
    if (!first.empty()) return RandomElement(first);
    if (!second.empty()) return RandomElement(second);
    return RandomElement(list);
}

std::optional<CardData> GameInterferenceManager::GetBeneficialCard(const CardList& availableCards, bool isForPlayer,
                                                                   float progressRatio) {
    const CardList& hand = RecordedHand(isForPlayer);
    if (hand.empty() || progressRatio < 0.5f) return std::nullopt;
    return GetBestDeadwoodReductionCard(availableCards, hand, isForPlayer);
}

// Gives no value when a hand is unknown or no card keeps the computer strictly lower. With the
// player at 24, a card leaving the computer 23 after its discard qualifies and one leaving 24 does
// not.
std::optional<CardData> GameInterferenceManager::GetCardToKeepAIDeadwoodBelowPlayer(const CardList& availableCards) {
    if (currentPlayerHand.empty() || currentAIHand.empty()) return std::nullopt;
    const int playerDeadwood = Planner::ShapeOf(currentPlayerHand).score;
    const bool eleven = currentAIHand.size() + 1 == 11;
    const Planner::ShapeProbe probe(currentAIHand);
    std::vector<std::pair<CardData, int>> candidates;
    for (const CardData& c : availableCards) {
        const Planner::HandShape a = probe.With(c);
        if (a.BigGin()) continue;
        if (a.Gin() && eleven) continue;
        if (a.AfterDiscard() < playerDeadwood) candidates.emplace_back(c, a.score);
    }
    if (candidates.empty()) return std::nullopt;
    CardList pool;
    // Turn 0 also divides evenly by 3, so it is tested separately to stay in the random branch.
    // Turns 1, 2, 4 and 5 draw from all candidates, turns 3 and 6 from the lowest.
    if (currentTurn <= 0 || currentTurn % 3 != 0) {
        for (const auto& [c, score] : candidates) pool.push_back(c);
    } else {
        // Every third turn the computer gets the card that leaves it lowest.
        int lowest = candidates.front().second;
        // This compares scores with the drawn card still in hand, whereas the filter above
        // compared the deadwood after a discard.
        for (const auto& [c, score] : candidates) lowest = std::min(lowest, score);
        for (const auto& [c, score] : candidates)
            if (score == lowest) pool.push_back(c);
    }
    return RandomElement(pool);
}

std::optional<CardData> GameInterferenceManager::GetBestDeadwoodReductionCard(const CardList& availableCards,
                                                                              const CardList& currentHand,
                                                                              bool isForPlayer) {
    const int d = Planner::ShapeOf(currentHand).score;
    CardList list = availableCards;
    if (IsConfiguredRound()) {
        // The cards planned for the other seat stay with it while anything else is left.
        const std::optional<FeedingPlan>& opponent = isForPlayer ? aiFeedingPlan : playerFeedingPlan;
        if (opponent) {
            CardList narrowed;
            for (const CardData& c : availableCards)
                if (!Contains(opponent->requiredCards, c)) narrowed.push_back(c);
            if (!narrowed.empty()) list = std::move(narrowed);
        }
    }
    const Planner::ShapeProbe probe(currentHand);
    std::optional<CardData> best;
    int bestGain = 0;
    for (const CardData& c : list) {
        // The new card's own points are part of the second score. From 30, a third 8 that melds
        // two loose 8s gives 14, a gain of 16; a loose king gives 40, a gain of -10.
        const int gain = d - probe.With(c).score;
        // Strictly greater, starting from 0: equal gains keep the earlier card, and if nothing
        // lowers the score the pick below is random.
        if (gain > bestGain) {
            bestGain = gain;
            best = c;
        }
    }
    if (best) return best;
    return RandomElement(list);
}

// The limit is the round configuration's maxTurnsToWin when positive, otherwise
// maxTurnsForInterference. With a limit of 8, a winning card is reported through turn 7; from turn
// 8 the answer is false and the card may be dealt.
bool GameInterferenceManager::WouldCausePlayerWin(const CardData& card, const CardList& playerHand, int turn,
                                                  int /*maxTurns*/, int targetWinType) const {
    const int limit = currentRoundConfig && currentRoundConfig->maxTurnsToWin > 0 ? currentRoundConfig->maxTurnsToWin
                                                                                 : maxTurnsForInterference;
    if (turn >= limit) return false;
    if (playerHand.size() + 1 != 11) return false;
    const Planner::HandShape a = Planner::ShapeWith(playerHand, card);
    switch (targetWinType) {
        case static_cast<int>(WinType::BigGin): return a.BigGin();
        case static_cast<int>(WinType::Gin): return a.Gin();
        case static_cast<int>(WinType::Knock): return a.KnockReady();
        default: return false;
    }
}

// Looks above the target: big gin when gin is wanted, gin when a knock is wanted, nothing when big
// gin is wanted. It has no turn limit, so it keeps filtering after WouldCausePlayerWin has
// stopped.
bool GameInterferenceManager::WouldCauseOtherWinTypes(const CardData& card, const CardList& playerHand,
                                                      int targetWinType) {
    const Planner::HandShape a = Planner::ShapeWith(playerHand, card);
    if (targetWinType == static_cast<int>(WinType::Gin)) return a.BigGin();
    if (targetWinType == static_cast<int>(WinType::Knock)) return a.Gin();
    return false;
}

// Deliberately wide, since one suit neighbour is enough even if no meld is completed. Holding the
// 5 of hearts, the 3, 4, 6 and 7 of hearts count and the 8 does not. Ranks 13 and 1 are 12 apart
// and do not connect.
bool GameInterferenceManager::CanCardFormGroup(const CardData& card, const CardList& hand) {
    if (CountOfValue(hand, card.value) >= 2) return true;
    return std::any_of(hand.begin(), hand.end(), [&](const CardData& c) {
        const int gap = std::abs(static_cast<int>(c.value) - static_cast<int>(card.value));
        return c.color == card.color && (gap == 1 || gap == 2);
    });
}

// ---- hand structure --------------------------------------------------------------------------------

GameInterferenceManager::HandStructure GameInterferenceManager::AnalyzeHandStructure(const CardList& hand) {
    // The split is greedy: sets are taken first and runs are sought in what remains, so it can
    // differ from the split behind the deadwood score.
    HandStructure s;
    CardList rest = hand;
    auto removeAll = [&](const CardList& cards) {
        for (const CardData& c : cards) {
            auto it = std::find(rest.begin(), rest.end(), c);
            if (it != rest.end()) rest.erase(it);
        }
    };
    // Sets: the first three cards of every rank held three or more times.
    for (CardList group : GroupBy(hand, [](const CardData& c) { return c.value; })) {
        if (group.size() < 3) continue;
        // A fourth card of the rank is not removed with the set; it stays in rest and can still
        // join a run or a suit pair.
        group.resize(3);
        s.CompletedSets.push_back(group);
        removeAll(group);
    }
    // Runs: the longest chains of rising ranks within each suit.
    for (CardList group : GroupBy(rest, [](const CardData& c) { return c.color; })) {
        std::stable_sort(group.begin(), group.end(), [](const CardData& a, const CardData& b) { return a.value < b.value; });
        std::size_t i = 0;
        while (i < group.size()) {
            // Extends j to the end of the chain starting at i. For 4, 5, 6, 9, 10 the first chain
            // has length 3 and becomes a run; 9, 10 is too short and stays in rest.
            std::size_t j = i + 1;
            while (j < group.size() && static_cast<int>(group[j].value) == static_cast<int>(group[j - 1].value) + 1) ++j;
            if (j - i >= 3) {
                const CardList run(group.begin() + static_cast<std::ptrdiff_t>(i), group.begin() + static_cast<std::ptrdiff_t>(j));
                s.CompletedRuns.push_back(run);
                removeAll(run);
            }
            i = j;
        }
    }
    auto inAny = [](const std::vector<CardList>& pairs, const CardData& c) {
        return std::any_of(pairs.begin(), pairs.end(), [&](const CardList& p) { return Contains(p, c); });
    };
    for (const CardData& c : rest) {
        if (!inAny(s.Pairs, c)) {
            auto other = std::find_if(rest.begin(), rest.end(), [&](const CardData& d) { return d.value == c.value && !(d == c); });
            if (other != rest.end()) s.Pairs.push_back({c, *other});
        }
        for (const CardData& d : rest) {
            if (d == c || d.color != c.color) continue;
            if (std::abs(static_cast<int>(d.value) - static_cast<int>(c.value)) > 2) continue;
            // The double loop meets the same two cards from both sides, so the second meeting is
            // dropped. One card may still sit in several suit pairs: 5, 6 and 8 give 5-6 and 6-8.
            const bool known = std::any_of(s.SameSuitPairs.begin(), s.SameSuitPairs.end(),
                                           [&](const CardList& p) { return Contains(p, c) && Contains(p, d); });
            if (!known) s.SameSuitPairs.push_back({c, d});
        }
        if (!inAny(s.Pairs, c) && !inAny(s.SameSuitPairs, c) && !Contains(s.Singles, c)) s.Singles.push_back(c);
    }
    return s;
}

// Sorts cards by the score before any discard: 0 goes to gin, 1 to 10 to knock. The deadwood
// search runs when both pools stay empty.
std::optional<CardData> GameInterferenceManager::GetCardForFinalPush(const CardList& availableCards,
                                                                     const CardList& currentHand,
                                                                     const HandStructure& /*structure*/,
                                                                     bool isForPlayer) {
    const Planner::ShapeProbe probe(currentHand);
    CardList gin, knock;
    for (const CardData& c : availableCards) {
        const int score = probe.With(c).score;
        if (score == 0) gin.push_back(c);
        else if (score <= 10) knock.push_back(c);
    }
    if (!gin.empty()) {
        // The float is drawn just when both pools hold cards; swapping the two tests would consume
        // an extra engine random number and shift later draws.
        if (knock.empty() || engine::Random::Range(0.0f, 1.0f) < 0.5f) return RandomElement(gin);
        return RandomElement(knock);
    }
    if (!knock.empty()) return RandomElement(knock);
    return GetBestDeadwoodReductionCard(availableCards, currentHand, isForPlayer);
}

std::optional<CardData> GameInterferenceManager::GetCardToReduceSingles(const CardList& availableCards,
                                                                        const CardList& currentHand,
                                                                        const HandStructure& structure,
                                                                        bool isForPlayer) {
    for (const CardList& pair : structure.Pairs)
        for (const CardData& c : availableCards)
            if (c.value == pair.front().value) return c;
    for (const CardList& pair : structure.SameSuitPairs) {
        const int low = std::min(static_cast<int>(pair[0].value), static_cast<int>(pair[1].value));
        const int high = std::max(static_cast<int>(pair[0].value), static_cast<int>(pair[1].value));
        for (const CardData& c : availableCards) {
            const int v = static_cast<int>(c.value);
            // Takes the rank just below, just above or between the pair. For 5 and 6 that is 4 or
            // 7; for 5 and 7 it is 4, 6 or 8, of which the 6 completes the run.
            if (c.color == pair.front().color && (v == low - 1 || v == high + 1 || (v > low && v < high))) return c;
        }
    }
    if (structure.Singles.empty()) return GetBestDeadwoodReductionCard(availableCards, currentHand, isForPlayer);
    CardList collected;
    // A card is entered once for each single it suits, which raises its chance in the draw. With
    // the 4 and 8 of hearts as singles, the 6 of hearts is within two of both and is entered
    // twice.
    for (const CardData& single : structure.Singles) {
        auto same = std::find_if(availableCards.begin(), availableCards.end(),
                                 [&](const CardData& c) { return c.value == single.value; });
        if (same != availableCards.end()) collected.push_back(*same);
        for (const CardData& c : availableCards)
            if (c.color == single.color && std::abs(static_cast<int>(c.value) - static_cast<int>(single.value)) < 3)
                collected.push_back(c);
    }
    if (!collected.empty()) return RandomElement(collected);
    return GetBestDeadwoodReductionCard(availableCards, currentHand, isForPlayer);
}

int GameInterferenceManager::CalculateDeadwoodScoreWithDiscard(const CardData& discardPileCard) const {
    return Planner::ShapeWith(currentAIHand, discardPileCard).AfterDiscard();
}

// A null card gives 0, the same number as a hand without deadwood, so callers that must tell them
// apart test for null first.
int GameInterferenceManager::CalculateDeadwoodScoreWithDiscard(const Card* discardPileCard) const {
    const std::optional<CardData> card = ConvertCardToCardData(discardPileCard);
    return card ? CalculateDeadwoodScoreWithDiscard(*card) : 0;
}

std::optional<CardData> GameInterferenceManager::ConvertCardToCardData(const Card* card) {
    if (card == nullptr) return std::nullopt;
    return card->ToCardData();
}

int GameInterferenceManager::CalculateDeadwoodScoreWithCard(const CardList& testHand) {
    return Planner::ShapeOf(testHand).score;
}

// Negated so that the larger result is the better card: scores of 12 and 30 become -12 and -30.
int GameInterferenceManager::CalculateCardBenefitScore(const CardData& card, const CardList& hand) {
    return -Planner::ShapeWith(hand, card).score;
}

int GameInterferenceManager::GetCardDeadwoodValue(const CardData& card) {
    return std::min(static_cast<int>(card.value), 10);
}

}  // namespace gin
