#pragma once
// The computer opponent's decisions on plain values: pass or take the up-card, which pile to draw
// from, whether to declare, and which card to throw, at the five difficulty levels, with the
// opponent model and the hand evaluations behind them.
//
// A brain is built for one decision from the table, the steering view and the current level,
// and is dropped afterwards: it keeps nothing between calls and never changes what it was given
// (every list it works on is its own copy). The seat (`BotMedium`) builds one per action; a
// simulation calls it the same way. Main thread only (it draws from the shared random sources).
#include <optional>
#include <utility>
#include <vector>

#include "game/ai/BotInputs.h"
#include "game/ai/BotTypes.h"
#include "game/data/AIDifficultySettings.h"
#include "game/steering/TutorialFeedingPlanner.h"

namespace gin {

// What the discard phase does: declare, or throw a card.
struct BotDiscardDecision {
    // Knock, Gin or BigGin when the computer declares; Unknown when it throws `card`.
    WinType declare = WinType::Unknown;
    // The knock score (the deadwood after the forced discard) of a Knock.
    int knockScore = 0;
    // The card to throw; absent only when the hand is empty.
    MaybeCard card;
};

// The answer to the up-card offer of the first turn.
enum class BotPassOrTake { None, Pass, Take };

// The pile to draw from.
enum class BotPile { Stock, DiscardPile };

class BotBrain {
public:
    using CardList = std::vector<PlainCard>;
    using DataList = std::vector<CardData>;
    using Analysis = TutorialFeedingPlanner::HandAnalysis;

    // The hand structure behind the lower levels' choice: near-melds and the cards in none.
    struct HandAnalysis {
        std::vector<CardList> melds;  // stays empty
        std::vector<CardPair> pairs;
        CardList singles;
    };
    // The human's hand analysed once, for scoring many candidate discards against it.
    struct OpponentBase {
        std::optional<Analysis> analysis;
        std::optional<DataList> handData;
        bool complete() const { return analysis && handData; }
    };
    // Participation counts: how many pairs hold each card.
    class ParticipationCounts {
    public:
        int Count(const PlainCard& c) const;
        void Add(const PlainCard& c);
        bool empty() const { return m_Entries.empty(); }

    private:
        std::vector<std::pair<PlainCard, int>> m_Entries;
    };

    // The brain reads `table` and `steering` where they are: both must outlive it.
    BotBrain(const BotTable& table, const BotSteering& steering, AIDifficultyLevel level,
             BotRandom& random = BotRandom::Shared());
    BotBrain(BotTable&&, const BotSteering&, AIDifficultyLevel, BotRandom& = BotRandom::Shared()) = delete;
    BotBrain(const BotTable&, BotSteering&&, AIDifficultyLevel, BotRandom& = BotRandom::Shared()) = delete;

    // The level the choices use (`Difficulty`). An interference round's discard can change it.
    AIDifficultyLevel Difficulty() const { return m_Level; }
    // The level the discard choice stored for this round, when it did; the seat writes it to
    // the level store.
    std::optional<AIDifficultyLevel> levelToStore() const { return m_LevelToStore; }

    // ---- Declaring and the throw -------------------------------------------------------------
    // The discard phase: declare when the hand can win and the declare rules say so, else the
    // card to throw.
    BotDiscardDecision Discard(BotKnockMemory& memory);
    // The declare rules, for a hand that can win now.
    bool ShouldAIKnockNow(BotKnockMemory& memory);
    bool ShouldAIKnockInInterferenceRound();
    // By the number of unmelded cards: none BigGin, one Gin (when that card may be thrown), more
    // Knock.
    WinType GetCurrentWinType() const;
    // The hand's deadwood less its highest-scoring unmelded card that may be thrown (never the
    // card taken from the discard pile this turn).
    int GetDeadwoodAfterDiscard() const;
    // Eleven cards, an unmelded card that may be thrown (or none unmelded) and a deadwood after
    // discard of at most 10; the round accepts every declaration this allows.
    bool CanWinThisGame() const;
    // The card taken from the discard pile this turn, which may not be thrown back; none otherwise.
    MaybeCard ForbiddenDiscard() const;
    // The card to throw, with the fallbacks that keep the card taken from the discard pile in
    // the hand unless it is the only card.
    MaybeCard GetAndDiscardCard();
    MaybeCard PickFallbackDiscardExcludingTaken(const MaybeCard& takenCard) const;
    int GetPlayerDeadwoodAfterDiscard() const;
    bool HasLowerDeadwoodThanOpponent() const;
    static float GetCloseCallKnockProbabilityAfter10Turns(int currentTurn, bool isNarrowWin);

