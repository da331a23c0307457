/*
 * Splits a rummy hand into melds and deadwood, and builds from that the lists of cards that lead a
 * hand to a knock, a gin or a big gin. A hand is read twice, runs first and sets first, and the
 * reading with fewer deadwood points wins. Hands without repeated cards go through a 52-bit mask
 * and others through sorted lists, and the two paths have to agree. AnalyzeAndCreatePlan trims the
 * hand, analyses it and picks a planner; the planners simulate the draws on copies, so the
 * caller's lists stay unchanged.
 */
#include "game/steering/TutorialFeedingPlanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "engine/base/PlatformLog.h"
#include "game/steering/GameFlowController.h"
#include "game/steering/SteeringEval.h"

namespace gin {
namespace {

using CardList = TutorialFeedingPlanner::CardList;
using CardSet = TutorialFeedingPlanner::CardSet;

int Suit(const CardData& c) { return static_cast<int>(c.color); }
int Rank(const CardData& c) { return static_cast<int>(c.value); }

// Keeps the hand order, on which the stable sorts below build. Membership is by card value, so
// both copies of a repeated card leave together.
CardList Unused(const CardList& hand, const CardSet& used) {
    CardList rest;
    rest.reserve(hand.size());
    for (const CardData& c : hand)
        if (!used.contains(c)) rest.push_back(c);
    return rest;
}

// Walks `sorted`, growing a chain while `continues(last, next)` holds; every chain of three or more
// becomes a meld.
template <class Continues>
void CollectChains(const CardList& sorted, CardSet& used, std::vector<CardList>& sequences, Continues continues) {
    CardList chain;
    auto close = [&] {
        // Chains of one or two cards are dropped without being marked, so their cards stay free
        // for the search that follows.
        if (chain.size() >= 3) {
            for (const CardData& c : chain) used.insert(c);
            sequences.push_back(chain);
        }
        chain.clear();
    };
    for (const CardData& c : sorted) {
        // A card that breaks the chain closes the old one first and then opens the next, so it is
        // not lost between the two.
        if (!chain.empty() && !continues(chain.back(), c)) close();
        chain.push_back(c);
    }
    // The last chain has no following card to break it; without this call a meld that ends at the
    // last sorted card would be missed.
    close();
}

TutorialFeedingPlanner::HandAnalysis Finish(const CardList& hand, const CardSet& used,
                                            std::vector<CardList> sequences) {
    TutorialFeedingPlanner::HandAnalysis result;
    result.sequences = std::move(sequences);
    // Walking the hand rather than the used set keeps the deadwood in hand order, which decides
    // later ties such as the first highest or the first isolated card.
    for (const CardData& c : hand) {
        if (used.contains(c)) continue;
        result.deadwood.push_back(c);
        result.deadwoodScore += TutorialFeedingPlanner::GetCardPoints(Rank(c));
    }
    return result;
}

}  // namespace

// An ace counts 1, a seven 7, and ten, jack, queen and king 10 each.
int TutorialFeedingPlanner::GetCardPoints(int value) { return value < 10 ? value : 10; }

// Adds to both output arguments and looks only at cards not yet used, so after a set search it
// works on what the sets left. Ranks must rise by exactly one: a king does not continue to an ace,
// and a second copy of a card ends the chain.
void TutorialFeedingPlanner::SearchForRunSequences(const CardList& hand, CardSet& usedCards,
                                                   std::vector<CardList>& sequences) {
    CardList cards = Unused(hand, usedCards);
    std::stable_sort(cards.begin(), cards.end(), [](const CardData& a, const CardData& b) {
        return Suit(a) != Suit(b) ? Suit(a) < Suit(b) : Rank(a) < Rank(b);
    });
    CollectChains(cards, usedCards, sequences, [](const CardData& last, const CardData& next) {
        return Suit(next) == Suit(last) && Rank(next) == Rank(last) + 1;
    });
}

void TutorialFeedingPlanner::SearchForSetSequences(const CardList& hand, CardSet& usedCards,
                                                   std::vector<CardList>& sequences) {
    CardList cards = Unused(hand, usedCards);
    // Only the rank is compared, so cards of one rank keep their hand order; MaskReading::Sets has
    // to produce the same order.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardData& a, const CardData& b) { return Rank(a) < Rank(b); });
    CollectChains(cards, usedCards, sequences,
                  [](const CardData& last, const CardData& next) { return Rank(next) == Rank(last); });
}

namespace {

// The same two readings over a bitmask of the deck (bit suit × 13 + rank − 1), for lists in which
// no card appears twice: the searches' stable sorts then reduce to walking the ranks of each suit
// (runs) and the hand order within each rank (sets), with no allocation but the result.
struct MaskReading {
    // A reference, so the hand must outlive the reading. The bits in used are always a subset of
    // those in present.
    const CardList& hand;
    uint64_t present = 0;
    uint64_t used = 0;
    std::vector<CardList> sequences;

