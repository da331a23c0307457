// The round-mode decision and the facade of the decision layer.
#include "game/steering/GameFlowController.h"

#include <algorithm>
#include <exception>

#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/data/UserValueJudgeUtil.h"

namespace gin {

// Publishes this controller to the layers below: its table view becomes the current stock
// steering, and the remote configuration gets a callback that switches the game control. Both hold
// on to this object, so it has to outlive their use.
void GameFlowController::OnSingletonInit() {
    s_Existing = this;
    IStockSteering::SetCurrent(&m_TableView);
    ClientRemoteConfigMgr::S().SetGameControlSwitch([this](bool enabled) { SetGameControlSystem(enabled); });
}

// ---- decision ------------------------------------------------------------------------------------

void GameFlowController::Initialize() {
    // Later calls return at once. The flag is set as the last step, so an exception on the way
    // leaves the controller uninitialised and the next round start tries again.
    if (isInitialized) return;
    interferenceManager = &GameInterferenceManager::S();
    interferenceManager->InitializeAlgorithmController(true);
    // Fetched only after the call above has set up the manager's algorithm controller; the hand
    // and turn updates below go to both objects.
    m_AlgorithmController = interferenceManager->m_AlgorithmController;
    winStreakRhythmLogic = std::make_unique<WinStreakRhythmLogic>(*this);
    LoadJsonConfig();
    LoadPlayerStats();
    isInitialized = true;
}

void GameFlowController::LoadJsonConfig() {
    try {
        interferenceManager->LoadConfigFromJson(configJson);
        jsonConfiguredRounds = GameInterferenceConfigManager::S().GetConfiguredRoundsCount();
    } catch (const std::exception&) {
        // A configuration that cannot be read counts as no configured rounds, so start-up goes on
        // and round 1 already takes the normal decision path.
        jsonConfiguredRounds = 0;
    }
}

// The order matters: the statistics are reset before the mode decision reads them, the narrow-win
// check needs the decided source, and the manager starts the round only when the mode is settled.
// The AI difficulties are refreshed last.
void GameFlowController::StartNewRoundByGFC() {
    if (!isInitialized) Initialize();
    TryResetStatsAfterTutorial();
    DetermineCurrentRoundMode(InterferenceSourceType::DailyFirstGame, false);
    CheckNarrowWinOrCloseCall();
    interferenceManager->StartNewRoundByGIM(totalRoundsCount);
    RefreshNonInterferenceAIDifficultyByWinRate(true);
    RefreshInterferenceAIDifficulty();
}

// Tells the manager and the algorithm controller the same target winner; changing one alone would
// leave them steering towards different sides.
void GameFlowController::SwitchRound(bool targetPlayerWin, InterferenceSourceType source) {
    interferenceManager->SwitchToInterference(0, targetPlayerWin, source);
    if (m_AlgorithmController) m_AlgorithmController->StartNewInterferenceRound(targetPlayerWin);
}

// Called when the score-gap or round-streak rule takes a round. The other rules leave both flags
// as they are.
void GameFlowController::ClearEscalationFlags() {
    normalLowWinRateEscalateToSimple = false;
    normalHighWinRateEscalateToExtreme = false;
}

// A ladder in which the first rule that applies decides the round: win-streak rhythm, game
// control, daily first game, score gap, round streak, win rate. Moving a rule changes which of two
// matching rules wins.
void GameFlowController::DetermineCurrentRoundMode(InterferenceSourceType sourceType, bool isRestore) {
    // Tutorial rounds take their mode from their configuration when the executor starts them.
    if (totalRoundsCount <= jsonConfiguredRounds) return;
    // Holds from the tenth round after the tutorial. A restored round does not test the trigger
    // again, so it cannot start a new rhythm, but a rhythm already running is still applied.
    if (postTutorialRoundsPlayed > 9) {
        if (!isRestore) CheckWinStreakRhythmTrigger();
        if (isInWinStreakRhythm) {
            winStreakRhythmLogic->CheckAndApplyWinStreakRhythm(totalRoundsCount, hasTriggeredWinStreakRhythm, true,
                                                               winStreakRhythmRound);
            return;
        }
    }
    if (enableGameControlSystem && isInGameControlPeriod) {
        // The game control period aims for the AI whatever the streaks or the win rate say,
        // because the rules below are not reached.
        SwitchRound(false, InterferenceSourceType::GameControl);
        return;
    }
    if (CheckAndApplyDailyFirstGame(sourceType)) return;
    if (CheckScoreDiffInterference()) return;
    if (CheckRoundStreakInterference()) return;
    if (postTutorialRoundsPlayed > 9) {
        HandleDynamicRound();
        return;
    }
    // With nine or fewer rounds after the tutorial there is no win-rate rule: a single win in one
    // round would already read as a rate of 1.0.
    interferenceManager->SetGameType(InterferenceType::None);
}

// Gives the first day on which the daily rule may apply. The parser also fills two weight maps,
// which are dropped here; if it throws, the answer is 2 even when the day had been changed before
// the failure.
int GameFlowController::TryGetDailyFirstGameStartDay() const {
    try {
        int day = 2;
        WeightMap player, ai;
        GameInterferenceManager::ParseDailyFirstGameConfig(ClientRemoteConfigMgr::S().GetDailyFirstGameCardConfig(),
                                                           day, player, ai);
        return day;
    } catch (const std::exception&) {
        return 2;
    }
}

// Claims the round for the player when every condition holds: the daily source was asked for, at
// least 12 rounds are counted, the start day is reached and the stored data says today's chance is
// open.
bool GameFlowController::CheckAndApplyDailyFirstGame(InterferenceSourceType sourceType) {
    if (sourceType != InterferenceSourceType::DailyFirstGame) return false;
    if (totalRoundsCount < 12) return false;
    if (GetPlayerDaysSinceFirstPlay() < TryGetDailyFirstGameStartDay()) return false;
    GameData* data = GameData::Current();
    if (!data || !data->IsDailyFirstGameEligible()) return false;
    SwitchRound(true, InterferenceSourceType::DailyFirstGame);
    // Marked only once the rule has really been applied, so a round that fails a test above does
    // not use up the day's chance.
    data->MarkDailyFirstGameCompleted();
    return true;
}

bool GameFlowController::CheckScoreDiffInterference() {
    const std::optional<int> target = m_Services.pointsToWin ? m_Services.pointsToWin() : std::nullopt;
    // Half the points needed to win, rounded down: 100 gives 50 and 101 also gives 50. Without the
    // service or a target the limit is 25.
    m_Score = target ? *target / 2 : 25;
    // Once active, the rule takes each later round that reaches it and no longer looks at the
    // score gap; nothing in this method turns it off.
    if (isScoreDiffInterferenceActive) {
        // Chosen anew each round: at least three lost games in a row and fewer than three won aim
        // for the player, anything else for the AI.
        const bool playerTarget = consecutiveGameLosses > 2 && consecutiveGameWins < 3;
        ClearEscalationFlags();
        SwitchRound(playerTarget, InterferenceSourceType::ThreeGames);
        return true;
    }
    // Both the streak and the gap are needed, and the gap must exceed the limit. With a limit of
    // 50, three won games and a gap of 51 aim for the AI, while a gap of 50 does not; three lost
    // games need -51 or lower to aim for the player.
    const bool playerFarAhead = consecutiveGameWins >= 3 && currentGameScoreDiff > m_Score;
    const bool playerFarBehind = consecutiveGameLosses >= 3 && currentGameScoreDiff < -m_Score;
    if (!playerFarAhead && !playerFarBehind) return false;
    // The numbers are read back by GetGameTarget: 1 stands for the player and 2 for the AI.
    curGameWinTarget = playerFarAhead ? 2 : 1;
    isScoreDiffInterferenceActive = true;
    isGameStreakInterferenceActive = true;
    ClearEscalationFlags();
    SwitchRound(!playerFarAhead, InterferenceSourceType::ThreeGames);
    return true;
}

// Turns a run of rounds against its direction. A low-value user's wins count as a run from three,
// others' from four; losses need two up to round 20 and three from round 21. Wins are tested
// first.
bool GameFlowController::CheckRoundStreakInterference() {
    const int winThreshold = IsLowValueUser() ? 3 : 4;
    const int lossThreshold = totalRoundsCount > 20 ? 3 : 2;
    bool playerTarget;
    if (consecutiveRoundWins >= winThreshold) playerTarget = false;
    else if (consecutiveRoundLosses >= lossThreshold) playerTarget = true;
    else return false;
    SwitchRound(playerTarget, InterferenceSourceType::ThreeRounds);
    ClearEscalationFlags();
    return true;
}

// Reached only with at least ten rounds after the tutorial, so the rate rests on a real division.
// Both edges are inclusive: a rate equal to the high edge aims for the AI, one equal to the low
// edge for the player, and a rate between them leaves the round unsteered.
void GameFlowController::HandleDynamicRound() {
    const double w = currentWinRate();
    const WinRateThresholds t = GetWinRateThresholds();
    if (w >= t.highEdge) SwitchRound(false, InterferenceSourceType::WinRate);
    else if (w <= t.lowEdge) SwitchRound(true, InterferenceSourceType::WinRate);
    else interferenceManager->SetGameType(InterferenceType::None);
}

void GameFlowController::CheckNarrowWinOrCloseCall() {
    // The round's decided source counts: a fresh round always asks the decision with the daily
    // source, whether or not the daily rule applied.
    if (isInWinStreakRhythm || GetCurrentInterferenceSourceType() == InterferenceSourceType::DailyFirstGame) return;
    CheckAndApplyNarrowWinOrCloseCallByNew();
}

bool GameFlowController::IsInConfiguredRounds() const {
    // Asks the configuration manager directly instead of using the stored count, so the answer
    // does not depend on Initialize having run.
    return totalRoundsCount <= GameInterferenceConfigManager::S().GetConfiguredRoundsCount();
}

int GameFlowController::GetRemainingTutorialRounds() const {
    // Never negative: with nine configured rounds, count 4 gives 5 and count 12 gives 0.
    return std::max(0, jsonConfiguredRounds - totalRoundsCount);
}

bool GameFlowController::IsLowValueUser() const { return UserValueJudgeUtil::S().IsLowUser(); }

InterferenceSourceType GameFlowController::GetCurrentInterferenceSourceType() const {
    return interferenceManager ? interferenceManager->currentInterferenceSource : InterferenceSourceType::None;
}

InterferenceType GameFlowController::GetCurrentInterferenceType() const {
    return interferenceManager ? interferenceManager->currentGameType : InterferenceType::None;
}

double GameFlowController::currentWinRate() const {
    // Avoids a division by zero. A caller cannot tell this 0.0 from a player who has lost every
    // round.
    if (postTutorialRoundsPlayed <= 0) return 0.0;
    // The cast comes before the division; in whole numbers 3 wins in 4 rounds would give 0 instead
    // of 0.75.
    return static_cast<double>(postTutorialRoundWins) / postTutorialRoundsPlayed;
}

// ---- facade --------------------------------------------------------------------------------------

bool GameFlowController::IsInterferenceEnabled() const {
    // Stricter than GetIsInterferenceEnabled, which looks at the switch alone: here the current
    // round must also be of the interference type.
    return interferenceManager && interferenceManager->isInterferenceEnabled &&
           interferenceManager->currentGameType == InterferenceType::Interference;
}

bool GameFlowController::IsCloseCall() const {
    const InterferenceSourceType s = GetCurrentInterferenceSourceType();
    return interferenceManager && (s == InterferenceSourceType::NarrowWin || s == InterferenceSourceType::CloseCall);
}

// Like the other forwarding methods, this works before Initialize has fetched the manager and then
// gives a neutral answer: an empty hand, no card, 0 or false.
HandCardsData GameFlowController::GetPlayerInitialHand(bool isForPlayer, int roundNumber) {
    if (!interferenceManager) return HandCardsData{};
    return interferenceManager->GetPlayerInitialHand(isForPlayer, roundNumber);
}

std::optional<CardData> GameFlowController::GetFirstDiscardCard() const {
    return interferenceManager ? interferenceManager->GetFirstDiscardCard() : std::nullopt;
}

std::optional<CardData> GameFlowController::GetRecommendedCard(const std::vector<CardData>& availableCards,
                                                               bool isForPlayer) {
    return interferenceManager ? interferenceManager->GetRecommendedCard(availableCards, isForPlayer) : std::nullopt;
}

std::optional<CardData> GameFlowController::GetRecommendedCardForCloseCall(const std::vector<CardData>& availableCards,
                                                                           bool isForPlayer) {
    return interferenceManager ? interferenceManager->GetRecommendedCardForCloseCall(availableCards, isForPlayer)
                               : std::nullopt;
}

int GameFlowController::CalculateDeadwoodScoreWithDiscard(const CardData& card) const {
    return interferenceManager ? interferenceManager->CalculateDeadwoodScoreWithDiscard(card) : 0;
}

bool GameFlowController::IsAIOneCardAwayFromTarget() const {
    return interferenceManager && interferenceManager->IsAIOneCardAwayFromTarget();
}

bool GameFlowController::ShouldForceGameEnd() const {
    return interferenceManager && interferenceManager->ShouldForceGameEnd();
}

int GameFlowController::GetMaxTurns() const {
    return interferenceManager ? interferenceManager->maxTurnsForInterference : 0;
}

int GameFlowController::GetCurrentTurn() const { return interferenceManager ? interferenceManager->currentTurn : 0; }

void GameFlowController::SetCurrentTurn(int turn) {
    if (interferenceManager) interferenceManager->currentTurn = turn;
}

bool GameFlowController::GetTargetWinnerIsPlayer() const {
    // Without a manager the player counts as the target, which also fixes the order UpdateHands
    // then takes.
    return interferenceManager ? interferenceManager->targetWinnerIsPlayer : true;
}

bool GameFlowController::GetIsInterferenceEnabled() const {
    return interferenceManager && interferenceManager->isInterferenceEnabled;
}

int GameFlowController::GetTargetWinType() const {
    // Returns -1 without a manager, because 0 is a win type of its own in the configured rounds.
    return interferenceManager ? interferenceManager->GetTargetWinType() : -1;
}

void GameFlowController::RestoreInterferenceState(InterferenceType gameType, int maxTurns, bool isEnabled,
                                                  bool targetPlayerWin, InterferenceSourceType source) {
    if (interferenceManager) interferenceManager->RestoreInterferenceState(gameType, maxTurns, isEnabled, targetPlayerWin, source);
}

// The two difficulties come first and their ids after them, each pair with the player before the
// AI. All four are integers, so the compiler does not notice swapped arguments.
void GameFlowController::SetDifficult(int p, int a, int pId, int aId) {
    if (!interferenceManager) return;
    interferenceManager->playerHandDifficulty = p;
    interferenceManager->playerHandDifficultyId = pId;
    interferenceManager->aiHandDifficulty = a;
    interferenceManager->aiHandDifficultyId = aId;
}

void GameFlowController::UpdatePlayerHand(const std::vector<CardData>& hand) {
    if (!interferenceManager) return;
    interferenceManager->UpdatePlayerHand(hand);
    // Passes on the hands the manager now holds, not the argument, because the algorithm
    // controller takes both sides at once; the AI's hand is the one from its last update.
    UpdateAlgorithmControllerState(interferenceManager->currentPlayerHand, interferenceManager->currentAIHand);
}

void GameFlowController::UpdateAIHand(const std::vector<CardData>& hand) {
    if (!interferenceManager) return;
    interferenceManager->UpdateAIHand(hand);
    UpdateAlgorithmControllerState(interferenceManager->currentPlayerHand, interferenceManager->currentAIHand);
}

void GameFlowController::UpdateHands(const std::vector<CardData>& playerHand, const std::vector<CardData>& aiHand) {
    // The target winner's hand goes in last. After the first update the algorithm controller sees
    // one new and one old hand, and only the second update gives it the complete pair.
    if (GetTargetWinnerIsPlayer()) {
        UpdateAIHand(aiHand);
        UpdatePlayerHand(playerHand);
    } else {
        UpdatePlayerHand(playerHand);
        UpdateAIHand(aiHand);
    }
}

void GameFlowController::UpdateAlgorithmControllerState(const std::vector<CardData>& playerHand,
                                                        const std::vector<CardData>& aiHand) {
    if (!m_AlgorithmController) return;
    m_AlgorithmController->UpdateHands(playerHand, aiHand);
    // Has to follow the hand update, or the deadwood would still belong to the previous cards.
    m_AlgorithmController->UpdateDeadwood();
}

// The manager and the algorithm controller each count turns; resetting both together keeps the two
// counts in step.
void GameFlowController::ResetTurn() {
    if (interferenceManager) interferenceManager->ResetTurn();
    if (m_AlgorithmController) m_AlgorithmController->ResetTurn();
}

// Advances both counters, and neither when there is no manager.
void GameFlowController::IncrementTurn() {
    if (!interferenceManager) return;
    interferenceManager->IncrementTurn();
    if (m_AlgorithmController) m_AlgorithmController->IncrementTurn();
}

// Moves only the algorithm controller's count and leaves the manager's turn where it is, so
// calling it together with IncrementTurn counts that turn twice there.
void GameFlowController::IncrementAlgorithmControllerTurn() {
    if (m_AlgorithmController) m_AlgorithmController->IncrementTurn();
}

// ---- report descriptors --------------------------------------------------------------------------

WinPlayerType GameFlowController::GetWinTarget() const {
    if (!interferenceManager) return WinPlayerType::None;
    // Tutorial rounds report their target whatever the game type is; after the tutorial a round
    // has a target only while it is steered.
    if (!IsInTutorialPhase() && interferenceManager->currentGameType != InterferenceType::Interference)
        return WinPlayerType::None;
    return interferenceManager->GetTargetWinner() ? WinPlayerType::Player : WinPlayerType::AI;
}

WinPlayerType GameFlowController::GetGameTarget() const {
    // -1 means that no score-gap target has been set; 1 is the player, and any other value reads
    // as the AI.
    if (curGameWinTarget == -1) return WinPlayerType::None;
    return curGameWinTarget == 1 ? WinPlayerType::Player : WinPlayerType::AI;
}

// Tutorial rounds are written as "j-" and the configured round number, so round 3 gives "j-3", or
// "j-0" when no round configuration is at hand. Later rounds join difficulty and id: 2 and 15 give
// "2-15".
std::string GameFlowController::GetPlayerHandDescription() const {
    if (IsInTutorialPhase()) {
        const int round = interferenceManager && interferenceManager->currentRoundConfig
                              ? interferenceManager->currentRoundConfig->roundNumber
                              : 0;
        return "j-" + std::to_string(round);
    }
    return std::to_string(GetPlayerDifficult()) + "-" + std::to_string(GetPlayerDifficultId());
}

// Has no tutorial form, so even in a configured round it gives the AI's difficulty and id.
std::string GameFlowController::GetAIHandDescription() const {
    return std::to_string(GetAIDifficult()) + "-" + std::to_string(GetAIDifficultId());
}

}  // namespace gin
