/*
 * Splits a hand into melds and loose cards so that few points stay loose. Three strategies
 * compete: greedy runs then sets, greedy sets then runs, and an exhaustive backtracking search;
 * Choose picks among those that tie for the least deadwood. Cards are handled as positions in the
 * hand and collected in 64-bit masks, and sorting reorders positions while the cards stay put.
 * Where MaskHand accepts the hand the masked versions do the work, otherwise the positional ones
 * here. The last functions turn the chosen arrangement into sequences and a display order.
 */
#include "game/cards/MeldSearch.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <string>

#include "engine/base/PlatformLog.h"
#include "game/cards/CardsExtensions.h"
#include "game/cards/Constants.h"
#include "game/cards/LeastDeadwood.h"
#include "game/cards/MaskedMeldSearch.h"
#include "game/cards/PositionalAnalysis.h"

namespace gin {

namespace {

using Pos = uint8_t;
// A position must stay below 64, since a wider shift is undefined; the masks of used cards rest on
// this.
constexpr uint64_t Bit(int p) { return uint64_t{1} << p; }
int RankOf(const PlainCard& c) { return static_cast<int>(c.cardValue); }

// A list of positions with a fixed capacity, so the strategies never allocate.
struct PosList {
    std::array<Pos, kMaxRuleCards> v;  // only the first n entries are meaningful
    int n = 0;
    // There is no capacity check here. The callers keep within it by clamping the count or by
    // adding a position at most once.
    void push(Pos p) { v[static_cast<std::size_t>(n++)] = p; }
    Pos operator[](int i) const { return v[static_cast<std::size_t>(i)]; }
    std::span<const Pos> span() const { return {v.data(), static_cast<std::size_t>(n)}; }
    bool contains(Pos p) const {
        for (int i = 0; i < n; ++i)
            if (v[static_cast<std::size_t>(i)] == p) return true;
        return false;
    }
};

// Positions from kMaxRuleCards on are left out of the search, which keeps the fixed arrays and
// masks in range.
int ClampCount(std::span<const PlainCard> cards) {
    return static_cast<int>(std::min<std::size_t>(cards.size(), kMaxRuleCards));
}

PosList AllPositions(std::span<const PlainCard> cards) {
    PosList l;
    for (int i = 0, n = ClampCount(cards); i < n; ++i) l.push(static_cast<Pos>(i));
    return l;
}

PosList FromSpan(std::span<const Pos> positions) {
    PosList l;
    for (Pos p : positions)
        if (l.n < kMaxRuleCards) l.push(p);
    return l;
}

// The orders positions are sorted by: the two card sorts (suit, rank, card id / rank, card id) and
// the exhaustive search's own (suit, rank / rank), which ignore the card id.
enum class Order { Color, Value, SuitRank, Rank };

// A packed sort key: the order's fields in the high bits, `index` (the place in the list being
// sorted) in the low six, so distinct keys give a stable order. False when a value does not fit (a
// card outside the deck); the caller then sorts by comparisons.
bool PackKey(const PlainCard& c, Order order, int index, uint64_t& key) {
    const int suit = static_cast<int>(c.cardColor), rank = static_cast<int>(c.cardValue);
    // Suit and rank each get eight bits of the key, so a value outside 0 to 255 would spill into
    // the next field and spoil the order.
    if (suit < 0 || suit > 255 || rank < 0 || rank > 255) return false;
    const bool withSuit = order == Order::Color || order == Order::SuitRank;
    const bool withId = order == Order::Color || order == Order::Value;
    // Flipping the top bit makes signed ids compare correctly as unsigned: -1 becomes 0x7FFFFFFF
    // and 0 becomes 0x80000000, so -1 still sorts first.
    const uint64_t id = withId ? (static_cast<uint32_t>(c.cardID) ^ 0x80000000u) : 0;  // order-preserving bias
    // From the low end: six bits of index, 32 of id, eight of rank from bit 38, eight of suit from
    // bit 46. Fields the order ignores stay zero, so cards equal under that order differ only by
    // index.
    key = (withSuit ? static_cast<uint64_t>(suit) << 46 : 0) | static_cast<uint64_t>(rank) << 38 | id << 6 |
          static_cast<uint64_t>(index);
    return true;
}

// The comparison used when a key cannot be packed. It has to give the same order as PackKey, apart
// from the index, or the result would depend on which path ran.
bool Less(Order order, const PlainCard& a, const PlainCard& b) {
    switch (order) {
        case Order::Color: return CardColorOrder(a, b);
        case Order::Value: return CardValueOrder(a, b);
        case Order::SuitRank: return a.cardColor != b.cardColor ? a.cardColor < b.cardColor : a.cardValue < b.cardValue;
        case Order::Rank: return a.cardValue < b.cardValue;
    }
    return false;
}

// Stable sort of positions. Lists are short, so each entry's place is the number of smaller keys:
// no data-dependent branches; an already sorted list is left as it is.
void SortPositions(std::span<const PlainCard> cards, PosList& l, Order order) {
    uint64_t keys[kMaxRuleCards];
    bool packed = true;
    for (int i = 0; i < l.n && packed; ++i) packed = PackKey(cards[l[i]], order, i, keys[i]);
    if (packed) {
        bool sorted = true;
        // The index makes all keys different, so a strict rise from neighbour to neighbour proves
        // the list is sorted.
        for (int i = 1; i < l.n; ++i) sorted &= keys[i - 1] < keys[i];
        if (sorted) return;
        PosList out;
        out.n = l.n;
        // Keys 30, 10, 20 have 2, 0 and 1 smaller keys, and these counts are their final places.
        // As no two keys are equal, no place is written twice.
        for (int i = 0; i < l.n; ++i) {
            int place = 0;
            for (int j = 0; j < l.n; ++j) place += keys[j] < keys[i];
            out.v[static_cast<std::size_t>(place)] = l[i];
        }
        l = out;
        return;
    }
    // Insertion sort for hands with an unpackable card. An entry moves only past those it is
    // strictly less than, so equal ones keep their order, as in the packed path.
    for (int i = 1; i < l.n; ++i) {
        const Pos x = l.v[static_cast<std::size_t>(i)];
        int j = i - 1;
        while (j >= 0 && Less(order, cards[x], cards[l.v[static_cast<std::size_t>(j)]])) {
            l.v[static_cast<std::size_t>(j + 1)] = l.v[static_cast<std::size_t>(j)];
            --j;
        }
        l.v[static_cast<std::size_t>(j + 1)] = x;
    }
}

// The hand sorted once by each card sort. When no two cards share the sort's key (any hand of one
// deck with distinct card ids), the stable sort of any part of the hand is that part of the sorted
// hand, so the strategies filter these lists instead of sorting again.
struct SortedHand {
    PosList byColor, byValue;
    bool distinctColor = true, distinctValue = true;