    // Suit 2 with rank 5 gives 2 * 13 + 5 - 1 = 30. The highest card, suit 3 with rank 13, gives
    // 51, so the deck fits into 64 bits.
    static int Bit(const CardData& c) { return Suit(c) * 13 + Rank(c) - 1; }
    bool Unused(int suit, int rank) const {
        const uint64_t bit = uint64_t{1} << (suit * 13 + rank - 1);
        return (present & bit) && !(used & bit);
    }
    void Runs() {
        for (int suit = 0; suit < 4; ++suit) {
            int rank = 1;
            while (rank <= 13) {
                if (!Unused(suit, rank)) {
                    ++rank;
                    continue;
                }
                // Extends to the longest run from this rank: with 3, 4, 5 and 6 of a suit, rank
                // stays 3, end becomes 6 and all four cards form one meld.
                int end = rank;
                while (end + 1 <= 13 && Unused(suit, end + 1)) ++end;
                if (end - rank + 1 >= 3) {
                    CardList run;
                    for (int r = rank; r <= end; ++r) {
                        run.emplace_back(static_cast<CardColor>(suit), static_cast<CardValue>(r));
                        used |= uint64_t{1} << (suit * 13 + r - 1);
                    }
                    sequences.push_back(std::move(run));
                }
                // Ranks up to end are either melded or part of a chain that is too short, so no
                // run can start among them.
                rank = end + 1;
            }
        }
    }
    void Sets() {
        for (int rank = 1; rank <= 13; ++rank) {
            int count = 0;
            // Each test adds 0 or 1, giving the number of suits in which the rank is still free.
            // After Runs, a card taken by a run no longer counts.
            for (int suit = 0; suit < 4; ++suit) count += Unused(suit, rank);
            if (count < 3) continue;
            CardList set;
            // The cards come from the hand and not from the suit loop, so the set lists them in
            // hand order as the list search does.
            for (const CardData& c : hand)
                if (Rank(c) == rank && Unused(Suit(c), rank)) set.push_back(c);
            for (const CardData& c : set) used |= uint64_t{1} << Bit(c);
            sequences.push_back(std::move(set));
        }
    }
    TutorialFeedingPlanner::HandAnalysis Finish() {
        TutorialFeedingPlanner::HandAnalysis result;
        result.sequences = std::move(sequences);
        result.deadwood.reserve(hand.size());
        for (const CardData& c : hand) {
            // Bit needs a suit and rank inside the deck, which MaskOf has checked before a reading
            // is built.
            if (used & (uint64_t{1} << Bit(c))) continue;
            result.deadwood.push_back(c);
            result.deadwoodScore += TutorialFeedingPlanner::GetCardPoints(Rank(c));
        }
        return result;
    }
};

// Fills the mask; false when some card appears twice or lies outside the deck.
bool MaskOf(const CardList& hand, uint64_t& mask) {
    // After a false answer the mask is only partly filled and must not be used.
    mask = 0;
    for (const CardData& c : hand) {
        // The range is checked before the shift, because an outside card could pass for another:
        // suit 0 with rank 14 would get bit 13, which belongs to the ace of suit 1.
        if (Suit(c) < 0 || Suit(c) > 3 || Rank(c) < 1 || Rank(c) > 13) return false;
        const uint64_t bit = uint64_t{1} << MaskReading::Bit(c);
        if (mask & bit) return false;
        mask |= bit;
    }
    return true;
}

}  // namespace

// A card that fits both a run and a set goes to the run here, since the first search marks it as
// used.
TutorialFeedingPlanner::HandAnalysis TutorialFeedingPlanner::FindSequencesByColorFirst(const CardList& hand) {
    if (uint64_t mask; MaskOf(hand, mask)) {
        // The values are positional: hand, present, used, sequences. Reordering the fields of
        // MaskReading would change their meaning.
        MaskReading reading{hand, mask, 0, {}};
        reading.Runs();
        reading.Sets();
        return reading.Finish();
    }
    CardSet used;
    std::vector<CardList> sequences;
    SearchForRunSequences(hand, used, sequences);
    SearchForSetSequences(hand, used, sequences);
    return Finish(hand, used, std::move(sequences));
}

// The same steps in the opposite order, so a card that fits both kinds of meld goes to the set.
TutorialFeedingPlanner::HandAnalysis TutorialFeedingPlanner::FindSequencesByValueFirst(const CardList& hand) {
    if (uint64_t mask; MaskOf(hand, mask)) {
        MaskReading reading{hand, mask, 0, {}};
        reading.Sets();
        reading.Runs();
        return reading.Finish();
    }
    CardSet used;
    std::vector<CardList> sequences;
    SearchForSetSequences(hand, used, sequences);
    SearchForRunSequences(hand, used, sequences);
    return Finish(hand, used, std::move(sequences));
}

namespace {
// Declared ahead because AnalyzeHand needs it before the row helpers it is built on are defined.
bool ValuesFirstLeavesLess(uint64_t mask);
}  // namespace

TutorialFeedingPlanner::HandAnalysis TutorialFeedingPlanner::AnalyzeHand(const CardList& hand) {
    // Without repeated cards the two readings' points come from the bitmask, and only the chosen
    // reading's lists are built.
    if (uint64_t mask; MaskOf(hand, mask))
        return ValuesFirstLeavesLess(mask) ? FindSequencesByValueFirst(hand) : FindSequencesByColorFirst(hand);
    // With 4, 5, 6 of clubs and two more sixes, runs first leaves the two sixes, 12 points, while
    // sets first leaves the 4 and 5, 9 points, and is chosen. On equal points the runs-first
    // reading stays.
    HandAnalysis runsFirst = FindSequencesByColorFirst(hand);
    HandAnalysis valuesFirst = FindSequencesByValueFirst(hand);
    return valuesFirst.deadwoodScore < runsFirst.deadwoodScore ? std::move(valuesFirst) : std::move(runsFirst);
}

namespace {

using Shape = TutorialFeedingPlanner::HandShape;

// The hand as four rows of 13 rank bits, one per suit.
using Rows = std::array<uint32_t, 4>;

Rows RowsOf(uint64_t mask) {
    // 0x1FFF is 13 one bits, one suit's share of the mask. In a row, bit 0 is the ace and bit 12
    // the king.
    return {static_cast<uint32_t>(mask & 0x1FFF), static_cast<uint32_t>((mask >> 13) & 0x1FFF),
            static_cast<uint32_t>((mask >> 26) & 0x1FFF), static_cast<uint32_t>((mask >> 39) & 0x1FFF)};
}

// Every card of a run of three or more: the rank bits covered by a full window of three.
Rows RunCards(const Rows& rows) {
    Rows out{};
    for (std::size_t s = 0; s < 4; ++s) {
        const uint32_t b = rows[s];
        // A bit stays where the rank and the two above it are present. Ranks 3 to 6 are bits 2 to
        // 5, and starts keeps bits 2 and 3.
        const uint32_t starts = b & (b >> 1) & (b >> 2);
        // Spreading each start over its window brings back the whole run: bits 2 and 3 become 2 to
        // 5 again. Longer runs need no case of their own.
        out[s] = (starts | (starts << 1) | (starts << 2)) & b;
    }
    return out;
}

// Every card of a rank held in three or four suits.
Rows SetCards(const Rows& rows) {
    const uint32_t a = rows[0], b = rows[1], c = rows[2], d = rows[3];
    // A rank held in all four suits satisfies each of the four terms, so one expression covers
    // sets of three and of four.
    const uint32_t threeOrMore = (a & b & c) | (a & b & d) | (a & c & d) | (b & c & d);
    return {a & threeOrMore, b & threeOrMore, c & threeOrMore, d & threeOrMore};
}

Rows Without(const Rows& rows, const Rows& taken) {
    // The complement also sets the bits above the 13 ranks, but the and with the row clears them
    // again.
    return {rows[0] & ~taken[0], rows[1] & ~taken[1], rows[2] & ~taken[2], rows[3] & ~taken[3]};
}
Rows Both(const Rows& x, const Rows& y) { return {x[0] | y[0], x[1] | y[1], x[2] | y[2], x[3] | y[3]}; }

// Count, points and highest points of every set of rank bits of one suit.
struct RowFigures {
    // One byte is enough: all 13 ranks of a suit together make 45 + 40 = 85 points.
    uint8_t count, score, highest;
};
// Filled on the first call and shared afterwards. The index is the row itself, so 8192 = 2^13
// entries cover every combination of ranks in a suit.
const std::array<RowFigures, 8192>& FigureTable() {
    static const std::array<RowFigures, 8192> table = [] {
        std::array<RowFigures, 8192> t{};
        for (uint32_t row = 0; row < 8192; ++row) {
            int count = 0, score = 0, highest = 0;
            for (int r = 0; r < 13; ++r)
                if (row & (1u << r)) {
                    // Bits count from 0 and ranks from 1, hence r + 1.
                    const int points = TutorialFeedingPlanner::GetCardPoints(r + 1);
                    ++count;
                    score += points;
                    highest = std::max(highest, points);
                }
            t[row] = {static_cast<uint8_t>(count), static_cast<uint8_t>(score), static_cast<uint8_t>(highest)};
        }
        return t;
    }();
    return table;
}

Shape LooseShape(const Rows& loose) {
    const auto& table = FigureTable();
    Shape shape;
    // Count and points add up over the suits, while the highest card is a maximum. The sums need a
    // HandShape whose figures start at zero.
    for (uint32_t row : loose) {
        const RowFigures& f = table[row];
        shape.unmelded += f.count;
        shape.score += f.score;
        shape.highest = std::max<int>(shape.highest, f.highest);
    }
    return shape;
}

Shape RunsFirstShape(const Rows& rows) {
    const Rows runs = RunCards(rows);
    // Sets are sought only among the cards the runs left, as in FindSequencesByColorFirst; the
    // result must match that method's deadwood.
    return LooseShape(Without(rows, Both(runs, SetCards(Without(rows, runs)))));
}
Shape ValuesFirstShape(const Rows& rows) {
    const Rows sets = SetCards(rows);
    return LooseShape(Without(rows, Both(sets, RunCards(Without(rows, sets)))));
}

// The two readings on a mask, the values-first one only when it leaves fewer points.
Shape MaskShape(uint64_t mask) {
    const Rows rows = RowsOf(mask);
    const Shape runsFirst = RunsFirstShape(rows);
    const Shape valuesFirst = ValuesFirstShape(rows);
    // The tie rule is the one in AnalyzeHand, so a shape describes the same reading as the lists
    // built for the hand.
    return valuesFirst.score < runsFirst.score ? valuesFirst : runsFirst;
}

bool ValuesFirstLeavesLess(uint64_t mask) {
    // Compares points alone. AnalyzeHand uses the answer to build the lists of just one reading.
    const Rows rows = RowsOf(mask);
    return ValuesFirstShape(rows).score < RunsFirstShape(rows).score;
}

Shape FromAnalysis(const TutorialFeedingPlanner::HandAnalysis& a) {
    Shape shape;
    // The figures are those of LooseShape, taken from lists, for hands that the mask cannot hold.
    for (const CardData& c : a.deadwood) {
        ++shape.unmelded;
        shape.highest = std::max(shape.highest, TutorialFeedingPlanner::GetCardPoints(Rank(c)));
    }
    shape.score = a.deadwoodScore;
    return shape;
}

}  // namespace

TutorialFeedingPlanner::HandShape TutorialFeedingPlanner::ShapeOf(const CardList& hand) {
    // The mask path builds no card lists; hands with a repeated or outside card take the full
    // analysis.
    if (uint64_t mask; MaskOf(hand, mask)) return MaskShape(mask);
    return FromAnalysis(AnalyzeHand(hand));
}

TutorialFeedingPlanner::HandShape TutorialFeedingPlanner::ShapeWith(const CardList& hand, const CardData& card) {
    // Reads the whole hand for one card. To try many cards on one hand, keep a ShapeProbe, as
    // BestCard does.
    return ShapeProbe(hand).With(card);
}

// m_Mask is filled while m_Masked is being initialized. Members are initialized in declaration
// order, so m_Mask has to be declared first, or an initializer of its own would wipe the bits.
TutorialFeedingPlanner::ShapeProbe::ShapeProbe(const CardList& hand) : m_Hand(hand), m_Masked(MaskOf(hand, m_Mask)) {}

bool TutorialFeedingPlanner::ShapeProbe::Holds(const CardData& card) const {
    // The card's range is tested before the shift, as it need not come from the deck even when the
    // hand does.
    if (m_Masked && Suit(card) >= 0 && Suit(card) <= 3 && Rank(card) >= 1 && Rank(card) <= 13)
        return (m_Mask >> MaskReading::Bit(card)) & 1;
    return std::find(m_Hand.begin(), m_Hand.end(), card) != m_Hand.end();
}

TutorialFeedingPlanner::HandShape TutorialFeedingPlanner::ShapeProbe::With(const CardData& card) const {
    if (m_Masked && Suit(card) >= 0 && Suit(card) <= 3 && Rank(card) >= 1 && Rank(card) <= 13) {
        const uint64_t bit = uint64_t{1} << MaskReading::Bit(card);
        // A card already in the hand would leave the mask unchanged and its second copy uncounted,
        // so that case goes on to the list path.
        if (!(m_Mask & bit)) return MaskShape(m_Mask | bit);
    }
    CardList with = m_Hand;
    with.push_back(card);
    return FromAnalysis(AnalyzeHand(with));
}

// ---- plans ---------------------------------------------------------------------------------------

namespace {

using Plan = TutorialFeedingPlanner;
using Analysis = TutorialFeedingPlanner::HandAnalysis;
using HalfSeq = TutorialFeedingPlanner::HalfSequenceInfo;

// These number the target win types. The exclusion codes in MatchesExclusion run the other way, so
// the two must not be mixed.
constexpr int kKnock = 0, kGin = 1, kBigGin = 2;

using steering_eval::Contains;

void RemoveFirst(CardList& list, const CardData& c) {
    // Takes out one copy at most, and a card that is not in the list leaves it unchanged.
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) list.erase(it);
}
void RemoveFirst(std::optional<CardList>& list, const CardData& c) {
    if (list) RemoveFirst(*list, c);
}
// The pointer refers into the optional, so it is valid only as long as that list stays in place.
const CardList* Ptr(const std::optional<CardList>& list) { return list ? &*list : nullptr; }
// A working copy of a list that may be absent (absent stays absent).
std::optional<CardList> CopyOf(const CardList* list) { return list ? std::optional<CardList>(*list) : std::nullopt; }

CardList With(const CardList& hand, const CardData& c) {
    CardList out;
    // Room for the extra card is reserved before the copy, so the push_back needs no second
    // allocation.
    out.reserve(hand.size() + 1);
    out = hand;
    out.push_back(c);
    return out;
}

Analysis AnalyzeWith(const CardList& hand, const CardData& c) { return Plan::AnalyzeHand(With(hand, c)); }

// Two cards that one more card can turn into a meld: one rank, or one suit at most 2 ranks apart.
bool Related(const CardData& a, const CardData& b) {
    // A card is related to an equal card too, so code that compares a list with itself has to
    // leave out the same position.
    if (a.value == b.value) return true;
    return a.color == b.color && std::abs(Rank(a) - Rank(b)) <= 2;
}

// The half-sequence partner test: another suit of the rank, or the suit 1 or 2 ranks away.
bool HalfSequencePartner(const CardData& card, const CardData& d) {
    // Unlike Related, the card itself is no partner here: an equal rank counts only in another
    // suit. Seven and nine of a suit are partners, with gap 2; seven and ten are not.
    if (d.value == card.value) return d.color != card.color;
    if (d.color != card.color) return false;
    const int gap = std::abs(Rank(d) - Rank(card));
    return gap == 1 || gap == 2;
}

// The order is suit by suit with rising ranks. It matters because equal gains go to the earlier
// candidate.
const CardList& FullDeck() {
    static const CardList deck = [] {
        CardList d;
        for (int s = 0; s < 4; ++s)
            for (int v = 1; v <= 13; ++v) d.emplace_back(static_cast<CardColor>(s), static_cast<CardValue>(v));
        return d;
    }();
    return deck;
}

bool MatchesExclusion(const Plan::HandShape& a, const std::vector<int>* codes) {
    if (!codes) return false;
    for (int code : *codes) {
        // The codes mean 0 big gin, 1 gin and 2 knock-ready. One match is enough to exclude the
        // card, and a null list excludes nothing.
        if (code == 0 && a.BigGin()) return true;
        if (code == 1 && a.Gin()) return true;
        if (code == 2 && a.KnockReady()) return true;
    }
    return false;
}

std::optional<CardData> BestPartner(const CardList& partners, const CardList& deadwood) {
    std::optional<CardData> best;
    // Starting below zero lets the first partner win over none, and the strict comparison keeps
    // the earlier partner on equal counts.
    int bestCount = -1;
    for (const CardData& c : partners) {
        const int n = Plan::CountHalfSequenceMatches(c, deadwood);
        if (n > bestCount) {
            bestCount = n;
            best = c;
        }
    }
    return best;
}

// Of the candidates not in the hand and not skipped, the first with the largest positive gain;
// without one, the half-sequence partner of the hand's unmelded cards with the most matches.
template <class Skip, class Gain>
std::optional<CardData> BestCard(const CardList& hand, const CardList& candidates, const Analysis& analysis, Skip skip,
                                 Gain gain) {
    // The probe reads the hand once for all candidates, which keeps a pass over a full deck cheap.
    const Plan::ShapeProbe probe(hand);
    std::optional<CardData> best;
    // Starting at 0 with a strict comparison means that a card without gain is not chosen here; it
    // can still be returned as a partner.
    int bestGain = 0;
    CardList partners;
    for (const CardData& c : candidates) {
        if (probe.Holds(c)) continue;
        const Plan::HandShape with = probe.With(c);
        // The test comes before both uses, so an excluded card cannot come back as a partner
        // either.
        if (skip(with)) continue;
        if (const int g = gain(with); g > bestGain) {
            bestGain = g;
            best = c;
        }
        if (Plan::CanFormHalfSequence(c, analysis.deadwood)) partners.push_back(c);
    }
    if (best) return best;
    return BestPartner(partners, analysis.deadwood);
}

// The game-flow controller counts its very first round and the current turn is 2 or less.
bool EarlyFirstRound() {
    // Existing() may be null, for instance when no controller has been created; the answer is then
    // false and the planner applies no first-round rule.
    const GameFlowController* flow = GameFlowController::Existing();
    return flow && flow->totalRoundsCount == 1 && flow->GetCurrentTurn() <= 2;
}

// The greedy plan: up to `maxTurns` times the card that leaves the fewest unmelded cards, taken out
// of a copy of the available cards; `verdict` of the hand with it decides whether it joins the plan
// (and the simulated hand) and whether the plan is complete. A skipped card still counts a turn.
enum class GreedyStep { Take, TakeAndStop, Skip };
template <class Verdict>
CardList GreedyPlan(const CardList* availableCards, const CardList& currentHand, int maxTurns, Verdict verdict) {
    CardList plan;
    // Null stays null in the copy, so without a list of available cards the choice falls on the
    // whole deck.
    std::optional<CardList> available = CopyOf(availableCards);
    CardList hand = currentHand;
    for (int i = 0; i < maxTurns; ++i) {
        const std::optional<CardData> c = Plan::FindBestCardToReduceDeadwood(hand, Ptr(available), nullptr);
        if (!c) break;
        RemoveFirst(available, *c);
        // The shape is that of the hand with the card added and nothing discarded. The simulated
        // hand only grows: after three takes, ten cards have become thirteen.
        const GreedyStep step = verdict(Plan::ShapeWith(hand, *c));
        if (step == GreedyStep::Skip) continue;
        plan.push_back(*c);
        hand.push_back(*c);
        if (step == GreedyStep::TakeAndStop) break;
    }
    return plan;
}

// With two or more unmelded cards among which half sequences and isolated cards both exist, the
// half-sequence planner's list of one card or more; none otherwise.
using HalfPlanner = std::optional<CardList> (*)(const CardList*, const CardList&, const Analysis&,
                                                const std::vector<HalfSeq>&, const CardList&, int);
std::optional<CardList> HalfSequencePlan(HalfPlanner planner, const CardList* availableCards, const CardList& hand,
                                         const Analysis& analysis, int maxTurns) {
    if (analysis.deadwood.size() < 2) return std::nullopt;
    const std::vector<HalfSeq> halves = Plan::FindHalfSequencesFromDeadwood(analysis.deadwood);
    const CardList isolated = Plan::FindIsolatedDeadwood(analysis.deadwood);
    // With no half sequence there is nothing to complete, and with no isolated card there is
    // nothing to let go, so the caller keeps its other plan.
    if (halves.empty() || isolated.empty()) return std::nullopt;
    std::optional<CardList> planned = planner(availableCards, hand, analysis, halves, isolated, maxTurns);
    // An empty list is turned into none; otherwise the caller would return it as the finished plan
    // and not try the greedy one.
    if (planned && planned->empty()) return std::nullopt;
    return planned;
}

}  // namespace

