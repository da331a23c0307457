/*
 * Two ways to pick a move on a round value: one draws from the legal list, the other follows a
 * fixed rule per phase and weighs a pile card by the deadwood it would leave. Neither changes the
 * round; the caller applies the returned action. With nothing legal, or in a phase the rules do
 * not cover, the answer is a default action, which is a Pass.
 */
#include "game/rules/SeatPolicy.h"

namespace gin {

RoundAction RandomLegalPolicy::Choose(const Round& round, int /*seat*/) {
    const RoundActions legal = round.LegalActions();
    if (legal.count == 0) return {};
    // Both bounds are inclusive, hence count - 1: three actions give 0 to 2. An empty list would
    // give the invalid range 0 to -1, so it has to return earlier.
    std::uniform_int_distribution<int> pick(0, legal.count - 1);
    return legal.items[static_cast<std::size_t>(pick(m_Rng))];
}

bool GreedyPolicy::TakingLowersDeadwood(const Round& round, int seat, CardId card) {
    if (!round.rules || card == kNoCard) return false;
    const auto& hand = round.hands[static_cast<std::size_t>(seat)];
    CardList<kMaxHandCards> with = hand;
    if (!with.push_back(card)) return false;
    const int now = round.rules->Arrange(hand.span()).deadwood;
    // Passing the card as the second argument keeps it from being the throw, so the score is that
    // of a real turn. From 24 now to 19 after is worth taking; 24 to 24 is not.
    const int after = round.rules->CheckDeclare(with.span(), card).knockScore;
    return after < now;
}

RoundAction GreedyPolicy::Choose(const Round& round, int seat) {
    switch (round.phase) {
        case GamePhase::PassTakeDiscard:
            return TakingLowersDeadwood(round, seat, round.PileTop()) ? RoundAction::Of(RoundActionKind::TakeUpCard)
                                                                       : RoundAction::Of(RoundActionKind::Pass);
        case GamePhase::TakeStockPile:
            return RoundAction::Of(RoundActionKind::DrawStock);
        case GamePhase::TakeCard:
            // An empty stock leaves only the pile to draw from, so the card is taken even when it
            // does not help.
            if (round.stock.empty() || TakingLowersDeadwood(round, seat, round.PileTop()))
                return RoundAction::Of(RoundActionKind::DrawPile);
            return RoundAction::Of(RoundActionKind::DrawStock);
        case GamePhase::Discard: {
            const DeclareCheck& c = round.check;
            if (c.canWin) {
                if (c.winType == WinType::BigGin) return RoundAction::Of(RoundActionKind::BigGin);
                if (c.winType == WinType::Gin) return RoundAction::Of(RoundActionKind::Gin);
                return RoundAction::Of(RoundActionKind::Knock);
            }
            if (c.bestDiscard != kNoCard) return RoundAction::Of(RoundActionKind::Discard, c.bestDiscard);
            // Without rules there is no analysis: throw the highest card that may go.
            CardId best = kNoCard;
            // The strict comparison keeps the earlier card in the hand when points tie.
            for (CardId x : round.hands[static_cast<std::size_t>(seat)])
                if (round.IsValidDiscard(seat, x) && (best == kNoCard || PointsOfId(x) > PointsOfId(best))) best = x;
            return RoundAction::Of(RoundActionKind::Discard, best);
        }
        default:
            return {};
    }
}

}  // namespace gin
