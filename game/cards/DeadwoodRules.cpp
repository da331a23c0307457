#include "game/cards/DeadwoodRules.h"

#include <algorithm>
#include <climits>

#include "game/rules/Constants.h"
#include "game/cards/LeastDeadwood.h"

namespace gin {

KnockAnalysis AnalyseKnock(std::span<const PlainCard> cards, int takenFromDiscardPile) {
    KnockAnalysis r;
    const int n = static_cast<int>(std::min<std::size_t>(cards.size(), kMaxRuleCards));
    LeastDeadwood least(cards.first(static_cast<std::size_t>(n)));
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

}  // namespace gin