// Consumes the plan from the front. Only requiredCards shrinks; blockedCards and originalCardCount
// keep describing the plan as it was made.
std::optional<CardData> TutorialFeedingPlanner::FeedingPlan::GetNextCard() {
    if (requiredCards.empty()) return std::nullopt;
    const CardData c = requiredCards.front();
    requiredCards.erase(requiredCards.begin());
    return c;
}

bool TutorialFeedingPlanner::IsKnockReady(const HandAnalysis& a) {
    // A hand with fewer than two unmelded cards is not knock-ready, although its points after a
    // discard are 0. King, six and three make 19 points, 9 after the king goes, which is ready;
    // king, queen and five leave 15, which is not.
    return a.deadwood.size() >= 2 && AfterDiscardDeadwood(a) <= 10;
}

// Supposes that the unmelded card with the most points is discarded. An empty deadwood list gives
// 0.
int TutorialFeedingPlanner::AfterDiscardDeadwood(const HandAnalysis& a) {
    int highest = 0;
    for (const CardData& c : a.deadwood) highest = std::max(highest, GetCardPoints(Rank(c)));
    return a.deadwood.empty() ? 0 : a.deadwoodScore - highest;
}

CardList TutorialFeedingPlanner::NormalizeHandTo10Cards(const CardList& hand) {
    CardList copy = hand;
    // One card at most is removed, so a hand of twelve would come back with eleven.
    if (copy.size() <= 10) return copy;
    const HandAnalysis a = AnalyzeHand(copy);
    if (a.deadwood.empty()) {
        // When everything is melded there is no loose card to drop, so the last one goes,
        // whichever meld it belongs to.
        copy.pop_back();
        return copy;
    }
    // The strict comparison keeps the first of equal cards: of a king and a later queen, both 10
    // points, the king goes.
    const CardData* highest = &a.deadwood.front();
    for (const CardData& c : a.deadwood)
        if (GetCardPoints(Rank(c)) > GetCardPoints(Rank(*highest))) highest = &c;
    // The pointer refers into the deadwood list and not into the copy, so erasing from the copy
    // does not invalidate it.
    RemoveFirst(copy, *highest);
    return copy;
}