    explicit SortedHand(std::span<const PlainCard> cards) {
        const int n = ClampCount(cards);
        byColor.n = byValue.n = 0;
        for (int i = 0; i < n; ++i) {
            byColor.push(static_cast<Pos>(i));
            byValue.push(static_cast<Pos>(i));
        }
        SortPositions(cards, byColor, Order::Color);
        SortPositions(cards, byValue, Order::Value);
        // In a sorted list equal keys stand side by side, so comparing neighbours is enough to
        // find any shared key. One such pair clears the flag, and RestSorted then sorts again
        // instead of filtering.
        for (int i = 1; i < n; ++i) {
            distinctColor &= CardColorOrder(cards[byColor[i - 1]], cards[byColor[i]]);
            distinctValue &= CardValueOrder(cards[byValue[i - 1]], cards[byValue[i]]);
        }
    }
};

// Adds the melds behind those already present, so the first phase of a greedy strategy stays in
// front of the second.
void Append(Arrangement& to, const Arrangement& from) {
    for (int k = 0; k < from.size(); ++k) to.Add(from[k], from.type(k));
}

// For log lines; it must cope with the bad positions that ValidateSequences reports, hence the
// range check.
std::string CardText(std::span<const PlainCard> cards, int p) {
    if (p < 0 || p >= static_cast<int>(cards.size())) return "??";
    const PlainCard& c = cards[static_cast<std::size_t>(p)];
    return ToString(c.cardValue) + GetColorSymbol(c.cardColor);
}

// ---- Exhaustive search -----------------------------------------------------------------------

class ExhaustiveSearch {
public:
    // Prepares the lookups the recursion repeats often. The hand is sorted by suit and by rank,
    // and for each position the bounds of its block in those lists are stored, so the cards of one
    // suit or rank are found without scanning the hand. The span is kept, so the cards must
    // outlive the search.
    ExhaustiveSearch(std::span<const PlainCard> cards, bool human, bool widen)
        : m_Cards(cards), m_N(ClampCount(cards)), m_Human(human), m_Widen(widen) {
        PosList suit = AllPositions(cards), rank = AllPositions(cards);
        SortPositions(cards, suit, Order::SuitRank);
        SortPositions(cards, rank, Order::Rank);
        m_BySuit = suit.v;
        m_ByRank = rank.v;
        // Each pass covers one suit block, from b up to but not including e, and writes the same
        // bounds for all its members. If hearts fill places 3 to 6, each heart gets 3 and 7.
        for (int b = 0; b < m_N;) {
            int e = b;
            while (e < m_N && cards[m_BySuit[e]].cardColor == cards[m_BySuit[b]].cardColor) ++e;
            for (int i = b; i < e; ++i) {
                m_SuitBegin[m_BySuit[i]] = static_cast<uint8_t>(b);
                m_SuitEnd[m_BySuit[i]] = static_cast<uint8_t>(e);
            }
            b = e;
        }
        for (int b = 0; b < m_N;) {
            int e = b;
            while (e < m_N && cards[m_ByRank[e]].cardValue == cards[m_ByRank[b]].cardValue) ++e;
            for (int i = b; i < e; ++i) {
                m_RankBegin[m_ByRank[i]] = static_cast<uint8_t>(b);
                m_RankEnd[m_ByRank[i]] = static_cast<uint8_t>(e);
            }
            b = e;
        }
        for (int i = 0; i < m_N; ++i) m_Points[i] = cards[static_cast<std::size_t>(i)].GetCardPointsValue();
    }

    // The best arrangement found (empty when no meld improves on leaving every card loose).
    const Arrangement& Run() {
        int total = 0;
        for (int i = 0; i < m_N; ++i) total += m_Points[i];
        // The first call has no meld on the stack and a total below INT_MAX, so it records the
        // empty arrangement as the one to beat.
        FindBestCombination(0, total);
        return m_Best;
    }

private:
    // A meld on the stack: the candidate list lives in the exploring frame until it is popped.
    struct StackMeld {
        // Only a pointer is stored, so the list must outlive the recursion below it. A chain
        // belongs to the loop that explores it and grows again only after Explore has returned; a
        // list from Pick lives until the end of the calling statement.
        const PosList* cards;
        TypeOfSequence type;
    };

