#pragma once
// The executor of outcome steering. The decision layer (`GameFlowController`) tells it before each
// deal whether the coming round is steered, which seat is to win, from which source and within how
// many turns; the executor keeps that state for the round, applies the configured rounds, prepares
// both opening hands (from pre-set hands or the pattern hand generator), keeps a copy of both
// seats' hands with the feeding plans made from them, and chooses the card each draw from the stock
// yields in a steered round. A plain singleton; main thread only.
//
// Everything decides on plain values: hands and the stock are lists of `CardData` (the stock in
// its draw order), cards in sets are named by their card key "{suit}_{rank}" ("hearts_Queen").
// The stock's content for the plans made outside a draw comes from `SetAvailableCardsProvider`
// (by default the match driver's stock, when there is one).
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/core/base/TSingleton.h"
#include "game/cards/CardData.h"
#include "game/data/GameTables.h"
#include "game/steering/GameInterferenceConfigManager.h"
#include "game/steering/InterferenceAlgorithmController.h"
#include "game/steering/StockSteering.h"
#include "game/steering/TutorialFeedingPlanner.h"

namespace gin {
class Card;
}  // namespace gin

namespace gin {

// "{suit}_{rank}" with the enumerations' names ("clubs_Ace").
std::string CardKey(const CardData& card);
std::string CardKey(CardColor color, CardValue value);

// A set of cards named by their card keys, enumerating in insertion order. Held as deck indices
// (suit × 13 + rank − 1), so tests and inserts cost no text.
class CardKeySet {
public:
    bool Add(const CardData& card);
    // A text that names no card adds nothing.
    bool Add(const std::string& key);
    bool Contains(const CardData& card) const { return (m_Mask >> Index(card)) & 1; }
    bool Contains(const std::string& key) const;
    void Clear();
    std::size_t size() const { return m_Order.size(); }
    bool empty() const { return m_Order.empty(); }
    // The cards and their keys, in insertion order.
    std::vector<CardData> cards() const;
    std::vector<std::string> keys() const;

private:
    static int Index(const CardData& c) { return static_cast<int>(c.color) * 13 + static_cast<int>(c.value) - 1; }
    uint64_t m_Mask = 0;
    std::vector<uint8_t> m_Order;
};

// Difficulty → weight, walked in the order of first insertion; setting a difficulty again changes
// its weight and keeps its place.
class WeightMap {
public:
    WeightMap() = default;
    WeightMap(std::initializer_list<std::pair<int, int>> entries);
    void Set(int difficulty, int weight);
    const std::vector<std::pair<int, int>>& entries() const { return m_Entries; }
    bool empty() const { return m_Entries.empty(); }
    bool operator==(const WeightMap&) const = default;

private:
    std::vector<std::pair<int, int>> m_Entries;
};

// The named patterns of the card-configuration table's card lists.
enum class BasicCardPattern {
    None = 0, Single = 1, SameSuitPair = 2, Pair = 3, HalfSameHalfPair = 4, ThreeSequence = 5,
    ThreeOfKind = 6, FourSequence = 7, FourOfKind = 8, FiveSequence = 9, SixSequence = 10,
};
// The pattern of exactly that name; none for any other text.
std::optional<BasicCardPattern> ParseBasicCardPattern(std::string_view name);

// What one hand being generated holds so far. Only the cards recorded here count for the rank and
// suit tests; the used cards it was made from only block their own reuse, so the second hand of a
// round may sit next to the first one's cards. Ranks index the arrays directly (1 to 13).
class GenerationContext {
public:
    explicit GenerationContext(const CardKeySet* existingUsedCards = nullptr);

    void RecordCard(CardColor color, int value);
    void RecordSequence(CardColor color, int startValue, int length);
    bool HasAnyOfValue(int value) const { return valueCounts[static_cast<std::size_t>(value)] > 0; }
    bool WouldMakeThreeOfKind(int value) const { return valueCounts[static_cast<std::size_t>(value)] >= 2; }
    // A rank recorded for the suit lies at most `maxGap` from `value`.
    bool WouldFormSameSuitAdjacency(CardColor color, int value, int maxGap) const;
    bool WouldFormSameSuitAdjacencyRange(CardColor color, int startValue, int endValue, int maxGap) const;
    // The span overlaps or touches a recorded run of the suit.
    bool WouldConnectSequence(CardColor color, int startValue, int length) const;