TutorialFeedingPlanner::FeedingPlan TutorialFeedingPlanner::AnalyzeAndCreatePlan(const CardList* availableCards,
                                                                                  const CardList& currentHand,
                                                                                  int targetWinType, int maxTurns) {
    FeedingPlan plan;
    plan.targetWinType = targetWinType;
    plan.maxTurns = maxTurns;
    // Eleven cards are a hand that still has to discard; the planners start from the ten it would
    // keep.
    const CardList hand = currentHand.size() == 11 ? NormalizeHandTo10Cards(currentHand) : currentHand;
    const HandAnalysis analysis = AnalyzeHand(hand);
    switch (targetWinType) {
        case kKnock: plan.requiredCards = PlanForKnock(availableCards, hand, analysis, maxTurns); break;
        case kGin: plan.requiredCards = PlanForGin(availableCards, hand, analysis, maxTurns); break;
        case kBigGin: plan.requiredCards = PlanForBigGin(availableCards, hand, analysis, maxTurns); break;
        // An unknown target leaves the plan without cards, and the two fields below then become
        // empty and 0.
        default: break;
    }
    // Copied before the plan is handed out, because GetNextCard removes cards from requiredCards.
    plan.blockedCards = plan.requiredCards;
    plan.originalCardCount = static_cast<int>(plan.requiredCards.size());
    return plan;
}

