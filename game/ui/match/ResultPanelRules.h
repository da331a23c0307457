#pragma once
// The plain-value decisions of the panels around a round and a match: the pieces the round
// result counts up in, whether a round end asks for an interstitial, the win-type bonus and the
// opponent's emoji of the settlement, the ranking lines of the match end and the points a rematch
// gives back. The panels only show what these return.
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Enums.h"

namespace gin {

// The worth of each flying piece of a round score: below 10 one piece of 1 per point; otherwise
// ten pieces, nine of score / 9 and a tenth of the remainder (which may be 0). Nothing for 0 or less.
std::vector<int> RoundScorePieces(int roundScore);

// A round end asks for the "RoundEnd" interstitial unless the round ended the first match
// (the match counter, already advanced at the match end, is 2 or less) while the remote switch
// that spares the first match is on.
bool RoundEndWantsInterstitial(bool matchOver, int currentGameNumber, bool firstGameInterControl);

// The bonus shown beside the round score: gin 25, big gin 50, undercut 25, none otherwise.
int WinTypeBonus(WinType type);
// The language key of the bonus kind ("" when there is no bonus).
std::string WinTypeBonusKey(WinType type);
// The opponent's reaction emoji numbers for a round won by `type` (empty: no emoji).
std::vector<int> SettlementEmojis(WinType type, bool humanWon);

// What the match-end panel shows of the ranking: both change lines, whether the rematch offer
// replaces the win group, whether the tier was lost, and the points the loss cost.
struct GameEndRankView {
    std::string playerChange;    // the line on the human's side
    std::string opponentChange;  // the line on the opponent's side
    bool showRematch = false;
    bool isFail = false;
    int lastLoseScore = 0;
};
// `snapshotTier` is the tier before the match (none when the ranking keeps no snapshot).
GameEndRankView ComputeGameEndRank(bool playerWon, std::optional<int> snapshotTier, int currentTier, int tierWinScore,
                                   int tierLoseScore);

// The ranking points a watched rematch advert gives back: exactly what the lost match took away
// (the lose score is stored negative), never doubled by an activity; 0 after a win.
int RematchRestorePoints(bool playerLost, int lastLoseScore);

}  // namespace gin