    // Takes the points still loose and tries every further meld whose start position is at least
    // `start`. The rising start keeps two melds from being tried in both orders.
    void FindBestCombination(int start, int deadwood) {
        // The comparison is strict, so among arrangements with equal deadwood the first one found
        // stays. The order in which melds are offered below therefore decides ties, and changing
        // it changes results.
        if (deadwood < m_BestDeadwood) {
            if (m_Overlaps == 0) {
                m_BestDeadwood = deadwood;
                m_Best.Clear();
                for (int d = 0; d < m_Depth; ++d) m_Best.Add(m_Stack[d].cards->span(), m_Stack[d].type);
            } else if (m_Human) {
                ReportDuplicateInStack();
            }
        }
        // With no loose points left nothing can be better, so this branch ends.
        if (start >= m_N || deadwood == 0) return;

        for (int i = start; i < m_N; ++i) {
            if (m_Used & Bit(i)) continue;
            // Runs upward from the start card, shortest first.
            PosList suit;
            // The suit list is rebuilt from unused cards at each step and comes out in rising
            // rank.
            for (int k = m_SuitBegin[i]; k < m_SuitEnd[i]; ++k)
                if (!(m_Used & Bit(m_BySuit[k]))) suit.push(m_BySuit[k]);
            if (suit.n >= 3) {
                // This ends without a bounds check because card i is unused and lies in its own
                // suit block, so it is in the list.
                int at = 0;
                while (suit[at] != i) ++at;
                PosList chain;
                chain.push(static_cast<Pos>(i));
                for (int k = at + 1; k < suit.n; ++k) {
                    // Stops at a gap or at a repeated rank, since neither continues the run by
                    // exactly one.
                    if (RankOf(m_Cards[suit[k]]) != RankOf(m_Cards[chain[chain.n - 1]]) + 1) break;
                    chain.push(suit[k]);
                    // Every length from three up is offered: from 4-5-6-7, first 4-5-6 and then
                    // all four. The run 5-6-7 comes up when the 5 is the start card.
                    if (chain.n >= 3) Explore(chain, TypeOfSequence::Run, i, deadwood);
                }
            }
            // Sets of the start card's rank.
            PosList group;
            for (int k = m_RankBegin[i]; k < m_RankEnd[i]; ++k)
                if (!(m_Used & Bit(m_ByRank[k]))) group.push(m_ByRank[k]);
            if (group.n >= 3) {
                // The group is in hand order, as the rank sort is stable. For one rank at
                // positions 0, 3, 5 and 8 this offers 0, 3, 5, even if the start card is the one
                // at 8.
                Explore(Pick(group, {0, 1, 2}), TypeOfSequence::Set, i, deadwood);
                if (group.n >= 4) {
                    Explore(Pick(group, {0, 1, 2, 3}), TypeOfSequence::Set, i, deadwood);
                    if (m_Widen) {
                        // The remaining choices of three from the first four, each leaving a
                        // different card free for a run. They cost extra branches, so they are
                        // tried only when widening is asked for.
                        Explore(Pick(group, {0, 1, 3}), TypeOfSequence::Set, i, deadwood);
                        Explore(Pick(group, {0, 2, 3}), TypeOfSequence::Set, i, deadwood);
                        Explore(Pick(group, {1, 2, 3}), TypeOfSequence::Set, i, deadwood);
                    }
                }
            }
        }
    }

    static PosList Pick(const PosList& from, std::initializer_list<int> idx) {
        PosList l;
        for (int i : idx) l.push(from[i]);
        return l;
    }

    // Pushes the meld, searches on with its points taken off the deadwood, then undoes all of it.
    // The state after the call must equal the state before it, because the caller goes on with its
    // next candidate.
    void Explore(const PosList& meld, TypeOfSequence type, int startIndex, int deadwood) {
        uint64_t mask = 0;
        int points = 0;
        bool repeated = false;
        for (int k = 0; k < meld.n; ++k) {
            repeated |= (mask & Bit(meld[k])) != 0;
            mask |= Bit(meld[k]);
            points += m_Points[meld[k]];
        }
        if (repeated) {
            if (m_Human)
                engine::PlatformLog::Error(type == TypeOfSequence::Run
                                               ? "[回溯算法错误] FindPossibleRunsStartingWith返回的序列包含重复牌！"
                                               : "[回溯算法错误] FindPossibleSetsStartingWith返回的序列包含重复牌！");
            return;
        }
        const bool overlaps = (mask & m_Used) != 0;
        m_Overlaps += overlaps;
        // Each stacked meld takes at least three unused cards, so the depth stays within a third
        // of the hand: three melds for ten cards.
        m_Stack[m_Depth++] = {&meld, type};
        m_Used |= mask;
        FindBestCombination(startIndex + 1, deadwood - points);
        // Clearing the bits restores the old mask exactly, because the meld was built from cards
        // that were not in use.
        m_Used &= ~mask;
        --m_Depth;
        m_Overlaps -= overlaps;
    }

    void ReportDuplicateInStack() const {
        uint64_t seen = 0;
        for (int d = 0; d < m_Depth; ++d)
            for (Pos p : m_Stack[d].cards->span()) {
                if (seen & Bit(p)) {
                    engine::PlatformLog::Error("[回溯算法错误] 在更新最优解时检测到重复牌: " + CardText(m_Cards, p));
                    return;
                }
                seen |= Bit(p);
            }
    }