std::optional<CardData> TutorialFeedingPlanner::FindBestCardToReduceDeadwood(const CardList& currentHand,
                                                                             const CardList* availableCards,
                                                                             const std::vector<int>* excludeTargets) {
    const HandAnalysis analysis = AnalyzeHand(currentHand);
    // The gain below is d + 1 - unmelded, the 1 standing for the new card. With d = 4, a card that
    // turns a pair into a set leaves 2 unmelded and gains 3; a card that fits nowhere leaves 5 and
    // gains 0.
    const int d = static_cast<int>(analysis.deadwood.size());
    // Null and empty mean the same here: the choice is made from the whole deck.
    const CardList& candidates = availableCards && !availableCards->empty() ? *availableCards : FullDeck();
    return BestCard(
        currentHand, candidates, analysis, [&](const HandShape& with) { return MatchesExclusion(with, excludeTargets); },
        [&](const HandShape& with) { return d + 1 - with.unmelded; });
}

std::optional<CardData> TutorialFeedingPlanner::FindBestCardToReduceDeadwoodScore(const CardList& currentHand,
                                                                                  const CardList* availableCards,
                                                                                  bool excludeGinBigGin) {
    const HandAnalysis analysis = AnalyzeHand(currentHand);
    // There is no fallback to the whole deck here. The none that follows ends the loop in
    // PlanForKnock.
    if (!availableCards || availableCards->empty()) {
        engine::PlatformLog::Error("Available cards list is null or empty.");
        return std::nullopt;
    }
    // The gain is counted in points, so a card that melds nothing has a negative gain by its own
    // value. With the flag set, cards leaving one unmelded card or none are passed over.
    return BestCard(
        currentHand, *availableCards, analysis, [&](const HandShape& with) { return excludeGinBigGin && with.unmelded <= 1; },
        [&](const HandShape& with) { return analysis.deadwoodScore - with.score; });
}

bool TutorialFeedingPlanner::CanFormHalfSequence(const CardData& card, const CardList& deadwood) {
    return std::any_of(deadwood.begin(), deadwood.end(), [&](const CardData& d) { return HalfSequencePartner(card, d); });
}

// For a nine of clubs against seven and eight of clubs and the nine of hearts the count is 3: gap
// 2, gap 1 and equal rank.
int TutorialFeedingPlanner::CountHalfSequenceMatches(const CardData& card, const CardList& deadwood) {
    return static_cast<int>(
        std::count_if(deadwood.begin(), deadwood.end(), [&](const CardData& d) { return HalfSequencePartner(card, d); }));
}

