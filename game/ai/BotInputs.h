#pragma once
// What the computer opponent's decisions read, as plain values: the table (both hands with their
// melds, the discard pile, the stock in draw order, the card drawn this turn), the steering
// layer's view of the round, the per-round knock memory of the seat and the random sources.
//
// The seat (`BotMedium`) gathers these from the table; a simulation or a test builds them
// directly. Every steering value defaults to what the steering layer answers when it steers
// nothing, so a default `BotSteering` is an ordinary, unsteered round.
#include <climits>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "game/ai/BotTypes.h"
#include "game/cards/Enums.h"
#include "game/cards/HandModel.h"
#include "game/data/AIDifficultySettings.h"
#include "game/steering/StockSteering.h"

namespace gin {

// The table as the computer sees it. It reads the human's real hand and the stock's real order.
struct BotTable {
    // The computer's hand: its cards in hand order and the melds of its last meld search.
    HandModel bot{true};
    // The human's hand with its melds; absent when there is none.
    std::optional<HandModel> human;
    // The discard pile, bottom first: its last card is the top, the card that can be taken.
    std::vector<PlainCard> discardPile;
    // The stock in draw order: its first card is the next one drawn.
    std::vector<PlainCard> stock;
    // The card drawn this turn, while the discard is chosen. During the draw decisions it is
    // absent: the seat's card on action is then still its previous throw, so every hand card
    // counts as a valid discard.
    MaybeCard takenCard;
    // The card drawn this turn came from the stock.
    bool takenFromStock = false;
};

// A hand after its meld search, as the table holds one: the cards re-laid by their melds.
HandModel SearchedHand(std::span<const PlainCard> cards, bool isBot);

// The steering layer's per-round memory of an interference round, as the computer uses it.
class IBotRoundMemory {
public:
    virtual ~IBotRoundMemory() = default;
    // The human is this round's target winner.
    virtual bool targetPlayerWin() const = 0;
    // In rounds the computer is to win: the number of turns in which its hand could knock.
    virtual int aiCanKnockTurnCount() const = 0;
    // Refreshes the memory's deadwoods from the recorded hands (it may count a knockable turn).
    virtual void UpdateDeadwood() = 0;
    // The level the computer's discards use in this interference round.
    virtual AIDifficultyLevel GetInterferenceDiscardAIDifficulty() = 0;
};

// The steering layer's answers that the decisions read.
struct BotSteering {
    // Lifetime number of the round, 1 for the very first one; 0 when nobody counts rounds (then
    // the rules of the first rounds never apply).
    int totalRoundsCount = 0;
    // The round is one of the configured (tutorial) rounds.
    bool isInConfiguredRounds = false;
    // Why the round is steered.
    InterferenceSourceType interferenceSource = InterferenceSourceType::None;
    // The round's turn number: 0 at the deal, one more each time play returns to the starter.
    int currentTurn = 0;
    // The round is steered toward a target winner.
    bool isInterferenceEnabled = false;
    // The steered round's turn limit and target win type (a `WinType` number, -1 for none).
    int maxTurns = 0;
    int targetWinType = -1;
    // The steered winner of the round is the human.
    bool targetWinnerIsPlayer = true;
    // The round memory; absent outside steered rounds (then the computer never knocks in an
    // interference round).
    IBotRoundMemory* roundMemory = nullptr;
    // In a configured round the computer is to win: some card still available would complete its
    // ten cards to the target win type. Unset: false.
    std::function<bool()> isAIOneCardAwayFromTarget;
    // The computer's deadwood, by the steering layer's record of its hand, after taking this card
    // and dropping its highest deadwood card (0 when nothing is left unmelded). Unset: 0.
    std::function<int(const CardData&)> calculateDeadwoodScoreWithDiscard;

    bool IsCloseCallFamily() const {
        return interferenceSource == InterferenceSourceType::NarrowWin ||
               interferenceSource == InterferenceSourceType::CloseCall;
    }
    bool IsAIOneCardAwayFromTarget() const { return isAIOneCardAwayFromTarget && isAIOneCardAwayFromTarget(); }
    int CalculateDeadwoodScoreWithDiscard(const CardData& c) const {
        return calculateDeadwoodScoreWithDiscard ? calculateDeadwoodScoreWithDiscard(c) : 0;
    }
};

// The seat's knock memory: it lives for one round (the seat's per-round reset restores these).
struct BotKnockMemory {
    // Deadwood after discard at the previous knockable decision of the round.
    int lastDeadwood = INT_MAX;
    // How often in this round that deadwood fell below `lastDeadwood`.
    int deadwoodReductionCount = 0;
    // The knock probability, in percent, last worked out by the ordinary rule.
    int m_CurrentKnockProbability = 35;
    // No knockable decision has been taken in this round yet.
    bool isFirstTimeCanKnock = true;
};

// The random sources the decisions draw from. The default forwards to the real ones; tests
// replace single draws.
class BotRandom {
public:
    virtual ~BotRandom() = default;
    // The engine's global generator: a float in [0, 1], both ends possible.
    virtual float EngineValue();
    // The engine's global generator: an int in [min, max).
    virtual int EngineRange(int min, int max);
    // The framework's own generator: an int in [min, max).
    virtual int FrameworkRange(int min, int max);
    // The table's random list pick: an int in [min, max).
    virtual int TableRange(int min, int max);

    // The real sources.
    static BotRandom& Shared();
};

}  // namespace gin
