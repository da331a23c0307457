// The plain-value decisions behind the result panels: the round score's pieces, the round-end
// interstitial rule, the match end's ranking lines and the rematch's points; the save gate.
#include <gtest/gtest.h>

#include <numeric>

#include "game/cards/TableDriver.h"
#include "game/ui/match/MatchPanelsUI.h"
#include "game/ui/match/ResultPanelRules.h"

namespace gin {
namespace {

// Checks the small decision functions behind the result panels by feeding them plain values,
// mostly as tables of input and expected output, with no engine or scene set up. Failure messages
// name the row's inputs or its label, so a broken rule can be found without a debugger. The last
// test differs: it swaps the global current gaming panel and must clear it again.
TEST(ResultPanelRulesTest, RoundScoreIsCountedInPieces) {
    struct Row {
        int score;
        std::vector<int> pieces;
    };
    // From 10 up, the score becomes ten pieces: nine of a rounded tenth, and a last one that takes
    // the rest. For 25 that is nine 2s and a 7; for 27 the tenth rounds up to 3, nine of them use
    // up the score and the last is 0. Below 10 there is one piece per point.
    const Row rows[] = {
        {7, {1, 1, 1, 1, 1, 1, 1}},
        {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {27, {3, 3, 3, 3, 3, 3, 3, 3, 3, 0}},
        {10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {9, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0, {}},
        {-4, {}},
    };
    for (const Row& r : rows) {
        const std::vector<int> pieces = RoundScorePieces(r.score);
        EXPECT_EQ(pieces, r.pieces) << r.score;
        // The pieces must add up to the score, or the counted total would end on a wrong number.
        // Zero and negative scores give no pieces, so there is no sum to compare.
        if (r.score > 0) {
            EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), 0), r.score) << r.score;
        }
    }
}

TEST(ResultPanelRulesTest, RoundEndInterstitialSparesOnlyTheFirstMatchEndWhileTheSwitchIsOn) {
    struct Row {
        bool matchOver;
        int gameNumber;  // already advanced when the match ended
        bool switchOn;
        bool wanted;
    };
    // The game number has already moved on when a match ends, so 2 together with matchOver means
    // the first match. The same 2 without matchOver is a round inside the second match and does
    // want the interstitial.
    const Row rows[] = {
        {true, 2, true, false},   // the round that ends the first match
        {true, 3, true, true},    // the round that ends the second match
        {false, 1, true, true},   // a round inside the first match
        {false, 2, true, true},
        {true, 2, false, true},   // switch off: every round
        {false, 1, false, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RoundEndWantsInterstitial(r.matchOver, r.gameNumber, r.switchOn), r.wanted)
            << r.matchOver << " " << r.gameNumber << " " << r.switchOn;
}

TEST(ResultPanelRulesTest, SettlementBonusAndEmojiFollowTheWinType) {
    EXPECT_EQ(WinTypeBonus(WinType::Knock), 0);
    EXPECT_EQ(WinTypeBonus(WinType::Gin), 25);
    EXPECT_EQ(WinTypeBonus(WinType::BigGin), 50);
    EXPECT_EQ(WinTypeBonus(WinType::Undercut), 25);
    EXPECT_EQ(WinTypeBonusKey(WinType::BigGin), "Text_OverBigGin");
    EXPECT_EQ(WinTypeBonusKey(WinType::Knock), "");
    // The flag chooses between two pairs for the same win type, as the two Undercut lines show: 12
    // and 13 against 8 and 9.
    EXPECT_EQ(SettlementEmojis(WinType::Gin, true), (std::vector<int>{10, 11}));
    EXPECT_EQ(SettlementEmojis(WinType::Knock, false), (std::vector<int>{6, 7}));
    EXPECT_EQ(SettlementEmojis(WinType::Undercut, true), (std::vector<int>{12, 13}));
    EXPECT_EQ(SettlementEmojis(WinType::Undercut, false), (std::vector<int>{8, 9}));
    EXPECT_TRUE(SettlementEmojis(WinType::Tie, true).empty());
}

TEST(ResultPanelRulesTest, MatchEndRankingLines) {
    struct Row {
        const char* name;
        bool won;
        std::optional<int> snapshot;
        int current, win, lose;
        GameEndRankView view;
    };
    // A loss mirrors the win: the player's line takes the lose value and the opponent's the win
    // value. A current tier below the snapshot, 4 against 5, sets isFail. A loss costing 0 offers
    // no rematch, while without a snapshot the lines stay blank and the rematch follows the loss
    // alone.
    const Row rows[] = {
        {"win", true, 5, 5, 30, -20, {"+30", "-20", false, false, 0}},
        {"loss that cost points", false, 5, 5, 30, -20, {"-20", "+30", true, false, -20}},
        {"loss that dropped the tier", false, 5, 4, 30, -20, {"-20", "+30", true, true, -20}},
        {"loss at a tier that costs nothing", false, 0, 0, 10, 0, {"+0", "+10", false, false, 0}},
        {"no snapshot after a loss", false, std::nullopt, 3, 30, -20, {"", "", true, false, 0}},
        {"no snapshot after a win", true, std::nullopt, 3, 30, -20, {"", "", false, false, 0}},
    };
    for (const Row& r : rows) {
        const GameEndRankView v = ComputeGameEndRank(r.won, r.snapshot, r.current, r.win, r.lose);
        EXPECT_EQ(v.playerChange, r.view.playerChange) << r.name;
        EXPECT_EQ(v.opponentChange, r.view.opponentChange) << r.name;
        EXPECT_EQ(v.showRematch, r.view.showRematch) << r.name;
        EXPECT_EQ(v.isFail, r.view.isFail) << r.name;
        EXPECT_EQ(v.lastLoseScore, r.view.lastLoseScore) << r.name;
    }
}

TEST(ResultPanelRulesTest, RematchGivesBackExactlyWhatTheLossTook) {
    // The loss is passed as a negative change and comes back with its sign turned, so -20 restores
    // 20.
    EXPECT_EQ(RematchRestorePoints(true, -20), 20);
    EXPECT_EQ(RematchRestorePoints(true, 0), 0);
    EXPECT_EQ(RematchRestorePoints(false, -20), 0) << "nothing to give back after a win";
}

class LiveTable final : public IGamingPanel {
public:
    engine::CanvasGroup* m_CgAnimNodeActivity() const override { return nullptr; }
    engine::GameObject* m_BtnTask() const override { return nullptr; }
    void CheckDoubleExpRankOverADShow() override {}
    void CheckDoubleExpRankOverPopHint() override {}
};

TEST(UIMatchPanelsTest, TheMatchIsSavedOnlyWhileTheTableIsOpen) {
    UIMatchPanels panels;
    // The same panels object answers differently before and after SetCurrent, so the gate is
    // worked out at the call and not fixed at construction.
    EXPECT_FALSE(panels.CanSaveNow());
    LiveTable table;
    IGamingPanel::SetCurrent(&table);
    EXPECT_TRUE(panels.CanSaveNow());
    // The table is a local, so the global pointer is cleared before it goes out of scope.
    IGamingPanel::SetCurrent(nullptr);
}

}  // namespace
}  // namespace gin
