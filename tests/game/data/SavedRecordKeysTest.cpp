// The member names of every saved record, spelt out: saved files on players' devices hold these
// names, so a renamed or misspelt field must fail here rather than lose data silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/serialization/JsonText.h"
#include "game/data/GameData.h"
#include "game/data/GinGameSaveData.h"
#include "game/data/PlayerRecords.h"

using namespace gin;

namespace {

// The members a default record writes, in the order the saved text holds them.
template <class T>
std::vector<std::string> Keys() {
    // Stops the build with a readable message when a record type has no text writer, before the
    // call further down fails inside the template.
    static_assert(vantor::WritesJsonText<T>, "saved records write themselves as text");
    // Value-initialised, so pointers are null and lists empty. The writer still has to emit such
    // members, since the table expects names like "deck" and "rankData" from a default record; a
    // writer that skipped empty members would fail here.
    T record{};
    vantor::JsonTextWriter w;
    WriteJsonText(w, record);
    // ordered_json keeps members in the order of the text. The plain json type sorts them by name,
    // which would lose the order that the second comparison checks. Take() is called on an rvalue
    // and hands the text over, so the writer is not used again.
    const auto j = nlohmann::ordered_json::parse(std::move(w).Take());
    std::vector<std::string> keys;
    // Only the outermost names are collected. Records nested in lists do not appear in a default
    // record at all, since its lists are empty, so a nested type needs a row of its own in the
    // table.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Works on its own copy, so the lists in the table keep their order for the check that follows.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Reading a save treats an absent name as "keep the default" and ignores an unknown one. A renamed
// field would therefore load without an error and drop the player's value, and only a list written
// by hand can show it.
TEST(SavedRecordKeys, EveryRecordWritesExactlyItsDeclaredMembers) {
    // One row per record type: `written` comes from the running code and `declared` is typed in by
    // hand. Deriving the second from the code as well would make both change together and prove
    // nothing.
    struct Case {
        // Used only in the failure message, to tell which row went wrong.
        const char* record;
        std::vector<std::string> written;
        std::vector<std::string> declared;  // in declaration order
    };
    // A new member needs its name added at its place in the row. An existing name is part of the
    // file format and is kept as it stands, odd spellings such as "isContineGame" and
    // "IsGettedReward" included. The last name of the GameData row, "doneGameLevel", is written
    // after the ordinary members, so a new member goes in front of it.
    const Case cases[] = {
        {"DayStreakData", Keys<DayStreakData>(),
         {"currentMilestoneIndex", "milestoneStartDate", "freezeCardCount", "lastFreezeCardEarnDate",
          "completedDates", "frozenDates", "todayChecked", "lastCheckDate", "hasShownFreezeRewardPopup",
          "streakResetCount"}},
        {"SevenDayLoginData", Keys<SevenDayLoginData>(),
         {"IsOpen", "CurrentLoginDay", "IsGettedReward"}},
        {"TaskSaveData::DailyTaskSaveData", Keys<TaskSaveData::DailyTaskSaveData>(),
         {"taskId", "configIndex", "currentProgress", "needNum", "rewardNum", "taskType", "isCompleted",
          "isRewarded", "refreshTimestamp", "randomRequirement"}},
        {"TaskSaveData::AchievementSaveData", Keys<TaskSaveData::AchievementSaveData>(),
         {"achievementId", "taskType", "currentStage", "currentProgress", "isFullyCompleted",
          "stageCompleted", "stageRewarded"}},
        {"TaskSaveData", Keys<TaskSaveData>(),
         {"dailyTasks", "achievements", "lastDailyRefreshTimestamp", "version"}},
        {"BotPlayerData", Keys<BotPlayerData>(),
         {"botId", "botName", "headIconId", "score", "isInMatch"}},
        {"RankData", Keys<RankData>(),
         {"playerScore", "playerTier", "currentTierBots", "lastBotRefreshDate", "currentOpponentBotId"}},
        {"PropValue", Keys<PropValue>(),
         {"type", "value"}},
        {"PropData", Keys<PropData>(),
         {"propValues", "propHisValues"}},
        {"LevelTagWithIncomeData", Keys<LevelTagWithIncomeData>(),
         {"Index", "userType", "lastUserType"}},
        {"ReportData", Keys<ReportData>(),
         {"ipu_count", "ipu_reward", "ipu_inter", "WinCount_Rounds", "WinCount_Matches", "level_time",
          "propUsedTotal", "propUsedTotal_Tip", "propUsedTotal_Undo", "propUsedTotal_CardTracker",
          "KnockCount", "playValue", "extra_str_1", "extra_str_2", "extra_str_3", "extra_str_4",
          "extra_str_5", "extra_str_9", "extra_str_11", "extra_str_12", "extra_str_13", "extra_str_14",
          "extra_float_1", "firstRoundStepCount", "dailyTaskRefreshDays"}},
        {"CardSaveData", Keys<CardSaveData>(),
         {"cardID", "cardColor", "cardValue", "isReversed", "cardIsDisabled"}},
        {"HandSaveData", Keys<HandSaveData>(),
         {"cards"}},
        {"DiscardPileSaveData", Keys<DiscardPileSaveData>(),
         {"cards"}},
        {"DeckSaveData", Keys<DeckSaveData>(),
         {"currentRandomSeed", "cardsRemaining"}},
        {"PlayerSaveData", Keys<PlayerSaveData>(),
         {"playerName", "score", "avatarID", "isBot", "isCurrentPlayer", "cardOnActionID",
          "lastCardIsTakenFromDeck"}},
        {"UndoSnapshot", Keys<UndoSnapshot>(),
         {"gamePhase", "indexOfCurrentPlayer", "playersPassed", "turnPhases", "isPlayerTurn",
          "includesOpponentAction", "thisPlayerHand", "otherPlayerHand", "discardPile", "deckTopCards",
          "actionType", "cardID", "cardFromDeck", "playerCardOnActionID", "playerLastCardFromDeck",
          "playerDrawnFromDeck", "playerDrawnCardID", "aiDrawnFromDeck", "aiDrawnCardID",
          "aiDiscardedCardID"}},
        {"GinGameSaveData", Keys<GinGameSaveData>(),
         {"gameType", "gamePhase", "winType", "bidID", "bidWin", "bidPointsToWin", "currencyType",
          "gameRandomSeed", "playerID", "playerName", "playerAvatarID", "opponentID", "opponentName",
          "opponentAvatarID", "opponentLevel", "opponentIsBot", "playerStarts", "indexOfCurrentPlayer",
          "playersPassed", "isNotRedrawYet", "startingPlayerIndex", "turnPhases", "thisPlayer",
          "otherPlayer", "thisPlayerHand", "otherPlayerHand", "deck", "discardPile", "deadwoodValues",
          "totalRoundsPlayed", "totalGamesPlayed", "winByPlayer", "winByGameEnd", "totalGinNum",
          "totalBigGinNum", "totalKnockNum", "totalUndercutNum", "highestMatchScore",
          "maxConsecutiveRoundWins", "minRoundsToWinMatch", "totalScore50Matches", "totalWins50Matches",
          "totalRounds50Matches", "totalCompleted50Matches", "totalScore100Matches", "totalWins100Matches",
          "totalRounds100Matches", "totalCompleted100Matches", "currentRoundTurns", "roundsInCurrentGame",
          "currentInterferenceType", "currentInterferenceSource", "maxTurnsForInterference",
          "isInterferenceEnabled", "targetWinnerIsPlayer", "interferenceWinEscalateToSimple",
          "interferenceLoseEscalateToExtreme", "aiCanKnockTurnCount", "playerFeedingTurnCount",
          "difficultyCalculatedThisRound", "cachedDifficultyForCurrentRound",
          "normalLowWinRateEscalateToSimple", "consecutiveWinAILevelBoost", "cachedBoostedLevel",
          "normalHighWinRateEscalateToExtreme", "isRoundEnded", "isGameEnded", "consecutiveGameWins",
          "consecutiveGameLosses", "consecutiveRoundWins", "consecutiveRoundLosses", "currentGameScoreDiff",
          "isScoreDiffInterferenceActive", "isGameStreakInterferenceActive", "gameStreakTargetPlayerWin",
          "roundWinnerIsPlayer", "hasRoundWinner", "isNewGame", "postTutorialRoundsPlayed",
          "postTutorialRoundWins", "hasResetAfterTutorial", "curGameWinTarget", "playerHandDifficulty",
          "aiHandDifficulty", "playerHandDifficultyId", "aiHandDifficultyId", "lastNarrowWinTriggeredRound",
          "undoSnapshots", "roundTempTakeCardFromPile", "roundTempTakeCardFromDeck", "roundTempDiscardCard",
          "roundTempDiscardCardOfJQK", "roundTempLayOffCard", "roundTempLayOffCardOfColorClubs",
          "roundTempLayOffCardOfColorDiamonds", "roundTempLayOffCardOfColorHearts",
          "roundTempLayOffCardOfColorSpades", "roundTempLayOffCardJQK", "hasTriggeredWinStreakRhythm",
          "isInWinStreakRhythm", "winStreakRhythmRound", "winStreakRhythmTargetWinType",
          "gameControlLosesRequired", "gameControlLosesCompleted", "isInGameControlPeriod",
          "forceNextPlayerDeckDrawCardID"}},
        {"GameData", Keys<GameData>(),
         {"openGameSpeed", "openEmoji", "guideStep", "dailyTaskRefreshTimes", "taskSaveDatas", "expNums",
          "playerLvNums", "dayOfYear", "lastPlayTimeString", "lastExitTimeString", "isDailyFirstGamePlayed",
          "lastPlayDayOfYear", "currentGameLevel", "coinCount", "playTimesAll", "usePropCountAll",
          "playStepsAll", "playTimes", "playSteps", "sumGetCoin", "sumCostCoin", "isContineGame",
          "ginRummySavedGame", "reportData", "sevenDayLoginData", "propData", "dayStreakData",
          "passLevelBoxRewardLevel", "passLevelThemeRewardLevel", "usePropTaskCount", "beeOpenNum",
          "dailyGamePlayCount", "FirstPlayDayOfYear", "FirstPlayDayOfYear_Android", "currentUserType",
          "levelTagWithIncomeData", "levelConfig_FileName", "hasFirstFreeTripleReward",
          "FirstPlayDate_Android", "unlockedBgIds", "unlockedCardBackSkinIds", "unlockedCardFrontSkinIds",
          "cardFrontSkinId", "cardBackSkinId", "bgId", "rankData", "headsUnlocked", "curHead", "userName",
          "lastLoadDateUtc", "doneGameLevel"}},
    };
    // The checks are EXPECTs, so a mismatch in one record does not hide those in the rows after
    // it.
    for (const auto& c : cases) {
        // Which names are written is what readers depend on; the order is the declaration order.
        EXPECT_EQ(Sorted(c.written), Sorted(c.declared)) << c.record;
        // Fails alone when a member was moved. Readers find members by name and would still load
        // the file, but the saved text would no longer follow the declaration order.
        EXPECT_EQ(c.written, c.declared) << c.record;
    }
}

}  // namespace
