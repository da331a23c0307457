/*
 * Plays one seat of a simulated round by turning the round value into a BotTable, asking a fresh
 * BotBrain about the current phase and mapping its answer to a RoundAction. Only the knock memory
 * and the round seed it belongs to carry over between choices. An illegal pile draw becomes a
 * stock draw, and an illegal throw or declaration gives way to the greedy choice.
 */
#include "tools/sim/BotPolicy.h"

#include "game/ai/ComputerSeatRegistration.h"
#include "game/data/AIDifficultySettings.h"

namespace gin::sim {

namespace {

template <int N>
std::vector<PlainCard> Plain(const CardList<N>& list) {
    std::vector<PlainCard> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (CardId id : list) out.push_back(PlainCardOfId(id));
    return out;
}

}  // namespace

// Builds the table from one seat's side, so the same code serves either seat. The taken card is
// filled in only when asked for and when the round has a drawn card; otherwise those fields keep
// their defaults.
BotTable BotPolicy::TableFor(const Round& round, int seat, bool withTaken) const {
    BotTable t;
    const std::vector<PlainCard> mine = Plain(round.hands[static_cast<std::size_t>(seat)]);
    const std::vector<PlainCard> theirs = Plain(round.hands[static_cast<std::size_t>(OtherSeat(seat))]);
    t.bot = SearchedHand(mine, true);
    t.human = SearchedHand(theirs, false);
    t.discardPile = Plain(round.pile);
    t.stock = Plain(round.stock);
    if (withTaken && round.drawnCard != kNoCard) {
        t.takenCard = PlainCardOfId(round.drawnCard);
        t.takenFromStock = round.drawnFromStock;
    }
    return t;
}

AIDifficultyLevel BotPolicy::Level() const { return m_Steered ? AIDifficultySettings::Current() : m_Level; }

// A changed round seed marks a new round, so consecutive rounds must have different seeds for the
// memory to be cleared.
RoundAction BotPolicy::Choose(const Round& round, int seat) {
    // The knock memory lives for one round.
    if (!m_HaveRound || round.seed != m_RoundSeed) {
        m_Memory = BotKnockMemory{};
        m_RoundSeed = round.seed;
        m_HaveRound = true;
    }
    // Steering and level are read afresh for each choice, so a level stored by one discard applies
    // from the next choice on.
    const BotSteering steering = m_Steered ? SteeringOfRegisteredLayer() : BotSteering{};
    const AIDifficultyLevel level = Level();
    switch (round.phase) {
        case GamePhase::PassTakeDiscard: {
            const BotTable t = TableFor(round, seat, false);
            BotBrain brain(t, steering, level);
            return RoundAction::Of(brain.PassOrTake() == BotPassOrTake::Take ? RoundActionKind::TakeUpCard
                                                                             : RoundActionKind::Pass);
        }
        case GamePhase::TakeStockPile:
            return RoundAction::Of(RoundActionKind::DrawStock);
        case GamePhase::TakeCard: {
            const BotTable t = TableFor(round, seat, false);
            BotBrain brain(t, steering, level);
            const RoundAction pile = RoundAction::Of(RoundActionKind::DrawPile);
            if (brain.GetPile() == BotPile::DiscardPile && round.IsLegal(pile)) return pile;
            return RoundAction::Of(RoundActionKind::DrawStock);
        }
        case GamePhase::Discard: {
            const BotTable t = TableFor(round, seat, true);
            BotBrain brain(t, steering, level);
            const BotDiscardDecision d = brain.Discard(m_Memory);
            if (m_Steered)
                if (const auto stored = brain.levelToStore()) AIDifficultySettings::Set(*stored);
            RoundAction a;
            switch (d.declare) {
                case WinType::Knock: a = RoundAction::Of(RoundActionKind::Knock); break;
                case WinType::Gin: a = RoundAction::Of(RoundActionKind::Gin); break;
                case WinType::BigGin: a = RoundAction::Of(RoundActionKind::BigGin); break;
                // No declaration: throw the brain's card, or play greedily when it named none.
                // That early return leaves both counters untouched.
                default:
                    if (d.card) a = RoundAction::Of(RoundActionKind::Discard, d.card->cardID);
                    else return m_Greedy.Choose(round, seat);
                    break;
            }
            // Counted before the legality test, so refused declarations are included in
            // s_Declares.
            if (a.kind != RoundActionKind::Discard) ++s_Declares;
            if (round.IsLegal(a)) return a;
            if (a.kind != RoundActionKind::Discard) ++s_RefusedDeclares;
            return m_Greedy.Choose(round, seat);
        }
        default:
            return m_Greedy.Choose(round, seat);
    }
}

}  // namespace gin::sim
