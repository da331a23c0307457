// Stock-draw steering: the card a draw from the stock yields in a steered round (other than the
// narrow-win and close-call rounds), the feeding of planned cards that brings a target hand to its
// win type on time, and the configured up-card. None always means the stock's top card.
#include "game/steering/GameInterferenceManager.h"
#include "game/steering/SteeringEval.h"

namespace gin {

using namespace steering_eval;

std::optional<CardData> GameInterferenceManager::GetFirstDiscardCard() const {
    if (!currentRoundConfig || currentRoundConfig->firstDiscardCard.empty()) return std::nullopt;
    return GameInterferenceConfigManager::ParseCard(currentRoundConfig->firstDiscardCard);
}

void GameInterferenceManager::EnablePlayerGinFeeding(int maxTurns) { EnablePlayerFeeding(false, maxTurns); }
void GameInterferenceManager::EnablePlayerBigGinFeeding(int maxTurns) { EnablePlayerFeeding(true, maxTurns); }

// Raises the request flag for one kind of win, lowers the other and drops both old plans. No plan
// is built here, and GetRecommendedCard passes over a kind whose plan is still empty.
void GameInterferenceManager::EnablePlayerFeeding(bool bigGin, int maxTurns) {
    m_PlayerGinFeedingPlan.reset();
    m_PlayerBigGinFeedingPlan.reset();
    m_NeedGenerateGinPlan = !bigGin;
    m_NeedGenerateBigGinPlan = bigGin;
    m_GinFeedingMaxTurns = maxTurns;
}

// Decides in order: a player feeding plan that is still running, then steering for unconfigured
// rounds, then the plan of a configured round. The seat meant to win is helped or left to the top
// card, while the other seat is given harmful cards.
std::optional<CardData> GameInterferenceManager::GetRecommendedCard(const CardList& availableCards, bool isForPlayer) {
    if (currentGameType == InterferenceType::None) return std::nullopt;

    if (isForPlayer) {
        for (auto [need, plan] : {std::pair{m_NeedGenerateGinPlan, &m_PlayerGinFeedingPlan},
                                  std::pair{m_NeedGenerateBigGinPlan, &m_PlayerBigGinFeedingPlan}}) {
            // The first kind with a raised flag and an unfinished plan settles the draw. If its
            // planned card has to wait, the player gets a harmful card instead, and the rules
            // further down are not consulted.
            if (!need || !*plan || (*plan)->IsCompleted()) continue;
            if (std::optional<CardData> c = TryFeedPlannedCardWithStrictTiming(availableCards, *plan, true,
                                                                               (*plan)->maxTurns - currentTurn))
                return c;
            return GetHarmfulCard(availableCards, true);
        }
    }

    if (!IsConfiguredRound()) {
        if (currentGameType != InterferenceType::Interference) return std::nullopt;
        if (isForPlayer && targetWinnerIsPlayer) {
            // When the player is the intended winner of a daily first game, the good opening hand
            // is the only help: draws come from the top of the stock.
            if (currentInterferenceSource == InterferenceSourceType::DailyFirstGame) return std::nullopt;
            if (!m_AlgorithmController || !m_AlgorithmController->ShouldFeedGoodCardToPlayer()) return std::nullopt;
            return GetBeneficialCard(availableCards, true, 0.8f);
        }
        if (!isForPlayer && !targetWinnerIsPlayer) return AIGinFeeding(availableCards);
        return GetHarmfulCard(availableCards, isForPlayer);
    }

    const int limit = currentRoundConfig && currentRoundConfig->maxTurnsToWin > 0 ? currentRoundConfig->maxTurnsToWin
                                                                                 : maxTurnsForInterference;
    // The player's first third of the round draws the top card, so a lesson does not look rigged.
    if (isForPlayer && targetWinnerIsPlayer && currentTurn < limit / 3) return std::nullopt;
    std::optional<FeedingPlan>& plan = PlanOf(isForPlayer);
    if (plan && !plan->IsCompleted()) {
        // Once the cards still needed equal or exceed the turns left, one has to be fed on every
        // turn. With 3 cards and 3 turns left feeding is urgent; with 3 cards and 6 turns left it
        // is spread out.
        const int remaining = plan->maxTurns - currentTurn;
        const int required = static_cast<int>(plan->requiredCards.size());
        std::optional<CardData> c = required >= remaining
                                        ? TryFeedPlannedCard(availableCards, plan, isForPlayer, remaining)
                                        : TryInterleavedFeeding(availableCards, plan, isForPlayer);
        if (c) return c;
    }
    return GetHarmfulCard(FilterOpponentBlockedCards(availableCards, isForPlayer), isForPlayer);
}

// Tries the controller's current plan, then a plan rebuilt from the present hands, then a general
// choice. If the controller does not call for gin feeding, the draw only works on the computer's
// deadwood.
std::optional<CardData> GameInterferenceManager::AIGinFeeding(const CardList& availableCards) {
    auto keepBelowOrBest = [&] {
        if (std::optional<CardData> c = GetCardToKeepAIDeadwoodBelowPlayer(availableCards)) return c;
        return GetBestDeadwoodReductionCard(availableCards, currentAIHand, false);
    };
    InterferenceAlgorithmController* controller = m_AlgorithmController.get();
    if (!controller || !controller->ShouldFeedGinCard()) return keepBelowOrBest();

    const int k = controller->GetAICanKnockTurnCount();
    // While the computer has only just become able to knock, a card that leaves it gin-ready is held
    // back: a gin at once would end the round before it looks earned.
    const bool early = k >= 1 && k <= 4;
    // Applies only to a hand of ten, which becomes eleven with the draw. At most one unmelded card
    // then means that discarding it leaves gin.
    auto ginMaking = [&](const CardData& c) {
        if (currentAIHand.empty() || currentAIHand.size() + 1 != 11) return false;
        return TutorialFeedingPlanner::ShapeWith(currentAIHand, c).unmelded <= 1;
    };
    auto usable = [&](const std::optional<CardData>& c) {
        return c && Contains(availableCards, *c) && !(early && ginMaking(*c));
    };

    std::optional<CardData> c = controller->GetNextGinCardFromPlan();
    if (usable(c)) return c;
    if (!currentAIHand.empty()) {
        // The controller's hands must be refreshed before it plans, or the new plan would be built
        // from the hands it held before.
        controller->UpdateHands(currentPlayerHand, currentAIHand);
        controller->GenerateAIGinFeedingPlan(availableCards, 5);
        const std::optional<CardData> again = controller->GetNextGinCardFromPlan();
        if (usable(again)) return again;
    }
    if (!early) return GetBeneficialCard(availableCards, false, 0.95f);
    return keepBelowOrBest();
}

// Feeds the next planned card, or returns none and leaves the plan as it was. Taking the card
// removes it from the plan, so each refusal after that point must put it back at the front to keep
// the order. The caller answers a refusal with a harmful card.
std::optional<CardData> GameInterferenceManager::TryFeedPlannedCardWithStrictTiming(const CardList& availableCards,
                                                                                    std::optional<FeedingPlan>& plan,
                                                                                    bool isForPlayer, int remainingTurns) {
    if (!plan || plan->requiredCards.empty() || RecordedHand(isForPlayer).empty()) return std::nullopt;
    const CardData card = *plan->GetNextCard();
    auto putBack = [&] { plan->requiredCards.insert(plan->requiredCards.begin(), card); };
    if (!Contains(availableCards, card)) {
        putBack();
        return std::nullopt;
    }
    // Until the last turn the completing card waits, so the win lands on the planned turn.
    if (remainingTurns >= 2 &&
        WouldCausePlayerWin(card, RecordedHand(isForPlayer), currentTurn, 0, plan->targetWinType)) {
        putBack();
        return std::nullopt;
    }
    IncrementPlannedCardCount(isForPlayer);
    return card;
}

// The urgent path: the planned card is fed if it is in the stock and does not complete the win. A
// card that is missing, or that would let the player win now, goes back into the plan, and a new
// plan is made from the present hand.
std::optional<CardData> GameInterferenceManager::TryFeedPlannedCard(const CardList& availableCards,
                                                                    std::optional<FeedingPlan>& plan, bool isForPlayer,
                                                                    int remainingTurns) {
    if (!plan || plan->requiredCards.empty()) return std::nullopt;
    const CardData card = *plan->GetNextCard();
    const bool inStock = Contains(availableCards, card);
    if (inStock && !WouldCausePlayerWin(card, RecordedHand(isForPlayer), currentTurn, 0, plan->targetWinType)) {
        IncrementPlannedCardCount(isForPlayer);
        return card;
    }
    if (inStock && !isForPlayer) {
        // The computer would win early: its plan is given up.
        plan->requiredCards.clear();
        return std::nullopt;
    }
    plan->requiredCards.insert(plan->requiredCards.begin(), card);
    // Regeneration writes into the seat's plan slot, which may be the very object that plan refers
    // to, so it is given a copy.
    const FeedingPlan old = *plan;
    return RegenerateFeedingPlan(availableCards, old, isForPlayer, remainingTurns);
}

std::optional<CardData> GameInterferenceManager::RegenerateFeedingPlan(const CardList& availableCards,
                                                                       const FeedingPlan& plan, bool isForPlayer,
                                                                       int remainingTurns) {
    const CardList& hand = RecordedHand(isForPlayer);
    if (hand.empty()) return std::nullopt;
    const int winType = plan.targetWinType;
    // With no turns left the planner gets 999 as its limit, and the early-win check in the loop
    // below is skipped as well.
    FeedingPlan fresh = TutorialFeedingPlanner::AnalyzeAndCreatePlan(&availableCards, hand, winType,
                                                                     remainingTurns > 0 ? remainingTurns : 999);
    // An empty result leaves the seat's existing plan in place.
    if (fresh.requiredCards.empty()) return std::nullopt;
    std::optional<FeedingPlan>& slot = PlanOf(isForPlayer);
    slot = std::move(fresh);
    // Takes the first card that can be fed now and removes only that one. Cards passed over stay
    // in the new plan for later turns.
    for (auto it = slot->requiredCards.begin(); it != slot->requiredCards.end(); ++it) {
        if (!Contains(availableCards, *it)) continue;
        if (remainingTurns > 0 && WouldCausePlayerWin(*it, hand, currentTurn, 0, winType)) continue;
        const CardData card = *it;
        slot->requiredCards.erase(it);
        IncrementPlannedCardCount(isForPlayer);
        return card;
    }
    return std::nullopt;
}

std::optional<CardData> GameInterferenceManager::TryInterleavedFeeding(const CardList& availableCards,
                                                                       std::optional<FeedingPlan>& plan,
                                                                       bool isForPlayer) {
    if (plan && plan->maxTurns > 0 && !plan->requiredCards.empty()) {
        // The number of cards that should have been fed by this turn at an even pace. For 4 cards
        // over 12 turns, turn 6 expects 2.0: with 1 fed so far a card is due, with 2 it is not,
        // and the draw falls through to a harmful card.
        const double expected =
            static_cast<double>(plan->originalCardCount) * currentTurn / static_cast<double>(plan->maxTurns);
        if (expected > GetPlannedCardCount(isForPlayer)) {
            const CardData card = *plan->GetNextCard();
            if (Contains(availableCards, card)) {
                if (!WouldCausePlayerWin(card, RecordedHand(isForPlayer), currentTurn, 0, plan->targetWinType)) {
                    IncrementPlannedCardCount(isForPlayer);
                    return card;
                }
                // The card that would win goes to the back of the plan, so the other planned cards
                // come up first.
                plan->requiredCards.push_back(card);
            }
            // A planned card that has left the stock is dropped from the plan.
        }
    }
    return GetHarmfulCard(FilterOpponentBlockedCards(availableCards, isForPlayer), isForPlayer);
}

// Keeps cards that the opponent's plan lists as blocked out of this seat's draw. If that would
// leave nothing, the whole list is returned, so the harmful-card choice still has cards to pick
// from.
GameInterferenceManager::CardList GameInterferenceManager::FilterOpponentBlockedCards(const CardList& availableCards,
                                                                                      bool isForPlayer) const {
    const std::optional<FeedingPlan>& opponent = isForPlayer ? aiFeedingPlan : playerFeedingPlan;
    if (!opponent || opponent->blockedCards.empty()) return availableCards;
    CardList filtered;
    for (const CardData& c : availableCards)
        if (!Contains(opponent->blockedCards, c)) filtered.push_back(c);
    return filtered.empty() ? availableCards : filtered;
}

// Unlike the blocked-card filter, this may return an empty list when every available card is
// planned, so callers must allow for that.
GameInterferenceManager::CardList GameInterferenceManager::FilterOutPlannedCardsForFirstTurn(
    const CardList& availableCards, const FeedingPlan* plan) {
    if (!plan || plan->requiredCards.empty()) return availableCards;
    CardList filtered;
    for (const CardData& c : availableCards)
        if (!Contains(plan->requiredCards, c)) filtered.push_back(c);
    return filtered;
}

// TryInterleavedFeeding compares this count with the even pace, so each path that hands out a
// planned card has to raise it. A missed count would make the plan look behind and feed too early.
void GameInterferenceManager::IncrementPlannedCardCount(bool isForPlayer) {
    ++(isForPlayer ? playerPlannedCardsFedCount : aiPlannedCardsFedCount);
}

}  // namespace gin
