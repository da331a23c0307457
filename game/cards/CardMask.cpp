#include "game/cards/CardMask.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace gin {

namespace {

// Per 13-bit suit pattern: the points of its cards and the most points its runs can cover.
struct SuitEntry {
    uint8_t points = 0;
    uint8_t runPoints = 0;
};

constexpr std::array<SuitEntry, 1u << kSuitCards> MakeSuitTable() {
    std::array<SuitEntry, 1u << kSuitCards> t{};
    for (uint32_t m = 1; m < t.size(); ++m) {
        const int low = std::countr_zero(m);
        const uint32_t rest = m & (m - 1);
        t[m].points = static_cast<uint8_t>(t[rest].points + CardPoints(low));
        // The lowest card is loose, or the lowest card of a run of three or more.
        int best = t[rest].runPoints;
        int points = 0;
        uint32_t run = 0;
        for (int bit = low; bit < kSuitCards && (m >> bit & 1u); ++bit) {
            points += CardPoints(bit);
            run |= 1u << bit;
            if (bit - low >= 2) best = std::max(best, points + t[m & ~run].runPoints);
        }
        t[m].runPoints = static_cast<uint8_t>(best);
    }
    return t;
}

constexpr std::array<SuitEntry, 1u << kSuitCards> kSuits = MakeSuitTable();

// The set choices of one rank held three or four times that can be best: the set of all its cards;
// with four cards, each three that leaves out a card able to lie in a run; and no set at all,
// unless three of its cards can lie in nothing but a set. Any other choice leaves loose a card
// that could only have been melded in this set, so it is never better. Ranks none of whose cards
// can lie in a run have one choice, their set, and are counted up front.
struct RankChoices {
    int count;
    CardMask removed[6];  // [0] is the set of all the rank's cards
    int points[6];
};

struct ChoiceWalk {
    const RankChoices* ranks;
    int rankCount;
    const int* tailPoints;  // most set points the ranks from k on can add
    int enough;
    int best;

    // Best points over the choices, skipping any branch whose optimistic value (the set points still
    // possible plus the runs of what is left, as if no card were needed twice) cannot beat `best`;
    // true as soon as `best` reaches `enough`.
    bool Walk(int k, CardMask rest, int setPoints) {
        const int runs = cardmask::RunPoints(rest);
        if (k == rankCount) {
            best = std::max(best, setPoints + runs);
            return best >= enough;
        }
        if (setPoints + tailPoints[k] + runs <= best) return false;
        const RankChoices& r = ranks[k];
        for (int i = 0; i < r.count; ++i)
            if (Walk(k + 1, rest & ~r.removed[i], setPoints + r.points[i])) return true;
        return false;
    }
};

// Most melded points of the hand when some rank is held three or four times, or the first value
// found that reaches `enough`.
int MeldedPointsWithSets(CardMask hand, uint32_t thrice, int enough) {
    const CardMask capable = cardmask::RunCapableCards(hand);
    RankChoices ranks[kSuitCards];
    int rankCount = 0, fixedPoints = 0, allSetPoints = 0;
    CardMask rest = hand, allSets = 0;
    for (uint32_t todo = thrice; todo; todo &= todo - 1) {
        const int bit = std::countr_zero(todo);
        const int points = CardPoints(bit);
        const CardMask all = hand & (kRankColumn << bit);
        const CardMask able = all & capable;
        const int members = cardmask::SmallCount(all);
        if (!able) {  // nothing else wants these cards: the set it is
            fixedPoints += members * points;
            rest &= ~all;
            continue;
        }
        RankChoices& r = ranks[rankCount++];
        r.count = 1;
        r.removed[0] = all;
        r.points[0] = members * points;
        allSets |= all;
        allSetPoints += r.points[0];
        if (members == 4)
            for (CardMask m = able; m; m &= m - 1) {
                r.removed[r.count] = all & ~(m & ~(m - 1));
                r.points[r.count++] = 3 * points;
            }
        if (members - cardmask::SmallCount(able) < 3) {
            r.removed[r.count] = 0;
            r.points[r.count++] = 0;
        }
    }
    // Every set taken is an arrangement, and often the best; it also bounds the search below.
    int best = allSetPoints + cardmask::RunPoints(rest & ~allSets);
    if (rankCount == 1) {
        for (int i = 1; i < ranks[0].count && best < enough - fixedPoints; ++i)
            best = std::max(best, ranks[0].points[i] + cardmask::RunPoints(rest & ~ranks[0].removed[i]));
    } else if (rankCount > 1 && best < enough - fixedPoints) {
        int tail[kSuitCards + 1];
        tail[rankCount] = 0;
        for (int k = rankCount - 1; k >= 0; --k) tail[k] = tail[k + 1] + ranks[k].points[0];
        ChoiceWalk walk{ranks, rankCount, tail, enough - fixedPoints, best};
        walk.Walk(0, rest, 0);
        best = walk.best;
    }
    return fixedPoints + best;
}

}  // namespace

bool MaskHand(std::span<const PlainCard> cards, MaskedHand& out) {
    if (cards.size() > static_cast<std::size_t>(kMaxMaskedCards)) return false;
    CardMask mask = 0;
    const int count = static_cast<int>(cards.size());
    for (int p = 0; p < count; ++p) {
        const PlainCard& c = cards[static_cast<std::size_t>(p)];
        const auto suit = static_cast<uint32_t>(c.cardColor), rank = static_cast<uint32_t>(c.cardValue) - 1;
        if ((suit > 3) | (rank >= static_cast<uint32_t>(kSuitCards))) return false;
        const int index = static_cast<int>(suit * kSuitCards + rank);
        if (mask & CardBit(index)) return false;
        mask |= CardBit(index);
        out.cardAt[static_cast<std::size_t>(p)] = static_cast<uint8_t>(index);
        out.positionOf[static_cast<std::size_t>(index)] = static_cast<int8_t>(p);
    }
    out.mask = mask;
    out.count = count;
    return true;
}

namespace cardmask {

int Points(CardMask hand) {
    return kSuits[SuitPattern(hand, 0)].points + kSuits[SuitPattern(hand, 1)].points +
           kSuits[SuitPattern(hand, 2)].points + kSuits[SuitPattern(hand, 3)].points;
}

int MeldedPoints(CardMask hand) {
    const uint32_t thrice = RanksHeldThrice(hand);
    return thrice ? MeldedPointsWithSets(hand, thrice, INT_MAX) : cardmask::RunPoints(hand);
}

int SuitPoints(uint32_t pattern) { return kSuits[pattern & kSuitBits].points; }
int SuitRunPoints(uint32_t pattern) { return kSuits[pattern & kSuitBits].runPoints; }
int RunPoints(CardMask hand) {
    return kSuits[SuitPattern(hand, 0)].runPoints + kSuits[SuitPattern(hand, 1)].runPoints +
           kSuits[SuitPattern(hand, 2)].runPoints + kSuits[SuitPattern(hand, 3)].runPoints;
}

CardMask MeldableCards(CardMask hand) {
    CardMask sets = 0;
    for (uint32_t ranks = RanksHeldThrice(hand); ranks; ranks &= ranks - 1) sets |= kRankColumn << std::countr_zero(ranks);
    return hand & (RunCapableCards(hand) | sets);
}

bool MeldsAtLeast(CardMask hand, int points) {
    if (points <= 0) return true;
    const uint32_t thrice = RanksHeldThrice(hand);
    return (thrice ? MeldedPointsWithSets(hand, thrice, points) : cardmask::RunPoints(hand)) >= points;
}

}  // namespace cardmask
}  // namespace gin