CardList TutorialFeedingPlanner::PlanForBigGin(const CardList* availableCards, const CardList& currentHand,
                                               const HandAnalysis& analysis, int maxTurns) {
    CardList plan;
    // The hand is melded already, so the plan only collects cards that lengthen the melds.
    if (analysis.deadwood.empty()) {
        FillExtensionCards(currentHand, analysis, plan, maxTurns, availableCards, kBigGin);
        return plan;
    }
    // The half-sequence plan is tried first; the greedy one runs when it has no card to offer.
    if (auto planned = HalfSequencePlan(&PlanForBigGinWithHalfSequenceOptimization, availableCards, currentHand,
                                        analysis, maxTurns))
        return *planned;
    return GreedyPlan(availableCards, currentHand, maxTurns,
                      [](const HandShape& with) { return with.BigGin() ? GreedyStep::TakeAndStop : GreedyStep::Take; });
}

CardList TutorialFeedingPlanner::PlanForGin(const CardList* availableCards, const CardList& currentHand,
                                            const HandAnalysis& analysis, int maxTurns) {
    CardList plan;
    // One loose card is the state the plan aims at, so it is kept by adding cards that extend the
    // melds.
    if (analysis.deadwood.size() == 1) {
        FillExtensionCards(currentHand, analysis, plan, maxTurns, availableCards, kGin);
        return plan;
    }
    if (auto planned =
            HalfSequencePlan(&PlanForGinWithHalfSequenceOptimization, availableCards, currentHand, analysis, maxTurns))
        return *planned;
    // In the very first round's opening turns a knock-ready hand would tempt a new player to knock
    // instead of reaching the gin the round teaches.
    const bool avoidKnockReady = EarlyFirstRound();
    return GreedyPlan(availableCards, currentHand, maxTurns, [&](const HandShape& with) {
        if (with.BigGin()) return GreedyStep::Skip;  // a big gin would overshoot the gin
        if (avoidKnockReady && with.KnockReady()) return GreedyStep::Skip;
        return with.Gin() ? GreedyStep::TakeAndStop : GreedyStep::Take;
    });
}

CardList TutorialFeedingPlanner::PlanForKnock(const CardList* availableCards, const CardList& currentHand,
                                              const HandAnalysis& analysis, int maxTurns) {
    CardList plan;
    // The hand can knock after a discard, so the plan looks for extensions, and the fill step
    // keeps its further cards away from gin and big gin.
    if (IsKnockReady(analysis)) {
        FillExtensionCards(currentHand, analysis, plan, maxTurns, availableCards, kKnock);
        return plan;
    }
    std::optional<CardList> available = CopyOf(availableCards);
    CardList hand = currentHand;
    // The loop below takes a card before it compares the count, so a limit under 1 has to end
    // here.
    if (maxTurns < 1) return plan;
    int iterations = 0;
    for (;;) {
        // The last argument passes over cards that would leave at most one unmelded card, which
        // would go past the knock.
        const std::optional<CardData> c = FindBestCardToReduceDeadwoodScore(hand, Ptr(available), true);
        if (!c) break;
        RemoveFirst(available, *c);
        const HandShape with = ShapeWith(hand, *c);
        plan.push_back(*c);
        hand.push_back(*c);
        ++iterations;
        if (iterations >= maxTurns || with.KnockReady()) return plan;
    }
    // Reached only when no further card was found before the limit or a knock-ready hand. With a
    // null list that happens on the first pass, and the plan then comes from this step alone.
    FillExtensionCards(hand, AnalyzeHand(hand), plan, maxTurns, Ptr(available), kKnock);
    return plan;
}

void TutorialFeedingPlanner::FillExtensionCards(const CardList& currentHand, const HandAnalysis& analysis,
                                                CardList& plan, int maxTurns, const CardList* availableCards,
                                                int targetWinType) {
    CardList extensions;
    auto consider = [&](const CardData& c) {
        // Two melds can ask for the same card, and the plan may hold it already, so both lists are
        // searched. A null list of available cards lets every other card through.
        if (Contains(extensions, c) || Contains(plan, c)) return;
        if (availableCards && !Contains(*availableCards, c)) return;
        extensions.push_back(c);
    };
    for (const CardList& meld : analysis.sequences) {
        // A set of four has no missing suit, so only sets of three are looked at.
        const bool setOfThree = meld.size() == 3 && std::all_of(meld.begin(), meld.end(), [&](const CardData& c) {
                                    return c.value == meld.front().value;
                                });
        if (setOfThree) {
            if (std::optional<CardData> c = FindMissingCardForSet(meld, currentHand)) consider(*c);
        } else if (meld.size() >= 3 && IsSameSuitSequence(meld)) {
            for (const CardData& c : FindCardsToExtendRun(meld, currentHand)) consider(c);
        }
    }
    for (const CardData& c : extensions) {
        // The limit applies to the whole plan, including cards the caller had already put in.
        if (static_cast<int>(plan.size()) >= maxTurns) break;
        plan.push_back(c);
    }
    // The further search needs a real list; without one the plan ends with the extension cards.
    if (!availableCards || static_cast<int>(plan.size()) >= maxTurns) return;

    CardList hand = currentHand;
    // PlanForKnock passes a hand that already contains its planned cards, so the test keeps them
    // from being added twice.
    for (const CardData& c : plan)
        if (!Contains(hand, c)) hand.push_back(c);
    CardList available;
    for (const CardData& c : *availableCards)
        if (!Contains(plan, c)) available.push_back(c);
    // Exclusion codes of MatchesExclusion: a gin plan avoids big gin, a knock plan avoids gin and
    // big gin, and a big gin plan avoids nothing.
    static const std::vector<int> kGinCodes = {0};
    static const std::vector<int> kKnockCodes = {1, 0};
    const std::vector<int>* codes = targetWinType == kGin ? &kGinCodes : targetWinType == kKnock ? &kKnockCodes : nullptr;
    const int rest = maxTurns - static_cast<int>(plan.size());
    for (int i = 0; i < rest; ++i) {
        const std::optional<CardData> c = FindBestCardToReduceDeadwood(hand, &available, codes);
        if (!c) break;
        plan.push_back(*c);
        hand.push_back(*c);
        RemoveFirst(available, *c);
    }
}