    CardKeySet usedCards;
    std::bitset<14> usedKindValues;                                  // ranks taken by a pair or a set
    std::array<std::vector<std::pair<int, int>>, 4> sequenceRanges;  // per suit: (low, high) of runs
    std::array<std::bitset<14>, 4> usedValuesByColor;                // per suit: recorded ranks
    std::array<int, 14> valueCounts{};                               // per rank: recorded cards
};

class GameInterferenceManager : public vantor::TSingleton<GameInterferenceManager> {
public:
    using CardList = std::vector<CardData>;
    using FeedingPlan = TutorialFeedingPlanner::FeedingPlan;
    using CardConfigRow = TDGinRummyCardConfig;

    static constexpr const char* kUninitialisedSource = "未初始化";

    // ---- state -------------------------------------------------------------------------------
    InterferenceType currentGameType = InterferenceType::None;
    int maxTurnsForInterference = 10;
    int currentTurn = 0;
    bool isInterferenceEnabled = false;
    bool targetWinnerIsPlayer = true;
    InterferenceSourceType currentInterferenceSource = InterferenceSourceType::None;
    int fixedPatternForFirstNGames = 0;
    bool fixedPatternForPlayer = true;
    CardKeySet dealtCardsInRound;
    CardList currentPlayerHand;
    CardList currentAIHand;
    CardKeySet dealtCards;
    std::shared_ptr<const GameRoundConfig> currentRoundConfig;
    int currentRoundNumber = 0;
    std::deque<CardData> initialPlayerHandQueue;
    std::deque<CardData> initialAIHandQueue;
    bool InitialHandsPrepared = false;
    std::optional<FeedingPlan> playerFeedingPlan;
    std::optional<FeedingPlan> aiFeedingPlan;
    std::optional<FeedingPlan> m_PlayerGinFeedingPlan;
    std::optional<FeedingPlan> m_PlayerBigGinFeedingPlan;
    int m_WinStreakRhythmTargetWinType = -1;
    bool m_NeedGenerateGinPlan = false;
    bool m_NeedGenerateBigGinPlan = false;
    int m_GinFeedingMaxTurns = 10;
    int playerPlannedCardsFedCount = 0;
    int aiPlannedCardsFedCount = 0;
    std::string currentPlayerHandSource = kUninitialisedSource;
    std::string currentAIHandSource = kUninitialisedSource;
    std::shared_ptr<const InterferenceAlgorithmConfig> m_AlgorithmConfig;
    std::shared_ptr<InterferenceAlgorithmController> m_AlgorithmController;
    int playerHandDifficulty = 0;
    int playerHandDifficultyId = 0;
    int aiHandDifficulty = 0;
    int aiHandDifficultyId = 0;
    WeightMap nonInterferenceDifficultyAiWeights{{4, 60}, {5, 35}, {6, 5}};
    WeightMap nonInterferenceDifficultyWeights{{3, 5}, {4, 70}, {5, 20}, {6, 5}};
    WeightMap interferenceAILoseHandWeights{{4, 10}, {5, 90}};
    WeightMap interferencePlayerWinPlayerHandWeights{{3, 20}, {4, 80}};
    WeightMap interferenceAIWinHandWeights{{3, 10}, {4, 90}};
    WeightMap interferencePlayerLosePlayerHandWeights{{4, 30}, {5, 60}, {6, 10}};

    // The stock's cards in draw order for plans made outside a draw; empty without a stock.
    using AvailableCardsProvider = std::function<CardList()>;
    void SetAvailableCardsProvider(AvailableCardsProvider provider) { m_AvailableCards = std::move(provider); }

