#include "game/cards/MaskedMeldSearch.h"

#include <algorithm>
#include <bit>

namespace gin::masked {

namespace {

using Pos = uint8_t;

// Every block of three or more consecutive ranks of one suit among the cards of `m`, as a run from
// its lowest card: by suit, then by rank. This is what the greedy run finder gives on cards sorted
// by suit, rank and card id. Returns the cards melded.
CardMask AddRuns(const MaskedHand& hand, CardMask m, Arrangement& out) {
    CardMask melded = 0;
    for (int s = 0; s < 4; ++s) {
        const uint32_t pattern = SuitPattern(m, s);
        const uint32_t starts = pattern & (pattern >> 1) & (pattern >> 2);
        for (uint32_t lows = starts & ~(pattern << 1); lows; lows &= lows - 1) {
            const int low = std::countr_zero(lows);
            const int length = std::countr_one(pattern >> low);
            Pos run[kSuitCards];
            for (int k = 0; k < length; ++k)
                run[k] = static_cast<Pos>(hand.positionOf[static_cast<std::size_t>(s * kSuitCards + low + k)]);
            out.Add(std::span<const Pos>(run, static_cast<std::size_t>(length)), TypeOfSequence::Run);
            melded |= static_cast<CardMask>(((1u << length) - 1) << low) << (s * kSuitCards);
        }
    }
    return melded;
}

// Every rank held three or four times among the cards of `m`, as a set, ranks ascending. Inside a
// set the cards go by card id; cards of equal id keep the order of the list the greedy set finder
// was given: suit order after the runs of colour-first, hand order in value-first. Returns the
// cards melded.
CardMask AddSets(std::span<const PlainCard> cards, const MaskedHand& hand, CardMask m, bool equalIdsBySuit,
                 Arrangement& out) {
    CardMask melded = 0;
    for (uint32_t ranks = cardmask::RanksHeldThrice(m); ranks; ranks &= ranks - 1) {
        const int bit = std::countr_zero(ranks);
        Pos set[4];
        int n = 0;
        for (int s = 0; s < 4; ++s)
            if (SuitPattern(m, s) >> bit & 1u) {
                set[n++] = static_cast<Pos>(hand.positionOf[static_cast<std::size_t>(s * kSuitCards + bit)]);
                melded |= CardBit(s * kSuitCards + bit);
            }
        auto before = [&](Pos a, Pos b) {
            const int ia = cards[a].cardID, ib = cards[b].cardID;
            return ia != ib ? ia < ib : (!equalIdsBySuit && a < b);
        };
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && before(set[j], set[j - 1]); --j) std::swap(set[j], set[j - 1]);
        out.Add(std::span<const Pos>(set, static_cast<std::size_t>(n)), TypeOfSequence::Set);
    }
    return melded;
}

// Bit of every card index the arrangement's melds hold.
CardMask MeldedCards(const MaskedHand& hand, const Arrangement& a) {
    CardMask m = 0;
    for (uint64_t p = a.Mask(); p; p &= p - 1) m |= CardBit(hand.cardAt[static_cast<std::size_t>(std::countr_zero(p))]);
    return m;
}

int DeadwoodOf(const MaskedHand& hand, const Arrangement& a) {
    return cardmask::Points(hand.mask & ~MeldedCards(hand, a));
}

// The greedy strategies, with the cards they meld.
CardMask ColorFirstMelds(std::span<const PlainCard> cards, const MaskedHand& hand, Arrangement& out) {
    const CardMask runs = AddRuns(hand, hand.mask, out);
    return runs | AddSets(cards, hand, hand.mask & ~runs, true, out);
}

CardMask ValueFirstMelds(std::span<const PlainCard> cards, const MaskedHand& hand, Arrangement& out) {
    const CardMask sets = AddSets(cards, hand, hand.mask, false, out);
    return sets | AddRuns(hand, hand.mask & ~sets, out);
}

// The exhaustive search in the exact order of the search over positions: start cards in hand order;
// from each, its runs upward, shortest first, then the sets of its rank (the first three unused
// cards of the rank in hand order, all four, and with `widen` the other three-card choices). Its
// result is the first arrangement in that order that leaves the least deadwood it can reach.
//
// Given that deadwood (`reach`), the search skips every branch whose unused cards cannot get down to
// it (their exact least deadwood is higher) and stops at the first arrangement that leaves it; the
// branches skipped hold no arrangement that could have come first.
class Search {
public:
    Search(const MaskedHand& hand, bool widen, int reach) : m_Hand(hand), m_Widen(widen), m_Reach(reach) {
        for (int p = 0; p < hand.count; ++p) {
            const int rank = hand.cardAt[static_cast<std::size_t>(p)] % kSuitCards;
            m_RankPositions[rank][m_RankCount[rank]++] = static_cast<Pos>(p);
        }
    }