    std::span<const PlainCard> m_Cards;
    int m_N;
    bool m_Human, m_Widen;
    // Per position (only the first m_N entries are set and read).
    std::array<Pos, kMaxRuleCards> m_BySuit, m_ByRank;
    uint8_t m_SuitBegin[kMaxRuleCards], m_SuitEnd[kMaxRuleCards];
    uint8_t m_RankBegin[kMaxRuleCards], m_RankEnd[kMaxRuleCards];
    int m_Points[kMaxRuleCards];
    StackMeld m_Stack[Arrangement::kMaxMelds];
    int m_Depth = 0;
    int m_Overlaps = 0;  // stacked melds that share a card with an earlier one (never, by construction)
    uint64_t m_Used = 0;
    Arrangement m_Best;
    int m_BestDeadwood = INT_MAX;
};

// Whether the hand holds four cards of one rank of which at least one could also lie in a run (two
// more cards of its suit at consecutive ranks around it). Only then can the exhaustive search's
// habit of offering such a group just its first three cards cost deadwood: when no card of the group
// can be used elsewhere, every three-card choice leaves the same points.
bool HasContestedFourOfARank(std::span<const PlainCard> cards) {
    // With four sevens and the 8 and 9 of hearts, the block around the seven of hearts is 7-8-9
    // and the answer is true. With the four sevens and no neighbours each block has length one and
    // the answer is false.
    const int n = ClampCount(cards);
    for (int i = 0; i < n; ++i) {
        const PlainCard& c = cards[static_cast<std::size_t>(i)];
        int same = 0;
        bool firstOfRank = true;
        for (int j = 0; j < n; ++j) {
            if (cards[static_cast<std::size_t>(j)].cardValue != c.cardValue) continue;
            // A rank is examined once, at its first card in the hand; later cards of that rank are
            // skipped.
            if (j < i) firstOfRank = false;
            ++same;
        }
        if (!firstOfRank || same < 4) continue;
        for (int j = 0; j < n; ++j) {
            const PlainCard& member = cards[static_cast<std::size_t>(j)];
            if (member.cardValue != c.cardValue) continue;
            // Ranks held in the member's suit, and the block of consecutive ranks around it.
            uint64_t ranks = 0;
            for (int k = 0; k < n; ++k) {
                const PlainCard& o = cards[static_cast<std::size_t>(k)];
                const int r = RankOf(o);
                if (o.cardColor == member.cardColor && r >= 0 && r < 64) ranks |= Bit(r);
            }
            const int r = RankOf(member);
            if (r < 0 || r >= 64) return true;  // outside the deck: let the exact check decide
            // Counts the member itself, then walks up and down until a rank of the suit is
            // missing.
            int block = 1;
            for (int up = r + 1; up < 64 && (ranks & Bit(up)); ++up) ++block;
            for (int down = r - 1; down >= 0 && (ranks & Bit(down)); --down) ++block;
            if (block >= Constants::MIN_NUMBER_OF_CARDS_IN_SEQUENCE) return true;
        }
    }
    return false;
}

// The ids must be in rising order, which both RememberSequencedCardIds versions ensure.
bool Contains(const std::vector<int>& sortedIds, int id) { return std::binary_search(sortedIds.begin(), sortedIds.end(), id); }

}  // namespace

// ---- Chain scan --------------------------------------------------------------------------------

void SearchForSequences(SequenceValidationCondition condition, std::span<const PlainCard> cards,
                        std::vector<uint8_t>& list, TypeOfSequence searchedType, Arrangement& handMelds) {
    // Walks neighbouring pairs of an already sorted list and grows a chain while the condition
    // holds. Melded positions gather in `removal` and leave the list only after the walk, because
    // erasing earlier would shift the indices in use.
    PosList chain, removal;
    auto addUnique = [&](Pos p) {
        // An inner card of a chain comes up twice, as the right card of one pair and the left card
        // of the next, so repeats are dropped.
        if (!chain.contains(p)) chain.push(p);
    };
    auto close = [&]() {
        // Drop, last to first, what already lies in a meld of the hand.
        PosList kept;
        for (int k = 0; k < chain.n; ++k)
            if (!(handMelds.Mask() & Bit(chain[k]))) kept.push(chain[k]);
        // After the filter the chain can be too short for a meld. Its cards then stay in the list
        // for the next scan, as they do when Add refuses the meld.
        if (kept.n < Constants::MIN_NUMBER_OF_CARDS_IN_SEQUENCE) return;
        if (!handMelds.Add(kept.span(), searchedType)) return;
        for (int k = 0; k < kept.n; ++k) removal.push(kept[k]);
    };
    // Writing the test as i + 1 < size keeps it right for an empty list, where size - 1 would wrap
    // around.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] >= cards.size() || list[i + 1] >= cards.size()) continue;
        if (condition(cards[list[i]], cards[list[i + 1]])) {
            addUnique(list[i]);
            addUnique(list[i + 1]);
        } else {
            // For 5-6-7-9 of one suit the pair 7, 9 fails, which closes 5-6-7 and starts afresh.
            close();
            chain.n = 0;
        }
    }
    // The last chain has no failing pair after it, so it is closed here.
    close();
    for (int k = 0; k < removal.n; ++k) {
        auto it = std::find(list.begin(), list.end(), removal[k]);
        if (it != list.end()) list.erase(it);
    }
}

void SearchForRunSequences(std::span<const PlainCard> cards, std::vector<uint8_t>& list, Arrangement& handMelds) {
    SearchForSequences(&MeldRules::IsValidElementOfRunSequence, cards, list, TypeOfSequence::Run, handMelds);
}

void SearchForSetSequences(std::span<const PlainCard> cards, std::vector<uint8_t>& list, Arrangement& handMelds) {
    SearchForSequences(&MeldRules::IsValidElementOfSetSequence, cards, list, TypeOfSequence::Set, handMelds);
}

