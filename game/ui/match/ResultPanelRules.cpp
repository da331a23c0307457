/*
 * Turns plain values into what the result panels show or decide, with no access to saved data or
 * widgets, so a result depends on the arguments alone.
 */
#include "game/ui/match/ResultPanelRules.h"

#include <cstdlib>

namespace gin {

std::vector<int> RoundScorePieces(int roundScore) {
    std::vector<int> pieces;
    if (roundScore <= 0) return pieces;
    if (roundScore < 10) return std::vector<int>(static_cast<std::size_t>(roundScore), 1);
    // The pieces add up to the score: 47 gives nine of 5 and one of 2. Scores below 10 are handled
    // above because 5 / 9 is 0, which would make nine worthless pieces.
    pieces.assign(9, roundScore / 9);
    pieces.push_back(roundScore % 9);
    return pieces;
}

bool RoundEndWantsInterstitial(bool matchOver, int currentGameNumber, bool firstGameInterControl) {
    // With the switch on, a match ending at counter 2 gives false and at counter 3 true; a round
    // inside a match gives true.
    return !matchOver || currentGameNumber > 2 || !firstGameInterControl;
}

int WinTypeBonus(WinType type) {
    switch (type) {
        case WinType::Gin: return 25;
        case WinType::BigGin: return 50;
        case WinType::Undercut: return 25;
        default: return 0;
    }
}

std::string WinTypeBonusKey(WinType type) {
    switch (type) {
        case WinType::Gin: return "Text_OverGin";
        case WinType::BigGin: return "Text_OverBigGin";
        case WinType::Undercut: return "Text_OverUndercut";
        default: return "";
    }
}

std::vector<int> SettlementEmojis(WinType type, bool humanWon) {
    switch (type) {
        case WinType::Knock:
        case WinType::Gin:
        case WinType::BigGin: return humanWon ? std::vector<int>{10, 11} : std::vector<int>{6, 7};
        case WinType::Undercut: return humanWon ? std::vector<int>{12, 13} : std::vector<int>{8, 9};
        default: return {};
    }
}

namespace {
std::string Signed(int points) { return points >= 0 ? "+" + std::to_string(points) : std::to_string(points); }
}  // namespace

GameEndRankView ComputeGameEndRank(bool playerWon, std::optional<int> snapshotTier, int currentTier, int tierWinScore,
                                   int tierLoseScore) {
    GameEndRankView v;
    v.showRematch = !playerWon;
    // Without a snapshot a loss still offers the rematch, but both lines stay empty and
    // lastLoseScore stays 0.
    if (!snapshotTier) return v;
    // A loss that cost nothing leaves nothing to give back, so the rematch is not offered.
    if (tierLoseScore >= 0) v.showRematch = false;
    if (playerWon) {
        v.playerChange = "+" + std::to_string(tierWinScore);
        v.opponentChange = Signed(tierLoseScore);
    } else {
        v.playerChange = Signed(tierLoseScore);
        v.opponentChange = "+" + std::to_string(tierWinScore);
        v.lastLoseScore = tierLoseScore;
    }
    v.isFail = currentTier < *snapshotTier;
    return v;
}

int RematchRestorePoints(bool playerLost, int lastLoseScore) {
    if (!playerLost || lastLoseScore == 0) return 0;
    return std::abs(lastLoseScore);
}

}  // namespace gin