    // The first arrangement that leaves `reach` (empty when that is no meld at all).
    const Arrangement& Run() {
        Node(0, m_Hand.mask, cardmask::Points(m_Hand.mask));
        return m_Best;
    }

private:
    struct Meld {
        const Pos* positions;
        int count;
        TypeOfSequence type;
    };

    void Node(int start, CardMask unused, int deadwood) {
        if (deadwood <= m_Reach) {
            for (int d = 0; d < m_Depth; ++d)
                m_Best.Add(std::span<const Pos>(m_Stack[d].positions, static_cast<std::size_t>(m_Stack[d].count)),
                           m_Stack[d].type);
            m_Done = true;
            return;
        }
        if (start >= m_Hand.count) return;

        for (int i = start; i < m_Hand.count; ++i) {
            const int card = m_Hand.cardAt[static_cast<std::size_t>(i)];
            if (!(unused & CardBit(card))) continue;
            const int suit = card / kSuitCards, rank = card % kSuitCards;

            // Runs upward from the start card, shortest first.
            const uint32_t pattern = SuitPattern(unused, suit);
            if (cardmask::HoldsThree(pattern)) {
                Pos run[kSuitCards];
                run[0] = static_cast<Pos>(i);
                CardMask meld = CardBit(card);
                int points = CardPoints(card), length = 1;
                for (int r = rank + 1; r < kSuitCards && (pattern >> r & 1u); ++r) {
                    const int next = suit * kSuitCards + r;
                    run[length++] = static_cast<Pos>(m_Hand.positionOf[static_cast<std::size_t>(next)]);
                    meld |= CardBit(next);
                    points += CardPoints(next);
                    if (length >= 3) {
                        Try({run, length, TypeOfSequence::Run}, meld, points, i, unused, deadwood);
                        if (m_Done) return;
                    }
                }
            }

            // Sets of the start card's rank.
            if (!cardmask::HoldsThree(unused & (kRankColumn << rank))) continue;
            Pos group[4];
            int size = 0;
            for (int k = 0; k < m_RankCount[rank]; ++k) {
                const Pos p = m_RankPositions[rank][k];
                if (unused & CardBit(m_Hand.cardAt[p])) group[size++] = p;
            }
            if (size < 3) continue;
            static constexpr uint8_t kChoices[5][4] = {{0, 1, 2}, {0, 1, 2, 3}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
            const int choices = size == 3 ? 1 : (m_Widen ? 5 : 2);
            for (int c = 0; c < choices; ++c) {
                const int length = c == 1 ? 4 : 3;
                Pos set[4];
                CardMask meld = 0;
                for (int k = 0; k < length; ++k) {
                    set[k] = group[kChoices[c][k]];
                    meld |= CardBit(m_Hand.cardAt[set[k]]);
                }
                Try({set, length, TypeOfSequence::Set}, meld, length * CardPoints(m_Hand.cardAt[set[0]]), i, unused,
                    deadwood);
                if (m_Done) return;
            }
        }
    }

    void Try(Meld meld, CardMask cards, int points, int start, CardMask unused, int deadwood) {
        const CardMask rest = unused & ~cards;
        const int restDeadwood = deadwood - points;
        // The unused cards get down to `reach` when they can meld all but that many points.
        if (!cardmask::MeldsAtLeast(rest, restDeadwood - m_Reach)) return;
        m_Stack[m_Depth++] = meld;
        Node(start + 1, rest, restDeadwood);
        --m_Depth;
    }

    const MaskedHand& m_Hand;
    bool m_Widen;
    int m_Reach;
    Pos m_RankPositions[kSuitCards][4];
    int m_RankCount[kSuitCards] = {};
    Meld m_Stack[Arrangement::kMaxMelds];
    int m_Depth = 0;
    Arrangement m_Best;
    bool m_Done = false;
};

// ---- The least deadwood the exhaustive search reaches ---------------------------------------------
//
// Offered a rank held four times with all four cards unused, the exhaustive search takes all four or
// the first three in hand order; three others only when the fourth card is already in a run, which
// then started earlier in hand order than the set. The set can start from any of its cards, so from
// the group's last card: three that leave out the group's last card are always within reach, and
// three that leave out another card x exactly when x lies in a run whose lowest card comes before
// the group's last card in hand order. Every other arrangement is within reach (each meld started
// from one of its own cards, in hand order). So the least deadwood the search reaches is the least
// deadwood under that one condition.

// A card left out of a three of a rank held four times: it must lie in a run whose lowest card
// comes before `before` in hand order.
struct LeftOut {
    int card;
    int before;
};

// Most run points of one suit pattern in which every left-out card (of this suit) lies in a run
// that meets its condition; -1 when none does.
int SuitRunsWith(const MaskedHand& hand, int suit, uint32_t pattern, const LeftOut* out, int count) {
    if (count == 0) return cardmask::SuitRunPoints(pattern);
    const int rank = out[0].card % kSuitCards;
    int lowest = rank, highest = rank;
    while (lowest > 0 && (pattern >> (lowest - 1) & 1u)) --lowest;
    while (highest + 1 < kSuitCards && (pattern >> (highest + 1) & 1u)) ++highest;
    int best = -1;
    for (int low = lowest; low <= rank; ++low) {
        const int lowPosition = hand.positionOf[static_cast<std::size_t>(suit * kSuitCards + low)];
        if (lowPosition >= out[0].before) continue;
        for (int high = std::max(rank, low + 2); high <= highest; ++high) {
            const uint32_t run = ((2u << high) - 1) & ~((1u << low) - 1);
            LeftOut rest[4];
            int restCount = 0;
            bool fits = true;
            for (int k = 1; k < count; ++k) {
                if (run >> (out[k].card % kSuitCards) & 1u)
                    fits &= lowPosition < out[k].before;
                else
                    rest[restCount++] = out[k];
            }
            if (!fits) continue;
            const int others = SuitRunsWith(hand, suit, pattern & ~run, rest, restCount);
            if (others >= 0) best = std::max(best, cardmask::SuitPoints(run) + others);
        }
    }
    return best;
}

struct PlainChoice {
    CardMask removed;
    int points;
    LeftOut leftOut;  // card -1 when the choice leaves no condition
};

// Best melded points over the choices, skipping a branch whose optimistic value (set points still
// possible plus the runs of what is left, conditions and shared cards ignored) cannot beat the best;
// stops at `enough`, the melded points of the hand's least deadwood.
struct PlainWalk {
    PlainWalk(const MaskedHand& h, const PlainChoice (*c)[6], const int* n, const int* tail, int ranks, int most)
        : hand(h), choices(c), counts(n), tailPoints(tail), rankCount(ranks), enough(most) {}