namespace {
// One scan for runs and one for sets, in the order asked for. Unlike the greedy strategies it
// links only neighbours in the sorted list.
QuickScanResult QuickScan(std::span<const PlainCard> cards, bool runsFirst) {
    QuickScanResult r;
    PosList all = AllPositions(cards);
    auto sorted = [&](bool byColor, std::span<const Pos> from) {
        PosList l = FromSpan(from);
        if (byColor)
            SortPositions(cards, l, Order::Color);
        else
            SortPositions(cards, l, Order::Value);
        return std::vector<uint8_t>(l.span().begin(), l.span().end());
    };
    std::vector<uint8_t> list = sorted(runsFirst, all.span());
    if (runsFirst)
        SearchForRunSequences(cards, list, r.melds);
    else
        SearchForSetSequences(cards, list, r.melds);
    // The first scan has erased its melds from the list, so the second sees just the leftovers,
    // which need the other sort to bring its candidates side by side.
    list = sorted(!runsFirst, list);
    if (runsFirst)
        SearchForSetSequences(cards, list, r.melds);
    else
        SearchForRunSequences(cards, list, r.melds);
    for (uint8_t p : list)
        if (!(r.melds.Mask() & Bit(p))) r.deadwood += cards[p].GetCardPointsValue();
    return r;
}
}  // namespace

QuickScanResult FindSequencesByColorFirst(std::span<const PlainCard> cards) { return QuickScan(cards, true); }
QuickScanResult FindSequencesByValueFirst(std::span<const PlainCard> cards) { return QuickScan(cards, false); }

// ---- Greedy strategies ---------------------------------------------------------------------------

namespace {

// Greedy runs over a list sorted by suit, rank, card id.
Arrangement RunsOfSorted(std::span<const PlainCard> cards, const PosList& l) {
    // Starts a chain at each unused card and takes the longest run it can follow. Cards become
    // used only if Add accepted the meld; otherwise they stay open to later starts.
    Arrangement out;
    uint64_t used = 0;
    PosList chain;
    for (int i = 0; i + 1 < l.n; ++i) {
        if (used & Bit(l[i])) continue;
        chain.n = 0;
        chain.push(l[i]);
        for (int j = i + 1; j < l.n; ++j) {
            if (used & Bit(l[j])) continue;
            const PlainCard& last = cards[chain[chain.n - 1]];
            const PlainCard& next = cards[l[j]];
            // The list is sorted by suit first, so no card of this suit can follow.
            if (next.cardColor != last.cardColor) break;
            // Passing over instead of stopping lets a run step across a repeated rank: 5, 5, 6, 7
            // still gives 5-6-7, and the second 5 stays for a later start.
            if (RankOf(next) != RankOf(last) + 1) continue;
            chain.push(l[j]);
        }
        if (chain.n >= Constants::MIN_NUMBER_OF_CARDS_IN_SEQUENCE && out.Add(chain.span(), TypeOfSequence::Run))
            for (int k = 0; k < chain.n; ++k) used |= Bit(chain[k]);
    }
    return out;
}

// Greedy sets over a list sorted by rank, card id.
Arrangement SetsOfSorted(std::span<const PlainCard> cards, const PosList& l) {
    Arrangement out;
    uint64_t used = 0;
    PosList group;
    for (int i = 0; i + 1 < l.n; ++i) {
        if (used & Bit(l[i])) continue;
        group.n = 0;
        group.push(l[i]);
        for (int j = i + 1; j < l.n; ++j) {
            if (cards[l[j]].cardValue != cards[l[i]].cardValue) break;
            if (!(used & Bit(l[j]))) group.push(l[j]);
        }
        // With five cards of one rank the first start counts five and forms nothing; the next
        // counts four and takes them, so the first in the sort stays loose.
        if ((group.n == 3 || group.n == 4) && out.Add(group.span(), TypeOfSequence::Set))
            for (int k = 0; k < group.n; ++k) used |= Bit(group[k]);
    }
    return out;
}

// Filtering keeps the order, so a sorted list stays sorted.
PosList Without(const PosList& l, uint64_t mask) {
    PosList r;
    r.n = 0;
    for (int i = 0; i < l.n; ++i)
        if (!(mask & Bit(l[i]))) r.push(l[i]);
    return r;
}

// The rest of the hand (positions outside `mask`) in the order of `order`, taken from `sorted` when
// that is exact, else sorted from `rest`.
PosList RestSorted(std::span<const PlainCard> cards, const PosList& rest, const PosList& sorted, bool distinct,
                   uint64_t mask, Order order) {
    // When two cards share a key, their order after the stable sort depends on the list they came
    // from. The filtered hand could then differ from sorting `rest`, so the shortcut needs
    // distinct keys.
    if (distinct) return Without(sorted, mask);
    PosList l = rest;
    SortPositions(cards, l, order);
    return l;
}

// Runs take their cards first and sets get what is left. With 5, 6, 7 of hearts and two more
// sevens this yields the run and leaves both sevens loose, where ValueFirst yields the set and
// leaves the 5 and 6.
Arrangement ColorFirst(std::span<const PlainCard> cards, const SortedHand& h) {
    Arrangement result = RunsOfSorted(cards, h.byColor);
    const PosList rest = Without(h.byColor, result.Mask());
    Append(result, SetsOfSorted(cards, RestSorted(cards, rest, h.byValue, h.distinctValue, result.Mask(), Order::Value)));
    return result;
}

Arrangement ValueFirst(std::span<const PlainCard> cards, const SortedHand& h) {
    Arrangement result = SetsOfSorted(cards, h.byValue);
    const PosList rest = Without(h.byValue, result.Mask());
    Append(result, RunsOfSorted(cards, RestSorted(cards, rest, h.byColor, h.distinctColor, result.Mask(), Order::Color)));
    return result;
}

// Runs the exhaustive search, and for a human hand checks the result for repeated cards before
// using it. An empty result or a failed check falls back to the colour-first arrangement.
Arrangement Intelligent(std::span<const PlainCard> cards, bool isBot, bool offerAllSetChoices, const SortedHand& h) {
    ExhaustiveSearch search(cards, !isBot, offerAllSetChoices);
    const Arrangement& best = search.Run();
    if (!best.empty()) {
        if (isBot || ValidateSequences(best, cards)) return best;
        engine::PlatformLog::Error("[排序错误] 智能混合策略产生了重复牌！回退到策略1");
    }
    return ColorFirst(cards, h);
}

}  // namespace

