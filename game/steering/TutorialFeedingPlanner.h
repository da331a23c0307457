#pragma once
// The tutorial feeding planner: which cards the stock should hand one hand, and in which order, so
// that the hand reaches a chosen way of winning (Knock, Gin or BigGin) within a budget of turns.
// Plans are made for the configured rounds, the win-streak rhythm's gin rounds and the computer's
// steered gin, and consumed one card at a time by the stock-draw steering.
//
// Every judgement of a hand runs on the planner's own quick meld search over plain card values,
// `AnalyzeHand`, which the computer opponent and the stock-draw steering share: simpler than the
// table's meld search (runs are maximal and the Ace is low only, and the better of two greedy
// readings wins). Every operation is static, keeps no state and works on copies of the lists it is
// given; only `FillExtensionCards` appends to the plan passed to it. A list argument given as a
// pointer may be null ("no list"), which some operations treat differently from an empty list.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "game/rules/CardData.h"

namespace gin {

class TutorialFeedingPlanner {
public:
    using CardList = std::vector<CardData>;
    using CardSet = std::unordered_set<CardData>;

    // The planned cards of one hand, in hand-out order (consumers take from the front).
    struct FeedingPlan {
        int targetWinType = 0;  // the WinType aimed at
        int maxTurns = 0;       // the budget the planner was given
        int originalCardCount = 0;
        CardList requiredCards;
        // A copy of `requiredCards` as made; the stock keeps these cards away from the other seat.
        CardList blockedCards;

        bool IsCompleted() const { return requiredCards.empty(); }
        // Removes and returns the front card; none when the plan is empty.
        std::optional<CardData> GetNextCard();
    };

    // Two cards that one more card turns into a meld.
    enum class HalfSequenceType { AdjacentPair = 0, GapPair = 1, Pair = 2 };
    struct HalfSequenceInfo {
        CardList cards;
        CardList requiredCards;  // the cards that would complete a meld with them
        HalfSequenceType type = HalfSequenceType::AdjacentPair;
        bool operator==(const HalfSequenceInfo&) const = default;
    };

    struct HandAnalysis {
        // The melds found, each in the order the search collected it.
        std::vector<CardList> sequences;
        // The cards in no meld, in the order of the analysed list.
        CardList deadwood;
        int deadwoodScore = 0;
    };

    // The better of the runs-first and the values-first readings; runs-first on equal deadwood.
    static HandAnalysis AnalyzeHand(const CardList& hand);
    // Ace to Nine their rank, Ten and the court cards 10.
    static int GetCardPoints(int value);

    static HandAnalysis FindSequencesByColorFirst(const CardList& hand);
    static HandAnalysis FindSequencesByValueFirst(const CardList& hand);
    // Appends every maximal run of three or more among the cards not yet used, and marks its cards.
    static void SearchForRunSequences(const CardList& hand, CardSet& usedCards, std::vector<CardList>& sequences);
    // Appends every set of three or four among the cards not yet used, and marks its cards.
    static void SearchForSetSequences(const CardList& hand, CardSet& usedCards, std::vector<CardList>& sequences);

    // ---- plans ---------------------------------------------------------------------------------
    // A new plan, never none: an 11-card hand is first brought to 10 (`NormalizeHandTo10Cards`); a
    // target other than Knock, Gin and BigGin gives a plan without cards.
    static FeedingPlan AnalyzeAndCreatePlan(const CardList* availableCards, const CardList& currentHand,
                                            int targetWinType, int maxTurns);
    // A copy of at most 10 cards: a longer hand loses its highest unmelded card (the first of
    // equals), or its last card when everything is melded.
    static CardList NormalizeHandTo10Cards(const CardList& hand);
    // The plan builders simulate no discard: the planned cards join a growing copy of the hand.
    static CardList PlanForBigGin(const CardList* availableCards, const CardList& currentHand,
                                  const HandAnalysis& analysis, int maxTurns);
    static CardList PlanForGin(const CardList* availableCards, const CardList& currentHand,
                               const HandAnalysis& analysis, int maxTurns);
    static CardList PlanForKnock(const CardList* availableCards, const CardList& currentHand,
                                 const HandAnalysis& analysis, int maxTurns);
    // Appends the cards that extend the hand's melds, then harmless helpful cards, up to `maxTurns`.
    static void FillExtensionCards(const CardList& currentHand, const HandAnalysis& analysis, CardList& plan,
                                   int maxTurns, const CardList* availableCards, int targetWinType);

