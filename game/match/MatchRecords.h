#pragma once
// The small records of a running match: the target (`Bid`), the identities (`GinRummyGameData`,
// in its own header), the result of one round as the panels show it (`RoundSettlementData`) and
// the in-memory match statistics with the human's display name (`GinPlayerManager`).
#include <string>
#include <vector>

#include "framework/core/base/TSingleton.h"
#include "game/rules/Enums.h"

namespace gin {

class Card;
class Player;

struct Bid {
    int currentGameNumber = 0;   // matches played when the match began
    int currentRoundInGame = 0;  // the saved record's round counter when the match began
    int pointsToWin = 0;         // the match target; the only field the match reads

    Bid() = default;
    Bid(int gameNumber, int roundInGame, int points)
        : currentGameNumber(gameNumber), currentRoundInGame(roundInGame), pointsToWin(points) {}
};

struct RoundSettlementData {
    Player* winner = nullptr;  // after an undercut the defender
    Player* loser = nullptr;
    int winnerOldScore = 0;
    int loserOldScore = 0;
    int totalScore = 0;
    WinType winType = WinType::Unknown;
    int winnerDeadwoodScore = 0;
    int loserDeadwoodScore = 0;
    std::vector<int> layoffCards;  // card ids of the defender's lay-offs
    Player* knocker = nullptr;
    Player* knockTarget = nullptr;
    bool isMatchOver = false;
    int curRoundNum = 0;
};

class GinPlayerManager final : public vantor::TSingleton<GinPlayerManager> {
public:
    // The name the human's seat takes at match start; setting it sends `OnNicknameChanged`.
    const std::string& playerName() const { return m_PlayerName; }
    void set_playerName(const std::string& name);

    int totalGamesPlayed = 0;
    float totalDeadwood = 0, bestDeadwood = 0;
    float totalPoints = 0, bestPoints = 0;
    float totalTime = 0, bestTime = 0;

    void Init() {}
    // The match-end panel.
    void WinGame();
    // A match was closed with this average deadwood and final human score.
    void SaveGameStatsData(float lastGameAverageDeadwood, float lastGameScore);
    float GetAverageDeadwood() const { return totalGamesPlayed ? totalDeadwood / totalGamesPlayed : 0.0f; }
    float GetAveragePoints() const { return totalGamesPlayed ? totalPoints / totalGamesPlayed : 0.0f; }
    float GetAverageTime() const { return totalGamesPlayed ? totalTime / totalGamesPlayed : 0.0f; }
    float GetBestDeadwood() const { return bestDeadwood; }

private:
    std::string m_PlayerName;
};

}  // namespace gin