// The positions may come in any order, as they are sorted here first; the greedy scan relies on
// that order.
Arrangement FindAllRunSequences(std::span<const PlainCard> cards, std::span<const uint8_t> positions) {
    PosList l = FromSpan(positions);
    SortPositions(cards, l, Order::Color);
    return RunsOfSorted(cards, l);
}

Arrangement FindAllSetSequences(std::span<const PlainCard> cards, std::span<const uint8_t> positions) {
    PosList l = FromSpan(positions);
    SortPositions(cards, l, Order::Value);
    return SetsOfSorted(cards, l);
}

Arrangement TryStrategy_ColorFirst(std::span<const PlainCard> cards) {
    // MaskHand both fills `hand` and tells whether the mask form applies, so `hand` is used only
    // when it returns true.
    MaskedHand hand;
    return MaskHand(cards, hand) ? masked::ColorFirst(cards, hand) : positional::TryStrategy_ColorFirst(cards);
}

Arrangement TryStrategy_ValueFirst(std::span<const PlainCard> cards) {
    MaskedHand hand;
    return MaskHand(cards, hand) ? masked::ValueFirst(cards, hand) : positional::TryStrategy_ValueFirst(cards);
}

// isBot matters only on the positional path, where it turns off the self-checks and their log
// lines.
Arrangement TryStrategy_Intelligent(std::span<const PlainCard> cards, bool isBot, bool offerAllSetChoices) {
    MaskedHand hand;
    return MaskHand(cards, hand) ? masked::Intelligent(cards, hand, offerAllSetChoices)
                                 : positional::TryStrategy_Intelligent(cards, isBot, offerAllSetChoices);
}

namespace positional {

Arrangement TryStrategy_ColorFirst(std::span<const PlainCard> cards) { return ColorFirst(cards, SortedHand(cards)); }

Arrangement TryStrategy_ValueFirst(std::span<const PlainCard> cards) { return ValueFirst(cards, SortedHand(cards)); }

Arrangement TryStrategy_Intelligent(std::span<const PlainCard> cards, bool isBot, bool offerAllSetChoices) {
    return Intelligent(cards, isBot, offerAllSetChoices, SortedHand(cards));
}

}  // namespace positional

// ---- Scoring and checks --------------------------------------------------------------------------

int CalculateDeadwoodForStrategy(std::span<const PlainCard> cards, const Arrangement& sequences) {
    // The loose cards are the positions outside the mask of the arrangement, so an empty
    // arrangement gives the points of the whole hand.
    int sum = 0;
    for (int i = 0, n = ClampCount(cards); i < n; ++i)
        if (!(sequences.Mask() & Bit(i))) sum += cards[static_cast<std::size_t>(i)].GetCardPointsValue();
    return sum;
}

// Accepts an arrangement only if its positions lie in the hand and none occurs twice, within one
// meld or across two. The first problem is logged and ends the check.
bool ValidateSequences(const Arrangement& sequences, std::span<const PlainCard> originalCards) {
    uint64_t seen = 0;
    for (int k = 0; k < sequences.size(); ++k) {
        for (uint8_t p : sequences[k]) {
            // Comes before the lookup in `seen`, so a position outside the hand is reported as
            // foreign and not as a repeat.
            if (p >= originalCards.size()) {
                engine::PlatformLog::Error("[排序错误] 检测到不属于手牌的牌: " + CardText(originalCards, p));
                return false;
            }
            if (seen & Bit(p)) {
                engine::PlatformLog::Error("[排序错误] 检测到重复牌: " + CardText(originalCards, p));
                engine::PlatformLog::Error("[排序错误] 当前序列数: " + std::to_string(sequences.size()));
                for (int m = 0; m < sequences.size(); ++m) {
                    std::string line = "  序列" + std::to_string(m + 1) + ": ";
                    bool first = true;
                    for (uint8_t q : sequences[m]) {
                        if (!first) line += ", ";
                        line += CardText(originalCards, q);
                        first = false;
                    }
                    engine::PlatformLog::Error(line);
                }
                return false;
            }
            seen |= Bit(p);
        }
    }
    if (sequences.CardCount() > static_cast<int>(originalCards.size())) {
        engine::PlatformLog::Error("[排序错误] 序列总牌数(" + std::to_string(sequences.CardCount()) + ")超过原手牌数(" +
                                   std::to_string(originalCards.size()) + ")");
        return false;
    }
    return true;
}

// Stores card ids instead of positions, because positions lose their meaning once the hand is
// reordered or changes. There is one entry per meld, in the same order, which
// CalculateOrderPreservationScore depends on.
SequencedCardIds RememberSequencedCardIds(std::span<const PlainCard> cards, const Arrangement& sequences) {
    SequencedCardIds out;
    out.reserve(static_cast<std::size_t>(sequences.size()));
    for (int k = 0; k < sequences.size(); ++k) {
        std::vector<int> ids;
        for (uint8_t p : sequences[k])
            if (p < cards.size()) ids.push_back(cards[p].cardID);
        // Sorted for the binary search in Contains.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        out.push_back(std::move(ids));
    }
    return out;
}

SequencedCardIds RememberSequencedCardIds(std::span<const CardsSequence> sequences) {
    SequencedCardIds out;
    for (const CardsSequence& s : sequences) {
        std::vector<int> ids;
        for (const PlainCard& c : s.cardsInSequence) ids.push_back(c.cardID);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        out.push_back(std::move(ids));
    }
    return out;
}

