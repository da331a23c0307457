#include "game/cards/DeadwoodRules.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "game/cards/CardMask.h"
#include "game/cards/Constants.h"
#include "game/cards/LeastDeadwood.h"
#include "game/cards/PositionalAnalysis.h"

namespace gin {

namespace {

int RuleCount(std::span<const PlainCard> cards) {
    return static_cast<int>(std::min<std::size_t>(cards.size(), kMaxRuleCards));
}

// The win type, the knock score and canWin from the least deadwood of all the cards and the best
// allowed discard.
KnockAnalysis Conclude(std::span<const PlainCard> cards, int n, int all, int best, int bestDeadwood) {
    KnockAnalysis r;
    r.bestDiscard = best;
    if (all == 0) {
        r.winType = WinType::BigGin;
        r.knockScore = 0;
    } else {
        r.knockScore = best >= 0 ? bestDeadwood : all;
        r.winType = best >= 0 && bestDeadwood == 0 ? WinType::Gin : WinType::Knock;
    }
    r.canWin = n == Constants::MAX_CARDS_ON_HAND && static_cast<int>(cards.size()) == n &&
               r.knockScore <= Constants::POINTS_REQUIRED_TO_KNOCK;
    return r;
}

// Every allowed discard in hand order; a later card replaces the best only with less deadwood, or
// as much at a higher rank.
KnockAnalysis AnalyseEachDiscard(std::span<const PlainCard> cards, int n, LeastDeadwood& least, int takenFromDiscardPile) {
    const int all = least.OfAll();
    int best = -1, bestDeadwood = INT_MAX;
    for (int p = 0; p < n; ++p) {
        if (p == takenFromDiscardPile) continue;
        const int d = least.Without(p);
        if (d < bestDeadwood || (d == bestDeadwood && cards[static_cast<std::size_t>(p)].cardValue >
                                                          cards[static_cast<std::size_t>(best)].cardValue)) {
            best = p;
            bestDeadwood = d;
        }
    }
    return Conclude(cards, n, all, best, bestDeadwood);
}

// The same choice for a hand of one deck, without computing every discard. Throwing a card of P
// points leaves at least the hand's least deadwood minus P, and exactly that when the card can lie
// in no meld. Points never fall as the rank rises, so the discards are visited from the highest rank
// down, equal ranks in hand order: by that bound, and so that on equal deadwood the card visited
// first is the one the choice keeps. A later card wins only with less deadwood; once the bound
// reaches the best found, no later card can.
KnockAnalysis AnalyseMaskedHand(std::span<const PlainCard> cards, const MaskedHand& hand, int takenFromDiscardPile) {
    const int points = cardmask::Points(hand.mask);
    const int all = points - cardmask::MeldedPoints(hand.mask);
    const CardMask meldable = cardmask::MeldableCards(hand.mask);
    uint32_t ranks = 0;
    for (int s = 0; s < 4; ++s) ranks |= SuitPattern(hand.mask, s);

    int best = -1, bestDeadwood = INT_MAX;
    for (; ranks; ranks &= ~(1u << (31 - std::countl_zero(ranks)))) {
        const int bit = 31 - std::countl_zero(ranks);
        const int pts = CardPoints(bit);
        const int bound = all - pts;
        if (bound >= bestDeadwood) break;
        // The cards of this rank in hand order.
        int positions[4], count = 0;
        for (CardMask m = hand.mask & (kRankColumn << bit); m; m &= m - 1) {
            const int p = hand.positionOf[static_cast<std::size_t>(std::countr_zero(m))];
            if (p == takenFromDiscardPile) continue;
            int at = count++;
            for (; at > 0 && positions[at - 1] > p; --at) positions[at] = positions[at - 1];
            positions[at] = p;
        }
        for (int i = 0; i < count && bound < bestDeadwood; ++i) {
            const int card = hand.cardAt[static_cast<std::size_t>(positions[i])];
            const CardMask rest = hand.mask & ~CardBit(card);
            int d = bound;
            if (meldable & CardBit(card)) {
                // Less deadwood than the best means melding more than this of what is left.
                if (best >= 0 && !cardmask::MeldsAtLeast(rest, points - pts - (bestDeadwood - 1))) continue;
                d = cardmask::LeastDeadwood(rest);
            }
            if (d < bestDeadwood) {
                best = positions[i];
                bestDeadwood = d;
            }
        }
    }
    return Conclude(cards, hand.count, all, best, bestDeadwood);
}

}  // namespace

KnockAnalysis AnalyseKnock(std::span<const PlainCard> cards, int takenFromDiscardPile) {
    const int n = RuleCount(cards);
    MaskedHand hand;
    if (MaskHand(cards.first(static_cast<std::size_t>(n)), hand)) return AnalyseMaskedHand(cards, hand, takenFromDiscardPile);
    LeastDeadwood least(cards.first(static_cast<std::size_t>(n)));
    return AnalyseEachDiscard(cards, n, least, takenFromDiscardPile);
}

namespace positional {

KnockAnalysis AnalyseKnock(std::span<const PlainCard> cards, int takenFromDiscardPile) {
    const int n = RuleCount(cards);
    LeastDeadwood least(cards.first(static_cast<std::size_t>(n)), LeastDeadwood::ByPositions{});
    return AnalyseEachDiscard(cards, n, least, takenFromDiscardPile);
}

}  // namespace positional
}  // namespace gin