    // ---- round mode --------------------------------------------------------------------------
    // A new configuration with its defaults and a new round memory over it.
    void InitializeAlgorithmController(bool showDebugLog);
    // Steers the round: target, on, the turn limit (0 gives 8, otherwise clamped to 5..15), turn 0,
    // the source, and a new round in the round memory.
    void SwitchToInterference(int maxTurns, bool targetPlayerWin, InterferenceSourceType source);
    // Off, turn 0, source None; the target stays.
    void SwitchToNonInterference();
    void SetGameType(InterferenceType type);
    // The new source with a fresh turn limit of 8 to 12.
    void SwitchInterferenceSource(InterferenceSourceType newSource);
    void SetTargetWinType(int winType) { m_WinStreakRhythmTargetWinType = winType; }
    static const char* GetWinTypeName(int winType) { return TutorialFeedingPlanner::GetWinTypeName(winType); }
    // Round end: no rhythm feeding pending, its plans and win type dropped.
    void ClearGinPlan();
    void ConfigureFixedPatternForFirstGames(int firstNGames, bool assignToPlayer);
    bool ShouldUseFixedPattern(int roundNumber) const;

    // ---- round start, restore, turns ---------------------------------------------------------
    // Turn 0, the round number, the configured round (which overrides the mode with its own winner,
    // turn limit and source), both opening hands prepared, the round's feeding plans cleared.
    void StartNewRoundByGIM(int roundNumber);
    void LoadCurrentRoundConfig(int roundNumber);
    void ApplyRoundConfig(const GameRoundConfig& config);
    void RestoreRoundConfig(int roundNumber);
    void RestoreInterferenceState(InterferenceType gameType, int maxTurns, bool isEnabled, bool targetPlayerWin,
                                  InterferenceSourceType source);
    void IncrementTurn() { ++currentTurn; }
    void ResetTurn() { currentTurn = 0; }
    bool ShouldForceGameEnd() const;
    void LoadConfigFromJson(std::string_view json) { GameInterferenceConfigManager::S().LoadConfigFromJson(json); }

    // ---- hand tracking -----------------------------------------------------------------------
    void UpdatePlayerHand(const CardList& hand);
    void UpdateAIHand(const CardList& hand);
    CardList GetCurrentPlayerHand() const { return currentPlayerHand; }
    CardList GetCurrentAIHand() const { return currentAIHand; }
    // The configured round's plan for the seat that is to win; the other seat's plan cleared.
    void GeneratePreciseFeedingPlan();
    CardList GetAvailableCardsForPlanning() const;

    // ---- queries -----------------------------------------------------------------------------
    bool GetTargetWinner() const;
    bool GetTargetPlayerWin() const { return GetTargetWinner(); }
    int GetTargetWinType() const;
    int GetMaxTurns() const;
    bool IsAICheatEnabled() const { return currentRoundConfig && currentRoundConfig->enableAICheat; }
    std::string GetCurrentRoundDescription() const;
    InterferenceSourceType GetCurrentInterferenceSourceType() const { return currentInterferenceSource; }
    const std::string& GetPlayerHandSource() const { return currentPlayerHandSource; }
    const std::string& GetAIHandSource() const { return currentAIHandSource; }
    // The round number lies within the configured rounds.
    bool IsConfiguredRound() const;

    // ---- opening hands -----------------------------------------------------------------------
    void PrepareInitialHands();
    HandCardsData GetPlayerInitialHand(bool isForPlayer, int roundNumber);
    HandCardsData GetHandFromConfig(bool isForPlayer, int roundNumber);
    void RecordDealtCards(const CardList* cards);
    static std::optional<CardData> ParseCardKey(std::string_view key);
    std::optional<CardList> GenerateHandFromDifficultyWithRetry(int difficulty, CardKeySet* usedCards, bool isPlayerHand);
    static int SelectByWeight(const WeightMap& weights);
    static bool ParseWeightConfig(std::string_view config, WeightMap& weights);
    // The day's text: the start day (the integer before the first "|", 2 when it is not one) and
    // both seats' weights (their defaults when the text has fewer than three parts or a part gives
    // no usable entry). Always true.
    static bool ParseDailyFirstGameConfig(std::string_view text, int& startDay, WeightMap& playerWeights,
                                          WeightMap& aiWeights);
    bool ParseDailyFirstGameConfig(int& startDay, WeightMap& playerWeights, WeightMap& aiWeights);
    static int GetPlayerDaysSinceFirstPlay();
    bool GenerateDailyFirstGameHands(int roundNumber);
    bool GenerateConsecutiveWinOptimizationHands();
    bool GenerateNarrowWinOrCloseCallHands(int roundNumber, bool isNarrowWin);
    // The points of all the cards, melded or not.
    static int CalculateDeadwood(const CardList& hand);

