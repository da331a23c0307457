#pragma once
// The meld rules and the meld search of one hand, over plain card values.
//
// Every function takes the hand's cards as a span in the hand's order (left to right) and speaks of
// cards by their position in that span; the span must hold each card object once (distinct uids)
// and at most kMaxRuleCards cards. Results are `Arrangement`s of positions, which the hand model
// (HandModel.h) turns into `CardsSequence`s and a new card order.
//
// Self-checks of the search (duplicate or foreign cards in a result) are written to the platform
// log for the human's hand; they never change a result except as described on each function.
#include <span>
#include <vector>

#include "game/cards/Arrangement.h"
#include "game/rules/CardData.h"
#include "game/cards/CardsSequence.h"

namespace gin {

// ---- Neighbour tests -------------------------------------------------------------------------

// Whether `card` may follow `prevCard` in a meld of the given kind.
using SequenceValidationCondition = bool (*)(const PlainCard& prevCard, const PlainCard& card);

struct MeldRules {
    static bool CardAreTheSameColor(const PlainCard& a, const PlainCard& b) { return a.cardColor == b.cardColor; }
    // The card's rank is the previous card's rank plus one.
    static bool CardsAreInCorrectOrder(const PlainCard& prev, const PlainCard& card) {
        return static_cast<int>(card.cardValue) == static_cast<int>(prev.cardValue) + 1;
    }
    static bool CardsHaveSameValues(const PlainCard& a, const PlainCard& b) { return a.cardValue == b.cardValue; }
    static bool IsValidElementOfRunSequence(const PlainCard& prev, const PlainCard& card) {
        return CardAreTheSameColor(prev, card) && CardsAreInCorrectOrder(prev, card);
    }
    static bool IsValidElementOfSetSequence(const PlainCard& prev, const PlainCard& card) {
        return CardsHaveSameValues(prev, card);
    }
};

// ---- Chain scan and the quick scans ----------------------------------------------------------

// The chain scan over `list` (positions into `cards`, already sorted by the caller): every maximal
// chain of neighbours that pass `condition` becomes a meld of kind `searchedType` once its cards
// that already lie in `handMelds` are dropped and at least three remain; the meld is appended to
// `handMelds` (its colour is the one of its index there). The melded positions are removed from
// `list`, so a following scan over the same list sees only what is left.
void SearchForSequences(SequenceValidationCondition condition, std::span<const PlainCard> cards,
                        std::vector<uint8_t>& list, TypeOfSequence searchedType, Arrangement& handMelds);
void SearchForRunSequences(std::span<const PlainCard> cards, std::vector<uint8_t>& list, Arrangement& handMelds);
void SearchForSetSequences(std::span<const PlainCard> cards, std::vector<uint8_t>& list, Arrangement& handMelds);

// The quick scans used by the computer's look-ahead and the meld highlight: runs then sets (colour
// first) or sets then runs (value first) by chain scans, without choosing between strategies.
// `deadwood` is the sum of the points of the cards left unmelded; `melds` replaces the hand's melds.
struct QuickScanResult {
    int deadwood = 0;
    Arrangement melds;
};
QuickScanResult FindSequencesByColorFirst(std::span<const PlainCard> cards);
QuickScanResult FindSequencesByValueFirst(std::span<const PlainCard> cards);

// ---- The three strategies --------------------------------------------------------------------

// Greedy finders over a subset of positions (any order; they sort it themselves): every longest
// block of consecutive ranks of one suit from its first card, three cards or more (runs); every
// group of three or four cards of one rank (sets). Sorting is by suit, rank, card id for runs and by
// rank, card id for sets, and the melds' cards keep that order.
Arrangement FindAllRunSequences(std::span<const PlainCard> cards, std::span<const uint8_t> positions);
Arrangement FindAllSetSequences(std::span<const PlainCard> cards, std::span<const uint8_t> positions);

// Runs first, then sets among the rest.
Arrangement TryStrategy_ColorFirst(std::span<const PlainCard> cards);
// Sets first, then runs among the rest.
Arrangement TryStrategy_ValueFirst(std::span<const PlainCard> cards);

// The exhaustive search over the cards in the hand's order: the first arrangement (in the search's
// order) of the least deadwood it can reach. A start card opens runs upward from itself (shortest
// first) and sets of its rank: the first three unused cards of the rank in hand order and, with four,
// all four; with `offerAllSetChoices` a four-card group also offers its other three-card choices
// after those, which makes the search reach the least deadwood of any hand. When the result has no
// meld, or (human's hand only) fails `ValidateSequences`, the colour-first arrangement is returned.
Arrangement TryStrategy_Intelligent(std::span<const PlainCard> cards, bool isBot, bool offerAllSetChoices = false);

// ---- Scoring and checks ----------------------------------------------------------------------

// Sum of the points of the cards that lie in no meld of the arrangement.
int CalculateDeadwoodForStrategy(std::span<const PlainCard> cards, const Arrangement& sequences);

// Self-check of an arrangement against the hand: no card twice, no position outside the hand, no
// more meld cards than hand cards. Each failure is written to the platform's error log; the
// result is false on the first one.
bool ValidateSequences(const Arrangement& sequences, std::span<const PlainCard> originalCards);

// The remembered arrangement of the human's hand: per meld of the last applied arrangement, in its
// order, the set of its cards' ids (kept sorted and without repeats).
using SequencedCardIds = std::vector<std::vector<int>>;
SequencedCardIds RememberSequencedCardIds(std::span<const PlainCard> cards, const Arrangement& sequences);
SequencedCardIds RememberSequencedCardIds(std::span<const CardsSequence> sequences);

// Per meld, the largest number of its cards whose ids lie in one remembered set; summed.
int CalculatePreservationScore(std::span<const PlainCard> cards, const Arrangement& candidate,
                               const SequencedCardIds& previous);
// For k below both meld counts, the number of cards of meld k whose ids lie in remembered set k; summed.
int CalculateOrderPreservationScore(std::span<const PlainCard> cards, const Arrangement& candidate,
                                    const SequencedCardIds& previous);

// ---- The meld search -------------------------------------------------------------------------

// Strategy ids; `MeldStrategyPriority` decides equal candidates last (value-first, colour-first,
// exhaustive).
enum class MeldStrategy : int32_t { ColorFirst = 1, ValueFirst = 2, Intelligent = 3 };
constexpr int MeldStrategyPriority(MeldStrategy s) {
    return s == MeldStrategy::ValueFirst ? 3 : (s == MeldStrategy::ColorFirst ? 2 : 1);
}

struct MeldSearchResult {
    Arrangement chosen;  // the arrangement to apply, melds in order
    MeldStrategy strategy = MeldStrategy::ValueFirst;
    int deadwood = 0;     // of `chosen`
    int colorFirstDeadwood = 0, valueFirstDeadwood = 0, intelligentDeadwood = 0;
    // The exhaustive strategy had to offer every three-card choice of a four-card group, because all
    // three strategies in their plain form left more than the least possible deadwood.
    bool intelligentWidened = false;
};

// Runs the three strategies on the cards in the hand's order and chooses among those that leave the
// least deadwood: for the human's hand (`isBot` false) with a non-empty remembered arrangement, the
// one that keeps most of the remembered melds, then most of them at the same place; then by
// `MeldStrategyPriority`. The result always has the least deadwood the cards allow: where none of
// the strategies reaches it, the exhaustive one is run again with every set choice offered and its
// first least-deadwood arrangement is taken. Stateless; the caller remembers the ids of the chosen
// melds for the next search of the human's hand (`RememberSequencedCardIds`).
MeldSearchResult FindBestSequences(std::span<const PlainCard> cards, bool isBot, const SequencedCardIds& previous);

// ---- Applying a result -----------------------------------------------------------------------

// The melds as a hand holds them: melds of fewer than three cards are skipped; a meld whose first two
// cards share a suit is a `Run`, any other a `Set`; meld k gets `Constants::sequenceColors[min(k, 2)]`.
std::vector<CardsSequence> MakeSequences(std::span<const PlainCard> cards, const Arrangement& arrangement);

// The hand's order after a meld search: the melds ordered by the rank of their first card (stable),
// each with its cards in its own order; and the cards of the hand in no meld, in their current order
// sorted by suit, rank, card id (`Colors`) or by rank, card id (`Values`, `None`). With `Left` the
// melds come first, with `Right` the loose cards. Meld cards that are not in `cards` are left out.
std::vector<PlainCard> SortDeckBySequences(std::span<const PlainCard> cards, std::span<const CardsSequence> sequences,
                                           SortingMethod sortingMethod, SequenceHorizontalPosition side);

// Whether the target card (found by identity among `allCards`) and its neighbours of the same suit
// by rank, upward and downward without gaps, number three or more.
bool CanCardFormRun(const PlainCard& targetCard, std::span<const PlainCard> allCards);

}  // namespace gin