// Adds up, for each candidate meld, its largest overlap with any remembered meld, wherever that
// stood. With remembered ids 1, 2, 3 and 7, 8, 9, the melds 1, 2, 3, 4 and 8, 9, 10 score 3 + 2 =
// 5.
int CalculatePreservationScore(std::span<const PlainCard> cards, const Arrangement& candidate,
                               const SequencedCardIds& previous) {
    int score = 0;
    for (int k = 0; k < candidate.size(); ++k) {
        int best = 0;
        for (const std::vector<int>& set : previous) {
            int hits = 0;
            for (uint8_t p : candidate[k])
                if (p < cards.size() && Contains(set, cards[p].cardID)) ++hits;
            best = std::max(best, hits);
        }
        score += best;
    }
    return score;
}

// Compares melds only at equal index, so it rewards keeping their order. If the two candidate
// melds of the example above swap places, this score drops from 5 to 0 while the other stays at 5.
int CalculateOrderPreservationScore(std::span<const PlainCard> cards, const Arrangement& candidate,
                                    const SequencedCardIds& previous) {
    int score = 0;
    const int count = std::min(candidate.size(), static_cast<int>(previous.size()));
    for (int k = 0; k < count; ++k)
        for (uint8_t p : candidate[k])
            if (p < cards.size() && Contains(previous[static_cast<std::size_t>(k)], cards[p].cardID)) ++score;
    return score;
}

// ---- The meld search ---------------------------------------------------------------------------

namespace {

// Both greedy strategies and the exhaustive fallback share one sorted hand. The exhaustive search
// first runs in its narrow form and is repeated with all set choices only if the test below shows
// that a better arrangement exists.
void RunStrategies(std::span<const PlainCard> cards, bool isBot, StrategyResults& out) {
    const SortedHand sorted(cards);
    out.colorFirst = ColorFirst(cards, sorted);
    out.valueFirst = ValueFirst(cards, sorted);
    out.intelligent = Intelligent(cards, isBot, false, sorted);
    out.colorFirstDeadwood = CalculateDeadwoodForStrategy(cards, out.colorFirst);
    out.valueFirstDeadwood = CalculateDeadwoodForStrategy(cards, out.valueFirst);
    out.intelligentDeadwood = CalculateDeadwoodForStrategy(cards, out.intelligent);
    const int least = std::min({out.colorFirstDeadwood, out.valueFirstDeadwood, out.intelligentDeadwood});

    // Only a rank held four times can hide a better arrangement from the exhaustive search (it offers
    // such a group only its first three cards); then compare with the true least deadwood.
    if (least > 0 && HasContestedFourOfARank(cards) && LeastDeadwood(cards, LeastDeadwood::ByPositions{}).OfAll() < least) {
        out.intelligent = Intelligent(cards, isBot, true, sorted);
        out.intelligentDeadwood = CalculateDeadwoodForStrategy(cards, out.intelligent);
        out.intelligentWidened = true;
    }
}

// Keeps the strategies that reach the least deadwood and breaks the tie. A human hand with
// remembered melds prefers the arrangement closest to them; otherwise the strategy priority
// decides.
MeldSearchResult Choose(std::span<const PlainCard> cards, bool isBot, const SequencedCardIds& previous,
                        const StrategyResults& s) {
    MeldSearchResult r;
    r.colorFirstDeadwood = s.colorFirstDeadwood;
    r.valueFirstDeadwood = s.valueFirstDeadwood;
    r.intelligentDeadwood = s.intelligentDeadwood;
    r.intelligentWidened = s.intelligentWidened;
    const int least = std::min({r.colorFirstDeadwood, r.valueFirstDeadwood, r.intelligentDeadwood});

    struct Candidate {
        MeldStrategy strategy;
        const Arrangement* arrangement;
    };
    Candidate candidates[3];
    int count = 0;
    if (r.valueFirstDeadwood == least) candidates[count++] = {MeldStrategy::ValueFirst, &s.valueFirst};
    if (r.colorFirstDeadwood == least) candidates[count++] = {MeldStrategy::ColorFirst, &s.colorFirst};
    // An arrangement that was not built cannot be a candidate. This relies on another strategy
    // reaching the same deadwood, since at least one candidate must remain for the lines below.
    if (r.intelligentDeadwood == least && s.intelligentBuilt)
        candidates[count++] = {MeldStrategy::Intelligent, &s.intelligent};

    const bool keepPrevious = !isBot && !previous.empty();
    int chosen = 0;
    if (keepPrevious && count > 1) {
        // Scores are zero or more, so the first candidate beats these start values.
        int bestKey[3] = {-1, -1, -1};
        for (int i = 0; i < count; ++i) {
            const int key[3] = {CalculatePreservationScore(cards, *candidates[i].arrangement, previous),
                                CalculateOrderPreservationScore(cards, *candidates[i].arrangement, previous),
                                MeldStrategyPriority(candidates[i].strategy)};
            // The keys are compared field by field: kept cards, then kept order, then priority. A
            // key of 5, 2, 0 beats 5, 0, 1, because priority counts only when both scores are
            // equal.
            if (std::lexicographical_compare(bestKey, bestKey + 3, key, key + 3)) {
                std::copy(key, key + 3, bestKey);
                chosen = i;
            }
        }
    } else {
        for (int i = 1; i < count; ++i)
            if (MeldStrategyPriority(candidates[i].strategy) > MeldStrategyPriority(candidates[chosen].strategy)) chosen = i;
    }
    r.strategy = candidates[chosen].strategy;
    // Copied, because the candidates merely point into the strategy results of the caller.
    r.chosen = *candidates[chosen].arrangement;
    r.deadwood = least;
    return r;
}

}  // namespace

