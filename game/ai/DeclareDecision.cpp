// The discard phase of the computer's turn: whether to declare (knock, gin, big gin) in every
// kind of round, and the hand-over of the chosen discard with its fallbacks.
#include <algorithm>
#include <exception>

#include "game/ai/BotBrain.h"

namespace gin {
namespace {

// The highest points among the loose cards that may be thrown: the card taken from the discard
// pile this turn may not go back, so a knock or gin throws the best of the others.
int HighestThrowablePoints(const std::vector<PlainCard>& loose, const MaybeCard& forbidden) {
    int highest = 0;
    for (const PlainCard& c : loose)
        if (!forbidden || !(c == *forbidden)) highest = std::max(highest, c.GetCardPointsValue());
    return highest;
}

// A hand's deadwood less its highest-scoring unmelded card that may be thrown.
int DeadwoodAfterDiscard(const HandModel& hand, const MaybeCard& forbidden = std::nullopt) {
    const std::vector<PlainCard> loose = hand.GetNotSequencedCards();
    return loose.empty() ? 0 : hand.GetDeadwoodPoints() - HighestThrowablePoints(loose, forbidden);
}

// The unmelded cards that may be thrown.
std::size_t ThrowableLooseCount(const HandModel& hand, const MaybeCard& forbidden) {
    std::size_t n = 0;
    for (const PlainCard& c : hand.GetNotSequencedCards())
        if (!forbidden || !(c == *forbidden)) ++n;
    return n;
}

}  // namespace

BotBrain::BotBrain(const BotTable& table, const BotSteering& steering, AIDifficultyLevel level, BotRandom& random)
    : m_Table(table), m_Steering(steering), m_Level(level), m_Random(random) {}

MaybeCard BotBrain::ForbiddenDiscard() const {
    return m_Table.takenCard && !m_Table.takenFromStock ? m_Table.takenCard : std::nullopt;
}

WinType BotBrain::GetCurrentWinType() const {
    const std::size_t loose = m_Table.bot.GetNotSequencedCards().size();
    if (loose == 0) return WinType::BigGin;
    return loose == 1 && ThrowableLooseCount(m_Table.bot, ForbiddenDiscard()) == 1 ? WinType::Gin : WinType::Knock;
}

int BotBrain::GetDeadwoodAfterDiscard() const { return DeadwoodAfterDiscard(m_Table.bot, ForbiddenDiscard()); }

// The round lets a seat declare when the best discard it may throw leaves at most 10: a hand whose
// only unmelded card is the one just taken from the pile has no such throw by this count.
bool BotBrain::CanWinThisGame() const {
    if (m_Table.bot.Count() != 11) return false;
    const bool bigGin = m_Table.bot.GetNotSequencedCards().empty();
    return (bigGin || ThrowableLooseCount(m_Table.bot, ForbiddenDiscard()) > 0) && GetDeadwoodAfterDiscard() <= 10;
}

int BotBrain::GetPlayerDeadwoodAfterDiscard() const { return m_Table.human ? DeadwoodAfterDiscard(*m_Table.human) : 0; }

bool BotBrain::HasLowerDeadwoodThanOpponent() const {
    if (!m_Table.human) return false;
    const int mine = m_Table.bot.GetDeadwoodPoints();
    return mine == 0 || mine < m_Table.human->GetDeadwoodPoints();
}

float BotBrain::GetCloseCallKnockProbabilityAfter10Turns(int currentTurn, bool isNarrowWin) {
    if (currentTurn < 8) return 0.0f;
    if (currentTurn >= 13) return 0.8f;
    return isNarrowWin ? 0.15f : 0.2f;
}

BotDiscardDecision BotBrain::Discard(BotKnockMemory& memory) {
    BotDiscardDecision decision;
    if (CanWinThisGame() && ShouldAIKnockNow(memory)) {
        decision.declare = GetCurrentWinType();
        if (decision.declare == WinType::Knock) decision.knockScore = GetDeadwoodAfterDiscard();
        return decision;
    }
    decision.card = GetAndDiscardCard();
    return decision;
}

bool BotBrain::ShouldAIKnockNow(BotKnockMemory& memory) {
    const int g = GetDeadwoodAfterDiscard();
    const WinType w = GetCurrentWinType();
    const bool gin = w == WinType::Gin || w == WinType::BigGin;
    const int turn = m_Steering.currentTurn;
    const bool configured = m_Steering.isInConfiguredRounds;

    // Narrow-win and close-call rounds stay open until late, and never end in gin.
    if (m_Steering.IsCloseCallFamily()) {
        if (gin || turn <= 9) return false;
        if (m_Steering.interferenceSource == InterferenceSourceType::NarrowWin) {
            // The computer knocks only while it holds more deadwood than the human.
            if (HumanDeadwood() >= g) return false;
            const float p = turn == 10 ? 0.0f : turn <= 14 ? 0.15f : 0.8f;
            return m_Random.EngineValue() < p;
        }
        const float p = turn <= 12 ? 0.2f : 0.8f;
        return m_Random.EngineValue() < p;
    }
    if (!configured && m_Table.stock.size() <= 5) return true;
    if (configured && !m_Steering.targetWinnerIsPlayer && m_Steering.targetWinType != -1 && m_Steering.maxTurns >= 1 &&
        turn >= m_Steering.maxTurns)
        return true;
    if (!configured && m_Steering.isInterferenceEnabled) {
        if (m_Steering.roundMemory) m_Steering.roundMemory->UpdateDeadwood();
        if (gin) return true;
        return ShouldAIKnockInInterferenceRound();
    }

    if (memory.isFirstTimeCanKnock) memory.isFirstTimeCanKnock = false;
    else if (g < memory.lastDeadwood) ++memory.deadwoodReductionCount;
    memory.lastDeadwood = g;

    if (configured && m_Steering.targetWinnerIsPlayer) return false;
    switch (m_Steering.targetWinType) {
        case static_cast<int>(WinType::Knock):
            if (g > 10) return false;
            break;
        case static_cast<int>(WinType::Gin): return gin;
        case static_cast<int>(WinType::BigGin): return w == WinType::BigGin;
        case static_cast<int>(WinType::Unknown):
            if (gin) return true;
            break;
        default: break;
    }
    const int base = g < 5 ? 50 : 35;
    memory.m_CurrentKnockProbability = std::min(100, base + 15 * memory.deadwoodReductionCount);
    return m_Random.EngineRange(0, 100) < memory.m_CurrentKnockProbability;
}

bool BotBrain::ShouldAIKnockInInterferenceRound() {
    IBotRoundMemory* memory = m_Steering.roundMemory;
    if (!memory || !m_Table.human) return false;
    const int a = HumanDeadwood();
    const int b = GetDeadwoodAfterDiscard();
    if (m_Table.bot.GetNotSequencedCards().size() <= 1) return false;
    if (memory->targetPlayerWin()) {
        // Knock only into a likely undercut, and rarely.
        if (a >= 10 || a >= b) return false;
        return m_Random.EngineValue() < 0.1f;
    }
    const int canKnockTurns = memory->aiCanKnockTurnCount();
    if (canKnockTurns <= 0 || b >= a) return false;
    // After a few knockable turns the steering layer feeds gin cards instead.
    if (canKnockTurns <= 4) return m_Random.EngineValue() < 0.3f;
    return false;
}

MaybeCard BotBrain::PickFallbackDiscardExcludingTaken(const MaybeCard& takenCard) const {
    auto notTaken = [&](const PlainCard& c) { return !takenCard || !(c == *takenCard); };
    for (const PlainCard& c : m_Table.bot.GetNotSequencedCards())
        if (notTaken(c)) return c;
    for (const PlainCard& c : BotCards())
        if (notTaken(c)) return c;
    return std::nullopt;
}

MaybeCard BotBrain::GetAndDiscardCard() {
    const MaybeCard& taken = m_Table.takenCard;
    const bool fromStock = m_Table.takenFromStock;
    MaybeCard card = taken;
    try {
        card = GetWasteCardToDiscard();
    } catch (const std::exception&) {
        // The fallbacks below still find a legal card.
    }
    if (taken && !fromStock && card && *card == *taken)
        if (MaybeCard other = PickFallbackDiscardExcludingTaken(taken)) card = other;
    if (!card) {
        if (BotCards().empty()) return std::nullopt;
        if (fromStock || !taken) return BotCards().front();
        if (MaybeCard other = PickFallbackDiscardExcludingTaken(taken)) return other;
        return BotCards().front();
    }
    return card;
}

}  // namespace gin
