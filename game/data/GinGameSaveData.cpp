/*
 * Updates the saved match record: the reset for an empty record, the lifetime statistics and the
 * per-round counters. The methods change plain fields and then call SetDataDirty; only
 * UpdateRoundWinStreak skips it, when the record run has not grown. After a match the caller picks
 * one of two methods by who won, since neither works that out from the score.
 */
#include "game/data/GinGameSaveData.h"

#include <algorithm>

namespace gin {

// Sets only these fields; the rest, such as totalGinNum, keep their present values. playerStarts
// becomes true here although its initializer is false.
void GinGameSaveData::InitWithEmptyData() {
    startingPlayerIndex = 0;
    roundsInCurrentGame = 1;
    playerStarts = true;
    totalRoundsPlayed = 1;
    totalGamesPlayed = 1;
    turnPhases.clear();
    SetDataDirty();
}

void GinGameSaveData::SetNewGame() { isNewGame = false; SetDataDirty(); }
void GinGameSaveData::AddGinNum() { ++totalGinNum; SetDataDirty(); }
void GinGameSaveData::AddBigGinNum() { ++totalBigGinNum; SetDataDirty(); }
void GinGameSaveData::AddKnockNum() { ++totalKnockNum; SetDataDirty(); }
void GinGameSaveData::AddUndercutNum() { ++totalUndercutNum; SetDataDirty(); }

void GinGameSaveData::UpdateMatchEndStats(int playerScore, int roundsCount, int targetScore) {
    highestMatchScore = std::max(highestMatchScore, playerScore);
    // The initial 9999 gives way to the first smaller count: min(9999, 7) stores 7.
    minRoundsToWinMatch = std::min(minRoundsToWinMatch, roundsCount);
    if (targetScore == 100) {
        totalScore100Matches += playerScore;
        totalWins100Matches += 1;
        totalRounds100Matches += roundsCount;
        totalCompleted100Matches += 1;
    } else if (targetScore == 50) {
        totalScore50Matches += playerScore;
        totalWins50Matches += 1;
        totalRounds50Matches += roundsCount;
        totalCompleted50Matches += 1;
    }
    SetDataDirty();
}

// A loss with 62 points in a match to 100 adds 62, the rounds and one completed match, but no win.
void GinGameSaveData::UpdateMatchEndStatsAIWin(int playerScore, int roundsCount, int targetScore) {
    highestMatchScore = std::max(highestMatchScore, playerScore);
    if (targetScore == 100) {
        totalScore100Matches += playerScore;
        totalRounds100Matches += roundsCount;
        totalCompleted100Matches += 1;
    } else if (targetScore == 50) {
        totalScore50Matches += playerScore;
        totalRounds50Matches += roundsCount;
        totalCompleted50Matches += 1;
    }
    SetDataDirty();
}

void GinGameSaveData::UpdateRoundWinStreak(int currentStreak) {
    if (currentStreak <= maxConsecutiveRoundWins) return;
    maxConsecutiveRoundWins = currentStreak;
    SetDataDirty();
}

void GinGameSaveData::ResetRoundTempStats() {
    // A new per-round counter must join this chain, or it carries over into the next round.
    roundTempTakeCardFromPile = roundTempTakeCardFromDeck = roundTempDiscardCard = roundTempDiscardCardOfJQK = 0;
    roundTempLayOffCard = roundTempLayOffCardOfColorClubs = roundTempLayOffCardOfColorDiamonds = 0;
    roundTempLayOffCardOfColorHearts = roundTempLayOffCardOfColorSpades = roundTempLayOffCardJQK = 0;
    SetDataDirty();
}

}  // namespace gin
