// The computer's strength by win rate, the game-control schedule, the narrow-win cycle and the
// win-streak rhythm's trigger.
#include <algorithm>

#include "engine/base/PlatformLog.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/res/TableConvert.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/data/UserValueJudgeUtil.h"
#include "game/match/Randomizer.h"
#include "game/steering/GameFlowController.h"

namespace gin {
namespace {

// Fields run T1 to T4 and must keep strictly ascending: CalculateAIDifficultyByWinRateTable tests
// the outer edges first and then walks the middle bands upward.
constexpr WinRateThresholds kBefore30{0.55, 0.65, 0.70, 0.75};
// Each edge is 0.05 below its counterpart above, so the same rate meets a stronger computer. A
// rate of 0.70 sits in the upper middle band up to round 30 and in the top band from round 31.
constexpr WinRateThresholds kAfter30{0.50, 0.60, 0.65, 0.70};

int Level(AIDifficultyLevel level) { return static_cast<int>(level); }

}  // namespace

// ---- computer strength ---------------------------------------------------------------------------

WinRateThresholds GameFlowController::GetRateFromConfig(const WinRateControlConfig* rateCfg, bool before30,
                                                        const std::string& userTypeTag) {
    const WinRateThresholds fallback = before30 ? kBefore30 : kAfter30;
    if (!rateCfg) return fallback;
    const WinRateThresholds t{rateCfg->lowEdge, rateCfg->lowHigh, rateCfg->midHigh, rateCfg->highEdge};
    // Equal neighbours are rejected too, since they would leave an empty band. A NaN in any field
    // fails its comparison and so also ends in the built-in set.
    const bool ordered = t.lowEdge >= 0 && t.lowEdge < t.lowHigh && t.lowHigh < t.midHigh && t.midHigh < t.highEdge &&
                         t.highEdge <= 1;
    if (ordered) return t;
    engine::PlatformLog::Warning("[GameFlowController] win-rate thresholds of " + userTypeTag +
                                 " are not four ascending rates in [0, 1]; default used");
    return fallback;
}

// A rate record for the player's value type wins over the A/B record; the A/B record is consulted
// only when the type, the matched config, its entry or the entry's rate is missing. A value-type
// record that is present but badly ordered goes straight to the built-in set and does not fall
// through to the A/B record.
WinRateThresholds GameFlowController::GetWinRateThresholds() const {
    // totalRoundsCount is the number of the current round, so round 30 itself still uses the early
    // set.
    const bool before30 = totalRoundsCount <= 30;
    const ClientRemoteConfigMgr& remote = ClientRemoteConfigMgr::S();
    const UserValueType type = UserValueJudgeUtil::StoredUserValueType();
    if (type == UserValueType::High || type == UserValueType::Middle || type == UserValueType::Low) {
        if (auto uv = remote.GetMatchedUserValueGameConfig()) {
            const auto& entry = type == UserValueType::High ? uv->hv : type == UserValueType::Middle ? uv->mv : uv->lv;
            if (entry && entry->rate)
                return GetRateFromConfig(entry->rate.get(), before30,
                                         type == UserValueType::High ? "hv" : type == UserValueType::Middle ? "mv" : "lv");
        }
    }
    const auto ab = remote.GetMatchedRoundWinRateABConfig();
    if (before30) return GetRateFromConfig(ab ? ab->rb3.get() : nullptr, true, "rb3");
    return GetRateFromConfig(ab ? ab->ra3.get() : nullptr, false, "ra3");
}

// Not a pure query: the call moves the two escalation flags, so asking twice within one round can
// change the answer. With the built-in set after round 30, a rate of 0.50 falls in the lowest
// band, 0.55 gives Low, 0.60 Medium, 0.65 High, and 0.70 falls in the top band.
AIDifficultyLevel GameFlowController::CalculateAIDifficultyByWinRateTable() {
    // During the grace period the flags are left as they are, so these rounds do not count towards
    // an escalation.
    if (postTutorialRoundsPlayed < postTutorialInterferenceDelayRounds) return AIDifficultyLevel::Low;
    const double w = currentWinRate();
    const WinRateThresholds t = GetWinRateThresholds();
    if (w <= t.lowEdge) {
        // A second refresh in the lowest band meets the weakest computer.
        const AIDifficultyLevel level = normalLowWinRateEscalateToSimple ? AIDifficultyLevel::Simple : AIDifficultyLevel::Low;
        normalLowWinRateEscalateToSimple = true;
        normalHighWinRateEscalateToExtreme = false;
        return level;
    }
    // Mirror of the lowest band: the first call here answers High and the next one Extreme, as
    // long as no call in between landed in another band.
    if (w >= t.highEdge) {
        const AIDifficultyLevel level =
            normalHighWinRateEscalateToExtreme ? AIDifficultyLevel::Extreme : AIDifficultyLevel::High;
        normalHighWinRateEscalateToExtreme = true;
        normalLowWinRateEscalateToSimple = false;
        return level;
    }
    // A middle band ends both runs, so returning to an outer band starts again at Low or High
    // before it escalates.
    ClearEscalationFlags();
    if (w < t.lowHigh) return AIDifficultyLevel::Low;
    if (w < t.midHigh) return AIDifficultyLevel::Medium;
    return AIDifficultyLevel::High;
}

AIDifficultyLevel GameFlowController::BoostAIDifficulty(AIDifficultyLevel current, int boostLevel) {
    // The cap is High, so a boost does not lead to Extreme. The sum relies on the enum values
    // rising with strength.
    return static_cast<AIDifficultyLevel>(std::min(Level(current) + boostLevel, Level(AIDifficultyLevel::High)));
}

// The order of checks matters: the sources with a fixed strength return before the win-rate table
// is asked, so such rounds leave its escalation flags untouched.
void GameFlowController::RefreshNonInterferenceAIDifficultyByWinRate(bool noInterference) {
    if (!isInitialized || IsInTutorialPhase()) return;
    const InterferenceSourceType source = GetCurrentInterferenceSourceType();
    if (source == InterferenceSourceType::NarrowWin || source == InterferenceSourceType::CloseCall) {
        AIDifficultySettings::Set(AIDifficultyLevel::High);
        return;
    }
    if (source == InterferenceSourceType::DailyFirstGame) {
        AIDifficultySettings::Set(AIDifficultyLevel::Low);
        return;
    }
    // With noInterference set, a steered round keeps the strength already in place. This must come
    // before the table call, which would otherwise advance the flags for a level that is then not
    // used.
    if (noInterference && GetCurrentInterferenceType() == InterferenceType::Interference) return;
    AIDifficultyLevel level = CalculateAIDifficultyByWinRateTable();
    if (consecutiveWinAILevelBoost > 0) {
        // Two wins in a row raise the table's level and remember the result; a third win replays
        // the remembered level, so a changed win rate does not shift it. Other streak lengths use
        // the plain table level.
        if (consecutiveRoundWins == 2) {
            level = BoostAIDifficulty(level, consecutiveWinAILevelBoost);
            cachedBoostedLevel = level;
        } else if (consecutiveRoundWins == 3) {
            level = cachedBoostedLevel;
        }
    }
    AIDifficultySettings::Set(level);
}

// Counterpart for steered rounds: sources without a fixed strength take their level from the
// algorithm controller. Without that controller the current strength stays, even for the fixed
// sources.
void GameFlowController::RefreshInterferenceAIDifficulty() {
    if (!isInitialized || GetCurrentInterferenceType() != InterferenceType::Interference || !m_AlgorithmController)
        return;
    const InterferenceSourceType source = GetCurrentInterferenceSourceType();
    AIDifficultyLevel level;
    if (source == InterferenceSourceType::NarrowWin || source == InterferenceSourceType::CloseCall)
        level = AIDifficultyLevel::High;
    else if (source == InterferenceSourceType::DailyFirstGame)
        level = AIDifficultyLevel::Low;
    else
        level = m_AlgorithmController->GetInterferenceDiscardAIDifficulty();
    AIDifficultySettings::Set(level);
}

// ---- game control ----------------------------------------------------------------------------------

void GameFlowController::ParseGameControlSegment(const std::string& segment, bool isA, GameControlThresholds& t) {
    const std::vector<std::string_view> pieces = vantor::TableConvert::Split(segment, '|');
    std::vector<int> starts;
    // A segment reads as starts joined by "&", then "|" and the recover line: "20&25|30" gives
    // first start 20, second start 25, recover 30.
    for (std::string_view piece : vantor::TableConvert::Split(pieces.front(), '&')) {
        int32_t v = -1;
        if (!vantor::TryParseInt32(piece, v)) v = -1;
        // Unreadable or non-positive starts are dropped and later ones move up, so a second start
        // cannot exist without a first.
        if (v > 0) starts.push_back(v);
    }
    int32_t recover = -1;
    if (pieces.size() < 2 || !vantor::TryParseInt32(pieces[1], recover) || recover <= 0) recover = -1;
    const int first = starts.empty() ? -1 : starts[0];
    const int second = starts.size() < 2 ? -1 : starts[1];
    (isA ? t.lose1StartA : t.lose1StartB) = first;
    (isA ? t.lose2StartA : t.lose2StartB) = second;
    (isA ? t.recoverA : t.recoverB) = recover;
}

GameControlThresholds GameFlowController::ParseGameControlThresholds(const std::string& text) {
    GameControlThresholds t;
    if (text.empty()) return t;
    // The text before the first "-" is not read here. "1-20&25|30-40|50" gives window A 20, 25, 30
    // and window B 40, -1, 50. Since "-" separates the parts, a negative number cannot be written.
    const std::vector<std::string_view> parts = vantor::TableConvert::Split(text, '-');
    if (parts.size() == 2) {
        ParseGameControlSegment(std::string(parts[1]), true, t);
    } else if (parts.size() >= 3) {
        if (!parts[1].empty()) ParseGameControlSegment(std::string(parts[1]), true, t);
        if (!parts[2].empty()) ParseGameControlSegment(std::string(parts[2]), false, t);
    }
    // A window opens at its first start and closes at its recover line; its second start lies
    // inside it; the second window follows the first.
    auto windowOrdered = [](int lose1, int lose2, int recover) {
        if (lose1 > 0 && recover > 0 && lose1 >= recover) return false;
        // Only configured values are compared. A second start equal to the first passes, and that
        // window then asks for two losses from its opening on.
        if (lose2 > 0 && (lose2 < lose1 || (recover > 0 && lose2 >= recover))) return false;
        return true;
    };
    const bool ordered = windowOrdered(t.lose1StartA, t.lose2StartA, t.recoverA) &&
                         windowOrdered(t.lose1StartB, t.lose2StartB, t.recoverB) &&
                         !(t.recoverA > 0 && t.lose1StartB > 0 && t.lose1StartB < t.recoverA);
    if (ordered) return t;
    engine::PlatformLog::Warning("[GameFlowController] EnableGameControlSystem \"" + text +
                                 "\": windows out of order; no game-control window");
    // One misplaced value discards both windows.
    return GameControlThresholds{};
}

GameControlThresholds GameFlowController::GetGameControlThresholds() const {
    return ParseGameControlThresholds(ClientRemoteConfigMgr::S().GetGameControlConfig());
}

// Takes at most one step per call: open a window, close it, or raise the required losses.
void GameFlowController::CheckAndApplyGameControl() {
    const int c = WinCountRounds();
    const GameControlThresholds t = GetGameControlThresholds();
    if (!isInGameControlPeriod) {
        // Gives the losses to require, or 0 when the window is not open. For 20&25|30, a count of
        // 19 gives 0, 20 to 24 give 1, 25 to 29 give 2, and 30 gives 0 again.
        auto opens = [&](int lose1, int lose2, int recover) -> int {
            if (lose1 < 1 || recover < 1 || c < lose1 || c >= recover) return 0;
            return lose2 > 0 && c >= lose2 ? 2 : 1;
        };
        int required = opens(t.lose1StartA, t.lose2StartA, t.recoverA);
        if (required == 0) required = opens(t.lose1StartB, t.lose2StartB, t.recoverB);
        if (required == 0) return;
        SetGameControlState(required, 0, true);
        return;
    }
    const bool close = c >= t.lose1StartB ? (t.recoverB >= 1 && c >= t.recoverB)
                                          : (c >= t.lose1StartA && t.recoverA >= 1 && c >= t.recoverA);
    if (close) {
        SetGameControlState(0, 0, false);
        return;
    }
    const bool inB2 = t.lose2StartB > 0 && t.lose2StartB <= c && c < t.recoverB;
    const bool inA2 = t.lose2StartA > 0 && t.lose2StartA <= c && c < t.recoverA;
    // A period opened before the second start is raised once the count reaches it. Losses already
    // completed are kept.
    if (gameControlLosesRequired <= 1 && (inB2 || inA2)) gameControlLosesRequired = 2;
}

// ---- narrow-win cycle --------------------------------------------------------------------------------

void GameFlowController::CheckAndApplyNarrowWinOrCloseCallByNew() {
    const int n = totalRoundsCount;
    if (n < 20 || !interferenceManager) return;
    // Integer division finds the block of ten: round 37 gives low 30, covering 30 to 39. A trigger
    // recorded at 34 blocks the rest of that block; one at 28 does not.
    const int low = 20 + (n - 20) / 10 * 10;
    if (lastNarrowWinTriggeredRound >= low && lastNarrowWinTriggeredRound <= low + 9) return;
    if (interferenceManager->currentGameType != InterferenceType::Interference || !interferenceManager->GetTargetWinner())
        return;
    interferenceManager->SwitchInterferenceSource(InterferenceSourceType::NarrowWin);
    // Recorded only after a switch, so an unsuitable round leaves the block open for a later one.
    lastNarrowWinTriggeredRound = n;
}

bool GameFlowController::CheckAndApplyNarrowWinOrCloseCall() {
    const int n = totalRoundsCount;
    if (n <= 12 || !interferenceManager) return false;
    const int a = n - 13;
    // The block number is the seed, so all ten rounds of a block compare against the same draw and
    // no state has to be saved. Round 37 gives a = 24, seed 1002, and matches only if the draw is
    // 4.
    if (SeededRandom(a / 10 + 1000).Next(0, 10) != a % 10) return false;
    if (interferenceManager->currentGameType != InterferenceType::Interference) {
        interferenceManager->SwitchInterferenceSource(InterferenceSourceType::CloseCall);
        return true;
    }
    if (interferenceManager->GetTargetWinner()) {
        interferenceManager->SwitchInterferenceSource(InterferenceSourceType::NarrowWin);
        return true;
    }
    // The block's chosen round is steered the other way; it stays as it is, and no other round of
    // the block takes its place.
    return false;
}

const char* GameFlowController::GetWinTypeName(int winType) {
    switch (winType) {
        case 0: return "Knock";
        case 1: return "Gin";
        case 2: return "BigGin";
        default: return "Unknown";
    }
}

// ---- win-streak rhythm ---------------------------------------------------------------------------

void GameFlowController::CheckWinStreakRhythmTrigger() {
    if (IsLowValueUser() || hasTriggeredWinStreakRhythm) return;
    const auto ab = ClientRemoteConfigMgr::S().GetMatchedRoundWinRateABConfig();
    // Only a matched record with the option at 0 raises the threshold to 0.55; a missing record
    // means 0.50.
    const double threshold = ab && ab->isWinStreakOpt == 0 ? 0.55 : 0.50;
    if (currentWinRate() >= threshold) return;
    // Set together with the rhythm state so that later calls return early and cannot restart the
    // rhythm from round 0.
    hasTriggeredWinStreakRhythm = true;
    isInWinStreakRhythm = true;
    winStreakRhythmRound = 0;
}

}  // namespace gin