    // The card that leaves the fewest unmelded cards (first of equal gains); else the best
    // half-sequence partner of the unmelded cards; none without either. A candidate whose hand
    // matches an exclusion code is skipped: 0 no unmelded card, 1 exactly one, 2 knock-ready. No
    // or an empty candidate list means the whole deck.
    static std::optional<CardData> FindBestCardToReduceDeadwood(const CardList& currentHand,
                                                                const CardList* availableCards,
                                                                const std::vector<int>* excludeTargets);
    // The same by points; no or an empty candidate list is an error (logged) and gives none.
    static std::optional<CardData> FindBestCardToReduceDeadwoodScore(const CardList& currentHand,
                                                                     const CardList* availableCards,
                                                                     bool excludeGinBigGin);
    // Some card of `deadwood` has the card's rank in another suit, or its suit 1 or 2 ranks away.
    static bool CanFormHalfSequence(const CardData& card, const CardList& deadwood);
    static int CountHalfSequenceMatches(const CardData& card, const CardList& deadwood);
    // The first suit missing from a set of three whose card is not excluded.
    static std::optional<CardData> FindMissingCardForSet(const CardList& sequence, const CardList& excludeCards);
    // Three or more cards of one suit in consecutive ranks.
    static bool IsSameSuitSequence(const CardList& sequence);
    // The card below the run, then the card above it, each when it exists and is not excluded.
    static CardList FindCardsToExtendRun(const CardList& sequence, const CardList& excludeCards);

    // ---- half sequences ------------------------------------------------------------------------
    // Adjacent and gap pairs of one suit in the order of the cards that make them, then the pairs
    // of one rank.
    static std::vector<HalfSequenceInfo> FindHalfSequencesFromDeadwood(const CardList& deadwood);
    static std::vector<HalfSequenceInfo> FindHalfSequences(const CardList& currentHand, const HandAnalysis& analysis);
    // The cards of the list no other card of it is related to (same rank, or same suit at most 2
    // ranks apart).
    static CardList FindIsolatedDeadwood(const CardList& deadwood);
    static std::optional<CardData> FindIsolatedCard(const CardList& currentHand, const CardList* availableCards);
    // The first available card with which the hand leaves nothing unmelded.
    static std::optional<CardData> FindCardThatCanCombineWithSequences(const CardList& currentHand,
                                                                       const HandAnalysis& analysis,
                                                                       const CardList* availableCards);
    // Feeds the cards that complete the half sequences, simulating one discard after the first;
    // none when no opening card is found.
    static std::optional<CardList> PlanForBigGinWithHalfSequenceOptimization(
        const CardList* availableCards, const CardList& currentHand, const HandAnalysis& analysis,
        const std::vector<HalfSequenceInfo>& halfSequences, const CardList& isolatedDeadwood, int maxTurns);
    // No half-sequence plan is made for Gin: always none, so the greedy plan applies.
    static std::optional<CardList> PlanForGinWithHalfSequenceOptimization(
        const CardList* availableCards, const CardList& currentHand, const HandAnalysis& analysis,
        const std::vector<HalfSequenceInfo>& halfSequences, const CardList& isolatedDeadwood, int maxTurns);

    // Further card queries.
    static CardList FindCardsToFormSequence(const CardData& card, const CardList& excludeCards);
    static CardData FindAnyCardToFormNewSequence(const CardList& currentHand);
    static int CountHelpedDeadwood(const CardData& card, const CardList& deadwood, const CardList& currentHand);
    // "Knock", "Gin", "BigGin"; "未知" for any other value.
    static const char* GetWinTypeName(int winType);

    // What most judgements need of an analysed list: how many cards stay unmelded, their points and
    // the highest of them. Identical to the figures of `AnalyzeHand`, computed without building lists.
    struct HandShape {
        int unmelded = 0, score = 0, highest = 0;
        bool BigGin() const { return unmelded == 0; }
        bool Gin() const { return unmelded == 1; }
        // Two or more unmelded cards whose points less the highest are at most 10.
        bool KnockReady() const { return unmelded >= 2 && score - highest <= 10; }
        int AfterDiscard() const { return unmelded == 0 ? 0 : score - highest; }
        bool operator==(const HandShape&) const = default;
    };
    static HandShape ShapeOf(const CardList& hand);
    // The shape of `hand` with `card` added.
    static HandShape ShapeWith(const CardList& hand, const CardData& card);
    // One hand asked for the shapes of many one-card-more hands (the hand must outlive it).
    class ShapeProbe {
    public:
        explicit ShapeProbe(const CardList& hand);
        HandShape With(const CardData& card) const;
        bool Holds(const CardData& card) const;

    private:
        const CardList& m_Hand;
        uint64_t m_Mask = 0;
        bool m_Masked = false;
    };

    // Hand shapes of an analysed list.
    static bool IsBigGinShape(const HandAnalysis& a) { return a.deadwood.empty(); }
    static bool IsGinShape(const HandAnalysis& a) { return a.deadwood.size() == 1; }
    // Two or more unmelded cards whose points less the highest of them are at most 10.
    static bool IsKnockReady(const HandAnalysis& a);
    // The points of the hand's unmelded cards less the highest of them (0 when none is unmelded).
    static int AfterDiscardDeadwood(const HandAnalysis& a);
};

}  // namespace gin