    // ---- pattern hand generator --------------------------------------------------------------
    int SelectDifficulty(bool isInterference, bool shouldWin, bool isForAI);
    std::shared_ptr<const CardConfigRow> SelectConfigFromDifficulty(int difficulty, const std::unordered_set<int>* excludeConfigIds);
    std::optional<CardList> GenerateHandFromConfig(const CardConfigRow& config, CardKeySet& usedCards);
    static std::optional<CardList> GenerateCardsByPatternType(std::string_view patternType, GenerationContext& context);
    static std::optional<CardList> GenerateSingleCards(int count, GenerationContext& context, int minTotalValue);
    static int CalculateSingleCardsMeldSum(const CardList& singleCards);
    static bool WouldFormPairWithExistingSingles(const CardList& existingCards, CardColor newColor, int newValue);
    static CardList GenerateSameSuitPair(GenerationContext& context);
    static CardList GeneratePair(GenerationContext& context);
    static CardList GenerateHalfSameHalfPair(GenerationContext& context);
    static CardList Generate3Sequence(GenerationContext& context);
    static CardList Generate3OfKind(GenerationContext& context);
    static CardList Generate4Sequence(GenerationContext& context);
    static CardList Generate4OfKind(GenerationContext& context);
    static CardList Generate5Sequence(GenerationContext& context);
    static CardList Generate6Sequence(GenerationContext& context);

    // ---- stock draws -------------------------------------------------------------------------
    std::optional<CardData> GetFirstDiscardCard() const;
    std::optional<CardData> GetRecommendedCard(const CardList& availableCards, bool isForPlayer);
    void EnablePlayerGinFeeding(int maxTurns);
    void EnablePlayerBigGinFeeding(int maxTurns);
    std::optional<CardData> TryFeedPlannedCardWithStrictTiming(const CardList& availableCards, std::optional<FeedingPlan>& plan,
                                                               bool isForPlayer, int remainingTurns);
    std::optional<CardData> TryFeedPlannedCard(const CardList& availableCards, std::optional<FeedingPlan>& plan,
                                               bool isForPlayer, int remainingTurns);
    std::optional<CardData> TryInterleavedFeeding(const CardList& availableCards, std::optional<FeedingPlan>& plan,
                                                  bool isForPlayer);
    std::optional<CardData> RegenerateFeedingPlan(const CardList& availableCards, const FeedingPlan& plan,
                                                  bool isForPlayer, int remainingTurns);
    CardList FilterOpponentBlockedCards(const CardList& availableCards, bool isForPlayer) const;
    static CardList FilterOutPlannedCardsForFirstTurn(const CardList& availableCards, const FeedingPlan* plan);
    void IncrementPlannedCardCount(bool isForPlayer);
    int GetPlannedCardCount(bool isForPlayer) const { return isForPlayer ? playerPlannedCardsFedCount : aiPlannedCardsFedCount; }

    // ---- close calls and narrow wins ---------------------------------------------------------
    std::optional<CardData> GetRecommendedCardForCloseCall(const CardList& availableCards, bool isForPlayer);
    std::optional<CardData> GetRecommendedCardForCloseCallOrNarrowWin(const CardList& availableCards, bool isForPlayer,
                                                                      bool isNarrowWin);
    static int GetDeadwoodAfterDiscard(const CardList& hand);
    CardList FilterCardsForCloseCall(const CardList& availableCards, const CardList& targetHand, bool isForPlayer,
                                     bool isEarly10) const;
    static bool WouldAllowGin(const CardList& hand, const CardData& card);
    static bool WouldAllowKnock(const CardList& hand, const CardData& card);
    std::optional<CardData> GetHarmfulCardForCloseCallOrNarrowWin(const CardList& availableCards, bool isForPlayer,
                                                                  bool isNarrowWin);
    std::optional<CardData> GetSafeDeadwoodReductionCard(const CardList& availableCards, const CardList& currentHand,
                                                         bool isForPlayer, bool isEarly10);
    bool IsAIOneCardAwayFromTarget() const;