// Returns the first suit, in suit order, that is neither in the meld nor among the excluded cards.
// For a set of three that leaves one candidate, and none if the hand holds it outside the meld.
std::optional<CardData> TutorialFeedingPlanner::FindMissingCardForSet(const CardList& sequence,
                                                                      const CardList& excludeCards) {
    if (sequence.size() < 3) return std::nullopt;
    const CardValue rank = sequence.front().value;
    for (int s = 0; s < 4; ++s) {
        const auto suit = static_cast<CardColor>(s);
        const bool inMeld = std::any_of(sequence.begin(), sequence.end(), [&](const CardData& c) { return c.color == suit; });
        if (inMeld) continue;
        const CardData card(suit, rank);
        if (!Contains(excludeCards, card)) return card;
    }
    return std::nullopt;
}

bool TutorialFeedingPlanner::IsSameSuitSequence(const CardList& sequence) {
    if (sequence.size() < 3) return false;
    const CardColor suit = sequence.front().color;
    std::vector<int> ranks;
    for (const CardData& c : sequence) {
        if (c.color != suit) return false;
        ranks.push_back(Rank(c));
    }
    // Sorting first makes the order of the input irrelevant; a repeated rank fails the step-by-one
    // test.
    std::sort(ranks.begin(), ranks.end());
    for (std::size_t i = 1; i < ranks.size(); ++i)
        if (ranks[i] != ranks[i - 1] + 1) return false;
    return true;
}

CardList TutorialFeedingPlanner::FindCardsToExtendRun(const CardList& sequence, const CardList& excludeCards) {
    CardList out;
    if (!IsSameSuitSequence(sequence)) return out;
    // Both start values lie outside the ranks 1 to 13, so the first card replaces them.
    int low = 14, high = 0;
    for (const CardData& c : sequence) {
        low = std::min(low, Rank(c));
        high = std::max(high, Rank(c));
    }
    const CardColor suit = sequence.front().color;
    // The ace is low only and nothing wraps around: 5-6-7 can take 4 and 8, A-2-3 only 4, and
    // J-Q-K only 10.
    if (low > 1) {
        const CardData below(suit, static_cast<CardValue>(low - 1));
        if (!Contains(excludeCards, below)) out.push_back(below);
    }
    if (high <= 12) {
        const CardData above(suit, static_cast<CardValue>(high + 1));
        if (!Contains(excludeCards, above)) out.push_back(above);
    }
    return out;
}

// ---- half sequences ----------------------------------------------------------------------------

std::vector<TutorialFeedingPlanner::HalfSequenceInfo> TutorialFeedingPlanner::FindHalfSequencesFromDeadwood(
    const CardList& deadwood) {
    std::vector<HalfSequenceInfo> result;
    // Keeps a pair from being listed twice, which could otherwise happen when the list holds two
    // copies of a card.
    auto holdsBoth = [&](const CardData& a, const CardData& b) {
        return std::any_of(result.begin(), result.end(),
                           [&](const HalfSequenceInfo& h) { return Contains(h.cards, a) && Contains(h.cards, b); });
    };
    for (const CardData& card : deadwood) {
        const CardColor s = card.color;
        const int r = Rank(card);
        auto at = [&](int rank) { return CardData(s, static_cast<CardValue>(rank)); };
        // A neighbouring pair is found from its upper card. Eight and nine need 7 or 10, while ace
        // and two need only 3, since there is no rank below the ace.
        if (r >= 2 && Contains(deadwood, at(r - 1))) {
            CardList required;
            if (r - 2 >= 1 && !Contains(deadwood, at(r - 2))) required.push_back(at(r - 2));
            if (r + 1 <= 13 && !Contains(deadwood, at(r + 1))) required.push_back(at(r + 1));
            // If both outer cards are held or do not exist, nothing is left to ask for and the
            // pair is not listed.
            if (!required.empty() && !holdsBoth(at(r - 1), card))
                result.push_back({{at(r - 1), card}, std::move(required), HalfSequenceType::AdjacentPair});
        }
        // Found from the lower card, and only while the middle one is missing: six and eight need
        // exactly 7.
        if (r <= 11 && Contains(deadwood, at(r + 2)) && !Contains(deadwood, at(r + 1)) && !holdsBoth(card, at(r + 2)))
            result.push_back({{card, at(r + 2)}, {at(r + 1)}, HalfSequenceType::GapPair});
    }
    // Pairs of one rank, groups in the order of their first card.
    for (const CardList& group : steering_eval::GroupBy(deadwood, [](const CardData& c) { return c.value; })) {
        // Exactly two cards of the rank count; a third would already make it a set.
        if (group.size() != 2) continue;
        CardList required;
        for (int s = 0; s < 4; ++s) {
            const CardData c(static_cast<CardColor>(s), group.front().value);
            if (!Contains(group, c)) required.push_back(c);
        }
        result.push_back({group, std::move(required), HalfSequenceType::Pair});
    }
    return result;
}

std::vector<TutorialFeedingPlanner::HalfSequenceInfo> TutorialFeedingPlanner::FindHalfSequences(
    const CardList& currentHand, const HandAnalysis& /*analysis*/) {
    // Searches the whole hand, melds included. A run 4-5-6 therefore yields the pair 4-5 asking
    // for 3 and the pair 5-6 asking for 7, which are the cards that lengthen it.
    return FindHalfSequencesFromDeadwood(currentHand);
}

CardList TutorialFeedingPlanner::FindIsolatedDeadwood(const CardList& deadwood) {
    CardList out;
    for (std::size_t i = 0; i < deadwood.size(); ++i) {
        bool related = false;
        // Positions are compared rather than cards, so a card is not related to itself, yet two
        // copies of one card are related to each other.
        for (std::size_t j = 0; j < deadwood.size() && !related; ++j)
            related = i != j && Related(deadwood[i], deadwood[j]);
        if (!related) out.push_back(deadwood[i]);
    }
    return out;
}

std::optional<CardData> TutorialFeedingPlanner::FindIsolatedCard(const CardList& currentHand,
                                                                 const CardList* availableCards) {
    if (!availableCards) return std::nullopt;
    // The first card in list order that is unrelated to the whole hand wins, so the order of the
    // list decides.
    for (const CardData& c : *availableCards) {
        if (Contains(currentHand, c)) continue;
        if (std::none_of(currentHand.begin(), currentHand.end(), [&](const CardData& h) { return Related(h, c); }))
            return c;
    }
    return std::nullopt;
}

std::optional<CardData> TutorialFeedingPlanner::FindCardThatCanCombineWithSequences(const CardList& currentHand,
                                                                                    const HandAnalysis& /*analysis*/,
                                                                                    const CardList* availableCards) {
    if (!availableCards) return std::nullopt;
    // The order of the list decides here too: the first card that leaves the whole hand melded is
    // returned.
    for (const CardData& c : *availableCards)
        if (!Contains(currentHand, c) && ShapeWith(currentHand, c).BigGin()) return c;
    return std::nullopt;
}

