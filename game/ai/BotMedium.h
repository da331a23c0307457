#pragma once
// The computer opponent's seat: at each of its turn actions it reads the table into plain values
// (`BotTable`, `BotSteering`), asks a `BotBrain` for the decision at the stored level and acts on
// it: take or pass the up-card, name the pile to draw from, declare, or throw a card.
//
// It keeps one round's knock memory (reset at each round start, not saved with the match) and
// the possible score of its last up-card evaluation. Main thread only.
#include <functional>

#include "game/ai/AIPlayer.h"
#include "game/ai/BotBrain.h"

namespace gin {

class ITakeCard;

// What the computer's seat asks of the match driver.
class IBotMatchDriver {
public:
    virtual ~IBotMatchDriver() = default;
    // Passes the up-card.
    virtual void OnPass() = 0;
    // Declares; the driver throws the highest unmelded card face down for a knock or a gin.
    virtual void OnKnock(int knockScore) = 0;
    virtual void OnGin() = 0;
    virtual void OnBigGin() = 0;
};

class BotMedium : public AIPlayer {
public:
    using CardKey = gin::CardKey;
    using HandAnalysis = BotBrain::HandAnalysis;
    using CardPair = gin::CardPair;
    using PairType = gin::PairType;

    BotMedium(Deck* deck, DiscardPile* discardPile);

    // The larger deadwood total of the last up-card evaluation; nothing reads it.
    int score = 0;
    // The round's knock memory.
    BotKnockMemory knockMemory;

    // The match driver to pass and declare through; without one the seat neither passes nor
    // declares.
    IBotMatchDriver* matchDriver = nullptr;
    // Reads the steering layer's view of the round; unset, `ReadTableSteering`.
    std::function<BotSteering()> steeringReader;
    // The random sources of the decisions; unset, the real ones.
    BotRandom* random = nullptr;

    // The stored level.
    AIDifficultyLevel Difficulty() const { return AIDifficultySettings::Current(); }

    // ---- Turn actions ---------------------------------------------------------------------
    // The first turn's up-card: take it from the discard pile or pass.
    void PassOrTake() override;
    // The discard phase: declare, or throw the chosen card.
    void Discard() override;
    using Player::Discard;
    // The pile an ordinary draw comes from.
    ITakeCard* GetPile() override;
    // The per-round reset: the seat's score text, then a fresh knock memory.
    void ResetState() override;

    // The knock probability of the last ordinary declare decision, 0 without a hand.
    int GetCurrentKnockProbability() const;

    // The table as the decisions see it. `withTakenCard`: the card on action is this turn's draw.
    BotTable ReadTable(bool withTakenCard) const;
    // What the table's steering interfaces tell; every other steering value neutral.
    static BotSteering ReadTableSteering();

private:
    BotSteering ReadSteering() const { return steeringReader ? steeringReader() : ReadTableSteering(); }
    BotRandom& Random() const { return random ? *random : BotRandom::Shared(); }
};

}  // namespace gin