    // ---- The discard choice --------------------------------------------------------------
    MaybeCard GetWasteCardToDiscard();
    MaybeCard GetCardFromSmallestMeld() const;
    MaybeCard FindCompletelyUselessCard(const CardList& notSequencedCards, const MaybeCard& excludeCard) const;
    void RemoveWorthOpponentCards(CardList& cards) const;
    MaybeCard SelectLeastUsefulCardForOpponent(const CardList& singles) const;
    CardList BuildDiscardCandidateSet(const CardList& availableCards, const MaybeCard& protectedCard) const;
    bool WouldSingleDiscardEnablePlayerWin(const MaybeCard& single) const;
    MaybeCard PickDiscardFromPairsByPointsFirst(const std::vector<CardPair>& pairs, const CardList& availableSet) const;
    // Any card, unless it is the card drawn this turn and that came from the discard pile.
    bool IsValidCardToDiscard(const PlainCard& card) const;
    // False only for a list of one card that may not be thrown.
    bool CheckIfItIsNotLastNotSequencedButDrawFromDiscardPileCard(const CardList& cards) const;

    // ---- The selectors by level ------------------------------------------------------------
    MaybeCard SelectCardByDifficulty(const CardList& availableCards, const MaybeCard& protectedCard = std::nullopt);
    MaybeCard SelectCardByDifficultyLevel(AIDifficultyLevel level, const CardList& availableCards,
                                          const MaybeCard& protectedCard = std::nullopt);
    MaybeCard SelectCardBySimpleAI(const CardList& notSequencedCards, const MaybeCard& protectedCard = std::nullopt);
    MaybeCard SelectCardByLowAI(const CardList& availableCards, const MaybeCard& protectedCard = std::nullopt);
    MaybeCard SelectCardByMediumAI(const CardList& availableCards, const MaybeCard& protectedCard = std::nullopt);
    MaybeCard SelectCardByHighAI(const CardList& availableCards, const MaybeCard& protectedCard = std::nullopt);
    MaybeCard SelectCardByExtremeAI(const CardList& availableCards, const MaybeCard& protectedCard = std::nullopt);
    static HandAnalysis AnalyzeHandStructure(const CardList& cards);
    MaybeCard PickRandomNonSharedCardFromPairs(const std::vector<CardPair>& pairs, const CardList& availableSet) const;
    MaybeCard PickRandomMinSharedCardFromPairs(const std::vector<CardPair>& pairs, const CardList& availableSet) const;
    MaybeCard PickRandomCardFromPairs(const std::vector<CardPair>& pairs, const CardList& availableSet) const;
    MaybeCard SelectCardFromPairs(const std::vector<CardPair>& pairs, const CardList& availableSet) const;
    MaybeCard SelectCardFromPairsForExtreme(const std::vector<CardPair>& pairs, const CardList& availableSet) const;

    // ---- The opponent model ----------------------------------------------------------------
    CardKeyBits GetBuriedDiscardCardKeys() const;
    CardKeyBits GetAllDiscardCardKeys() const;
    CardKeyBits GetPlayerMeldCardKeys() const;
    CardKeyBits GetPlayerPairOrHalfPairCardKeys() const;
    CardKeyBits GetUnobtainableCardKeys() const;
    DataList PredictPlayerLikelyDiscardsData(int maxCount) const;
    DataList GetTopDeckCardsData(int count) const;
    DataList GetDiscardPileCardsData() const;
    // Every stock card in draw order (the stock's available cards).
    DataList GetAvailableCardsData() const;
    OpponentBase CacheOpponentBaseAnalysis() const;
    // How much the human would gain from the card: 500 + the drop of their deadwood after
    // discard, else 400 + the drop of their deadwood, else 100 for a near-meld partner, else 0.
    int GetOpponentUsefulnessScore(const MaybeCard& candidate) const;
    int GetOpponentUsefulnessScore(const MaybeCard& candidate, const OpponentBase& base) const;
    static CardWeights BuildWeightedAvailability(const DataList& deckRemaining, const DataList& topDeck,
                                                 const DataList& predictedOpponentDiscards,
                                                 const CardKeyBits& unobtainable,
                                                 const std::optional<CardData>& excludeOneFromDeck);
    static int GetWeight(const CardWeights& weights, int suit, int value) { return weights.Get(suit, value); }
    static int GetWeightForValue(const CardWeights& weights, int value);

