// Close-call and narrow-win rounds: neither side may win early, the side behind gets help and the
// side ahead gets cards that do not help it. Also the computer's test whether the stock still
// holds the card that completes its configured win.
#include "game/match/Randomizer.h"
#include "game/steering/GameInterferenceManager.h"
#include "game/steering/SteeringEval.h"

namespace gin {

using namespace steering_eval;
using Planner = TutorialFeedingPlanner;

std::optional<CardData> GameInterferenceManager::GetRecommendedCardForCloseCall(const CardList& availableCards,
                                                                                bool isForPlayer) {
    if (currentInterferenceSource == InterferenceSourceType::NarrowWin)
        return GetRecommendedCardForCloseCallOrNarrowWin(availableCards, isForPlayer, true);
    if (currentInterferenceSource == InterferenceSourceType::CloseCall)
        return GetRecommendedCardForCloseCallOrNarrowWin(availableCards, isForPlayer, false);
    return std::nullopt;
}

int GameInterferenceManager::GetDeadwoodAfterDiscard(const CardList& hand) {
    if (hand.empty()) return 0;
    const Analysis a = Planner::AnalyzeHand(hand);
    if (a.deadwood.empty()) return 0;
    return hand.size() <= 10 ? a.deadwoodScore : Planner::AfterDiscardDeadwood(a);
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
    if (isForPlayer && early4 && dP <= 15) return GetHarmfulCardForCloseCallOrNarrowWin(safe, true, isNarrowWin);

    if (isNarrowWin) {
        if (dA <= dP) {
            if (!isForPlayer) return GetHarmfulCardForCloseCallOrNarrowWin(safe, false, true);
            if (std::optional<CardData> c = GetSafeDeadwoodReductionCard(safe, currentPlayerHand, true, early9)) return c;
        }
        if (dP <= 10 && dA - dP >= 6) {
            std::optional<CardData> c = isForPlayer ? GetHarmfulCardForCloseCallOrNarrowWin(safe, true, true)
                                                    : GetBestDeadwoodReductionCard(safe, currentAIHand, false);
            if (c) return c;
        }
    }

    // One turn in three (the same position for both sides within a cycle) lowers the drawer's
    // deadwood; the others hand out cards that do not help.
    const int t = currentTurn;
    const int e = t <= 1 ? 0 : t - 1;
    const int r = SeededRandom(1000 + e / 3).Next(0, 3);
    if (e % 3 == r)
        if (std::optional<CardData> c = GetSafeDeadwoodReductionCard(safe, drawer, isForPlayer, early9)) return c;
    return GetHarmfulCardForCloseCallOrNarrowWin(safe, isForPlayer, isNarrowWin);
}

GameInterferenceManager::CardList GameInterferenceManager::FilterCardsForCloseCall(const CardList& availableCards,
                                                                                  const CardList& targetHand,
                                                                                  bool isForPlayer, bool isEarly10) const {
    CardList out;
    for (const CardData& c : availableCards) {
        bool drop;
        if (isForPlayer) drop = isEarly10 && (WouldAllowGin(targetHand, c) || WouldAllowKnock(targetHand, c));
        else drop = WouldAllowGin(targetHand, c) || (isEarly10 && WouldAllowKnock(targetHand, c));
        if (!drop) out.push_back(c);
    }
    return out;
}

bool GameInterferenceManager::WouldAllowGin(const CardList& hand, const CardData& card) {
    const CardList with = With(hand, card);
    return with.size() == 11 && Planner::AnalyzeHand(with).deadwood.empty();
}

bool GameInterferenceManager::WouldAllowKnock(const CardList& hand, const CardData& card) {
    const CardList with = With(hand, card);
    if (with.size() != 11) return false;
    const Analysis a = Planner::AnalyzeHand(with);
    return a.deadwood.empty() || Planner::IsKnockReady(a);
}

std::optional<CardData> GameInterferenceManager::GetHarmfulCardForCloseCallOrNarrowWin(const CardList& availableCards,
                                                                                       bool isForPlayer,
                                                                                       bool isNarrowWin) {
    if (availableCards.empty()) return std::nullopt;
    const CardList& drawer = RecordedHand(isForPlayer);
    if (drawer.empty()) return RandomElement(availableCards);
    const CardList& other = RecordedHand(!isForPlayer);
    const bool compare = isNarrowWin && !other.empty();
    const int otherAfterDiscard = compare ? Planner::AfterDiscardDeadwood(Planner::AnalyzeHand(other)) : 0;

    // No win for the drawer now: not zero or one unmelded card, nor a knock.
    auto noWin = [&](const CardList& with, const Analysis& a) {
        if (with.size() != 11) return true;
        return a.deadwood.size() >= 2 && Planner::AfterDiscardDeadwood(a) > 10;
    };
    CardList first, second;
    for (const CardData& c : availableCards) {
        const CardList with = With(drawer, c);
        const Analysis a = Planner::AnalyzeHand(with);
        const bool passesWin = noWin(with, a);
        if (passesWin) second.push_back(c);
        if (CountOfValue(drawer, c.value) > 1 || CompletesSuitRun(drawer, c)) continue;
        if (compare) {
            if (a.deadwood.empty()) continue;
            const int dT = Planner::AfterDiscardDeadwood(a);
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
    const int d = Planner::AnalyzeHand(currentHand).deadwoodScore;
    std::vector<Candidate> candidates;
    for (const CardData& c : availableCards) {
        const CardList with = With(currentHand, c);
        const Analysis a = Planner::AnalyzeHand(with);
        const int after = Planner::AfterDiscardDeadwood(a);
        const int reduction = d - after;
        if (reduction < 1) continue;
        if (currentTurn <= 3 &&
            (after <= 15 || CountOfValue(currentHand, c.value) >= 2 || CompletesSuitRun(currentHand, c)))
            continue;
        if (isEarly10 && with.size() == 11 && (a.deadwood.size() <= 1 || after <= 10)) continue;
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
        if (!middle.empty()) return firstLargest(middle);
        if (d > 15) return firstLargest(candidates);
    }
    CardList small;
    for (const Candidate& c : candidates)
        if (c.reduction <= 10) small.push_back(c.card);
    if (!small.empty()) return RandomElement(small);
    const Candidate* least = &candidates.front();
    for (const Candidate& c : candidates)
        if (c.reduction < least->reduction) least = &c;
    return least->card;
}

bool GameInterferenceManager::IsAIOneCardAwayFromTarget() const {
    if (!IsConfiguredRound() || GetTargetWinner()) return false;
    if (currentAIHand.size() != 10) return false;
    int winType = -1;
    if (currentRoundConfig) winType = currentRoundConfig->winType;
    else if (m_WinStreakRhythmTargetWinType >= 0) winType = m_WinStreakRhythmTargetWinType;
    for (const CardData& c : GetAvailableCardsForPlanning()) {
        const Analysis a = AnalyzeWith(currentAIHand, c);
        if (winType == static_cast<int>(WinType::Knock) && Planner::IsKnockReady(a)) return true;
        if (winType == static_cast<int>(WinType::Gin) && a.deadwood.size() == 1) return true;
        if (winType == static_cast<int>(WinType::BigGin) && a.deadwood.empty()) return true;
    }
    return false;
}

}  // namespace gin