// The flag passed to the masked strategies is the same condition as keepPrevious in Choose. The
// two must agree: when the flag is false, an exhaustive arrangement that only ties may be left
// unbuilt, and Choose must then decide by priority alone.
MeldSearchResult FindBestSequences(std::span<const PlainCard> cards, bool isBot, const SequencedCardIds& previous) {
    StrategyResults s;
    MaskedHand hand;
    if (MaskHand(cards, hand))
        masked::RunStrategies(cards, hand, !isBot && !previous.empty(), s);
    else
        RunStrategies(cards, isBot, s);
    return Choose(cards, isBot, previous, s);
}

// Takes the positional path for any hand, with the same choice at the end.
MeldSearchResult positional::FindBestSequences(std::span<const PlainCard> cards, bool isBot,
                                               const SequencedCardIds& previous) {
    StrategyResults s;
    RunStrategies(cards, isBot, s);
    return Choose(cards, isBot, previous, s);
}

// ---- Applying a result ---------------------------------------------------------------------------

std::vector<CardsSequence> MakeSequences(std::span<const PlainCard> cards, const Arrangement& arrangement) {
    std::vector<CardsSequence> out;
    std::vector<PlainCard> meld;
    for (int k = 0; k < arrangement.size(); ++k) {
        const auto positions = arrangement[k];
        // Short melds are skipped here and again after bad positions are dropped, so meld[0] and
        // meld[1] exist when the type is read.
        if (static_cast<int>(positions.size()) < Constants::MIN_NUMBER_OF_CARDS_IN_SEQUENCE) continue;
        meld.clear();
        for (uint8_t p : positions)
            if (p < cards.size()) meld.push_back(cards[p]);
        if (static_cast<int>(meld.size()) < Constants::MIN_NUMBER_OF_CARDS_IN_SEQUENCE) continue;
        // The type comes from the cards themselves: two of the same suit mean a run, two of
        // different suits a set.
        const TypeOfSequence type =
            meld[0].cardColor == meld[1].cardColor ? TypeOfSequence::Run : TypeOfSequence::Set;
        // The colour follows the index in the arrangement, so a skipped meld does not shift the
        // colours of those after it.
        out.emplace_back(meld, Constants::SequenceColorAt(k), type);
    }
    return out;
}

// Builds the display order: melds as one block, rising by sequence value, and the loose cards as
// the other, sorted by the chosen method.
std::vector<PlainCard> SortDeckBySequences(std::span<const PlainCard> cards, std::span<const CardsSequence> sequences,
                                           SortingMethod sortingMethod, SequenceHorizontalPosition side) {
    auto inHand = [&](const PlainCard& c) { return std::find(cards.begin(), cards.end(), c) != cards.end(); };
    std::vector<const CardsSequence*> melds;
    for (const CardsSequence& s : sequences) melds.push_back(&s);
    // Sorts pointers, so the sequences of the caller keep their order; melds of equal value stay
    // as given.
    std::stable_sort(melds.begin(), melds.end(), [](const CardsSequence* a, const CardsSequence* b) {
        return a->GetSequenceValue() < b->GetSequenceValue();
    });
    std::vector<PlainCard> meldBlock;
    for (const CardsSequence* s : melds)
        for (const PlainCard& c : s->cardsInSequence)
            if (inHand(c) && std::find(meldBlock.begin(), meldBlock.end(), c) == meldBlock.end()) meldBlock.push_back(c);

    std::vector<PlainCard> loose;
    for (const PlainCard& c : cards)
        if (std::find(meldBlock.begin(), meldBlock.end(), c) == meldBlock.end()) loose.push_back(c);
    if (sortingMethod == SortingMethod::Colors)
        std::stable_sort(loose.begin(), loose.end(), CardColorOrder);
    else
        std::stable_sort(loose.begin(), loose.end(), CardValueOrder);

    std::vector<PlainCard> out;
    out.reserve(cards.size());
    // With the melds on the right the loose cards come first, and otherwise the melds lead.
    const auto& firstBlock = side == SequenceHorizontalPosition::Right ? loose : meldBlock;
    const auto& secondBlock = side == SequenceHorizontalPosition::Right ? meldBlock : loose;
    out.insert(out.end(), firstBlock.begin(), firstBlock.end());
    out.insert(out.end(), secondBlock.begin(), secondBlock.end());
    return out;
}

// Tells whether the card lies in a stretch of at least three consecutive ranks of its suit. It
// ignores whether those cards are needed in other melds. A target that is not among the cards
// gives false.
bool CanCardFormRun(const PlainCard& targetCard, std::span<const PlainCard> allCards) {
    std::vector<PlainCard> suit;
    for (const PlainCard& c : allCards)
        if (c.cardColor == targetCard.cardColor) suit.push_back(c);
    if (suit.size() < 3) return false;
    std::stable_sort(suit.begin(), suit.end(), [](const PlainCard& a, const PlainCard& b) { return a.cardValue < b.cardValue; });
    auto it = std::find(suit.begin(), suit.end(), targetCard);
    if (it == suit.end()) return false;
    const std::size_t at = static_cast<std::size_t>(it - suit.begin());
    // Starts at one for the target and walks both ways. For a 5 with 4, 6 and 8 of its suit, up
    // adds the 6, down adds the 4, and the count is 3. A repeated rank ends the walk like a gap.
    int count = 1;
    for (std::size_t j = at + 1; j < suit.size() && RankOf(suit[j]) == RankOf(suit[j - 1]) + 1; ++j) ++count;
    for (std::size_t j = at; j > 0 && RankOf(suit[j - 1]) == RankOf(suit[j]) - 1; --j) ++count;
    return count >= 3;
}

}  // namespace gin