    // ---- Hand potential --------------------------------------------------------------------
    static int CalculateRemainingHandPotential(const CardList& handCards, const CardWeights& availableWeights);
    static int CalculateRemainingHandPotential(const CardList& handCards, const DataList& remainingCards);
    static int CalculateMaxCompletableMeldHandCardCountDiscardOnly(const CardList& handCards, const CardKeyBits& discarded);
    static int CalculateMaxCompletableMeldHandCardCount(const CardList& handCards, const CardWeights& weights);
    static ParticipationCounts BuildPairParticipationCounts(const std::vector<CardPair>& pairs, const CardList& allowed);
    static ParticipationCounts BuildPairParticipationCounts(const std::vector<CardPair>& pairs);
    static CardList GetMinParticipationCards(const ParticipationCounts& counts, const CardList& candidates);
    static bool IsSharedPairCard(const ParticipationCounts& counts, const MaybeCard& card);
    // The least useful card for the human, then the most points, then the first; cards the
    // computer may not throw only when no other is given.
    MaybeCard PickBestDiscardByOpponentAndPoints(const CardList& candidates) const;
    static int CalculatePairPotential(const CardPair& pair, const DataList& remainingCards);
    static int CalculateSoonBonus(const CardPair& pair, const DataList& topDeck);
    static int CalculateDiscardPenalty(const CardPair& pair, const DataList& discardCards);

    // ---- The draw decisions ----------------------------------------------------------------
    // The first turn's offer of the up-card (the top of the discard pile); None without one.
    BotPassOrTake PassOrTake();
    // The pile of an ordinary draw.
    BotPile GetPile();
    bool IsItWorthCardForMe(const MaybeCard& card, int& possibleScore) const;
    bool CanCardFormMeld(const MaybeCard& card) const;
    bool IsItPossibleWorthCard(const MaybeCard& card) const;
    bool WouldDiscardPairPartnerIfTakeDiscardPileCard(const MaybeCard& discardPileCard);
    CardList GetPairPartnersForRule10(const MaybeCard& takeCard, const CardList& deadwood) const;
    static bool CanPairBeExtendedToMeldForTakeDecision(const MaybeCard& take, const CardList& currentDeadwood,
                                                       const CardWeights& availableWeights);
    static bool IsPossibleSetElement(const PlainCard& a, const PlainCard& b) { return a.cardValue == b.cardValue; }
    static bool IsPossibleRunElement(const PlainCard& a, const PlainCard& b);
    void RemovePossibleWorthCards(CardList& cards) const;
    bool IsItWorthCardForOpponent(const MaybeCard& card) const { return GetOpponentUsefulnessScore(card) > 0; }
    // The possible score of the last `PassOrTake` evaluation (the seat's `score`).
    int lastPossibleScore() const { return m_LastPossibleScore; }

    // Two cards of one value, or of one suit one or two values apart (the Ace is low only).
    static bool AreNearMeldPartners(const PlainCard& a, const PlainCard& b);

private:
    // A selector's candidates: the candidate set, the structure of all given cards, and its
    // singles that are candidates.
    struct Structured {
        CardList availableSet;
        HandAnalysis analysis;
        CardList singles;
    };
    Structured StructureCandidates(const CardList& availableCards, const MaybeCard& protectedCard) const;
    struct ExtremeContext;
    int ScoreAfterTake(const PlainCard& take, const ExtremeContext& ctx) const;
    MaybeCard SelectFromHighStructure(const CardList& availableCards, const MaybeCard& protectedCard, bool extreme);
    MaybeCard LowOrMediumFromPairs(const HandAnalysis& analysis, const CardList& availableSet) const;
    // The first valid card of `cards`, by up to 2 × size random picks of the table's generator.
    MaybeCard RandomValidPick(const CardList& cards);
    DataList HumanData() const;
    int HumanDeadwood() const;
    const CardList& BotCards() const { return m_Table.bot.GetCards(); }
    bool TakenFromDiscardPile() const { return m_Table.takenCard && !m_Table.takenFromStock; }

    const BotTable& m_Table;
    const BotSteering& m_Steering;
    AIDifficultyLevel m_Level;
    BotRandom& m_Random;
    std::optional<AIDifficultyLevel> m_LevelToStore;
    int m_LastPossibleScore = 0;
};

}  // namespace gin