std::optional<CardList> TutorialFeedingPlanner::PlanForBigGinWithHalfSequenceOptimization(
    const CardList* availableCards, const CardList& currentHand, const HandAnalysis& /*analysis*/,
    const std::vector<HalfSequenceInfo>& halfSequences, const CardList& /*isolatedDeadwood*/, int maxTurns) {
    CardList plan;
    std::optional<CardList> available = CopyOf(availableCards);
    CardList hand = currentHand;
    // False for every card when the list is absent, so no opening card is found and the caller
    // turns to its greedy plan.
    auto holds = [&](const CardData& c) { return available && Contains(*available, c); };
    // Plan, hand and available cards change together here, so a card cannot be planned twice from
    // one copy.
    auto take = [&](const CardData& c) {
        plan.push_back(c);
        hand.push_back(c);
        RemoveFirst(available, c);
    };

    // Opening card: the first half sequence that can be completed without reaching gin shape or a
    // knock-ready hand; the hand then lets go of its first isolated unmelded card.
    for (const HalfSequenceInfo& half : halfSequences) {
        // Only the first available card of a half sequence is tried; if it is refused below, the
        // search moves on to the next half sequence.
        auto required = std::find_if(half.requiredCards.begin(), half.requiredCards.end(), holds);
        if (required == half.requiredCards.end()) continue;
        const CardData c = *required;
        const HandShape with = ShapeWith(hand, c);
        if (with.Gin() || with.KnockReady()) continue;
        // Worked out before the take, while the hand does not yet contain the card; afterwards it
        // would be counted twice.
        const CardList unmelded = with.BigGin() ? CardList{} : AnalyzeWith(hand, c).deadwood;
        take(c);
        const CardList isolated = FindIsolatedDeadwood(unmelded);
        // Stands for the discard after the draw, so the simulated hand keeps its size. The draws
        // in the loop below have no such step.
        if (!isolated.empty()) RemoveFirst(hand, isolated.front());
        break;
    }
    // None, rather than an empty plan, lets the caller go on to the greedy plan.
    if (plan.empty()) return std::nullopt;
    if (static_cast<int>(plan.size()) >= maxTurns) return plan;

    while (static_cast<int>(plan.size()) < maxTurns) {
        const HandShape now = ShapeOf(hand);
        // Can be true only on the first pass, after an opening card that melded everything, since
        // later passes return as soon as they get there. One more card that keeps the hand melded
        // is added if available.
        if (now.BigGin()) {
            if (std::optional<CardData> c = FindCardThatCanCombineWithSequences(hand, {}, Ptr(available)))
                plan.push_back(*c);
            return plan;
        }
        std::optional<CardData> selected;
        // Searched anew on each pass, because the card just taken changes which pairs are open.
        for (const HalfSequenceInfo& half : FindHalfSequences(hand, {})) {
            std::optional<CardData> candidate;
            for (const CardData& c : half.requiredCards) {
                if (!holds(c)) continue;
                const HandShape with = ShapeWith(hand, c);
                // Tested before the refusal below: a card that melds everything is the goal and
                // ends the search in this half sequence.
                if (with.BigGin()) {
                    candidate = c;
                    break;
                }
                if (with.Gin() || with.KnockReady()) continue;
                // The first allowed card is kept, and a later one replaces it only if it leaves
                // fewer unmelded cards than the present hand has.
                if (!candidate || with.unmelded < now.unmelded) candidate = c;
            }
            // The first half sequence with a usable card decides; later ones are not compared with
            // it.
            if (candidate) {
                selected = candidate;
                break;
            }
        }
        // A shorter plan is still returned, as it already holds the opening card.
        if (!selected) return plan;
        take(*selected);
        if (ShapeOf(hand).BigGin()) return plan;
    }
    return plan;
}

std::optional<CardList> TutorialFeedingPlanner::PlanForGinWithHalfSequenceOptimization(
    const CardList* /*availableCards*/, const CardList& /*currentHand*/, const HandAnalysis& /*analysis*/,
    const std::vector<HalfSequenceInfo>& /*halfSequences*/, const CardList& /*isolatedDeadwood*/, int /*maxTurns*/) {
    // This answer makes PlanForGin go on to its greedy plan.
    return std::nullopt;
}

CardList TutorialFeedingPlanner::FindCardsToFormSequence(const CardData& card, const CardList& excludeCards) {
    CardList out;
    auto add = [&](const CardData& c) {
        if (!Contains(excludeCards, c) && !Contains(out, c)) out.push_back(c);
    };
    const int r = Rank(card);
    // The order is lower neighbour, upper neighbour, then one card of the same rank;
    // FindAnyCardToFormNewSequence takes the first that is free.
    if (r > 1) add(CardData(card.color, static_cast<CardValue>(r - 1)));
    if (r <= 12) add(CardData(card.color, static_cast<CardValue>(r + 1)));
    for (int s = 0; s < 4; ++s) {
        const CardData c(static_cast<CardColor>(s), card.value);
        // Held suits are passed over here and not left to add, because the break would otherwise
        // end the search on a card that was refused.
        if (c.color == card.color || Contains(excludeCards, c)) continue;
        add(c);
        break;
    }
    return out;
}

CardData TutorialFeedingPlanner::FindAnyCardToFormNewSequence(const CardList& currentHand) {
    for (const CardData& c : currentHand) {
        const CardList partners = FindCardsToFormSequence(c, currentHand);
        if (!partners.empty()) return partners.front();
    }
    // Reached for an empty hand or when no card has a free partner. The result may then be a card
    // the hand already holds.
    return CardData(CardColor::clubs, CardValue::Two);
}

int TutorialFeedingPlanner::CountHelpedDeadwood(const CardData& card, const CardList& deadwood,
                                                const CardList& /*currentHand*/) {
    // Uses Related, so an equal card counts as helped too, which CountHalfSequenceMatches does not
    // allow.
    return static_cast<int>(std::count_if(deadwood.begin(), deadwood.end(), [&](const CardData& d) { return Related(card, d); }));
}

const char* TutorialFeedingPlanner::GetWinTypeName(int winType) {
    // The names are string literals, so the returned pointer stays valid and has no owner.
    switch (winType) {
        case kKnock: return "Knock";
        case kGin: return "Gin";
        case kBigGin: return "BigGin";
        default: return "未知";
    }
}

}  // namespace gin
