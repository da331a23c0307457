/*
 * Picks a discard in two steps: a scan for the highest loose card, then, for a full hand, the
 * knock analysis, whose answer replaces the first pick.
 */
#include "game/cards/CardHintSystem.h"

#include <algorithm>
#include <string>

#include "engine/base/PlatformLog.h"
#include "game/cards/Arrangement.h"
#include "game/cards/Constants.h"
#include "game/cards/DeadwoodRules.h"

namespace gin {

int CardHintSystem::GetRecommendedDiscardCard(std::span<const PlainCard> cards, uint64_t meldedMask,
                                              int takenFromDiscardPile) {
    const int n = static_cast<int>(std::min<std::size_t>(cards.size(), kMaxRuleCards));
    // With ranks 13, 13 and 4 all loose the pick is position 0; if bit 0 of the mask is set, it is
    // position 1.
    int pick = -1;
    for (int p = 0; p < n; ++p)
        if (!(meldedMask & (uint64_t{1} << p)) &&
            (pick < 0 || cards[static_cast<std::size_t>(p)].cardValue > cards[static_cast<std::size_t>(pick)].cardValue))
            pick = p;
    if (pick < 0) return -1;
    if (n == Constants::MAX_CARDS_ON_HAND) {
        const int best = AnalyseKnock(cards.first(static_cast<std::size_t>(n)), takenFromDiscardPile).bestDiscard;
        // A negative bestDiscard leaves the loose card from the scan as the answer.
        if (best >= 0) pick = best;
    }
    const PlainCard& c = cards[static_cast<std::size_t>(pick)];
    engine::PlatformLog::Info("[提示系统] 推荐丢弃: " + ToString(c.cardColor) + "-" + ToString(c.cardValue) +
                              " (米数: " + std::to_string(GetCardDeadwoodValue(c)) + ")");
    return pick;
}

}  // namespace gin
