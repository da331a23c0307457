/*
 * Holds the state that steers a round towards a chosen winner, together with the small card set
 * and weight containers. StartNewRoundByGIM clears the previous round, loads a configured entry if
 * there is one and prepares the hands. For other rounds the Switch methods set mode, target, turn
 * limit and source. Hand updates then rebuild the feeding plans from the cards still available.
 * The queries let a configured entry override the mode fields, so both have to be considered when
 * either changes.
 */
#include "game/steering/GameInterferenceManager.h"

#include <algorithm>
#include <exception>

#include "engine/base/PlatformLog.h"
#include "framework/core/random/RandomHelper.h"
#include "game/cards/Deck.h"
#include "game/match/GinGameManager.h"

namespace gin {

std::string CardKey(CardColor color, CardValue value) { return ToString(color) + "_" + ToString(value); }
std::string CardKey(const CardData& card) { return CardKey(card.color, card.value); }

// The mask answers membership and the vector keeps the order of insertion. Both change together,
// and false means a duplicate or an index outside the deck.
bool CardKeySet::Add(const CardData& card) {
    const int i = Index(card);
    // The range test has to come before the shift, because shifting by a negative amount or by 64
    // or more is undefined.
    if (i < 0 || i >= 52 || ((m_Mask >> i) & 1)) return false;
    m_Mask |= uint64_t{1} << i;
    m_Order.push_back(static_cast<uint8_t>(i));
    return true;
}

// An unreadable key returns false just as a duplicate does, so the caller cannot tell them apart.
bool CardKeySet::Add(const std::string& key) {
    const std::optional<CardData> card = GameInterferenceManager::ParseCardKey(key);
    return card && Add(*card);
}

bool CardKeySet::Contains(const std::string& key) const {
    const std::optional<CardData> card = GameInterferenceManager::ParseCardKey(key);
    return card && Contains(*card);
}

void CardKeySet::Clear() {
    m_Mask = 0;
    m_Order.clear();
}

std::vector<CardData> CardKeySet::cards() const {
    std::vector<CardData> out;
    out.reserve(m_Order.size());
    // Undoes the index, which is suit times 13 plus rank minus 1: 27 gives suit 27 / 13 = 2 and
    // rank 27 % 13 + 1 = 2.
    for (uint8_t i : m_Order) out.emplace_back(static_cast<CardColor>(i / 13), static_cast<CardValue>(i % 13 + 1));
    return out;
}

std::vector<std::string> CardKeySet::keys() const {
    std::vector<std::string> out;
    for (const CardData& c : cards()) out.push_back(CardKey(c));
    return out;
}

WeightMap::WeightMap(std::initializer_list<std::pair<int, int>> entries) {
    for (const auto& [difficulty, weight] : entries) Set(difficulty, weight);
}

// Keeps one entry per difficulty. A repeated one takes the new weight but keeps its original
// position, so in an initializer list the last weight wins.
void WeightMap::Set(int difficulty, int weight) {
    for (auto& entry : m_Entries)
        if (entry.first == difficulty) {
            entry.second = weight;
            return;
        }
    m_Entries.emplace_back(difficulty, weight);
}

// ---- round mode ----------------------------------------------------------------------------------

void GameInterferenceManager::InitializeAlgorithmController(bool showDebugLog) {
    m_AlgorithmConfig = std::make_shared<const InterferenceAlgorithmConfig>();
    m_AlgorithmController = std::make_shared<InterferenceAlgorithmController>(m_AlgorithmConfig, showDebugLog);
}

void GameInterferenceManager::SwitchToInterference(int maxTurns, bool targetPlayerWin, InterferenceSourceType source) {
    targetWinnerIsPlayer = targetPlayerWin;
    isInterferenceEnabled = true;
    currentGameType = InterferenceType::Interference;
    // 0 asks for the default of 8; anything else is forced into 5 to 15, so 3 becomes 5 and 20
    // becomes 15.
    maxTurnsForInterference = maxTurns == 0 ? 8 : std::clamp(maxTurns, 5, 15);
    currentTurn = 0;
    currentInterferenceSource = source;
    if (!m_AlgorithmController)
        m_AlgorithmController = std::make_shared<InterferenceAlgorithmController>(
            std::make_shared<const InterferenceAlgorithmConfig>(), true);
    m_AlgorithmController->StartNewInterferenceRound(targetPlayerWin);
}

// The target winner and turn limit keep their old values. They lose effect through the mode and
// the enabled flag, which ShouldForceGameEnd and GetTargetWinner test.
void GameInterferenceManager::SwitchToNonInterference() {
    currentGameType = InterferenceType::None;
    currentTurn = 0;
    isInterferenceEnabled = false;
    currentInterferenceSource = InterferenceSourceType::None;
}

void GameInterferenceManager::SetGameType(InterferenceType type) {
    currentGameType = type;
    isInterferenceEnabled = type == InterferenceType::Interference;
    if (type == InterferenceType::None) currentInterferenceSource = InterferenceSourceType::None;
}

// currentTurn is not reset, so turns already played count against the newly drawn limit.
void GameInterferenceManager::SwitchInterferenceSource(InterferenceSourceType newSource) {
    maxTurnsForInterference = vantor::RandomHelper::Range(8, 13);
    currentInterferenceSource = newSource;
}

void GameInterferenceManager::ClearGinPlan() {
    m_NeedGenerateGinPlan = false;
    m_NeedGenerateBigGinPlan = false;
    m_GinFeedingMaxTurns = 10;
    m_PlayerGinFeedingPlan.reset();
    m_PlayerBigGinFeedingPlan.reset();
    // -1 means no win type is asked for; GetTargetWinType passes it on as such.
    m_WinStreakRhythmTargetWinType = -1;
}

void GameInterferenceManager::ConfigureFixedPatternForFirstGames(int firstNGames, bool assignToPlayer) {
    fixedPatternForFirstNGames = firstNGames;
    fixedPatternForPlayer = assignToPlayer;
}

// A count of 0 or less turns the pattern off; 3 covers rounds 1 to 3.
bool GameInterferenceManager::ShouldUseFixedPattern(int roundNumber) const {
    return fixedPatternForFirstNGames > 0 && fixedPatternForFirstNGames >= roundNumber;
}

// ---- round start, restore, turns -------------------------------------------------------------------

void GameInterferenceManager::StartNewRoundByGIM(int roundNumber) {
    currentTurn = 0;
    currentRoundNumber = roundNumber;
    dealtCards.Clear();
    LoadCurrentRoundConfig(roundNumber);
    // Runs after dealtCards is emptied and the entry is loaded, so the preparation meets this
    // round's state, not the last one's.
    PrepareInitialHands();
    playerPlannedCardsFedCount = 0;
    aiPlannedCardsFedCount = 0;
    // Dropped after the hands are prepared, so these plans start empty whatever was set before or
    // during that step.
    playerFeedingPlan.reset();
    aiFeedingPlan.reset();
}

void GameInterferenceManager::LoadCurrentRoundConfig(int roundNumber) {
    const GameInterferenceConfigManager& configs = GameInterferenceConfigManager::S();
    if (!configs.HasConfig()) {
        currentRoundConfig = nullptr;
        return;
    }
    // Null when the round has no entry; the mode fields then stay as an earlier call left them.
    currentRoundConfig = configs.GetRoundConfig(roundNumber);
    if (currentRoundConfig) ApplyRoundConfig(*currentRoundConfig);
}

void GameInterferenceManager::ApplyRoundConfig(const GameRoundConfig& config) {
    // Pre-set player cards are what make an entry steered. An entry without them switches
    // interference off, yet still sets the target winner and the turn limit.
    const bool steered = !config.playerHandCards.empty();
    isInterferenceEnabled = steered;
    currentGameType = steered ? InterferenceType::Interference : InterferenceType::None;
    currentInterferenceSource = steered ? InterferenceSourceType::Tutorial : InterferenceSourceType::None;
    targetWinnerIsPlayer = config.winner == 0;
    // A positive limit is taken as written, without the 5 to 15 clamp of SwitchToInterference; 0
    // or less gives 5.
    maxTurnsForInterference = config.maxTurnsToWin > 0 ? config.maxTurnsToWin : 5;
    if (!m_AlgorithmController) InitializeAlgorithmController(true);
    m_AlgorithmController->StartNewInterferenceRound(config.winner == 0);
}

// Leaves the turn, hands and dealt cards alone, but an entry found here overwrites mode, target,
// limit and source. Values from RestoreInterferenceState survive for such a round only if that
// call comes afterwards.
void GameInterferenceManager::RestoreRoundConfig(int roundNumber) {
    currentRoundNumber = roundNumber;
    LoadCurrentRoundConfig(roundNumber);
}

void GameInterferenceManager::RestoreInterferenceState(InterferenceType gameType, int maxTurns, bool isEnabled,
                                                       bool targetPlayerWin, InterferenceSourceType source) {
    currentGameType = gameType;
    maxTurnsForInterference = maxTurns;
    isInterferenceEnabled = isEnabled;
    targetWinnerIsPlayer = targetPlayerWin;
    // Without interference the source is dropped, except CloseCall, which is kept even when the
    // type is None.
    const bool keepSource = gameType != InterferenceType::None || source == InterferenceSourceType::CloseCall;
    currentInterferenceSource = keepSource ? source : InterferenceSourceType::None;
}

// With a limit of 8 this is false at turn 7 and true from turn 8 on.
bool GameInterferenceManager::ShouldForceGameEnd() const {
    return currentGameType == InterferenceType::Interference && currentTurn >= maxTurnsForInterference;
}

// ---- hand tracking ---------------------------------------------------------------------------------

void GameInterferenceManager::UpdatePlayerHand(const CardList& hand) {
    currentPlayerHand = hand;
    // Builds the whole plan anew for the current hand. If the planner throws, the flag goes off so
    // later updates do not retry, and the previous plan stays because the assignment never
    // happened.
    auto remake = [&](bool& flag, std::optional<FeedingPlan>& plan, int winType, const char* failure) {
        try {
            const CardList available = GetAvailableCardsForPlanning();
            plan = TutorialFeedingPlanner::AnalyzeAndCreatePlan(&available, hand, winType, m_GinFeedingMaxTurns);
        } catch (const std::exception& ex) {
            flag = false;
            engine::PlatformLog::Error(std::string(failure) + ex.what() + "\n");
        }
    };
    // Gin comes first: with both flags set, only the Gin plan is rebuilt.
    if (m_NeedGenerateGinPlan)
        remake(m_NeedGenerateGinPlan, m_PlayerGinFeedingPlan, static_cast<int>(WinType::Gin),
               "[连胜节奏] Gin喂牌计划生成异常: ");
    else if (m_NeedGenerateBigGinPlan)
        remake(m_NeedGenerateBigGinPlan, m_PlayerBigGinFeedingPlan, static_cast<int>(WinType::BigGin),
               "[连胜节奏] BigGin喂牌计划生成异常: ");
    if (IsConfiguredRound() && targetWinnerIsPlayer) GeneratePreciseFeedingPlan();
}

// Only the side meant to win triggers the precise plan, so this mirrors the test at the end of
// UpdatePlayerHand.
void GameInterferenceManager::UpdateAIHand(const CardList& hand) {
    currentAIHand = hand;
    if (IsConfiguredRound() && !targetWinnerIsPlayer) GeneratePreciseFeedingPlan();
}

void GameInterferenceManager::GeneratePreciseFeedingPlan() {
    // Both hands must be known. If the winning side's hand arrives while the other is still empty,
    // no plan is made until that side's next update.
    if (!currentRoundConfig || currentPlayerHand.empty() || currentAIHand.empty()) return;
    const CardList available = GetAvailableCardsForPlanning();
    FeedingPlan plan = TutorialFeedingPlanner::AnalyzeAndCreatePlan(
        &available, targetWinnerIsPlayer ? currentPlayerHand : currentAIHand, currentRoundConfig->winType,
        maxTurnsForInterference);
    // The winning side's plan is stored and the other side's removed, so a change of target leaves
    // no old plan behind.
    PlanOf(targetWinnerIsPlayer) = std::move(plan);
    PlanOf(!targetWinnerIsPlayer).reset();
}

GameInterferenceManager::CardList GameInterferenceManager::GetAvailableCardsForPlanning() const {
    if (m_AvailableCards) return m_AvailableCards();
    // Without a provider: the match driver's stock, when a match driver and a stock exist.
    auto* driver = dynamic_cast<GinGameManager*>(ITableDriver::Current());
    if (!driver || !driver->GetDeck()) return {};
    return driver->GetDeck()->GetAvailableCardsData();
}

// ---- queries ---------------------------------------------------------------------------------------

bool GameInterferenceManager::GetTargetWinner() const {
    // A loaded entry decides even when it has switched interference off; the flag and target count
    // only without one.
    if (currentRoundConfig) return currentRoundConfig->winner == 0;
    return isInterferenceEnabled && targetWinnerIsPlayer;
}

int GameInterferenceManager::GetTargetWinType() const {
    if (currentRoundConfig) return currentRoundConfig->winType;
    return m_WinStreakRhythmTargetWinType >= 0 ? m_WinStreakRhythmTargetWinType : -1;
}

int GameInterferenceManager::GetMaxTurns() const {
    // An entry without a positive limit falls through to the field, which ApplyRoundConfig has set
    // to 5 unless it was changed since.
    if (currentRoundConfig && currentRoundConfig->maxTurnsToWin > 0) return currentRoundConfig->maxTurnsToWin;
    return maxTurnsForInterference;
}

std::string GameInterferenceManager::GetCurrentRoundDescription() const {
    return currentRoundConfig ? currentRoundConfig->description : "无配置";
}

bool GameInterferenceManager::IsConfiguredRound() const {
    // Compares with the number of entries rather than looking the round up: with 5 entries, rounds
    // 1 to 5 pass even if the configuration is disabled. GeneratePreciseFeedingPlan therefore
    // still checks for an entry itself.
    return currentRoundNumber <= GameInterferenceConfigManager::S().GetConfiguredRoundsCount();
}

}  // namespace gin