    // ---- hand structure ----------------------------------------------------------------------
    struct HandStructure {
        std::vector<CardList> CompletedSets;
        std::vector<CardList> CompletedRuns;
        std::vector<CardList> Pairs;
        std::vector<CardList> SameSuitPairs;
        CardList Singles;
    };
    static HandStructure AnalyzeHandStructure(const CardList& hand);
    std::optional<CardData> GetCardForFinalPush(const CardList& availableCards, const CardList& currentHand,
                                                const HandStructure& structure, bool isForPlayer);
    std::optional<CardData> GetCardToReduceSingles(const CardList& availableCards, const CardList& currentHand,
                                                   const HandStructure& structure, bool isForPlayer);
    // The recorded computer hand with the up-card: 0 with nothing unmelded, else its after-discard
    // deadwood.
    int CalculateDeadwoodScoreWithDiscard(const CardData& discardPileCard) const;
    // The same for a card of the table; 0 for a missing card.
    int CalculateDeadwoodScoreWithDiscard(const Card* discardPileCard) const;
    // A card of the table as a plain value; none for a missing card.
    static std::optional<CardData> ConvertCardToCardData(const Card* card);
    static int CalculateDeadwoodScoreWithCard(const CardList& testHand);
    static int CalculateCardBenefitScore(const CardData& card, const CardList& hand);
    static int GetCardDeadwoodValue(const CardData& card);

    // ---- card pickers ------------------------------------------------------------------------
    std::optional<CardData> GetHarmfulCard(const CardList& availableCards, bool isForPlayer);
    std::optional<CardData> GetBeneficialCard(const CardList& availableCards, bool isForPlayer, float progressRatio);
    std::optional<CardData> GetCardToKeepAIDeadwoodBelowPlayer(const CardList& availableCards);
    std::optional<CardData> GetBestDeadwoodReductionCard(const CardList& availableCards, const CardList& currentHand,
                                                         bool isForPlayer);
    bool WouldCausePlayerWin(const CardData& card, const CardList& playerHand, int turn, int maxTurns,
                             int targetWinType) const;
    static bool WouldCauseOtherWinTypes(const CardData& card, const CardList& playerHand, int targetWinType);
    static bool CanCardFormGroup(const CardData& card, const CardList& hand);

    // ---- the table's interface ---------------------------------------------------------------
    // What the stock asks of the executor: the prepared hands, the up-card, the steered draws.
    IInterferenceSource& tableView() { return m_TableView; }

private:
    class TableView final : public IInterferenceSource {
    public:
        explicit TableView(GameInterferenceManager& owner) : m_Owner(owner) {}
        HandCardsData GetPlayerInitialHand(bool isPlayer, int round) override {
            return m_Owner.GetPlayerInitialHand(isPlayer, round);
        }
        std::optional<CardData> GetFirstDiscardCard() override { return m_Owner.GetFirstDiscardCard(); }
        std::optional<CardData> GetRecommendedCard(const CardList& stockCards, bool isPlayer) override {
            return m_Owner.GetRecommendedCard(stockCards, isPlayer);
        }
        std::optional<CardData> GetRecommendedCardForCloseCall(const CardList& stockCards, bool isPlayer) override {
            return m_Owner.GetRecommendedCardForCloseCall(stockCards, isPlayer);
        }
        bool isInterferenceEnabled() const override { return m_Owner.isInterferenceEnabled; }
        InterferenceType currentGameType() const override { return m_Owner.currentGameType; }
        InterferenceSourceType currentInterferenceSource() const override { return m_Owner.currentInterferenceSource; }

    private:
        GameInterferenceManager& m_Owner;
    };

    const CardList& RecordedHand(bool isForPlayer) const { return isForPlayer ? currentPlayerHand : currentAIHand; }
    std::optional<FeedingPlan>& PlanOf(bool isForPlayer) { return isForPlayer ? playerFeedingPlan : aiFeedingPlan; }
    void QueueHands(const CardList& player, const CardList& ai);
    void EnablePlayerFeeding(bool bigGin, int maxTurns);
    int TargetWinTypeForPickers() const;
    std::optional<CardData> AIGinFeeding(const CardList& availableCards);

    AvailableCardsProvider m_AvailableCards;
    TableView m_TableView{*this};
};

}  // namespace gin
