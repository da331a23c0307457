// Close-call and narrow-win rounds: neither side may win early, the side behind gets help and the
// side ahead gets cards that do not help it. Also the computer's test whether the stock still
// holds the card that completes its configured win.
#include "game/match/Randomizer.h"
#include "game/steering/GameInterferenceManager.h"
#include "game/steering/SteeringEval.h"

namespace gin {

using namespace steering_eval;
using Planner = TutorialFeedingPlanner;

// Keeps close-call and narrow-win rounds tight by filtering out cards that would end the round too
// soon and then choosing between a helpful and an unhelpful card. The round's source selects the
// mode, and other sources get no card from here. Both modes share one path: measure both hands,
// filter for the drawer, settle early and lopsided positions, then follow a seeded three-turn
// rhythm. The helpful picker may find nothing, in which case control falls on to the unhelpful
// one, whose pools loosen until some card is found. Recorded hands and currentTurn must be
// current.
std::optional<CardData> GameInterferenceManager::GetRecommendedCardForCloseCall(const CardList& availableCards,
                                                                                bool isForPlayer) {
    if (currentInterferenceSource == InterferenceSourceType::NarrowWin)
        return GetRecommendedCardForCloseCallOrNarrowWin(availableCards, isForPlayer, true);
    if (currentInterferenceSource == InterferenceSourceType::CloseCall)
        return GetRecommendedCardForCloseCallOrNarrowWin(availableCards, isForPlayer, false);
    return std::nullopt;
}

// Makes hands of different sizes comparable: up to ten cards count as they are, while an
// eleven-card hand is measured after its discard. An empty hand and big gin both give 0.
int GameInterferenceManager::GetDeadwoodAfterDiscard(const CardList& hand) {
    if (hand.empty()) return 0;
    const Planner::HandShape a = Planner::ShapeOf(hand);
    if (a.BigGin()) return 0;
    return hand.size() <= 10 ? a.score : a.AfterDiscard();
}

std::optional<CardData> GameInterferenceManager::GetRecommendedCardForCloseCallOrNarrowWin(
    const CardList& availableCards, bool isForPlayer, bool isNarrowWin) {
    if (availableCards.empty()) return std::nullopt;
    const CardList& drawer = RecordedHand(isForPlayer);
    if (drawer.empty()) return std::nullopt;
    const int dP = GetDeadwoodAfterDiscard(currentPlayerHand);
    const int dA = GetDeadwoodAfterDiscard(currentAIHand);
    const bool early4 = currentTurn < 4;
    const bool early9 = currentTurn < 9;

    const CardList safe = FilterCardsForCloseCall(availableCards, drawer, isForPlayer, early9);
    if (safe.empty()) return GetHarmfulCardForCloseCallOrNarrowWin(availableCards, isForPlayer, isNarrowWin);
    // Through turn 3 a player already at 15 or less gets no help, in either mode. The filtered
    // list is not empty here, so this step always yields a card.
    if (isForPlayer && early4 && dP <= 15) return GetHarmfulCardForCloseCallOrNarrowWin(safe, true, isNarrowWin);

    if (isNarrowWin) {
        if (dA <= dP) {
            if (!isForPlayer) return GetHarmfulCardForCloseCallOrNarrowWin(safe, false, true);
            if (std::optional<CardData> c = GetSafeDeadwoodReductionCard(safe, currentPlayerHand, true, early9)) return c;
        }
        // The player is in knock range and well ahead, as at 8 against 14. The computer is helped
        // to catch up, and the player's draws are made unhelpful.
        if (dP <= 10 && dA - dP >= 6) {
            std::optional<CardData> c = isForPlayer ? GetHarmfulCardForCloseCallOrNarrowWin(safe, true, true)
                                                    : GetBestDeadwoodReductionCard(safe, currentAIHand, false);
            if (c) return c;
        }
    }

    // One turn in three (the same position for both sides within a cycle) lowers the drawer's
    // deadwood; the others hand out cards that do not help.
    const int t = currentTurn;
    // Shifts turns so that 1 to 3 form the first cycle and 4 to 6 the second; turn 0 shares
    // position 0 with turn 1. The seed depends on the cycle number alone, so repeated calls and
    // both seats see the same helpful position.
    const int e = t <= 1 ? 0 : t - 1;
    const int r = SeededRandom(1000 + e / 3).Next(0, 3);
    if (e % 3 == r)
        if (std::optional<CardData> c = GetSafeDeadwoodReductionCard(safe, drawer, isForPlayer, early9)) return c;
    return GetHarmfulCardForCloseCallOrNarrowWin(safe, isForPlayer, isNarrowWin);
}

GameInterferenceManager::CardList GameInterferenceManager::FilterCardsForCloseCall(const CardList& availableCards,
                                                                                  const CardList& targetHand,
                                                                                  bool isForPlayer, bool isEarly10) const {
    // The shape of the hand with each card decides both tests at once.
    const Planner::ShapeProbe probe(targetHand);
    const bool eleven = targetHand.size() + 1 == 11;
    CardList out;
    for (const CardData& c : availableCards) {
        const Planner::HandShape a = probe.With(c);
        const bool gin = eleven && a.BigGin();
        const bool knock = eleven && (a.BigGin() || a.KnockReady());
        bool drop;
        // The player's limits end with the early phase, after which nothing is dropped for that
        // seat. The computer is refused big gin at any turn and a knock during the early phase.
        if (isForPlayer) drop = isEarly10 && (gin || knock);
        else drop = gin || (isEarly10 && knock);
        if (!drop) out.push_back(c);
    }
    return out;
}

// Tests for big gin, and just for a hand of ten, where the card is the eleventh.
bool GameInterferenceManager::WouldAllowGin(const CardList& hand, const CardData& card) {
    return hand.size() + 1 == 11 && Planner::ShapeWith(hand, card).BigGin();
}

bool GameInterferenceManager::WouldAllowKnock(const CardList& hand, const CardData& card) {
    if (hand.size() + 1 != 11) return false;
    const Planner::HandShape a = Planner::ShapeWith(hand, card);
    return a.BigGin() || a.KnockReady();
}

std::optional<CardData> GameInterferenceManager::GetHarmfulCardForCloseCallOrNarrowWin(const CardList& availableCards,
                                                                                       bool isForPlayer,
                                                                                       bool isNarrowWin) {
    if (availableCards.empty()) return std::nullopt;
    const CardList& drawer = RecordedHand(isForPlayer);
    if (drawer.empty()) return RandomElement(availableCards);
    const CardList& other = RecordedHand(!isForPlayer);
    const bool compare = isNarrowWin && !other.empty();
    const int otherAfterDiscard = compare ? Planner::ShapeOf(other).AfterDiscard() : 0;

    // No win for the drawer now: not zero or one unmelded card, nor a knock.
    const bool eleven = drawer.size() + 1 == 11;
    // One unmelded card among eleven could simply be discarded, leaving nothing loose, so at least
    // two must remain. Hands of another size pass because they cannot finish on this draw.
    auto noWin = [&](const Planner::HandShape& a) { return !eleven || (a.unmelded >= 2 && a.AfterDiscard() > 10); };
    const Planner::ShapeProbe probe(drawer);
    CardList first, second;
    for (const CardData& c : availableCards) {
        const Planner::HandShape a = probe.With(c);
        const bool passesWin = noWin(a);
        // Filled before the tests on helpfulness and order, so it remains a fallback that still
        // blocks a win when no card meets every wish.
        if (passesWin) second.push_back(c);
        if (CountOfValue(drawer, c.value) > 1 || CompletesSuitRun(drawer, c)) continue;
        if (compare) {
            if (a.BigGin()) continue;
            const int dT = a.AfterDiscard();
            // Narrow-win rounds keep the player strictly below the computer: a player's card must
            // leave less than the computer has, a computer's card more than the player has.
            if (isForPlayer ? !(dT < otherAfterDiscard) : !(dT > otherAfterDiscard)) continue;
        }
        if (passesWin) first.push_back(c);
    }
    if (!first.empty()) return RandomElement(first);
    if (!second.empty()) return RandomElement(second);
    return RandomElement(availableCards);
}

std::optional<CardData> GameInterferenceManager::GetSafeDeadwoodReductionCard(const CardList& availableCards,
                                                                              const CardList& currentHand,
                                                                              bool /*isForPlayer*/, bool isEarly10) {
    struct Candidate {
        CardData card;
        int reduction = 0, after = 0;
    };
    const int d = Planner::ShapeOf(currentHand).score;
    const bool eleven = currentHand.size() + 1 == 11;
    const Planner::ShapeProbe probe(currentHand);
    std::vector<Candidate> candidates;
    for (const CardData& c : availableCards) {
        const Planner::HandShape a = probe.With(c);
        const int after = a.AfterDiscard();
        const int reduction = d - after;
        if (reduction < 1) continue;
        // Through turn 3 help stays slight: no card that completes a group or brings the hand to
        // 15 or less. Swapping a loose king for a 2 still passes, as 60 becoming 52 does.
        if (currentTurn <= 3 &&
            (after <= 15 || CountOfValue(currentHand, c.value) >= 2 || CompletesSuitRun(currentHand, c)))
            continue;
        if (isEarly10 && eleven && (a.unmelded <= 1 || after <= 10)) continue;
        candidates.push_back({c, reduction, after});
    }
    if (candidates.empty()) return std::nullopt;
    auto firstLargest = [](const std::vector<Candidate>& list) -> std::optional<CardData> {
        const Candidate* best = nullptr;
        for (const Candidate& c : list)
            if (!best || c.reduction > best->reduction) best = &c;
        if (!best) return std::nullopt;
        return best->card;
    };
    if (currentTurn >= 4 && isEarly10) {
        std::vector<Candidate> middle;
        for (const Candidate& c : candidates)
            if (c.after >= 11 && c.after <= 15) middle.push_back(c);
        // All reductions start from the same score, so the largest one means the lowest result: of
        // 11, 13 and 15 the card leading to 11 is taken. Equal results keep the earlier card.
        if (!middle.empty()) return firstLargest(middle);
        if (d > 15) return firstLargest(candidates);
    }
    CardList small;
    for (const Candidate& c : candidates)
        if (c.reduction <= 10) small.push_back(c.card);
    // Outside the cases above, gains of up to 10 are preferred and drawn at random; if all are
    // bigger, the smallest is used, so no single draw moves the hand more than needed.
    if (!small.empty()) return RandomElement(small);
    const Candidate* least = &candidates.front();
    for (const Candidate& c : candidates)
        if (c.reduction < least->reduction) least = &c;
    return least->card;
}

// Applies to a computer-target round with ten recorded cards. It tries the cards available for
// planning until one completes the configured win type; without a win type no test matches and the
// answer is false.
bool GameInterferenceManager::IsAIOneCardAwayFromTarget() const {
    if (!IsConfiguredRound() || GetTargetWinner()) return false;
    if (currentAIHand.size() != 10) return false;
    int winType = -1;
    if (currentRoundConfig) winType = currentRoundConfig->winType;
    else if (m_WinStreakRhythmTargetWinType >= 0) winType = m_WinStreakRhythmTargetWinType;
    const Planner::ShapeProbe probe(currentAIHand);
    for (const CardData& c : GetAvailableCardsForPlanning()) {
        const Planner::HandShape a = probe.With(c);
        if (winType == static_cast<int>(WinType::Knock) && a.KnockReady()) return true;
        if (winType == static_cast<int>(WinType::Gin) && a.Gin()) return true;
        if (winType == static_cast<int>(WinType::BigGin) && a.BigGin()) return true;
    }
    return false;
}

}  // namespace gin