    const MaskedHand& hand;
    const PlainChoice (*choices)[6];
    const int* counts;
    const int* tailPoints;
    int rankCount;
    int enough;
    LeftOut leftOut[kSuitCards];
    int leftOutCount = 0;
    int best = -1;

    bool Walk(int k, CardMask rest, int setPoints) {
        if (k == rankCount) {
            int total = setPoints;
            for (int s = 0; s < 4 && total >= 0; ++s) {
                LeftOut mine[kSuitCards];
                int n = 0;
                for (int i = 0; i < leftOutCount; ++i)
                    if (leftOut[i].card / kSuitCards == s) mine[n++] = leftOut[i];
                const int runs = SuitRunsWith(hand, s, SuitPattern(rest, s), mine, n);
                total = runs < 0 ? -1 : total + runs;
            }
            best = std::max(best, total);
            return best >= enough;
        }
        if (setPoints + tailPoints[k] + cardmask::RunPoints(rest) <= best) return false;
        for (int i = 0; i < counts[k]; ++i) {
            const PlainChoice& c = choices[k][i];
            if (c.leftOut.card >= 0) leftOut[leftOutCount++] = c.leftOut;
            const bool done = Walk(k + 1, rest & ~c.removed, setPoints + c.points);
            if (c.leftOut.card >= 0) --leftOutCount;
            if (done) return true;
        }
        return false;
    }
};

// The least deadwood the exhaustive search with its plain set choices reaches; `least` is the
// hand's least deadwood, below which it cannot go.
int PlainReach(const MaskedHand& hand, int least) {
    const CardMask capable = cardmask::RunCapableCards(hand.mask);
    PlainChoice choices[kSuitCards][6];
    int counts[kSuitCards];
    int rankCount = 0, fixedPoints = 0;
    CardMask rest = hand.mask;
    for (uint32_t ranks = cardmask::RanksHeldThrice(hand.mask); ranks; ranks &= ranks - 1) {
        const int bit = std::countr_zero(ranks);
        const int points = CardPoints(bit);
        const CardMask all = hand.mask & (kRankColumn << bit);
        const CardMask able = all & capable;
        const int members = cardmask::SmallCount(all);
        if (!able) {  // a set, whatever else the hand holds
            fixedPoints += members * points;
            rest &= ~all;
            continue;
        }
        PlainChoice* c = choices[rankCount];
        int& n = counts[rankCount++];
        n = 0;
        c[n++] = {all, members * points, {-1, 0}};
        if (members == 4) {
            // A three that leaves out a card no run wants is never better than all four.
            int last = -1;
            for (CardMask m = all; m; m &= m - 1)
                last = std::max(last, static_cast<int>(hand.positionOf[static_cast<std::size_t>(std::countr_zero(m))]));
            for (CardMask m = able; m; m &= m - 1) {
                const int card = std::countr_zero(m);
                const bool isLast = hand.positionOf[static_cast<std::size_t>(card)] == last;
                c[n++] = {all & ~CardBit(card), 3 * points, {isLast ? -1 : card, last}};
            }
        }
        c[n++] = {0, 0, {-1, 0}};
    }
    int tail[kSuitCards + 1];
    tail[rankCount] = 0;
    for (int k = rankCount - 1; k >= 0; --k) tail[k] = tail[k + 1] + choices[k][0].points;
    const int points = cardmask::Points(hand.mask);
    PlainWalk walk(hand, choices, counts, tail, rankCount, points - least - fixedPoints);
    walk.Walk(0, rest, 0);
    return points - fixedPoints - walk.best;
}

// The exhaustive arrangement, given the least deadwood it reaches. An empty result (no meld at all)
// gives the colour-first one.
Arrangement Exhaustive(std::span<const PlainCard> cards, const MaskedHand& hand, bool widen, int reach) {
    Search search(hand, widen, reach);
    const Arrangement& best = search.Run();
    return best.empty() ? ColorFirst(cards, hand) : best;
}

}  // namespace

Arrangement ColorFirst(std::span<const PlainCard> cards, const MaskedHand& hand) {
    Arrangement out;
    ColorFirstMelds(cards, hand, out);
    return out;
}

Arrangement ValueFirst(std::span<const PlainCard> cards, const MaskedHand& hand) {
    Arrangement out;
    ValueFirstMelds(cards, hand, out);
    return out;
}

Arrangement Intelligent(std::span<const PlainCard> cards, const MaskedHand& hand, bool offerAllSetChoices) {
    const int least = cardmask::LeastDeadwood(hand.mask);
    const bool reachesLeast = offerAllSetChoices || !cardmask::HasContestedFourOfARank(hand.mask);
    return Exhaustive(cards, hand, offerAllSetChoices, reachesLeast ? least : PlainReach(hand, least));
}

void RunStrategies(std::span<const PlainCard> cards, const MaskedHand& hand, bool exhaustiveMayWinTies,
                   StrategyResults& out) {
    const int points = cardmask::Points(hand.mask);
    out.colorFirstDeadwood = points - cardmask::Points(ColorFirstMelds(cards, hand, out.colorFirst));
    out.valueFirstDeadwood = points - cardmask::Points(ValueFirstMelds(cards, hand, out.valueFirst));
    const int least = points - cardmask::MeldedPoints(hand.mask);
    const int greedy = std::min(out.colorFirstDeadwood, out.valueFirstDeadwood);
    const bool contested = cardmask::HasContestedFourOfARank(hand.mask);
    // Without a contested rank of four the exhaustive search reaches the least deadwood.
    const int reach = contested ? PlainReach(hand, least) : least;

    // Only a rank of four can hide the least deadwood from the exhaustive search (it offers such a
    // group just its first three cards); when every strategy misses it, offer every set choice.
    if (contested && std::min(greedy, reach) > least) {
        out.intelligent = Exhaustive(cards, hand, true, least);
        out.intelligentDeadwood = DeadwoodOf(hand, out.intelligent);
        out.intelligentWidened = true;
        return;
    }
    // Its arrangement matters only where it can win the choice: alone at the least deadwood, or
    // tied with a greedy one when remembered melds decide before the priority.
    out.intelligentDeadwood = reach;
    if (reach > greedy || (reach == greedy && !exhaustiveMayWinTies)) {
        out.intelligentBuilt = false;
        return;
    }
    out.intelligent = Exhaustive(cards, hand, false, reach);
    out.intelligentDeadwood = DeadwoodOf(hand, out.intelligent);
}

}  // namespace gin::masked
